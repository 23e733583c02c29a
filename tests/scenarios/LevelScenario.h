#pragma once
// A level scene built from a small level file, run headless with scripted input; tests read
// what happened from the trace and the game's state.
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioManager.h"
#include "core/Global.h"
#include "core/ProcessState.h"
#include "gameplay/GameManager.h"
#include "gameplay/SlingShot.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"
#include "progress/MyGameManager.h"
#include "scenes/LevelScene.h"

// One bottle on a stand and `balls` balls (the last is the reserve); `extra` is spliced into the
// top-level object.
inline std::string smallLevel(int id, int target = 1, const std::string& extra = "", int balls = 4) {
  std::string ballList;
  for (int i = 0; i < balls; ++i)
    ballList += (i ? "," : "") + std::string("{\"name\":\"Bird") + std::to_string(i + 1) + "\",\"position\":[" +
                std::to_string(-8.2 - 0.7 * i) + ",-3.55]}";
  return R"({"formatVersion":1,"currentLevel":)" + std::to_string(id) + R"(,"target":)" + std::to_string(target) +
         R"(,"camera":{"start":[0,0],"size":5.4},
  "slingshot":{"position":[-6,-4],"leftSlingShootOrigin":[-0.3,1.6],"rightSlingShootOrigin":[0.3,1.6],
               "leftOrgin2":[0.35,1.45],"birdWaitPosition":[0,1.5],"throwSpeed":8},
  "balls":[)" + ballList + R"(],
  "planks":[{"name":"stand","position":[4,-3.25],"size":[1.2,1.5],"body":"static"}],
  "bottles":[{"name":"bottle","position":[4,-1.95]}],
  "ground":[{"name":"ground","position":[10,-5],"size":[90,2]}])" +
         extra + "}";
}

struct LevelScenario : ::testing::Test {
  engine::Context ctx;

  void SetUp() override {
    resetProcessState();
    ctx.trace().capture(true);
    ctx.log().setEcho(false);
  }
  void TearDown() override { resetProcessState(); }

  // Builds the level and runs its first frame.
  void load(const std::string& json) {
    std::string error;
    auto level = LevelFile::parse(json, "test.json", error);
    ASSERT_TRUE(level) << error;
    auto shared = std::make_shared<LevelFile>(std::move(*level));
    ctx.registerScene("LEVEL" + std::to_string(shared->currentLevel),
                      [shared](engine::Context& c) { LevelScene::build(c, *shared); });
    ASSERT_TRUE(ctx.loadSceneNow("LEVEL" + std::to_string(shared->currentLevel)));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  GameManager& gm() { return *GameManager::Instant.get(); }
  SlingShot& sling() { return *gm().slingShot.get(); }

  // Runs until the ball rests on the slingshot, ready to be pulled (at most 10 s).
  bool untilReady() {
    for (int i = 0; i < 600; ++i) {
      if (GameManager::gameState == GameState::Playing && sling().isActiveAndEnabled() &&
          sling().slingShootState == SlingshotState::Idle && sling().birdToThrow)
        if (auto* c = sling().birdToThrow->getComponent<engine::CircleCollider>(); c && c->enabled()) return true;
      frames(1);
    }
    return false;
  }
  void pointer(engine::InputEvent::Kind kind, engine::Vec2 world) {
    engine::InputEvent e;
    e.kind = kind;
    e.screen = engine::Camera::main(ctx)->worldToScreenPoint({world.x, world.y, 0}).xy();
    ctx.input().queueEvent(e);
  }
  // Pulls the waiting ball back by `pull` (relative to the pull centre) and lets go.
  void throwBall(engine::Vec2 pull) {
    engine::Vec2 ball = sling().birdToThrow->transform().position().xy();
    engine::Vec2 centre = sling().slingShootMiddleVector.xy();
    pointer(engine::InputEvent::Kind::PointerDown, ball);
    frames(1);
    pointer(engine::InputEvent::Kind::PointerMove, centre + pull);
    frames(2);
    pointer(engine::InputEvent::Kind::PointerUp, centre + pull);
    frames(1);
  }
  int count(const std::string& ev, const std::string& key, const std::string& value) {
    int n = 0;
    for (auto& l : ctx.trace().linesOf(ev))
      if (l.contains(key) && l[key] == value) ++n;
    return n;
  }
  // Frame of the first trace line of `ev` with key = value after `fromFrame`; -1 if none.
  long long firstFrame(const std::string& ev, const std::string& key, const nlohmann::ordered_json& value,
                       long long fromFrame = 0) {
    for (auto& l : ctx.trace().linesOf(ev))
      if (l["frame"].get<long long>() >= fromFrame && l.contains(key) && l[key] == value) return l["frame"];
    return -1;
  }
};
