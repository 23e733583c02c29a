/*
 * Turns a label's UTF-8 text into runs a painter can draw from left to right, and wraps it into
 * lines. Text is decoded to code points, and one line's characters get bidi levels first, then
 * scripts, because neutral characters borrow a script only from neighbours at the same level.
 * Neighbouring characters with equal level and font key are merged into runs, which are then
 * reordered for display. Wrapping sits on top of this: it builds candidate lines through the same
 * run splitting, measures them with the caller's function and keeps the longest that fits. No
 * state is kept between calls.
 */
#include "platform/engine/TextShaper.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

// Bidi classes of the characters plain game text contains (no embedding controls).
enum class Bidi { L, R, AL, EN, AN, ES, ET, CS, NSM, WS, ON };

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// The no-break space U+00A0 is left out on purpose of the result: the wrapping code breaks after
// characters accepted here and trims them from line ends, so it stays glued to its neighbours.
bool isWhite(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x0b || c == 0x0c || in(c, 0x2000, 0x200a) ||
         c == 0x2028 || c == 0x2029 || c == 0x205f || c == 0x3000;
}

// The joiners U+200C and U+200D count as marks too, so they take the class of the letter before
// them and do not split a run.
bool isMark(char32_t c) {
  return in(c, 0x0300, 0x036f) || in(c, 0x0483, 0x0489) ||
         (in(c, 0x0591, 0x05c7) && c != 0x05be && c != 0x05c0 && c != 0x05c3 && c != 0x05c6) || in(c, 0x0610, 0x061a) ||
         in(c, 0x064b, 0x065f) || c == 0x0670 || in(c, 0x06d6, 0x06dc) || in(c, 0x06df, 0x06e4) ||
         in(c, 0x06e7, 0x06e8) || in(c, 0x06ea, 0x06ed) || in(c, 0x08d3, 0x08ff) || c == 0x200c || c == 0x200d ||
         in(c, 0x20d0, 0x20ff) || in(c, 0xfe00, 0xfe0f) || in(c, 0xfe20, 0xfe2f);
}

// The order of the tests matters. Marks, Arabic digits and the Arabic comma lie inside the wide
// Arabic block and must be picked out before that block is classed as AL. What reaches the end is
// neutral if its script is Common, and left to right otherwise.
Bidi bidiOf(char32_t c) {
  if (isWhite(c)) return Bidi::WS;
  if (in(c, '0', '9')) return Bidi::EN;
  if (isMark(c)) return Bidi::NSM;
  if (c < 0x80) {
    if (in(c, 'a', 'z') || in(c, 'A', 'Z')) return Bidi::L;
    if (c == '+' || c == '-') return Bidi::ES;
    if (c == '#' || c == '$' || c == '%') return Bidi::ET;
    if (c == ',' || c == '.' || c == '/' || c == ':') return Bidi::CS;
    return Bidi::ON;
  }
  if (c == 0x00a0) return Bidi::CS;
  if (in(c, 0x00a2, 0x00a5) || c == 0x00b0 || c == 0x00b1 || in(c, 0x2030, 0x2034) || in(c, 0x20a0, 0x20cf))
    return Bidi::ET;
  if (c == 0x2212) return Bidi::ES;
  if (c == 0x200e) return Bidi::L;
  if (c == 0x200f) return Bidi::R;
  if (c == 0x061c) return Bidi::AL;
  if (in(c, 0x0660, 0x0669) || c == 0x066b || c == 0x066c || in(c, 0x0600, 0x0605)) return Bidi::AN;
  if (in(c, 0x06f0, 0x06f9)) return Bidi::EN;
  if (c == 0x060c) return Bidi::CS;
  if (in(c, 0x0590, 0x05ff) || in(c, 0xfb1d, 0xfb4f)) return Bidi::R;
  if (in(c, 0x0600, 0x06ff) || in(c, 0x0750, 0x077f) || in(c, 0x08a0, 0x08ff) || in(c, 0xfb50, 0xfdff) ||
      in(c, 0xfe70, 0xfefe))
    return Bidi::AL;
  if (in(c, 0xff10, 0xff19)) return Bidi::EN;
  if (in(c, 0xff01, 0xff0f) || in(c, 0xff1a, 0xff20) || in(c, 0xff3b, 0xff40) || in(c, 0xff5b, 0xff64)) return Bidi::ON;
  if (in(c, 0x3001, 0x3003) || in(c, 0x3008, 0x3011) || in(c, 0x3014, 0x301f) || c == 0x30fb) return Bidi::ON;
  Script s = TextShaper::scriptOf(c);
  if (s == Script::Common) return Bidi::ON;
  return Bidi::L;
}

bool isStrong(Bidi b) { return b == Bidi::L || b == Bidi::R || b == Bidi::AL; }
bool isCjk(Script s) { return s == Script::Han || s == Script::Kana || s == Script::Hangul; }

// Runs of one font: Chinese and Japanese share a font and shape alike, so they stay one run;
// Korean has its own font.
int runKey(Script s) { return s == Script::Han || s == Script::Kana ? 100 : static_cast<int>(s); }

// Resolves the embedding level of each character of one line (0 or 1 paragraph level).
std::vector<int> resolveLevels(const std::u32string& cps, int paraLevel) {
  const size_t n = cps.size();
  std::vector<Bidi> t(n);
  for (size_t i = 0; i < n; ++i) t[i] = bidiOf(cps[i]);
  // Stands for the paragraph's direction wherever a rule looks past either end of the line.
  const Bidi sos = paraLevel ? Bidi::R : Bidi::L;

  // W1: marks take the class of what they sit on.
  for (size_t i = 0; i < n; ++i)
    if (t[i] == Bidi::NSM) t[i] = i == 0 ? sos : (t[i - 1] == Bidi::WS ? Bidi::ON : t[i - 1]);
  // W2: European digits after Arabic letters are Arabic numbers. W3: AL is R from here on.
  {
    // This starts as L or R, so digits with no letter before them stay EN. AL has to remain
    // distinct from R until this loop is done: digits after an Arabic letter become AN, digits
    // after a Hebrew one do not.
    Bidi lastStrong = sos;
    for (size_t i = 0; i < n; ++i) {
      if (isStrong(t[i]))
        lastStrong = t[i];
      else if (t[i] == Bidi::EN && lastStrong == Bidi::AL)
        t[i] = Bidi::AN;
    }
    for (auto& b : t)
      if (b == Bidi::AL) b = Bidi::R;
  }
  // W4: one separator between two numbers of a kind joins them ("3.5", "1,000", "10-20").
  for (size_t i = 1; i + 1 < n; ++i) {
    // A hyphen or plus joins European digits only, while a comma, point, slash or colon joins
    // either kind. Two separators in a row join nothing, since neither has a number on both sides.
    if (t[i] == Bidi::ES && t[i - 1] == Bidi::EN && t[i + 1] == Bidi::EN)
      t[i] = Bidi::EN;
    else if (t[i] == Bidi::CS && t[i - 1] == t[i + 1] && (t[i - 1] == Bidi::EN || t[i - 1] == Bidi::AN))
      t[i] = t[i - 1];
  }
  // W5: currency and percent signs next to digits belong to the number.
  for (size_t i = 0; i < n;) {
    if (t[i] != Bidi::ET) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && t[j] == Bidi::ET) ++j;
    // One digit at either end is enough for the whole stretch, so "$5", "5%" and "$$5" all become
    // pure EN.
    bool touches = (i > 0 && t[i - 1] == Bidi::EN) || (j < n && t[j] == Bidi::EN);
    if (touches)
      for (size_t k = i; k < j; ++k) t[k] = Bidi::EN;
    i = j;
  }
  // W6: leftover separators are plain neutrals.
  for (auto& b : t)
    if (b == Bidi::ES || b == Bidi::ET || b == Bidi::CS) b = Bidi::ON;
  // W7: digits in left-to-right text are simply left to right.
  {
    // After a Latin letter "12" becomes L and ends at level 0 in a left-to-right line; after a
    // Hebrew letter it stays EN and gets level 2, which keeps its digits in reading order.
    Bidi lastStrong = sos;
    for (size_t i = 0; i < n; ++i) {
      if (t[i] == Bidi::L || t[i] == Bidi::R)
        lastStrong = t[i];
      else if (t[i] == Bidi::EN && lastStrong == Bidi::L)
        t[i] = Bidi::L;
    }
  }
  // N1/N2: neutrals between two sides of one direction take it (numbers count as R), others
  // take the paragraph's direction.
  auto side = [](Bidi b) { return b == Bidi::L ? Bidi::L : Bidi::R; };
  for (size_t i = 0; i < n;) {
    if (t[i] != Bidi::WS && t[i] != Bidi::ON) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && (t[j] == Bidi::WS || t[j] == Bidi::ON)) ++j;
    Bidi before = i == 0 ? sos : side(t[i - 1]);
    Bidi after = j == n ? sos : side(t[j]);
    // A space between a Hebrew word and "12" has R on both sides and becomes R. A space between a
    // Latin and a Hebrew word has different sides and takes the paragraph's direction.
    Bidi resolved = before == after ? before : sos;
    for (size_t k = i; k < j; ++k) t[k] = resolved;
    i = j;
  }
  // I1/I2
  std::vector<int> level(n);
  // Just L, R, EN and AN are left by now. Odd levels read right to left and even ones left to
  // right, so in a right-to-left paragraph Latin text and numbers go up to 2 rather than down to
  // 0.
  for (size_t i = 0; i < n; ++i) {
    if (paraLevel == 0)
      level[i] = t[i] == Bidi::L ? 0 : (t[i] == Bidi::R ? 1 : 2);
    else
      level[i] = t[i] == Bidi::R ? 1 : 2;
  }
  // L1: white space at the end of the line goes back to the paragraph level.
  for (size_t i = n; i > 0 && isWhite(cps[i - 1]); --i) level[i - 1] = paraLevel;
  return level;
}

// Script of each character for font choice: common characters (spaces, digits, punctuation)
// take the script of their neighbours at the same level.
std::vector<Script> resolveScripts(const std::u32string& cps, const std::vector<int>& level) {
  const size_t n = cps.size();
  std::vector<Script> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = TextShaper::scriptOf(cps[i]);
  // The CJK font lacks most Latin-1 and general punctuation (a middle dot came out as a box), so
  // neutrals never borrow a CJK script; CJK punctuation has a CJK script of its own.
  auto carried = [](Script x) { return isCjk(x) ? Script::Common : x; };
  // The first pass carries a script forward, so a neutral prefers the script before it. A level
  // change clears the carry, because characters at different levels end up in different runs
  // anyway.
  Script carry = Script::Common;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && level[i] != level[i - 1]) carry = Script::Common;
    if (s[i] != Script::Common)
      carry = carried(s[i]);
    else
      s[i] = carry;
  }
  // The second pass runs backwards for neutrals that found nothing before them: in "12 abc" the
  // digits and the space become Latin here.
  carry = Script::Common;
  for (size_t i = n; i > 0; --i) {
    size_t k = i - 1;
    if (k + 1 < n && level[k] != level[k + 1]) carry = Script::Common;
    if (s[k] != Script::Common)
      carry = carried(s[k]);
    else
      s[k] = carry;
  }
  // Neutrals with no usable neighbour, such as a label of digits alone or digits next to Chinese,
  // get the Latin font. No Common script leaves this function.
  for (auto& x : s)
    if (x == Script::Common) x = Script::Latin;
  return s;
}

bool isOneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Lines may not start with closing punctuation or small kana, nor end with an opening bracket.
bool noBreakBefore(char32_t c) {
  return isOneOf(c,
                 U"、。，．！？：；）」』】〕〉》ー…・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜"
                 U".,!?:;)]}%\u00bb\u201d");
}
bool noBreakAfter(char32_t c) { return isOneOf(c, U"（「『【〔〈《([{\u00ab\u201c"); }

// Hangul is left out, so Korean text wraps at its spaces like Latin. CJK punctuation counts as Han
// in scriptOf and therefore passes here; the two noBreak lists then hold it back where needed.
bool breaksAround(char32_t c) {
  Script s = TextShaper::scriptOf(c);
  return s == Script::Han || s == Script::Kana;
}

// True when a line may break between cps[i-1] and cps[i].
bool canBreakBefore(const std::u32string& cps, size_t i) {
  // The start and the end are not break opportunities; layout adds the end of the paragraph
  // itself.
  if (i == 0 || i >= cps.size()) return false;
  char32_t a = cps[i - 1], b = cps[i];
  // A break falls after a stretch of white space, not before or inside it, so the spaces stay with
  // the earlier line, where trimming removes them.
  if (isWhite(b)) return false;
  if (isWhite(a)) return true;
  // One CJK side is enough to allow a break, so a line may break between a Chinese character and a
  // Latin word.
  if (!breaksAround(a) && !breaksAround(b)) return false;
  return !noBreakBefore(b) && !noBreakAfter(a);
}

// Stops at begin, so a range of white space alone gives an empty line.
size_t trimmedEnd(const std::u32string& cps, size_t begin, size_t end) {
  while (end > begin && isWhite(cps[end - 1])) --end;
  return end;
}

}  // namespace

// ---------------------------------------------------------------- UTF-8

std::u32string TextShaper::decode(std::string_view s) {
  std::u32string out;
  // An upper bound: each code point pushed uses up at least one byte.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length. 0 means a stray continuation byte or an
    // impossible lead byte, which is replaced on its own.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    if (len == 0) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
    // A broken sequence becomes one replacement character, however many of its bytes came.
    int got = 1;
    while (got < len && i + static_cast<size_t>(got) < s.size()) {
      auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(got)]);
      if ((c >> 6) != 0x2) break;
      cp = (cp << 6) | (c & 0x3f);
      ++got;
    }
    // The smallest code point that needs each length. Longer spellings of smaller values are
    // rejected: the bytes C0 80 give 0, below 0x80, and become one U+FFFD.
    static constexpr char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (got < len || cp < minimum[len] || cp > 0x10ffff || in(cp, 0xd800, 0xdfff)) {
      out.push_back(0xfffd);
      // Skips only the bytes that belonged to the sequence, so the byte that broke it is read
      // afresh: E4 BD 41 gives U+FFFD and then "A".
      i += static_cast<size_t>(got);
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

// Does not check its input; code points from decode are already free of surrogates and of values
// above 0x10FFFF. For example U+4F60 becomes E4 BD A0.
std::string TextShaper::encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xc0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xe0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
      out.push_back(static_cast<char>(0xf0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
  }
  return out;
}

// ---------------------------------------------------------------- scripts and fonts

Script TextShaper::scriptOf(char32_t c) {
  // The tests up to 0x6ff climb in order, each relying on the ones before it for its lower bound,
  // so they cannot be reordered. Combining marks from 0x300 are Common, which lets them take the
  // script of their base letter.
  if (c < 0x80) return (in(c, 'a', 'z') || in(c, 'A', 'Z')) ? Script::Latin : Script::Common;
  if (c < 0xc0) return (c == 0xaa || c == 0xba) ? Script::Latin : Script::Common;
  if (c <= 0x24f) return (c == 0xd7 || c == 0xf7) ? Script::Common : Script::Latin;
  if (c <= 0x2af) return Script::Latin;
  if (c <= 0x36f) return Script::Common;
  if (c <= 0x3ff) return Script::Greek;
  if (c <= 0x52f) return Script::Cyrillic;
  if (c <= 0x58f) return Script::Other;
  if (c <= 0x5ff) return Script::Hebrew;
  if (c <= 0x6ff) return Script::Arabic;
  if (in(c, 0x750, 0x77f) || in(c, 0x8a0, 0x8ff)) return Script::Arabic;
  if (in(c, 0x1100, 0x11ff)) return Script::Hangul;
  if (in(c, 0x1e00, 0x1eff)) return Script::Latin;
  if (in(c, 0x1f00, 0x1fff)) return Script::Greek;
  if (in(c, 0x2000, 0x2bff)) return Script::Common;
  if (in(c, 0x2c60, 0x2c7f) || in(c, 0xa720, 0xa7ff) || in(c, 0xfb00, 0xfb06)) return Script::Latin;
  if (in(c, 0x2de0, 0x2dff) || in(c, 0xa640, 0xa69f)) return Script::Cyrillic;
  if (in(c, 0x2e80, 0x303f)) return Script::Han;
  if (in(c, 0x3040, 0x30ff) || in(c, 0x31f0, 0x31ff)) return Script::Kana;
  if (in(c, 0x3100, 0x312f) || in(c, 0x3190, 0x31ef)) return Script::Han;
  if (in(c, 0x3130, 0x318f) || in(c, 0xac00, 0xd7af)) return Script::Hangul;
  if (in(c, 0x3200, 0x4dbf) || in(c, 0x4e00, 0x9fff) || in(c, 0xf900, 0xfaff) || in(c, 0xfe30, 0xfe4f))
    return Script::Han;
  if (in(c, 0xfb1d, 0xfb4f)) return Script::Hebrew;
  if (in(c, 0xfb50, 0xfdff) || in(c, 0xfe70, 0xfefe)) return Script::Arabic;
  if (in(c, 0xfe00, 0xfe0f) || in(c, 0xfe20, 0xfe2f)) return Script::Common;
  if (in(c, 0xff65, 0xff9f)) return Script::Kana;
  if (in(c, 0xffa0, 0xffdc)) return Script::Hangul;
  // Covers the full-width forms; the half-width kana and Hangul inside this range have to be
  // tested before it.
  if (in(c, 0xff00, 0xffef)) return Script::Han;
  if (in(c, 0x1f000, 0x1faff) || c == 0xfffd) return Script::Common;
  if (in(c, 0x20000, 0x3ffff)) return Script::Han;
  return Script::Other;
}

// Hangul must be tested first because isCjk includes it. Bold changes the face for the Sans fonts
// alone; a caller gets the same Cjk or Hangul face either way.
FontFace TextShaper::fontFor(Script script, bool bold) {
  if (script == Script::Hangul) return FontFace::Hangul;
  if (isCjk(script)) return FontFace::Cjk;
  return bold ? FontFace::SansBold : FontFace::Sans;
}

const char* TextShaper::scriptTag(Script script) {
  switch (script) {
    case Script::Latin:
      return "Latn";
    case Script::Greek:
      return "Grek";
    case Script::Cyrillic:
      return "Cyrl";
    case Script::Hebrew:
      return "Hebr";
    case Script::Arabic:
      return "Arab";
    case Script::Han:
      return "Hani";
    case Script::Kana:
      return "Kana";
    case Script::Hangul:
      return "Hang";
    case Script::Common:
      return "Zyyy";
    case Script::Other:
      return "Zzzz";
  }
  return "Zzzz";
}

const char* TextShaper::defaultFontPath(FontFace face) {
  switch (face) {
    case FontFace::Sans:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case FontFace::SansBold:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case FontFace::Cjk:
      return "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    case FontFace::Hangul:
      return "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
  }
  return "";
}

// ---------------------------------------------------------------- runs

TextDirection TextShaper::paragraphDirection(std::string_view utf8) {
  // Digits, spaces and punctuation are skipped, so "12" followed by a Hebrew word is right to
  // left. Text with no strong character, such as "12:30" or an empty string, is left to right.
  for (char32_t c : decode(utf8)) {
    Bidi b = bidiOf(c);
    if (b == Bidi::L) return TextDirection::LeftToRight;
    if (b == Bidi::R || b == Bidi::AL) return TextDirection::RightToLeft;
  }
  return TextDirection::LeftToRight;
}

std::vector<TextRun> TextShaper::splitRuns(std::string_view utf8, bool bold, std::optional<TextDirection> paragraph) {
  std::u32string cps = decode(utf8);
  std::erase(cps, U'\r');
  for (auto& c : cps)
    if (c == U'\n' || c == U'\t') c = U' ';
  if (cps.empty()) return {};
  // layout passes the direction of the whole paragraph, so a wrapped line holding just Latin words
  // still follows a right-to-left paragraph.
  const int paraLevel = paragraph.value_or(paragraphDirection(utf8)) == TextDirection::RightToLeft ? 1 : 0;
  std::vector<int> level = resolveLevels(cps, paraLevel);
  std::vector<Script> script = resolveScripts(cps, level);

  // A half-open range of cps in logical order. Reordering moves these records and leaves cps
  // alone, so the ranges stay valid.
  struct Logical {
    size_t begin, end;
    int level;
    Script script;
  };
  std::vector<Logical> runs;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (!runs.empty() && runs.back().level == level[i] && runKey(runs.back().script) == runKey(script[i])) {
      runs.back().end = i + 1;
      // A CJK run that holds kana is Japanese.
      if (script[i] == Script::Kana) runs.back().script = script[i];
    } else {
      runs.push_back({i, i + 1, level[i], script[i]});
    }
  }

  // L2: from the highest level down to the lowest odd one, reverse every stretch of runs at
  // that level or above.
  int highest = 0, lowestOdd = 99;
  for (auto& r : runs) {
    highest = std::max(highest, r.level);
    if (r.level % 2) lowestOdd = std::min(lowestOdd, r.level);
  }
  // For "مستوى 12" the word and its space are level 1 and the number level 2. Level 2 reverses the
  // number's run alone, which changes nothing; level 1 reverses both, so "12" ends up on the left.
  // With no odd level, lowestOdd stays 99 and the order is kept.
  for (int lv = highest; lv >= lowestOdd && lv > 0; --lv) {
    for (size_t i = 0; i < runs.size();) {
      if (runs[i].level < lv) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < runs.size() && runs[j].level >= lv) ++j;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }

  std::vector<TextRun> out;
  out.reserve(runs.size());
  for (auto& r : runs) {
    TextRun tr;
    tr.text = encode(std::u32string_view(cps).substr(r.begin, r.end - r.begin));
    tr.script = r.script;
    tr.font = fontFor(r.script, bold);
    tr.direction = r.level % 2 ? TextDirection::RightToLeft : TextDirection::LeftToRight;
    out.push_back(std::move(tr));
  }
  return out;
}

// ---------------------------------------------------------------- wrapping

std::vector<TextLine> TextShaper::layout(std::string_view utf8, float maxWidth, bool bold, const RunMeasure& measure) {
  std::vector<TextLine> lines;
  std::u32string all = decode(utf8);
  std::erase(all, U'\r');

  size_t paraStart = 0;
  // The <= lets a text that is empty or ends in '\n' produce a last empty line: "a\n" gives two
  // lines.
  while (paraStart <= all.size()) {
    size_t paraEnd = all.find(U'\n', paraStart);
    if (paraEnd == std::u32string::npos) paraEnd = all.size();
    const std::u32string para = all.substr(paraStart, paraEnd - paraStart);
    const std::string paraUtf8 = encode(para);
    const TextDirection dir = paragraphDirection(paraUtf8);

    // Trailing spaces are trimmed before measuring, so they do not count against the width. The
    // line is split afresh for each candidate end, since levels and scripts depend on what else is
    // on the line.
    auto makeLine = [&](size_t b, size_t e) {
      TextLine line;
      e = trimmedEnd(para, b, e);
      line.runs = splitRuns(encode(std::u32string_view(para).substr(b, e - b)), bold, dir);
      for (auto& r : line.runs) line.width += measure(r);
      return line;
    };

    if (maxWidth <= 0 || para.empty()) {
      lines.push_back(makeLine(0, para.size()));
    } else {
      // Break opportunities, as positions where a new line may begin.
      std::vector<size_t> stops;
      for (size_t i = 1; i < para.size(); ++i)
        if (canBreakBefore(para, i)) stops.push_back(i);
      stops.push_back(para.size());

      size_t lineStart = 0;
      size_t k = 0;
      // Here stops[k] lies beyond lineStart, and best ends up beyond it too, so the loop moves on
      // by at least one character a line.
      while (lineStart < para.size()) {
        // Longest prefix ending at a break opportunity that fits.
        size_t best = 0;
        TextLine bestLine;
        while (k < stops.size()) {
          TextLine candidate = makeLine(lineStart, stops[k]);
          // best is 0 until a stop has fitted. At one unit a character and a width of 7, "aaa bbb
          // ccc" has stops 4, 8 and 11: "aaa bbb" fits, the whole does not, so the line ends at 8
          // and stop 11 is tried again on the next line.
          if (candidate.width > maxWidth && best != 0) break;
          if (candidate.width > maxWidth) {
            // Not even one word fits: cut it between characters, at least one per line.
            size_t wordEnd = trimmedEnd(para, lineStart, stops[k]);
            // One character is accepted without a width check, or a very narrow label would never
            // finish.
            size_t cut = lineStart + 1;
            TextLine cutLine = makeLine(lineStart, cut);
            for (size_t c = lineStart + 2; c <= wordEnd; ++c) {
              TextLine l = makeLine(lineStart, c);
              if (l.width > maxWidth) break;
              cut = c;
              cutLine = std::move(l);
            }
            // k stays put, so the rest of the word can share its line with what follows: at width
            // 6, "abcdefgh ij" becomes "abcdef" and "gh ij".
            if (cut < wordEnd) {
              best = cut;
              bestLine = std::move(cutLine);
            } else {
              // The cut reached the end of the word, as with a single character wider than the
              // line, so the candidate is taken whole and its stop is used up.
              best = stops[k];
              bestLine = std::move(candidate);
              ++k;
            }
            break;
          }
          best = stops[k];
          bestLine = std::move(candidate);
          ++k;
        }
        lines.push_back(std::move(bestLine));
        // White space at the break is dropped, and stops passed by that are skipped. Spaces at the
        // start of a paragraph are kept, as its first line starts at 0.
        lineStart = best;
        while (lineStart < para.size() && isWhite(para[lineStart])) ++lineStart;
        while (k < stops.size() && stops[k] <= lineStart) ++k;
      }
    }
    if (paraEnd == all.size()) break;
    paraStart = paraEnd + 1;
  }
  return lines;
}

}  // namespace engine
