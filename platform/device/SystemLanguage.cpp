/*
 * Turns locale text into a SystemLanguage and back again, keeping no state between calls.
 * systemLanguage() picks an environment variable and hands its text to languageOfCode(), which
 * cuts off the encoding, splits the language from the region and looks the language up in a table,
 * leaving Chinese to chineseOf(). codeOf() goes the other way, so a named language added to one of
 * the two has to be added to the other.
 */
#include "platform/device/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace device {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower() is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the unsigned parameter.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Chinese by region or script: the phone's Simplified and Traditional values are told apart by
// them, and only a bare "zh" is the general value.
SystemLanguage chineseOf(std::string_view rest) {
  if (rest.empty()) return SystemLanguage::Chinese;
  const std::string r = lower(rest);
  // The rest runs to the end of the code, so prefixes are tested: "zh-Hans-HK" arrives as
  // "hans-hk" and is Simplified, because the script stands first.
  if (r.starts_with("hans") || r == "cn" || r == "sg" || r.starts_with("cn") || r.starts_with("sg"))
    return SystemLanguage::ChineseSimplified;
  if (r.starts_with("hant") || r.starts_with("tw") || r.starts_with("hk") || r.starts_with("mo"))
    return SystemLanguage::ChineseTraditional;
  return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage languageOfCode(std::string_view code) {
  // Drop ".UTF-8" and "@modifier": they say how text is written, not which language.
  code = code.substr(0, std::min(code.find('.'), code.find('@')));
  // Tested after the cut, so ".UTF-8" alone is Unknown too, and "C.UTF-8" still matches "C" below.
  if (code.empty()) return SystemLanguage::Unknown;
  if (code == "C" || code == "POSIX") return SystemLanguage::English;
  const size_t cut = code.find_first_of("_-");
  const std::string lang = lower(code.substr(0, cut));
  // With no separator cut is npos, and npos + 1 wraps to 0, which would pass the whole code off as
  // the region.
  const std::string_view rest = cut == std::string_view::npos ? std::string_view{} : code.substr(cut + 1);

  if (lang == "zh") return chineseOf(rest);
  struct Entry {
    const char* iso;
    SystemLanguage value;
  };
  static constexpr Entry kLanguages[] = {
      {"en", SystemLanguage::English},    {"ar", SystemLanguage::Arabic},  {"nl", SystemLanguage::Dutch},
      {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},  {"it", SystemLanguage::Italian},
      {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},  {"pl", SystemLanguage::Polish},
      {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian}, {"es", SystemLanguage::Spanish},
      {"tr", SystemLanguage::Turkish},
  };
  for (const Entry& e : kLanguages)
    if (lang == e.iso) return e.value;
  return SystemLanguage::Other;
}

const char* codeOf(SystemLanguage language) {
  using S = SystemLanguage;
  switch (language) {
    case S::English: return "en";
    case S::Arabic: return "ar";
    case S::Chinese: return "zh";
    case S::ChineseSimplified: return "zh_CN";
    case S::ChineseTraditional: return "zh_TW";
    case S::Dutch: return "nl";
    case S::French: return "fr";
    case S::German: return "de";
    case S::Italian: return "it";
    case S::Japanese: return "ja";
    case S::Korean: return "ko";
    case S::Polish: return "pl";
    case S::Portuguese: return "pt";
    case S::Russian: return "ru";
    case S::Spanish: return "es";
    case S::Turkish: return "tr";
    case S::Unknown:
    case S::Other: break;
  }
  return "und";
}

SystemLanguage systemLanguage() {
  // LANGUAGE is a list ("de:en"); its first entry is the language asked for first.
  if (const char* list = std::getenv("LANGUAGE"); list && *list) {
    std::string_view l(list);
    // An empty first entry, as in ":de", gives Unknown and falls through to the variables below.
    SystemLanguage first = languageOfCode(l.substr(0, l.find(':')));
    if (first != SystemLanguage::Unknown) return first;
  }
  // The first variable that is not empty decides, even when its text gives Unknown or Other; later
  // ones are not consulted.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return languageOfCode(v);
  return SystemLanguage::Unknown;
}

}  // namespace device
