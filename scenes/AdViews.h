#pragma once
// What the built-in ad network shows, drawn like the rest of the game: the templates it builds
// by name (see platform/ads/BuiltInNetwork.h for the objects it drives inside them).
//   "adInterstitial"   a full-screen card promoting the timed mode or another world, in turn;
//                      its close button appears after the network's close delay.
//   "adRewardedVideo"  a short clip of a ball knocking bottles off a plank, with the seconds
//                      left and a progress bar; closing it early forfeits the reward.
//   "adBanner"         a strip at the bottom centre; "adMRec" a medium rectangle there.
// They draw above every scene canvas and keep the pointer off the game under them.
namespace engine {
class Context;
}

namespace AdViews {

// Above the level's panels and the scene loader's curtain.
inline constexpr int kSortingOrder = 500;

void registerAll(engine::Context& ctx);

// What every scene carries for ads: the views above and its copy of the ad manager (the first
// copy of the run stays, later ones leave).
void setUpScene(engine::Context& ctx);

}  // namespace AdViews
