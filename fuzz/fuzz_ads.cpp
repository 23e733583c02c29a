// The ad settings (content/ads.json): any bytes give settings the ad client can use as they are,
// or one error line naming the file, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ads/AdSettings.h"

// A broken promise ends in abort, which the fuzzer reports as a crash; a properly refused input is
// a normal result and returns 0.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<ads::AdSettings> s = ads::AdSettings::parse(text, "ads.json", error);
  if (!s) {
    // With a start position of 0, rfind can match only at the very beginning, so the file name
    // must open the message.
    if (error.rfind("ads.json: ", 0) != 0 || error.find('\n') != std::string::npos || error.size() > 400) std::abort();
    return 0;
  }
  using ads::AdSettings;
  if (!AdSettings::isUnitId(s->interstitialUnit) || !AdSettings::isUnitId(s->rewardedUnit) ||
      !AdSettings::isUnitId(s->bannerUnit))
    std::abort();
  if (s->sdkKey.size() != 86 || s->appToken.empty() || s->revenueSource.empty()) std::abort();
  if (s->environment != "sandbox" && s->environment != "production") std::abort();
  const AdSettings::Network& n = s->network;
  if (n.kind != "builtin" && n.kind != "none") std::abort();
  if (n.errorCodes.empty()) std::abort();
  for (const std::string& code : n.errorCodes)
    if (code.empty()) std::abort();
  // Each range is tested as a negated "inside", so NaN aborts too: NaN >= 0 is false and the
  // negation true, while a plain n < 0 || n > 60 would let it pass.
  if (!(n.loadLatency >= 0 && n.loadLatency <= 60) || !(n.failRate >= 0 && n.failRate <= 1) ||
      !(n.interstitialCloseDelay >= 0 && n.interstitialCloseDelay <= 30) ||
      !(n.videoSeconds >= 1 && n.videoSeconds <= 60))
    std::abort();
  for (double r : {n.interstitialRevenue, n.rewardedRevenue, n.bannerRevenue, n.mrecRevenue})
    if (!(r >= 0 && r <= 100)) std::abort();
  return 0;
}
