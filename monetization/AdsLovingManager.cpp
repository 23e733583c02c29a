/*
 * Runs the game's ads through a mediation SDK. awake settles which copy is the live one, start
 * loads the settings and launches the SDK, and the SDK's initialized callback then registers the
 * handlers of each format and loads the full-screen ones. From there the handlers keep those ads
 * stocked: a dismissed or undisplayable ad is reloaded at once, a failed load after a growing
 * delay. Requests go through sdk(), which is null until start has succeeded, so before that they
 * reach no SDK. Callbacks hold the manager through a Ref and check it, since they may run after it
 * is gone.
 */
#include "monetization/AdsLovingManager.h"

#include <algorithm>
#include <cmath>

#include "core/Content.h"
#include "platform/ads/Attribution.h"
#include "platform/ads/Mediation.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"

using ads::AdInfo;
using ads::ErrorInfo;
using ads::Format;
using engine::Ref;

// ---------------------------------------------------------------- the holder

AdsLovingManager* AdsLovingManager::Instance(engine::Context& ctx) {
  // An instance that belongs to another context counts as none, so a caller cannot reach a manager
  // outside its own context.
  AdsLovingManager* m = instance.get();
  return m && &m->context() == &ctx ? m : nullptr;
}

// The reward receiver is dropped too, so a callback stored before the reset cannot be run by a
// later reward.
void AdsLovingManager::resetStatics() {
  instance.reset();
  onVideoSuccessReward = nullptr;
  settingsFile.clear();
}

// awake destroys the new object when another manager is already live in this context, so reach the
// live one through Instance rather than keeping this pointer.
AdsLovingManager* AdsLovingManager::create(engine::Context& ctx) {
  engine::GameObject* go = ctx.createObject("AdsLovingManager");
  return go->addComponent<AdsLovingManager>();
}

// The strings must match the load names given to fullScreenHandlers, which passes them to invoke
// and callByName. The table is static, which keeps the returned span valid after the call.
std::span<const engine::NamedMethod> AdsLovingManager::methods() const {
  // The retries are delayed calls by name.
  static const std::vector<engine::NamedMethod> table = engine::methodTable<AdsLovingManager>({
      {"LoadInterstitial", &AdsLovingManager::LoadInterstitial},
      {"LoadRewardedAd", &AdsLovingManager::LoadRewardedAd},
      {"LoadRewardedInterstitialAd", &AdsLovingManager::LoadRewardedInterstitialAd},
  });
  return table;
}

// The cap stops the wait from growing without end: n = 3 gives 2^3 = 8 seconds, while n = 9 is cut
// to 6 and gives 64.
float AdsLovingManager::retryDelay(int n) { return std::pow(2.0f, static_cast<float>(std::min(6, n))); }

void AdsLovingManager::record(const char* call, const char* position) {
  engine::Trace::Fields fields = {{"call", call}};
  if (position) fields["position"] = position;
  context().trace().emit("ad", fields);
}

// A non-null result also means that settings_ holds a value, which is why the request methods
// dereference it right after checking this pointer.
ads::MediationSdk* AdsLovingManager::sdk() const {
  if (!settings_ || !started_) return nullptr;
  return context().service<ads::Mediation>().sdk();
}

// ---------------------------------------------------------------- start-up

void AdsLovingManager::awake() {
  engine::Context& ctx = context();
  ctx.dontDestroyOnLoad(&gameObject());
  // Only a manager of the same context makes this copy a duplicate; one from another context reads
  // as null here and is replaced below.
  if (Instance(ctx) && Instance(ctx) != this) {
    ctx.destroy(&gameObject());
    return;
  }
  instance = this;
}

void AdsLovingManager::start() {
  engine::Context& ctx = context();
  instance = this;
  std::string error;
  std::filesystem::path file = settingsFile.empty() ? contentRoot() / ads::AdSettings::kFileName : settingsFile;
  settings_ = ads::AdSettings::load(file, error);
  if (!settings_) {
    ctx.log().warning("ads are off: " + error);
    return;
  }
  ads::MediationSdk& s = ctx.service<ads::Mediation>().useSettings(*settings_);
  // Set before initialize, because OnSdkInitialized leads to unchecked uses of sdk(), which must
  // not be null even if the callback comes while initialize is still running.
  started_ = true;
  Ref<AdsLovingManager> self(this);
  s.setInitializedHandler([self] {
    if (AdsLovingManager* m = self.get()) m->OnSdkInitialized();
  });
  s.setSdkKey(settings_->sdkKey);
  s.initialize();
  // Asked for before the SDK has finished starting, so the first continue offer finds a video.
  LoadRewardedAd();
}

void AdsLovingManager::OnSdkInitialized() {
  context().log().info("Ads SDK is initialized");
  // The full-screen methods register their handlers before they load, so the outcome of that load
  // reaches the retry logic.
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeRewardedInterstitialAds();
  InitializeBannerAds();
  InitializeMRecAds();
  context().service<ads::Attribution>().start(settings_->appToken, settings_->environment);
}

// Builds the part that the three full-screen formats share. The counter comes as a pointer to
// member, so each format counts its own failures and one that keeps failing does not lengthen the
// waits of the others. The lambdas keep only the pointer `load`, so it must outlive them, as a
// string literal does.
ads::FormatHandlers AdsLovingManager::fullScreenHandlers(const std::string& format, int AdsLovingManager::*retries,
                                                         const char* load) {
  Ref<AdsLovingManager> self(this);
  ads::FormatHandlers h;
  h.loaded = [self, format, retries](const std::string&, const AdInfo&) {
    if (AdsLovingManager* m = self.get()) {
      // Ends the run of failures, so the next failed load waits 2 seconds again.
      m->*retries = 0;
      m->context().log().info(format + " loaded");
    }
  };
  h.loadFailed = [self, format, retries, load](const std::string&, const ErrorInfo& e) {
    AdsLovingManager* m = self.get();
    if (!m) return;
    // Counted before the delay is computed: the first failure gives n = 1 and waits 2 seconds, the
    // third gives n = 3 and waits 8.
    int n = ++(m->*retries);
    m->context().log().info(format + " failed to load with error code: " + e.code);
    m->invoke(load, retryDelay(n));
  };
  // A failed display is not a failed load: the replacement is requested at once and the retry
  // counter stays as it is.
  h.displayFailed = [self, format, load](const std::string&, const ErrorInfo& e, const AdInfo&) {
    AdsLovingManager* m = self.get();
    if (!m) return;
    m->context().log().info(format + " failed to display with error code: " + e.code);
    m->callByName(load);
  };
  // The shown ad is used up, so loading the next one now gives it time to be ready before the next
  // request.
  h.hidden = [self, format, load](const std::string&, const AdInfo&) {
    AdsLovingManager* m = self.get();
    if (!m) return;
    m->context().log().info(format + " dismissed");
    m->callByName(load);
  };
  h.revenuePaid = [self, format](const std::string&, const AdInfo& info) {
    AdsLovingManager* m = self.get();
    if (!m) return;
    m->context().log().info(format + " revenue paid");
    m->OnAdRevenuePaidEvent(info);
  };
  return h;
}

void AdsLovingManager::InitializeInterstitialAds() {
  // sdk() goes unchecked here and in the other Initialize methods because they run only from
  // OnSdkInitialized, after start has stored the settings and set started_.
  sdk()->registerHandlers(
      Format::Interstitial,
      fullScreenHandlers("Interstitial", &AdsLovingManager::interstitialRetryAttempt, "LoadInterstitial"));
  LoadInterstitial();
}

void AdsLovingManager::InitializeRewardedAds() {
  Ref<AdsLovingManager> self(this);
  ads::FormatHandlers h = fullScreenHandlers("Rewarded ad", &AdsLovingManager::rewardedRetryAttempt, "LoadRewardedAd");
  // The returned handler keeps the bare pointer, so `line` has to be a string literal.
  auto say = [self](const char* line) {
    return [self, line](const std::string&, const AdInfo&) {
      if (AdsLovingManager* m = self.get()) m->context().log().info(line);
    };
  };
  h.displayed = say("Rewarded ad displayed");
  h.clicked = say("Rewarded ad clicked");
  // The reward hangs on this event and not on `hidden`, so a video that closes without it calls
  // nobody. An empty receiver is skipped.
  h.rewardReceived = [self](const std::string&, const AdInfo&) {
    AdsLovingManager* m = self.get();
    if (!m) return;
    m->context().log().info("Rewarded ad received reward");
    // A copy: the receiver may store the next one while it runs.
    if (OnVideoSuccessReward reward = onVideoSuccessReward) reward();
  };
  sdk()->registerHandlers(Format::Rewarded, std::move(h));
  LoadRewardedAd();
}

void AdsLovingManager::InitializeRewardedInterstitialAds() {
  Ref<AdsLovingManager> self(this);
  ads::FormatHandlers h = fullScreenHandlers(
      "Rewarded interstitial ad", &AdsLovingManager::rewardedInterstitialRetryAttempt, "LoadRewardedInterstitialAd");
  auto say = [self](const char* line) {
    return [self, line](const std::string&, const AdInfo&) {
      if (AdsLovingManager* m = self.get()) m->context().log().info(line);
    };
  };
  h.displayed = say("Rewarded interstitial ad displayed");
  h.clicked = say("Rewarded interstitial ad clicked");
  h.rewardReceived = say("Rewarded interstitial ad received reward");
  sdk()->registerHandlers(Format::RewardedInterstitial, std::move(h));
  LoadRewardedInterstitialAd();
}

// The banner and the MRec only log their events and report revenue; nothing retries them.
static ads::FormatHandlers viewHandlers(engine::Ref<AdsLovingManager> self, const std::string& format,
                                        std::function<void(AdsLovingManager&, const AdInfo&)> revenue) {
  // The line is held as a std::string because callers pass temporaries built from `format`; a bare
  // pointer would dangle.
  auto say = [self](std::string line) {
    return [self, line](const std::string&, const AdInfo&) {
      if (AdsLovingManager* m = self.get()) m->context().log().info(line);
    };
  };
  ads::FormatHandlers h;
  h.loaded = say(format + " loaded");
  h.clicked = say(format + " clicked");
  h.loadFailed = [self, format](const std::string&, const ErrorInfo& e) {
    if (AdsLovingManager* m = self.get())
      m->context().log().info(format + " failed to load with error code: " + e.code);
  };
  // The revenue step comes in as a callback because OnAdRevenuePaidEvent is private: this free
  // function cannot call it, but lambdas written inside the member functions can.
  h.revenuePaid = [self, format, revenue](const std::string&, const AdInfo& info) {
    AdsLovingManager* m = self.get();
    if (!m) return;
    m->context().log().info(format + " revenue paid");
    revenue(*m, info);
  };
  return h;
}

void AdsLovingManager::InitializeBannerAds() {
  // Registered here, once: ShowBanner only shows, so each banner impression is reported once.
  sdk()->registerHandlers(Format::Banner,
                          viewHandlers(Ref<AdsLovingManager>(this), "Banner ad",
                                       [](AdsLovingManager& m, const AdInfo& i) { m.OnAdRevenuePaidEvent(i); }));
  sdk()->setBannerBackgroundColor(settings_->bannerUnit, engine::Color{0, 0, 0, 1});
}

void AdsLovingManager::InitializeMRecAds() {
  sdk()->registerHandlers(Format::MRec,
                          viewHandlers(Ref<AdsLovingManager>(this), "MRec ad",
                                       [](AdsLovingManager& m, const AdInfo& i) { m.OnAdRevenuePaidEvent(i); }));
  // Created once here; ToggleMRecVisibility afterwards only shows or hides this same unit.
  sdk()->createMRec(settings_->mrecUnit, ads::AdPosition::BottomCenter);
}

// The common end of the revenue path for all five formats. The amount is passed on unconverted and
// labelled as US dollars.
void AdsLovingManager::OnAdRevenuePaidEvent(const AdInfo& info) {
  ads::AdRevenue r;
  r.source = settings_->revenueSource;
  r.revenue = info.revenue;
  r.currency = "USD";
  r.network = info.networkName;
  r.adUnit = info.adUnitIdentifier;
  r.placement = info.placement;
  context().service<ads::Attribution>().trackAdRevenue(r);
}

// ---------------------------------------------------------------- requests

void AdsLovingManager::LoadInterstitial() {
  // Recorded before the SDK check, as in the other requests, so the trace shows the call even when
  // no load follows.
  record("LoadInterstitial");
  if (ads::MediationSdk* s = sdk()) s->load(Format::Interstitial, settings_->interstitialUnit);
}

void AdsLovingManager::LoadRewardedAd() {
  record("LoadRewardedAd");
  if (ads::MediationSdk* s = sdk()) s->load(Format::Rewarded, settings_->rewardedUnit);
}

void AdsLovingManager::LoadRewardedInterstitialAd() {
  record("LoadRewardedInterstitialAd");
  if (ads::MediationSdk* s = sdk()) s->load(Format::RewardedInterstitial, settings_->rewardedInterstitialUnit);
}

void AdsLovingManager::ShowInterstitial() {
  record("ShowInterstitial");
  ads::MediationSdk* s = sdk();
  if (!s) return;
  // When nothing is ready, the load started here does not show the ad once it arrives; the caller
  // has to ask again.
  if (s->isReady(Format::Interstitial, settings_->interstitialUnit)) {
    s->show(Format::Interstitial, settings_->interstitialUnit);
  } else {
    LoadInterstitial();
  }
}

void AdsLovingManager::ShowRewardedAd() {
  record("ShowRewardedAd");
  ads::MediationSdk* s = sdk();
  if (!s) return;
  if (s->isReady(Format::Rewarded, settings_->rewardedUnit)) {
    s->show(Format::Rewarded, settings_->rewardedUnit);
  } else {
    LoadRewardedAd();
  }
}

void AdsLovingManager::ShowRewardedInterstitialAd() {
  record("ShowRewardedInterstitialAd");
  ads::MediationSdk* s = sdk();
  // Unlike the other two formats, a request with nothing ready starts no load here; reloading is
  // left to the handlers.
  if (s && s->isReady(Format::RewardedInterstitial, settings_->rewardedInterstitialUnit))
    s->show(Format::RewardedInterstitial, settings_->rewardedInterstitialUnit);
}

void AdsLovingManager::ShowBanner(ads::AdPosition bannerPosition) {
  record("ShowBanner", ads::positionName(bannerPosition));
  ads::MediationSdk* s = sdk();
  if (!s) return;
  s->setBannerBackgroundColor(settings_->bannerUnit, engine::Color{0, 0, 0, 1});
  s->showBanner(settings_->bannerUnit);
  s->createBanner(settings_->bannerUnit, bannerPosition);
}

void AdsLovingManager::HideBanner() {
  record("HideBanner");
  // The banner is destroyed, not just hidden, so a later ShowBanner has to create it anew at the
  // position it is given.
  if (ads::MediationSdk* s = sdk()) s->destroyBanner(settings_->bannerUnit);
}

void AdsLovingManager::ToggleMRecVisibility() {
  record("ToggleMRecVisibility");
  if (ads::MediationSdk* s = sdk()) {
    if (isMRecShowing) {
      s->hideMRec(settings_->mrecUnit);
    } else {
      s->showMRec(settings_->mrecUnit);
    }
  }
  isMRecShowing = !isMRecShowing;
}
