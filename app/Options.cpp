/*
 * Turns the command line into an Options value or one line saying what is wrong, and picks the
 * folder for saved data. parseOptions goes through the arguments once, checking each value as it
 * meets it, and stops at the first problem. Rules about options that exclude each other wait until
 * the loop is over, so the order of the arguments does not matter to them. dataFolder works on the
 * finished Options and is handed the two environment values instead of reading them itself.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {

std::string usage() {
  return "usage: vantrelo [options]\n"
         "  --headless            no window and no sound; frames of exactly 1/60 s as fast as possible\n"
         "  --scene NAME          start in this scene\n"
         "  --frames N            stop after N frames\n"
         "  --seconds S           stop after S seconds of unscaled game time\n"
         "  --input FILE          scripted input, JSON lines\n"
         "  --record FILE         write what the game is given (input, seed, build, content) for --replay\n"
         "  --replay FILE         play a recording headless, as it was played\n"
         "  --trace FILE          write what happens as JSON lines\n"
         "  --screenshot FILE.png save the last frame as a picture\n"
         "  --data-dir DIR        where progress is saved (default: $XDG_DATA_HOME/vantrelo\n"
         "                        or ~/.local/share/vantrelo)\n"
         "  --lang CODE           language of the texts (default: the system language)\n"
         "  --seed N              seed of every random choice (default 1)\n"
         "  --autoplay            let the bot aim and throw\n"
         "  --help                show this help\n";
}

namespace {

// The whole text has to be the number: "12x" stops at the x, so p is not the end and the result is
// false, though out already holds 12. Empty text and values too large for long long fail through
// ec.
bool parseInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Plain decimal only: std::stod would also take " 1" (leading blanks) and "0x1" (hexadecimal),
// so a slip on the command line would run a different length than was written.
bool parseDouble(const std::string& s, double& out) {
  // from_chars also reads "inf" and "nan", which isfinite turns away; an exponent such as "1e3" is
  // accepted.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

// args must not include the program's name, as the first entry is already read as an option. When
// error is set, options holds only what was read up to that point.
ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // The seed defaults to 1, so its value cannot tell "--seed 1" from no --seed at all; the replay
  // check below needs to know.
  bool seedGiven = false;
  auto fail = [&](std::string why) {
    r.error = std::move(why);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on past the value, so the loop does not take it for an option next. The value may
    // begin with a dash: "--seed -1" gets as far as the range check and is refused there.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene" || a == "--input" || a == "--trace" || a == "--screenshot" || a == "--data-dir" ||
               a == "--lang" || a == "--frames" || a == "--seconds" || a == "--seed" || a == "--record" ||
               a == "--replay") {
      // An empty value is refused because an empty string in Options means the option was not
      // given, and the replay checks below rely on that.
      if (!value(v) || v.empty()) return fail(a + " needs a value");
      if (a == "--scene") o.scene = v;
      if (a == "--input") o.inputFile = v;
      if (a == "--record") o.recordFile = v;
      if (a == "--replay") o.replayFile = v;
      if (a == "--trace") o.traceFile = v;
      if (a == "--data-dir") o.dataDir = v;
      if (a == "--lang") o.lang = v;
      if (a == "--screenshot") {
        // The length test refuses a bare ".png" and also keeps size() - 4 from wrapping on shorter
        // text. The comparison is exact, so ".PNG" does not pass.
        if (v.size() < 5 || v.substr(v.size() - 4) != ".png") return fail("--screenshot needs a file ending in .png");
        o.screenshotFile = v;
      }
      if (a == "--frames") {
        long long n = 0;
        if (!parseInt(v, n) || n < 1) return fail("--frames needs a whole number of at least 1, not '" + v + "'");
        o.frames = n;
      }
      if (a == "--seconds") {
        double s = 0;
        if (!parseDouble(v, s) || s <= 0) return fail("--seconds needs a positive number, not '" + v + "'");
        o.seconds = s;
      }
      if (a == "--seed") {
        long long n = 0;
        // The upper limit is the largest 32-bit unsigned value, so the cast below keeps the number
        // as typed; without the lower one, -1 would wrap to 4294967295.
        if (!parseInt(v, n) || n < 0 || n > 4294967295LL) return fail("--seed needs a whole number from 0 to 4294967295");
        o.seed = static_cast<unsigned>(n);
        seedGiven = true;
      }
    } else {
      return fail("unknown option '" + a + "' (see --help)");
    }
  }
  if (o.frames && o.seconds) return fail("--frames and --seconds cannot be used together");
  if (!o.replayFile.empty()) {
    // A replay is the recorded run again: where it starts, how long it runs and what it is given
    // all come from the recording, and it never touches the progress saved on this machine.
    if (!o.recordFile.empty()) return fail("--record and --replay cannot be used together");
    struct Clash {
      bool given;
      const char* option;
      const char* why;
    };
    // The first entry that applies is the one reported: with both --seed and --lang given, the
    // message is about --lang. Options not listed, such as --trace and --screenshot, may go with
    // --replay.
    const Clash clashes[] = {
        {!o.inputFile.empty(), "--input", "the recording holds the input"},
        {!o.scene.empty(), "--scene", "the recording names its first scene"},
        {o.frames.has_value(), "--frames", "the recording says how long it ran"},
        {o.seconds.has_value(), "--seconds", "the recording says how long it ran"},
        {!o.lang.empty(), "--lang", "the recording names its language"},
        {seedGiven, "--seed", "the recording holds its seed"},
        {o.autoplay, "--autoplay", "the recording holds the bot's throws"},
        {!o.dataDir.empty(), "--data-dir", "a replay starts from the saved keys in the recording and saves nothing"},
    };
    for (const Clash& c : clashes)
      if (c.given) return fail(std::string("--replay cannot be used with ") + c.option + ": " + c.why);
    o.headless = true;
  }
  return r;
}

// Either pointer may be null, as for a variable that is not set. --data-dir is used as it stands,
// with no vantrelo folder added. With XDG_DATA_HOME "data" and home "/home/me", the relative path
// is passed over and the result is /home/me/.local/share/vantrelo.
std::filesystem::path dataFolder(const Options& o, const char* xdgDataHome, const char* home) {
  if (!o.dataDir.empty()) return o.dataDir;
  if (xdgDataHome && *xdgDataHome) {
    std::filesystem::path x(xdgDataHome);
    if (x.is_absolute()) return x / "vantrelo";
  }
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "vantrelo";
  return {};
}

}  // namespace app
