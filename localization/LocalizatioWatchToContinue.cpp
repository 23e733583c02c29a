/*
 * Sets a continue offer's label once, on creation: it finds the text component beside it, adjusts
 * size and weight for the language, then writes the words.
 */
#include "localization/LocalizatioWatchToContinue.h"

#include "localization/GameLanguage.h"
#include "localization/LabelFont.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

void LocalizatioWatchToContinue::awake() {
  engine::Text* label = gameObject().getComponent<engine::Text>();
  if (!label) return;
  using L = GameLanguage::Language;
  static constexpr LabelFont::Rule kRules[] = {
      {L::Arabic, 25, true},      {L::Russian, 25, true},  {L::French, 25, false}, {L::Polish, 25, false},
      {L::Portuguese, 25, false}, {L::Italian, 23, false}, {L::Dutch, 20, false},
  };
  // Read once, so the font rule and the words come from the same language.
  const L language = GameLanguage::current();
  // Dutch gets size 20 at its own weight, while German has no rule and keeps both.
  LabelFont::apply(*label, language, kRules);
  label->setText(GameLanguage::textIn(TextId::ContinuePrompt, language));
}
