#pragma once
// The game's side of ad mediation. For now it shows nothing: every call only leaves its trace
// line {"ev":"ad","call":NAME} (plus "unit" and "position" when given), so level code can make
// its requests at the right moments and tests can see them. No call ever waits for an ad.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Context.h"

namespace ads {

class AdClient : public engine::Service {
 public:
  // The one banner position the game uses.
  static constexpr const char* BottomCenter = "BottomCenter";

  explicit AdClient(engine::Context& ctx) : ctx_(ctx) {}

  void ShowInterstitial(std::optional<std::string> unit = std::nullopt);
  void LoadInterstitial(std::optional<std::string> unit = std::nullopt);
  void ShowBanner(std::optional<std::string> position = std::nullopt, std::optional<std::string> unit = std::nullopt);
  void HideBanner(std::optional<std::string> unit = std::nullopt);
  // `onReward` runs when the player has earned the reward; with no video to show, never.
  void ShowRewardedAd(std::function<void()> onReward = {}, std::optional<std::string> unit = std::nullopt);

 private:
  void record(const char* call, const std::optional<std::string>& unit, const std::optional<std::string>& position);

  engine::Context& ctx_;
  std::function<void()> onReward_;
};

}  // namespace ads
