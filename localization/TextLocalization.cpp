/*
 * Sets the skip offer's label once, on creation, applying the language's font rule before its
 * words; an object without a text component is left alone.
 */
#include "localization/TextLocalization.h"

#include "localization/GameLanguage.h"
#include "localization/LabelFont.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

void TextLocalization::awake() {
  engine::Text* label = gameObject().getComponent<engine::Text>();
  if (!label) return;
  using L = GameLanguage::Language;
  // Sizes picked for each language's words on the offer's button.
  static constexpr LabelFont::Rule kRules[] = {
      {L::French, 28, false}, {L::German, 22, false}, {L::Japanese, 23, false},
      {L::Russian, 22, true}, {L::Arabic, 0, true},
  };
  // One lookup serves both calls below, so size and words cannot differ in language.
  const L language = GameLanguage::current();
  // Arabic's size 0 keeps the label's own size and only turns bold on; Spanish matches no rule and
  // changes nothing.
  LabelFont::apply(*label, language, kRules);
  label->setText(GameLanguage::textIn(TextId::SkipLevelPrompt, language));
}
