/*
 * Owns the one mediation SDK and, on each frame, advances it before delivering, so events raised
 * by that step go out in the same frame.
 */
#include "platform/ads/Mediation.h"

#include "platform/ads/BuiltInNetwork.h"

namespace ads {

MediationSdk& Mediation::install(std::unique_ptr<MediationSdk> sdk) {
  sdk_ = std::move(sdk);
  return *sdk_;
}

MediationSdk& Mediation::useSettings(const AdSettings& settings) {
  // An SDK already installed wins, and the settings are then ignored.
  if (sdk_) return *sdk_;
  AdSettings::Network net = settings.network;
  if (net.kind == "none") {
    net.failRate = 1;
    net.errorCodes = {"NO_FILL"};
  }
  return install(std::make_unique<BuiltInNetwork>(ctx_, net));
}

void Mediation::frame() {
  if (!sdk_) return;
  sdk_->advance(ctx_.time().unscaledDeltaTime);
  sdk_->deliver();
}

void Mediation::sceneLoaded() {
  if (sdk_) sdk_->sceneLoaded();
}

}  // namespace ads
