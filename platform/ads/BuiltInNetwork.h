#pragma once
// The network a desktop player sees: the game's own promotions as ads. Loads take the set
// latency and fail at the set rate with one of the named error codes; every impression pays the
// set revenue. Nothing leaves the machine.
//
// The ads are drawn by the game: the network builds them from templates the game registers by
// name and only drives them, finding these objects inside by name:
//   "adInterstitial"   a full-screen card; its button "closeAd" appears after the close delay.
//   "adRewardedVideo"  a short clip; "adCountdown" (text) shows the whole seconds left and
//                      "adProgress" (filled image) the part played. The reward is granted when
//                      the clip has played to its end, and the clip then closes; "closeAd" closes
//                      it early, without the reward.
//   "adBanner"         a strip at the bottom centre; "adMRec" a medium rectangle there.
// A button "adClick" in any of them is the player tapping the ad itself (a click event).
// Each view survives scene loads, like the SDK's own window would, and blocks the pointer from
// reaching the game under it. A format whose template is missing fails to display ("NO_VIEW").
#include <map>
#include <random>
#include <string>

#include "platform/ads/AdSettings.h"
#include "platform/ads/MediationSdk.h"
#include "platform/engine/Context.h"
#include "platform/engine/Ref.h"

namespace ads {

class BuiltInNetwork : public MediationSdk {
 public:
  static constexpr const char* kInterstitialView = "adInterstitial";
  static constexpr const char* kRewardedView = "adRewardedVideo";
  static constexpr const char* kBannerView = "adBanner";
  static constexpr const char* kMRecView = "adMRec";

  BuiltInNetwork(engine::Context& ctx, AdSettings::Network settings);
  ~BuiltInNetwork() override;

  const AdSettings::Network& settings() const { return net_; }
  // The full-screen ad on screen now, if any (for tests and tools).
  engine::GameObject* showing() const { return view_.get(); }
  engine::GameObject* banner() const { return bannerView_.get(); }

  void setSdkKey(const std::string& key) override;
  void initialize() override;
  void load(Format f, const std::string& unit) override;
  bool isReady(Format f, const std::string& unit) const override;
  void show(Format f, const std::string& unit) override;
  void setBannerBackgroundColor(const std::string& unit, engine::Color c) override;
  void showBanner(const std::string& unit) override;
  void createBanner(const std::string& unit, AdPosition at) override;
  void destroyBanner(const std::string& unit) override;
  void createMRec(const std::string& unit, AdPosition at) override;
  void showMRec(const std::string& unit) override;
  void hideMRec(const std::string& unit) override;
  void advance(float unscaledDt) override;

 private:
  struct Pending {
    Format format;
    std::string unit;
    double due;
  };
  AdInfo info(Format f, const std::string& unit, double revenue = 0) const;
  double revenueOf(Format f) const;
  bool fills(const std::string& unit, std::string& error);
  engine::GameObject* build(const char* view);
  void bindButton(engine::GameObject* root, const char* name, std::function<void()> fn);
  void closeFullScreen();
  void placeBanner();

  engine::Context& ctx_;
  AdSettings::Network net_;
  std::mt19937 rng_;
  double clock_ = 0;
  std::vector<Pending> pending_;
  std::map<Format, std::string> ready_;  // format -> the unit of its loaded ad
  bool initialized_ = false;

  // the full-screen ad on screen
  engine::Ref<engine::GameObject> view_;
  Format viewFormat_ = Format::Interstitial;
  std::string viewUnit_;
  double viewStart_ = 0;
  bool rewarded_ = false;

  // the banner: created (wanted at the bottom), loaded, drawn
  std::string bannerUnit_;
  bool bannerWanted_ = false, bannerLoaded_ = false, bannerLoading_ = false;
  engine::Ref<engine::GameObject> bannerView_;
  engine::Color bannerBackground_{0, 0, 0, 1};
  // the MRec
  std::string mrecUnit_;
  bool mrecCreated_ = false, mrecLoaded_ = false, mrecVisible_ = false;
  engine::Ref<engine::GameObject> mrecView_;
};

}  // namespace ads
