#pragma once
// A scene that only carries the ad manager, over the scripted SDK: tests drive the SDK call by
// call and read the manager's requests ("ad" lines), its log lines and the attribution records
// from the trace.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ProcessState.h"
#include "monetization/AdsLovingManager.h"
#include "platform/ads/Mediation.h"
#include "platform/ads/ScriptedSdk.h"
#include "platform/engine/Context.h"

struct AdsScene : ::testing::Test {
  engine::Context ctx;
  ads::ScriptedSdk* sdk = nullptr;

  void SetUp() override {
    resetProcessState();
    ctx.trace().capture(true);
    ctx.log().setEcho(false);
    sdk = static_cast<ads::ScriptedSdk*>(&ctx.service<ads::Mediation>().install(std::make_unique<ads::ScriptedSdk>()));
    ctx.registerScene("Ads", [](engine::Context& c) { AdsLovingManager::create(c); });
    ctx.registerScene("Other", [](engine::Context& c) { AdsLovingManager::create(c); });
  }
  void TearDown() override { resetProcessState(); }

  // Loads the scene and runs its first frame (the manager starts and the SDK initialises).
  void open() {
    ASSERT_TRUE(ctx.loadSceneNow("Ads"));
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  AdsLovingManager& ads() { return *AdsLovingManager::Instance(ctx); }

  long long frame() const { return ctx.time().frameCount; }
  int count(const std::string& ev, const std::string& key, const std::string& value) {
    int n = 0;
    for (auto& l : ctx.trace().linesOf(ev))
      if (l.contains(key) && l[key] == value) ++n;
    return n;
  }
  int logged(const std::string& text) { return count("log", "text", text); }
  // Frames of the trace lines of `ev` with key = value, in order.
  std::vector<long long> framesOf(const std::string& ev, const std::string& key, const std::string& value) {
    std::vector<long long> out;
    for (auto& l : ctx.trace().linesOf(ev))
      if (l.contains(key) && l[key] == value) out.push_back(l["frame"].get<long long>());
    return out;
  }
  int calls(const std::string& call) const {
    int n = 0;
    for (const auto& c : sdk->calls) n += c == call;
    return n;
  }
};
