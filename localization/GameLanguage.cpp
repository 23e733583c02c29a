/*
 * Supplies the game's texts and interface labels from one JSON file, loaded explicitly or on first
 * use. Both loading routes install built-in English tables first and replace them only when the
 * whole file passes its checks, so a rejected file leaves English and a stored problem message.
 * The language is worked out anew on each request, from the command-line code or, when that is
 * empty, from the device, with English where the game has no match. Tables, problem and code share
 * one state object.
 */
#include "localization/GameLanguage.h"

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "core/Content.h"
#include "core/LevelRules.h"
#include "core/Levels.h"
#include "localization/UiText.h"
#include "platform/device/SystemLanguage.h"
#include "platform/engine/SettingsFile.h"

namespace {

using Language = GameLanguage::Language;
using PerLanguage = std::array<std::string, GameLanguage::kLanguageCount>;

// Indexed by the Language value, and the file's language list must repeat this order; the label
// fallback counts on English at index 0.
constexpr const char* kLanguageNames[GameLanguage::kLanguageCount] = {
    "English",  "Arabic", "Chinese",    "Dutch",   "French",  "German", "Italian",
    "Japanese", "Polish", "Portuguese", "Russian", "Spanish", "Turkish"};
// Indexed by TextId. The first kTranslatedCount names are sought under "texts" in every language,
// the rest under "english" as one string, so moving a name across that border changes where the
// file must hold it.
constexpr const char* kTextNames[GameLanguage::kTextCount] = {
    "SkipLevelPrompt",      "LevelFailedTitle",     "WaterFailTitle",     "LevelClearedTitle",
    "ForestWorldCompleted", "DesertWorldCompleted", "SnowWorldCompleted", "ContinuePrompt",
    "HowToPlayTitle",       "WorldLabel",           "WaterWarning",       "NatureWorldName",
    "DesertWorldName",      "SnowWorldName",        "DesertLockedHint",   "SnowLockedHint"};
// A translator's file of a few kilobytes; anything far larger is not a texts file.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// The copy the game falls back on when the file cannot be used: English only, the same words.
std::string builtinEnglish(TextId id) {
  // There is no default case, so a compiler can warn when a new TextId has no line here; an
  // uncovered value gets an empty text.
  switch (id) {
    case TextId::SkipLevelPrompt: return "Watch video to\n skip level";
    case TextId::LevelFailedTitle: return "Level Failed !";
    case TextId::WaterFailTitle: return "Level Failed";
    case TextId::LevelClearedTitle: return "Level     Completed !";
    // English has no congratulation of its own: the last level of a world reads like any other.
    case TextId::ForestWorldCompleted: return "Level     Completed !";
    case TextId::DesertWorldCompleted: return "Level     Completed !";
    case TextId::SnowWorldCompleted: return "Level     Completed !";
    case TextId::ContinuePrompt: return "Watch video to\n continue Playing..";
    case TextId::HowToPlayTitle: return "How to Play ";
    case TextId::WorldLabel: return "World";
    case TextId::WaterWarning: return "Bottles should not fall in water";
    case TextId::NatureWorldName: return "Africa";
    case TextId::DesertWorldName: return "Desert";
    case TextId::SnowWorldName: return "Snowy";
    case TextId::DesertLockedHint: return "Get minimum of 80 stars in Africa World to unlock this world . . .";
    case TextId::SnowLockedHint: return "Get minimum of 40 stars in Egypt World to unlock this world . . .";
  }
  return {};
}

struct Tables {
  std::array<PerLanguage, GameLanguage::kTextCount> texts;
  // Interface labels by UiLabel; an empty text means "not translated, show the English".
  std::vector<PerLanguage> labels;
};

// Texts get English in every language slot, so textIn needs no fallback. Labels get it in slot 0
// only; the other slots stay empty, which label() reads as untranslated.
Tables builtinTables() {
  Tables t;
  for (int i = 0; i < GameLanguage::kTextCount; ++i) t.texts[i].fill(builtinEnglish(static_cast<TextId>(i)));
  t.labels.resize(UiText::kLabelCount);
  for (int i = 0; i < UiText::kLabelCount; ++i) t.labels[i][0] = UiText::english(static_cast<UiLabel>(i));
  return t;
}

struct State {
  // Set once a load has been tried, even if it failed; whether it worked shows in `problem`.
  bool loaded = false;
  Tables tables;
  std::string problem;
  std::string commandLine;
};
State& state() {
  static State s;
  return s;
}

// Thrown by the checks below and caught in parseTexts, which turns the place in the file and the
// complaint into one message.
struct Bad {
  std::string path, what;
};

// The returned reference points into `obj`, so it is good only as long as the parsed document
// lives.
const nlohmann::json& member(const nlohmann::json& obj, const std::string& path, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) throw Bad{path + "/" + key, "missing"};
  return *it;
}

std::string stringAt(const nlohmann::json& v, const std::string& path) {
  if (!v.is_string()) throw Bad{path, "must be a text in double quotes"};
  std::string s = v.get<std::string>();
  if (s.empty()) throw Bad{path, "is empty"};
  return s;
}

// Runs before keys are looked up: on a non-object, find() matches nothing, and member() would
// report a missing key instead of the wrong type.
void requireObject(const nlohmann::json& v, const std::string& path) {
  if (!v.is_object()) throw Bad{path, "must be an object"};
}

// Every key of `obj` must be one of `known` (a misspelt identifier would otherwise be ignored).
template <size_t N>
void onlyKnownKeys(const nlohmann::json& obj, const std::string& path, const char* const (&known)[N]) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) throw Bad{path + "/" + it.key(), "is not a known name"};
  }
}

// Fills a local copy and hands it over only at the end, so a throw halfway never leaves
// half-translated tables behind.
Tables parseTables(const nlohmann::json& root) {
  Tables t = builtinTables();
  requireObject(root, "");
  const nlohmann::json& format = member(root, "", "format");
  // The type test must come first: get<int>() on a string throws the library's own exception,
  // which the handler around parseTables does not catch.
  if (!format.is_number_integer() || format.get<int>() != 1) throw Bad{"/format", "must be 1"};
  const nlohmann::json& langs = member(root, "", "languages");
  // The size is settled before the loop below indexes the array, because reading a const array
  // past its end is undefined.
  if (!langs.is_array() || langs.size() != GameLanguage::kLanguageCount)
    throw Bad{"/languages", "must list the 13 languages"};
  // With Arabic and Chinese swapped in the file, the check stops at /languages/1 with: must be
  // "Arabic".
  for (int l = 0; l < GameLanguage::kLanguageCount; ++l)
    if (langs[static_cast<size_t>(l)] != kLanguageNames[l])
      throw Bad{"/languages/" + std::to_string(l), std::string("must be \"") + kLanguageNames[l] + "\""};

  const nlohmann::json& texts = member(root, "", "texts");
  requireObject(texts, "/texts");
  const nlohmann::json& english = member(root, "", "english");
  requireObject(english, "/english");
  for (int i = 0; i < GameLanguage::kTextCount; ++i) {
    if (i < GameLanguage::kTranslatedCount) {
      const std::string path = std::string("/texts/") + kTextNames[i];
      const nlohmann::json& entry = member(texts, "/texts", kTextNames[i]);
      requireObject(entry, path);
      onlyKnownKeys(entry, path, kLanguageNames);
      for (int l = 0; l < GameLanguage::kLanguageCount; ++l)
        t.texts[i][l] = stringAt(member(entry, path, kLanguageNames[l]), path + "/" + kLanguageNames[l]);
    } else {
      const std::string path = std::string("/english/") + kTextNames[i];
      t.texts[i].fill(stringAt(member(english, "/english", kTextNames[i]), path));
    }
  }
  // The loop above finds missing names; this one finds surplus ones, including an English-only
  // name put under "texts" by mistake.
  for (auto it = texts.begin(); it != texts.end(); ++it) {
    bool ok = false;
    for (int i = 0; i < GameLanguage::kTranslatedCount; ++i) ok = ok || it.key() == kTextNames[i];
    if (!ok) throw Bad{"/texts/" + it.key(), "is not a known text"};
  }
  for (auto it = english.begin(); it != english.end(); ++it) {
    bool ok = false;
    for (int i = GameLanguage::kTranslatedCount; i < GameLanguage::kTextCount; ++i)
      ok = ok || it.key() == kTextNames[i];
    if (!ok) throw Bad{"/english/" + it.key(), "is not a known text"};
  }

  const nlohmann::json& labels = member(root, "", "interface");
  requireObject(labels, "/interface");
  for (int i = 0; i < UiText::kLabelCount; ++i) {
    const char* name = UiText::nameOf(static_cast<UiLabel>(i));
    const std::string path = std::string("/interface/") + name;
    const nlohmann::json& entry = member(labels, "/interface", name);
    requireObject(entry, path);
    onlyKnownKeys(entry, path, kLanguageNames);
    // English is required, the other languages optional. A language left out keeps its empty slot
    // and shows English, whereas one given as "" is refused by stringAt.
    t.labels[i][0] = stringAt(member(entry, path, "English"), path + "/English");
    for (int l = 1; l < GameLanguage::kLanguageCount; ++l)
      if (entry.contains(kLanguageNames[l]))
        t.labels[i][l] = stringAt(entry[kLanguageNames[l]], path + "/" + kLanguageNames[l]);
  }
  for (auto it = labels.begin(); it != labels.end(); ++it) {
    bool ok = false;
    for (int i = 0; i < UiText::kLabelCount; ++i) ok = ok || it.key() == UiText::nameOf(static_cast<UiLabel>(i));
    if (!ok) throw Bad{"/interface/" + it.key(), "is not a known label"};
  }
  return t;
}

State& loaded() {
  State& s = state();
  // The returned message is dropped here but kept in the state for textsProblem(). As loadTexts
  // marks the state loaded before it can fail, a broken file is not read again on every request.
  if (!s.loaded) GameLanguage::loadTexts(contentRoot() / "texts.json");
  return s;
}

// An unsupported language gives nullopt rather than English, so that waterWarning and knowsCurrent
// can tell it from a real English setting.
std::optional<Language> gameLanguageOf(device::SystemLanguage system) {
  using S = device::SystemLanguage;
  switch (system) {
    case S::French: return Language::French;
    case S::Arabic: return Language::Arabic;
    case S::Dutch: return Language::Dutch;
    case S::German: return Language::German;
    case S::Italian: return Language::Italian;
    case S::Japanese: return Language::Japanese;
    case S::Polish: return Language::Polish;
    case S::Portuguese: return Language::Portuguese;
    case S::Russian: return Language::Russian;
    case S::Spanish: return Language::Spanish;
    case S::Turkish: return Language::Turkish;
    // Only the general Chinese value selects Chinese; the separate Simplified and Traditional
    // values get English like any language the game does not know.
    case S::Chinese: return Language::Chinese;
    case S::English: return Language::English;
    default: return std::nullopt;
  }
}

// A non-empty code replaces the device language outright: if it leads to no game language, the
// device is not asked as a second try.
std::optional<Language> resolve() {
  const std::string& code = state().commandLine;
  return gameLanguageOf(code.empty() ? device::systemLanguage() : device::languageOfCode(code));
}

}  // namespace

std::string GameLanguage::loadTexts(const std::filesystem::path& file) {
  State& s = state();
  s.loaded = true;
  s.tables = builtinTables();
  s.problem.clear();
  auto fail = [&](const std::string& why) {
    s.problem = file.string() + ": " + why + "; the texts are shown in English";
    return s.problem;
  };
  std::error_code ec;
  // The error_code form reports a missing file instead of throwing, and the size is known before
  // anything is read into memory.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return fail("cannot be read (" + ec.message() + ")");
  if (size > kMaxFileBytes) return fail("is " + std::to_string(size) + " bytes, more than a texts file can be");
  std::ifstream in(file, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  // Copying through rdbuf() leaves the flags of `in` alone, so this catches a file that did not
  // open. An empty file passes and is then refused by the parser.
  if (!in && !in.eof()) return fail("cannot be read");
  return parseTexts(buf.str(), file);
}

std::string GameLanguage::parseTexts(std::string_view text, const std::filesystem::path& file) {
  State& s = state();
  s.loaded = true;
  s.tables = builtinTables();
  s.problem.clear();
  auto fail = [&](const std::string& why) {
    s.problem = engine::settings::readableLine(file.string() + ": " + why) + "; the texts are shown in English";
    return s.problem;
  };
  // Repeated here for callers that bring their own text; exactly 1048576 bytes still passes.
  if (text.size() > kMaxFileBytes)
    return fail("is " + std::to_string(text.size()) + " bytes, more than a texts file can be");
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1 and the text from 0, so byte 5 becomes offset 4; the test
    // keeps a 0 from wrapping round.
    return fail(lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": not valid JSON");
  } catch (const nlohmann::json::exception&) {
    // A number beyond a double ("1e999") is the only other way the parser gives up.
    return fail("/: a number is too large");
  }
  try {
    // Assigned only once parseTables has returned, so after a Bad the built-in tables are still in
    // place.
    s.tables = parseTables(root);
  } catch (const Bad& bad) {
    return fail((bad.path.empty() ? std::string("/") : bad.path) + ": " + bad.what);
  }
  return {};
}

std::string GameLanguage::textsProblem() { return loaded().problem; }

void GameLanguage::setCommandLineLanguage(std::string code) { state().commandLine = std::move(code); }

// The tables may stay as they are: with `loaded` false, the next access loads again and overwrites
// them.
void GameLanguage::reset() {
  State& s = state();
  s.loaded = false;
  s.problem.clear();
  s.commandLine.clear();
}

GameLanguage::Language GameLanguage::current() { return resolve().value_or(Language::English); }

bool GameLanguage::knowsCurrent() { return resolve().has_value(); }

std::string GameLanguage::textIn(TextId id, Language language) {
  const int i = static_cast<int>(id);
  if (i < 0 || i >= kTextCount) return {};
  // The tables hold all languages at once, so a change of language needs no reload.
  return loaded().tables.texts[i][static_cast<int>(language)];
}

std::string GameLanguage::text(TextId id) { return textIn(id, current()); }

std::string GameLanguage::english(TextId id) { return textIn(id, Language::English); }

std::string GameLanguage::label(UiLabel id) {
  const int i = static_cast<int>(id);
  const Tables& t = loaded().tables;
  if (i < 0 || i >= static_cast<int>(t.labels.size())) return {};
  const std::string& translated = t.labels[i][static_cast<int>(current())];
  return translated.empty() ? t.labels[i][0] : translated;
}

std::string GameLanguage::levelClearedText(int level) {
  if (LevelRules::isWorldEnd(level)) {
    switch (Levels::worldOf(level)) {
      case Levels::World::Nature: return text(TextId::ForestWorldCompleted);
      case Levels::World::Desert: return text(TextId::DesertWorldCompleted);
      case Levels::World::Snow: return text(TextId::SnowWorldCompleted);
      case Levels::World::None: break;
    }
  }
  return text(TextId::LevelClearedTitle);
}

// Unlike text(), this does not fall back on English: with an unsupported language there is no
// warning at all.
std::optional<std::string> GameLanguage::waterWarning(int level) {
  std::optional<Language> language = resolve();
  if (!language) return std::nullopt;
  return waterWarningIn(level, *language);
}

std::optional<std::string> GameLanguage::waterWarningIn(int level, Language language) {
  // Zero groups means no warning, one gives the single layout, and any other count is drawn as
  // two.
  int groups = LevelRules::waterHintArrowGroups(level);
  if (groups == 0) return std::nullopt;
  // Dutch's longer sentence leaves room for one group of arrows only, on every level.
  if (language == Language::Dutch) groups = 1;
  // French, German and Italian take two lines for the sentence and so keep one arrow line.
  const bool twoLineSentence =
      language == Language::French || language == Language::German || language == Language::Italian;
  const std::string sentence = textIn(TextId::WaterWarning, language);
  // The arrows are lined up by hand over each level's water, hence the counted spaces.
  if (groups == 1) {
    std::string out = sentence + "\n" + std::string(20, ' ') + "↓↓↓";
    if (!twoLineSentence) out += "\n" + std::string(21, ' ') + "↓↓";
    return out;
  }
  std::string out = sentence + "\n" + std::string(12, ' ') + "↓↓↓" + std::string(25, ' ') + "↓↓↓";
  // The 27 spaces stand before the line break, so they lengthen the first arrow line to
  // 12+3+25+3+27 = 70 characters. The second line starts its groups one space further in, at 13
  // and 41 instead of 12 and 40.
  if (!twoLineSentence) out += std::string(27, ' ') + "\n" + std::string(13, ' ') + "↓↓" + std::string(26, ' ') + "↓↓";
  return out;
}

const char* GameLanguage::nameOf(Language language) { return kLanguageNames[static_cast<int>(language)]; }

const char* GameLanguage::nameOf(TextId id) {
  const int i = static_cast<int>(id);
  // An id out of range gives an empty string, not null, so the result can go straight into a
  // std::string.
  return i >= 0 && i < kTextCount ? kTextNames[i] : "";
}
