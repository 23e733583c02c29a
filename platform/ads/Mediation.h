#pragma once
// Holds the context's mediation SDK and drives it once a frame (stage 6 of Context.h): the
// network's clock advances in unscaled time, so a paused game still loads and shows ads, and the
// events that are due are delivered on the main thread.
//
// A test installs its own SDK (install(std::make_unique<ScriptedSdk>())) before the ad manager
// starts; otherwise the manager asks for the one its settings name (useSettings).
#include <memory>

#include "platform/ads/AdSettings.h"
#include "platform/ads/MediationSdk.h"
#include "platform/engine/Context.h"

namespace ads {

class Mediation : public engine::Service {
 public:
  explicit Mediation(engine::Context& ctx) : ctx_(ctx) {}

  MediationSdk* sdk() const { return sdk_.get(); }
  template <class T>
  T* sdkAs() const {
    return dynamic_cast<T*>(sdk_.get());
  }
  MediationSdk& install(std::unique_ptr<MediationSdk> sdk);
  // Installs the network the settings name, unless an SDK is installed already.
  MediationSdk& useSettings(const AdSettings& settings);

  void frame() override;
  void sceneLoaded() override;

 private:
  engine::Context& ctx_;
  std::unique_ptr<MediationSdk> sdk_;
};

}  // namespace ads
