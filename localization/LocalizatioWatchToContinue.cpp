#include "localization/LocalizatioWatchToContinue.h"

#include "localization/GameLanguage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

void LocalizatioWatchToContinue::awake() {
  if (auto* t = gameObject().getComponent<engine::Text>()) t->setText(GameLanguage::text(TextId::ContinuePrompt));
}
