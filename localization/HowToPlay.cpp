/*
 * Looks the title up once, on creation; an unset label reference is skipped.
 */
#include "localization/HowToPlay.h"

#include "localization/GameLanguage.h"

void HowToPlay::awake() {
  if (engine::Text* t = howToPlay.get()) t->setText(GameLanguage::text(TextId::HowToPlayTitle));
}
