#pragma once
// Script runs, font choice, bidirectional ordering and word wrap for text labels, without SDL.
//
// SDL_ttf has no font fallback and shapes a whole string in one direction, so a label such as
// "مستوى 12" or "Level 3: 你好" is cut here into runs that each use one font, one script and one
// direction. The painter measures and renders run by run and places the runs left to right in
// the order given. The ordering is a trimmed-down Unicode bidi algorithm: no explicit embedding
// controls, but strong types, numbers (with their separators), neutrals and trailing white space
// are resolved as the full algorithm would for plain text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Script { Common, Latin, Greek, Cyrillic, Hebrew, Arabic, Han, Kana, Hangul, Other };
// Hangul has a face of its own: the CJK fallback font has no Korean syllables.
enum class FontFace { Sans, SansBold, Cjk, Hangul };
enum class TextDirection { LeftToRight, RightToLeft };

struct TextRun {
  std::string text;  // UTF-8 in logical order; a right-to-left run is shaped right to left
  Script script = Script::Latin;
  FontFace font = FontFace::Sans;
  TextDirection direction = TextDirection::LeftToRight;
  bool operator==(const TextRun&) const = default;
};

struct TextLine {
  std::vector<TextRun> runs;  // visual order, left to right
  float width = 0;            // sum of the runs' measured widths
};

class TextShaper {
 public:
  // Width of one run in whatever unit the caller lays out in (pixels for the painter).
  using RunMeasure = std::function<float(const TextRun&)>;

  // One line of text (no wrapping; a '\n' counts as a space) → runs in visual order. The
  // paragraph direction is taken from the first strong letter unless given.
  static std::vector<TextRun> splitRuns(std::string_view utf8, bool bold = false,
                                        std::optional<TextDirection> paragraph = std::nullopt);
  // Right to left when the first letter with a strong direction is Arabic or Hebrew.
  static TextDirection paragraphDirection(std::string_view utf8);

  // Paragraphs at '\n', each wrapped greedily to `maxWidth` (0: no wrapping) at spaces and
  // between CJK characters; a word wider than a line is cut between characters.
  static std::vector<TextLine> layout(std::string_view utf8, float maxWidth, bool bold, const RunMeasure& measure);

  static FontFace fontFor(Script script, bool bold);
  static Script scriptOf(char32_t cp);
  // ISO 15924 tag for HarfBuzz ("Latn", "Arab", ...).
  static const char* scriptTag(Script script);
  // Font files from Debian's fonts-dejavu-core, fonts-droid-fallback and fonts-nanum.
  static const char* defaultFontPath(FontFace face);

  // UTF-8 helpers; malformed bytes decode as U+FFFD.
  static std::u32string decode(std::string_view utf8);
  static std::string encode(std::u32string_view text);
};

}  // namespace engine
