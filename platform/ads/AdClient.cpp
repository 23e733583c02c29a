/*
 * Turns each ad request into one "ad" trace event through record(), which needs only the context's
 * trace; nothing here loads or draws an ad.
 */
#include "platform/ads/AdClient.h"

namespace ads {

void AdClient::ShowInterstitial(std::optional<std::string> unit) { record("ShowInterstitial", unit, std::nullopt); }

void AdClient::LoadInterstitial(std::optional<std::string> unit) { record("LoadInterstitial", unit, std::nullopt); }

void AdClient::ShowBanner(std::optional<std::string> position, std::optional<std::string> unit) {
  record("ShowBanner", unit, position);
}

void AdClient::HideBanner(std::optional<std::string> unit) { record("HideBanner", unit, std::nullopt); }

void AdClient::ShowRewardedAd(std::function<void()> onReward, std::optional<std::string> unit) {
  // Kept for when videos can be shown; the next request replaces it, as a new offer would.
  onReward_ = std::move(onReward);
  record("ShowRewardedAd", unit, std::nullopt);
}

void AdClient::record(const char* call, const std::optional<std::string>& unit,
                      const std::optional<std::string>& position) {
  // `call` is set in every event, while `unit` and `position` appear only when the caller passed
  // them. An empty string counts as passed, so it still gets its field.
  engine::Trace::Fields fields = {{"call", call}};
  if (unit) fields["unit"] = *unit;
  if (position) fields["position"] = *position;
  ctx_.trace().emit("ad", fields);
}

}  // namespace ads
