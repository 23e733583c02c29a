// The texts file (content/texts.json): any bytes give a full table in every language, or one
// problem line naming the file with the English copy in use; every lookup the game makes then
// gives a text, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "localization/GameLanguage.h"
#include "localization/UiText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string problem = GameLanguage::parseTexts(text, "texts.json");
  if (!problem.empty() &&
      (problem.rfind("texts.json: ", 0) != 0 || problem.find('\n') != std::string::npos || problem.size() > 400))
    std::abort();
  if (GameLanguage::textsProblem() != problem) std::abort();
  for (int l = 0; l < GameLanguage::kLanguageCount; ++l) {
    const auto language = static_cast<GameLanguage::Language>(l);
    for (int i = 0; i < GameLanguage::kTextCount; ++i)
      if (GameLanguage::textIn(static_cast<TextId>(i), language).empty()) std::abort();
    for (int level : {1, 25, 27, 28, 150})
      if (auto warning = GameLanguage::waterWarningIn(level, language); warning && warning->empty()) std::abort();
  }
  for (int i = 0; i < UiText::kLabelCount; ++i)
    if (GameLanguage::label(static_cast<UiLabel>(i)).empty()) std::abort();
  for (int level : {1, 12, 113, 150, 13, 224, 36}) (void)GameLanguage::levelClearedText(level);
  return 0;
}
