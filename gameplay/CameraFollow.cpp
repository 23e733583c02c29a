#include "gameplay/CameraFollow.h"

#include <algorithm>

void CameraFollow::awake() {
  startingPosition = transform().position();
  // Every level opens at x = 1, pulled inside the bounds; the first ball's arrival then tweens
  // the camera home from there.
  float x = minCameraX > 1 ? minCameraX : std::min(maxCameraX, 1.0f);
  transform().setPosition({x, startingPosition.y, startingPosition.z});
}

void CameraFollow::update() {
  if (!isFollowing) return;
  engine::Transform* bird = birdToFollow.get();
  if (!bird) {
    // The ball was destroyed mid-flight (it fell off the world or the shot was cleaned up).
    // The camera stays where it last was instead of jumping home: the level controller's home
    // tween brings it back at the end of the shot, as after any other flight.
    isFollowing = false;
    return;
  }
  float ballX = bird->position().x;
  float x = ballX < minCameraX ? minCameraX : std::min(ballX, maxCameraX);
  transform().setPosition({x, startingPosition.y, startingPosition.z});
}
