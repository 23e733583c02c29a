#pragma once
// The device's system language, as a phone reports it: one value per language, with Chinese
// reported three ways (the general value, and separate Simplified and Traditional values).
//
// On the desktop the locale stands in for the phone's setting: the first entry of LANGUAGE
// where it is set, else the first of LC_ALL, LC_MESSAGES and LANG that is set. It is read again
// on every call, so a changed setting is seen by the next text fetched.
#include <string_view>

namespace device {

enum class SystemLanguage {
  Unknown,
  English,
  Arabic,
  Chinese,  // the general value: "zh" with no region or script
  ChineseSimplified,
  ChineseTraditional,
  Dutch,
  French,
  German,
  Italian,
  Japanese,
  Korean,
  Polish,
  Portuguese,
  Russian,
  Spanish,
  Turkish,
  Other,  // a language the list above does not name
};

// The language a locale or language code names: "de", "de_DE.UTF-8", "pt-BR", "zh", "zh_TW",
// "zh-Hans", "sr@latin". "C" and "POSIX" are English; an empty code is Unknown.
SystemLanguage languageOfCode(std::string_view code);

// The system language of this machine now (Unknown when no variable is set).
SystemLanguage systemLanguage();

// A short code that languageOfCode() reads back as `language` ("de", "zh_TW"; "und", the
// undetermined language, for Unknown and Other, which the game treats alike), so a run can be
// told to use the very language another machine's locale gave.
const char* codeOf(SystemLanguage language);

}  // namespace device
