#pragma once
// The game's only contact with advertising: a persistent holder that starts the mediation SDK,
// keeps one ad of each full-screen format loaded (retrying failed loads with a back-off of
// 2^min(6, n) seconds), shows banners on request, hands a rewarded video's reward to whoever
// asked for it, and reports every paid impression to attribution.
//
// Every scene carries a copy ("AdsLovingManager"); the first one stays for the whole run and the
// later ones destroy themselves. Callers reach the live one with Instance(ctx) and skip their
// request when there is none.
//
// Its settings come from content/ads.json. When that file is missing or wrong, one warning says
// why and ads are off: requests are still recorded in the trace, and nothing else happens.
// Interstitials are not paced: every request shows one when one is loaded.
//
// Every operation the game calls leaves {"ev":"ad","call":NAME} in the trace (ShowBanner with
// its "position"), including the loads the manager starts itself.
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/ProcessState.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/MediationSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Context;
}

using OnVideoSuccessReward = std::function<void()>;

class AdsLovingManager : public engine::Component {
 public:
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int rewardedInterstitialRetryAttempt = 0;
  bool isMRecShowing = false;

  // The reward receiver for the next granted rewarded video. Kept after use: the next requester
  // replaces it.
  static inline OnVideoSuccessReward onVideoSuccessReward;
  // Where the settings are read from; empty: ads.json in the content folder.
  static inline std::filesystem::path settingsFile;

  // The live manager of this context, or null.
  static AdsLovingManager* Instance(engine::Context& ctx);
  static void resetStatics();
  // A scene's copy: an object "AdsLovingManager" carrying the manager.
  static AdsLovingManager* create(engine::Context& ctx);

  // ---- requests of the game ----
  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowRewardedInterstitialAd();
  void ShowBanner(ads::AdPosition bannerPosition);
  void HideBanner();
  void ToggleMRecVisibility();
  void LoadInterstitial();
  void LoadRewardedAd();
  void LoadRewardedInterstitialAd();

  // The settings in use; none while ads are off.
  const std::optional<ads::AdSettings>& settings() const { return settings_; }
  // The delay before the next load after the n-th failure in a row: 2, 4, 8, 16, 32, then 64 s.
  static float retryDelay(int n);

  void awake() override;
  void start() override;
  bool wantsUpdate() const override { return false; }
  std::span<const engine::NamedMethod> methods() const override;

 private:
  void record(const char* call, const char* position = nullptr);
  ads::MediationSdk* sdk() const;
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeRewardedInterstitialAds();
  void InitializeBannerAds();
  void InitializeMRecAds();
  void OnAdRevenuePaidEvent(const ads::AdInfo& info);
  // The handlers of a full-screen format: `retries` is its counter, `load` its load operation.
  ads::FormatHandlers fullScreenHandlers(const std::string& format, int AdsLovingManager::*retries, const char* load);

  std::optional<ads::AdSettings> settings_;
  bool started_ = false;
  static inline engine::Ref<AdsLovingManager> instance;
};

inline const ProcessState::Registration adsLovingManagerState{"AdsLovingManager", &AdsLovingManager::resetStatics};
