#pragma once
// The templates of the continue offer, loaded by name when a level is first lost:
//   "WatchVideoPanel"     a card beside the lost panel: what the reward gives, the watch button
//                         (object "WatchVideoPanel/TaskOnClick", with Watchvideo) inside the
//                         countdown ring (RadialProgress) that withdraws the offer when full.
//   "rewardText"          the continue prompt under it (LocalizatioWatchToContinue).
//   "continueVideoPopUp"  the pop-up manager's continue pop-up, which nothing opens.
// Registering them again is harmless.
namespace engine {
class Context;
}

namespace OfferTemplates {

// The ring fills in this many seconds of game time, then the offer is withdrawn.
inline constexpr float kOfferSeconds = 12;

void registerAll(engine::Context& ctx);

}  // namespace OfferTemplates
