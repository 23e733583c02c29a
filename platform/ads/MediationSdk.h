#pragma once
// The ad-mediation SDK as the game sees it: initialise, load, ask whether an ad is ready, show,
// the banner and MRec calls, and the handlers of each format. Two networks implement it: the
// built-in one a desktop player sees (BuiltInNetwork) and a scripted one for tests (ScriptedSdk).
//
// Threading: every handler runs on the game's main thread, during the frame stage in which the
// Mediation service drives the SDK (stage 6 of Context.h), never inside the call that caused it.
// A load finished, an ad closed, a reward granted: all are queued and delivered there, so a
// handler may call back into the SDK freely.
//
// Handlers accumulate: registering a format's handlers twice means every event reaches both, as
// with the delegate lists of a real SDK. The manager therefore registers each format once.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Draw.h"

namespace ads {

enum class Format { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };
const char* formatName(Format f);

// What the SDK tells about an ad with its events.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string placement;
  double revenue = 0;  // US dollars, for revenue-paid events
};

// Why a load or a display failed; `code` is the symbolic name the game logs.
struct ErrorInfo {
  std::string code;
};

// The banner and MRec positions; the game only ever uses the bottom centre.
enum class AdPosition { BottomCenter };
const char* positionName(AdPosition p);

struct FormatHandlers {
  std::function<void(const std::string& unit, const AdInfo&)> loaded;
  std::function<void(const std::string& unit, const ErrorInfo&)> loadFailed;
  std::function<void(const std::string& unit, const ErrorInfo&, const AdInfo&)> displayFailed;
  std::function<void(const std::string& unit, const AdInfo&)> displayed;
  std::function<void(const std::string& unit, const AdInfo&)> clicked;
  std::function<void(const std::string& unit, const AdInfo&)> hidden;  // closed by the player
  std::function<void(const std::string& unit, const AdInfo&)> rewardReceived;
  std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
};

class MediationSdk {
 public:
  virtual ~MediationSdk() = default;

  // ---- start-up ----
  void setInitializedHandler(std::function<void()> h) { initialized_ = std::move(h); }
  virtual void setSdkKey(const std::string& key) = 0;
  virtual void initialize() = 0;
  void registerHandlers(Format f, FormatHandlers h) { handlers_.push_back({f, std::move(h)}); }

  // ---- full-screen formats ----
  virtual void load(Format f, const std::string& unit) = 0;
  virtual bool isReady(Format f, const std::string& unit) const = 0;
  virtual void show(Format f, const std::string& unit) = 0;

  // ---- banner and MRec ----
  virtual void setBannerBackgroundColor(const std::string& unit, engine::Color c) = 0;
  virtual void showBanner(const std::string& unit) = 0;
  virtual void createBanner(const std::string& unit, AdPosition at) = 0;
  virtual void destroyBanner(const std::string& unit) = 0;
  virtual void createMRec(const std::string& unit, AdPosition at) = 0;
  virtual void showMRec(const std::string& unit) = 0;
  virtual void hideMRec(const std::string& unit) = 0;

  // Called once a frame by the Mediation service: the network's own clock (unscaled seconds),
  // then the events that are due.
  virtual void advance(float unscaledDt) { (void)unscaledDt; }
  void deliver();

  // Scene changes: the network drops what it drew into the old scene (nothing by default).
  virtual void sceneLoaded() {}

 protected:
  // Queues an event for the next delivery; `fire` picks the handler of each registered set.
  using Pick = std::function<void(const FormatHandlers&)>;
  void post(Format f, Pick fire) { queue_.push_back({f, std::move(fire), false}); }
  void postInitialized() { queue_.push_back({Format::Interstitial, {}, true}); }

 private:
  struct Registered {
    Format format;
    FormatHandlers handlers;
  };
  struct Pending {
    Format format;
    Pick fire;
    bool initialized;
  };
  std::function<void()> initialized_;
  std::vector<Registered> handlers_;
  std::vector<Pending> queue_;
};

}  // namespace ads
