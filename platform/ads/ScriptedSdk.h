#pragma once
// A mediation SDK for tests, driven call by call. Each load of a format takes the next plan
// queued for that format (fill, or fail with a code; after a latency in seconds of the network's
// clock); with none queued a load fills at once. Showing a ready ad displays it and pays its
// revenue; what follows (reward, close) is the test's to trigger, or the show plan's.
// Everything the manager asks of it is kept in `calls` ("load Interstitial unit", …).
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/MediationSdk.h"

namespace ads {

class ScriptedSdk : public MediationSdk {
 public:
  struct LoadPlan {
    bool fill = true;
    std::string error = "NO_FILL";  // the code of a failed load
    float latency = 0;              // seconds until the result arrives
  };
  struct ShowPlan {
    std::optional<std::string> displayError;  // the display fails with this code
    bool reward = false;                      // a rewarded video is watched to its end
    bool close = false;                       // the player closes the ad
    double revenue = 0.01;
  };

  // Initialisation completes at once (delivered with the next events) unless held.
  bool holdInitialization = false;
  void completeInitialization() { postInitialized(); }

  void planLoad(Format f, LoadPlan p) { loadPlans_[f].push_back(std::move(p)); }
  void planLoads(Format f, int n, LoadPlan p) {
    for (int i = 0; i < n; ++i) planLoad(f, p);
  }
  void planShow(Format f, ShowPlan p) { showPlans_[f].push_back(std::move(p)); }

  // Events a test triggers on the ad showing now (or the unit given).
  void grantReward(Format f = Format::Rewarded);
  void close(Format f);
  void click(Format f);
  void payRevenue(Format f, double revenue, std::string placement = {});

  std::string networkName = "Scripted";
  std::vector<std::string> calls;
  std::string sdkKey;
  bool initialized() const { return initializeCalled_; }
  bool ready(Format f) const;

  // ---- MediationSdk ----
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
    LoadPlan plan;
    double due;
  };
  AdInfo info(Format f, double revenue = 0, std::string placement = {}) const;
  void record(std::string call) { calls.push_back(std::move(call)); }

  std::map<Format, std::deque<LoadPlan>> loadPlans_;
  std::map<Format, std::deque<ShowPlan>> showPlans_;
  std::map<Format, int> ready_;  // loaded ads waiting to be shown
  std::map<Format, std::string> units_;
  std::vector<Pending> pending_;
  double clock_ = 0;
  bool initializeCalled_ = false;
};

}  // namespace ads
