/*
 * Turns the ad settings JSON into a checked AdSettings or a single error message. load() limits
 * the size and reads the bytes, then parse() checks the key, units, attribution and revenue
 * source, and last the optional network block. The checks go through a Reader, whose fail() stores
 * a path and a problem that parse() joins with the file name. The first failure ends the parse, so
 * no half-filled settings reach the caller.
 */
#include "platform/ads/AdSettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ads {

namespace {

using nlohmann::json;

// 65536 bytes. A file of exactly this size is still accepted, since load() refuses only larger
// ones.
constexpr std::size_t kMaxFileSize = 64 * 1024;

// Holds references to parse()'s own `problem` and `path`, so it must not outlive that call. Its
// checks return false after fail() has filled both.
struct Reader {
  const json& root;
  std::string& problem;
  std::string& path;

  bool fail(std::string where, std::string what) {
    path = std::move(where);
    problem = std::move(what);
    return false;
  }
  // Null means the key is absent, and only a required key records a failure. A key present with a
  // JSON null gives a non-null pointer, so the caller's type check rejects it.
  const json* at(const json& obj, const std::string& key, const std::string& where, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) fail(where + "." + key, "is missing");
      return nullptr;
    }
    return &*it;
  }
  // An absent optional key returns true and leaves `out` at its default. An empty string is
  // refused even for an optional key.
  bool text(const json& obj, const std::string& key, const std::string& where, std::string& out, bool required = true) {
    const json* v = at(obj, key, where, required);
    if (!v) return !required;
    if (!v->is_string()) return fail(where + "." + key, "must be a string");
    out = v->get<std::string>();
    if (out.empty()) return fail(where + "." + key, "must not be empty");
    return true;
  }
  // The key is optional: when absent, `out` keeps its default. Both bounds are inclusive and are
  // tested on the double before the cast, so the value fits T. A fraction is cut off for an
  // integer T: a seed of 7.9 becomes 7.
  template <class T>
  bool number(const json& obj, const std::string& key, const std::string& where, T& out, double lo, double hi) {
    const json* v = at(obj, key, where, false);
    if (!v) return true;
    if (!v->is_number()) return fail(where + "." + key, "must be a number");
    double d = v->get<double>();
    if (!(d >= lo && d <= hi)) {
      std::ostringstream s;
      s << "must be between " << lo << " and " << hi;
      return fail(where + "." + key, s.str());
    }
    out = static_cast<T>(d);
    return true;
  }
};

// The lambda takes unsigned char because std::isalnum is undefined for negative values, which a
// plain char can hold for bytes above 127.
bool isSdkKey(const std::string& k) {
  return k.size() == 86 && std::all_of(k.begin(), k.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

bool AdSettings::isUnitId(const std::string& unit) {
  return unit.size() == 16 && std::all_of(unit.begin(), unit.end(),
                                          [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

// Keys of up to 8 bytes show no characters, as four would give away half or more of them. An
// 86-character key shows its first four and "(86 characters)". The count is in bytes.
std::string masked(const std::string& key) {
  if (key.size() <= 8) return "… (" + std::to_string(key.size()) + " characters)";
  return key.substr(0, 4) + "… (" + std::to_string(key.size()) + " characters)";
}

// The size is checked before reading so that an oversized file is never pulled into memory. The
// error_code overload reports a missing file through `ec` instead of throwing.
std::optional<AdSettings> AdSettings::load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  if (size > kMaxFileSize) {
    error = file.string() + ": is larger than " + std::to_string(kMaxFileSize) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  // Tests `in`, not `s`: an empty file sets the fail state on `s` only, so it passes here and
  // parse() reports it as invalid JSON.
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  return parse(s.str(), file.string(), error);
}

std::optional<AdSettings> AdSettings::parse(const std::string& text, const std::string& fileName, std::string& error) {
  json root;
  // parse_error derives from json::exception, so its handler has to come first to keep the byte
  // position in the message.
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    error = fileName + ": is not valid JSON (byte " + std::to_string(e.byte) + ")";
    return std::nullopt;
  } catch (const json::exception&) {
    // A number beyond a double ("1e999") is the only other way the parser gives up.
    error = fileName + ": $: a number is too large";
    return std::nullopt;
  }
  std::string problem, path = "$";
  Reader r{root, problem, path};
  AdSettings s;
  // Builds the message from whatever fail() stored last, so a failed check must come before it. A
  // wrong banner id gives "ads.json: $.units.banner: must be 16 lowercase hexadecimal digits".
  auto bad = [&]() -> std::optional<AdSettings> {
    error = fileName + ": " + path + ": " + problem;
    return std::nullopt;
  };
  if (!root.is_object()) {
    r.fail("$", "must be an object");
    return bad();
  }
  if (!r.text(root, "sdkKey", "$", s.sdkKey)) return bad();
  if (!isSdkKey(s.sdkKey)) {
    r.fail("$.sdkKey", "must be 86 letters, digits or underscores");
    return bad();
  }
  const json* units = r.at(root, "units", "$", true);
  if (!units) return bad();
  if (!units->is_object()) {
    r.fail("$.units", "must be an object");
    return bad();
  }
  struct UnitField {
    const char* key;
    std::string AdSettings::*field;
    bool strict;  // must be a real unit id; the others may hold a placeholder
  };
  // One loop serves all five units through member pointers. Every key is required and non-empty,
  // but only the strict ones must look like a unit id; a placeholder in the others is refused
  // later, when BuiltInNetwork::fills() is asked for it.
  for (const UnitField& u :
       {UnitField{"interstitial", &AdSettings::interstitialUnit, true},
        UnitField{"rewarded", &AdSettings::rewardedUnit, true}, UnitField{"banner", &AdSettings::bannerUnit, true},
        UnitField{"rewardedInterstitial", &AdSettings::rewardedInterstitialUnit, false},
        UnitField{"mrec", &AdSettings::mrecUnit, false}}) {
    if (!r.text(*units, u.key, "$.units", s.*u.field)) return bad();
    if (u.strict && !isUnitId(s.*u.field)) {
      r.fail(std::string("$.units.") + u.key, "must be 16 lowercase hexadecimal digits");
      return bad();
    }
  }
  const json* attribution = r.at(root, "attribution", "$", true);
  if (!attribution) return bad();
  if (!attribution->is_object()) {
    r.fail("$.attribution", "must be an object");
    return bad();
  }
  if (!r.text(*attribution, "appToken", "$.attribution", s.appToken)) return bad();
  if (!r.text(*attribution, "environment", "$.attribution", s.environment)) return bad();
  if (s.environment != "sandbox" && s.environment != "production") {
    r.fail("$.attribution.environment", "must be \"sandbox\" or \"production\"");
    return bad();
  }
  if (!r.text(root, "revenueSource", "$", s.revenueSource)) return bad();

  // Without this block the defaults of AdSettings::Network stand, and a block that is present may
  // still leave out any of its keys.
  if (const json* n = r.at(root, "network", "$", false)) {
    if (!n->is_object()) {
      r.fail("$.network", "must be an object");
      return bad();
    }
    Network& net = s.network;
    if (!r.text(*n, "kind", "$.network", net.kind, false)) return bad();
    if (net.kind != "builtin" && net.kind != "none") {
      r.fail("$.network.kind", "must be \"builtin\" or \"none\"");
      return bad();
    }
    if (!r.text(*n, "name", "$.network", net.name, false)) return bad();
    if (!r.number(*n, "loadLatency", "$.network", net.loadLatency, 0, 60)) return bad();
    if (!r.number(*n, "failRate", "$.network", net.failRate, 0, 1)) return bad();
    if (!r.number(*n, "seed", "$.network", net.seed, 0, 4294967295.0)) return bad();
    if (!r.number(*n, "interstitialCloseDelay", "$.network", net.interstitialCloseDelay, 0, 30)) return bad();
    // The lower bound of 1 matters: BuiltInNetwork divides the elapsed time by this value to draw
    // the progress.
    if (!r.number(*n, "videoSeconds", "$.network", net.videoSeconds, 1, 60)) return bad();
    if (const json* codes = r.at(*n, "errorCodes", "$.network", false)) {
      // An empty list is refused because a failed load picks an index from 0 to size - 1, which
      // would wrap around at size 0.
      if (!codes->is_array() || codes->empty()) {
        r.fail("$.network.errorCodes", "must be a list of one or more error-code names");
        return bad();
      }
      // Drops the default "NO_FILL" so that the file's list replaces it rather than adding to it.
      net.errorCodes.clear();
      for (size_t i = 0; i < codes->size(); ++i) {
        const json& c = (*codes)[i];
        if (!c.is_string() || c.get<std::string>().empty()) {
          r.fail("$.network.errorCodes[" + std::to_string(i) + "]", "must be a non-empty string");
          return bad();
        }
        net.errorCodes.push_back(c.get<std::string>());
      }
    }
    if (const json* rev = r.at(*n, "revenue", "$.network", false)) {
      if (!rev->is_object()) {
        r.fail("$.network.revenue", "must be an object");
        return bad();
      }
      for (auto [key, field] :
           {std::pair{"interstitial", &Network::interstitialRevenue}, std::pair{"rewarded", &Network::rewardedRevenue},
            std::pair{"banner", &Network::bannerRevenue}, std::pair{"mrec", &Network::mrecRevenue}})
        if (!r.number(*rev, key, "$.network.revenue", net.*field, 0, 100)) return bad();
    }
  }
  return s;
}

}  // namespace ads
