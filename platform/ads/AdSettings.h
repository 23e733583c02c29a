#pragma once
// The ad settings of the game (content/ads.json): the mediation SDK key, one unit id per
// format, the attribution app token and environment, the revenue source, and which network
// serves the ads with its fill, latency and failure settings.
//
//   std::string error;
//   std::optional<AdSettings> s = AdSettings::load(contentRoot() / "ads.json", error);
//
// A file that is missing or wrong gives no settings and one message naming the file, the JSON
// path and the problem; the game then plays without ads. Keys never go into a log in full:
// write them with masked().
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ads {

struct AdSettings {
  std::string sdkKey;                    // 86 letters, digits and underscores
  std::string interstitialUnit;          // 16 lowercase hexadecimal digits
  std::string rewardedUnit;              // 16 lowercase hexadecimal digits
  std::string bannerUnit;                // 16 lowercase hexadecimal digits
  std::string rewardedInterstitialUnit;  // a unit id or a placeholder (then every load fails)
  std::string mrecUnit;                  // the same
  std::string appToken;                  // attribution
  std::string environment = "sandbox";   // "sandbox" or "production"
  std::string revenueSource;             // the mediation SDK's revenue-source identifier

  // The network that serves the ads.
  struct Network {
    std::string kind = "builtin";  // "builtin": drawn by the game; "none": nothing ever fills
    std::string name = "Vantrelo House";
    float loadLatency = 1.0f;                        // seconds a load takes
    float failRate = 0;                              // 0..1: share of loads that fail
    std::vector<std::string> errorCodes{"NO_FILL"};  // one is picked for each failed load
    unsigned seed = 7;                               // the network's own randomness, apart from the game's
    float interstitialCloseDelay = 3;                // seconds before the card's close button appears
    float videoSeconds = 6;                          // length of a rewarded clip
    double interstitialRevenue = 0.012, rewardedRevenue = 0.024, bannerRevenue = 0.0008, mrecRevenue = 0.002;
  } network;

  static constexpr const char* kFileName = "ads.json";

  // Reads and checks the file; none, with `error` set, when it cannot be used.
  static std::optional<AdSettings> load(const std::filesystem::path& file, std::string& error);
  static std::optional<AdSettings> parse(const std::string& text, const std::string& fileName, std::string& error);

  // True for a unit id of the form the networks hand out (16 lowercase hexadecimal digits).
  static bool isUnitId(const std::string& unit);
};

// The first four characters of a key, an ellipsis and its length: enough to tell keys apart.
std::string masked(const std::string& key);

}  // namespace ads
