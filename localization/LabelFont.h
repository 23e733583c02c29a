#pragma once
// A label's font size and weight by language, for the two offer labels whose words differ most
// in length between languages. A language without a rule keeps the label as the scene made it.
#include <span>

#include "localization/GameLanguage.h"
#include "platform/engine/Text.h"

namespace LabelFont {

struct Rule {
  GameLanguage::Language language;
  float fontSize;  // 0: keep the label's size
  bool bold;       // true: bold; false: keep the label's weight
};

inline void apply(engine::Text& label, GameLanguage::Language language, std::span<const Rule> rules) {
  for (const Rule& r : rules) {
    if (r.language != language) continue;
    if (r.fontSize > 0) label.fontSize = r.fontSize;
    if (r.bold) label.bold = true;
    return;
  }
}

}  // namespace LabelFont
