#include "app/Runner.h"

#include <cstdlib>

#include "app/Backends.h"
#include "app/BuildId.h"
#include "app/ContentFiles.h"
#include "app/Recorder.h"
#include "core/Content.h"
#include "platform/device/SystemLanguage.h"
#include "platform/engine/Button.h"
#include "core/ProcessState.h"
#include "localization/GameLanguage.h"
#include "platform/engine/Camera.h"
#include "platform/ads/Attribution.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/PrefStore.h"

namespace app {

Runner::Runner(Options options) : options_(std::move(options)) {}

Runner::~Runner() = default;

bool Runner::setUp(std::string& error, int& code) {
  // A trace that cannot be written is a bad argument like any other: nothing has run yet.
  code = 2;
  // A run starts from what a new process holds, even when it is not the first in this process.
  resetProcessState();
  if (!options_.traceFile.empty() && !ctx_.trace().open(options_.traceFile, &error)) return false;
  if (!options_.recordFile.empty()) {
    recorder_ = std::make_unique<Recorder>();
    if (!recorder_->open(options_.recordFile, error)) return false;
  }
  const bool replaying = !options_.replayFile.empty();
  scriptFile_ = replaying ? options_.replayFile : options_.inputFile;
  if (!scriptFile_.empty()) {
    script_ = InputScript::load(scriptFile_, error);
    if (!script_) return false;
    if (replaying && !takeRecording(error)) return false;
  }
  code = 1;
  ctx_.random().seed(options_.seed);
  GameLanguage::setCommandLineLanguage(options_.lang);
  // Checked now, so a translator's slip is reported at start rather than on the screen that
  // first needs the file; the game goes on in English.
  if (std::string problem = GameLanguage::textsProblem(); !problem.empty()) ctx_.log().error(problem);

  std::filesystem::path data = dataFolder(options_, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (replaying) {
    // In memory only: a replay starts from the saved keys the recording began with, and the
    // progress, analytics and revenue files on this machine stay as they are.
    auto store = std::make_unique<engine::PrefStore>(ctx_.trace(), ctx_.log());
    store->restore(script_->recording()->prefs);
    ctx_.setPrefs(std::move(store));
  } else if (data.empty()) {
    ctx_.log().warning("no data folder (HOME is not set): progress is kept for this run only");
    ctx_.setPrefs(std::make_unique<engine::PrefStore>(ctx_.trace(), ctx_.log()));
  } else {
    ctx_.setPrefs(std::make_unique<engine::PrefStore>(ctx_.trace(), ctx_.log(), data));
    ctx_.service<analytics::Analytics>().setDataFolder(data);
    ctx_.service<ads::Attribution>().setDataFolder(data);
  }

  if (registerScenes) registerScenes(ctx_);
  if (ctx_.sceneCount() == 0) {
    error = "this build has no scenes";
    return false;
  }
  std::string first = options_.scene.empty() ? ctx_.sceneNameByIndex(0) : options_.scene;
  if (!ctx_.hasScene(first)) {
    error = "there is no scene named '" + first + "'";
    code = 2;
    return false;
  }

  backends_ = Backends::create(ctx_, options_.headless, error);
  if (!backends_) return false;
  if (recorder_) {
    startRecording(first);
    backends_->useFixedStep();
    backends_->onPauseChanged = [this](bool paused) { recordPause(paused); };
  }
  ctx_.loadSceneNow(first);
  if (beforeFirstFrame) beforeFirstFrame(ctx_, options_);
  return true;
}

bool Runner::takeRecording(std::string& error) {
  const std::optional<RecordingHeader>& rec = script_->recording();
  if (!rec) {
    error = scriptFile_ + ": not a recording (its first line is not a \"recording\" line)";
    return false;
  }
  if (std::string why = Recorder::refusal(*rec, buildId(), contentFiles(contentRoot())); !why.empty()) {
    error = scriptFile_ + ": " + why;
    return false;
  }
  options_.seed = rec->seed;
  options_.lang = rec->lang;
  options_.scene = rec->scene;
  options_.frames = Recorder::framesToReplay(*rec, script_->lines());
  return true;
}

void Runner::startRecording(const std::string& firstScene) {
  Recorder::Start s;
  s.build = buildId();
  s.seed = options_.seed;
  // The language as this run picks it, so that a replay on a machine set up otherwise shows the
  // same texts.
  s.lang = device::codeOf(options_.lang.empty() ? device::systemLanguage() : device::languageOfCode(options_.lang));
  s.scene = firstScene;
  s.content = contentFiles(contentRoot());
  s.prefs = ctx_.prefs().all();
  recorder_->start(s);
}

void Runner::recordPause(bool paused) {
  if (recorder_) recorder_->paused(ctx_.time().frameCount, paused);
}

bool Runner::pointAt(const ScriptLine& l, engine::Vec2& screen, std::string& error) {
  using W = ScriptLine::Where;
  if (l.where == W::Screen) {
    screen = l.point;
    if (auto* cam = engine::Camera::main(ctx_)) lastDownWorld_ = cam->screenToWorldPoint(engine::Vec3(l.point)).xy();
    return true;
  }
  engine::Camera* cam = engine::Camera::main(ctx_);
  if (!cam) {
    error = "there is no camera to place a world point";
    return false;
  }
  engine::Vec2 world = l.point;
  if (l.where == W::At) {
    engine::GameObject* go = ctx_.find(l.name);
    if (!go) {
      error = "there is no active object named '" + l.name + "'";
      return false;
    }
    world = go->transform().position().xy();
  } else if (l.where == W::Offset) {
    world = lastDownWorld_ + l.point;
  }
  if (l.kind == ScriptLine::Kind::PointerDown) lastDownWorld_ = world;
  screen = cam->worldToScreenPoint(engine::Vec3(world)).xy();
  return true;
}

bool Runner::applyScript(std::string& error) {
  if (!script_) return true;
  const auto& t = ctx_.time();
  for (const ScriptLine* l : script_->due(t.frameCount, t.unscaledTime + 1.0 / 60)) {
    using K = ScriptLine::Kind;
    using engine::InputEvent;
    auto fail = [&](const std::string& why) {
      error = scriptFile_ + ":" + std::to_string(l->lineNo) + ": " + why;
      return false;
    };
    switch (l->kind) {
      case K::PointerDown:
      case K::PointerMove: {
        engine::Vec2 screen;
        std::string why;
        if (!pointAt(*l, screen, why)) return fail(why);
        InputEvent e;
        e.kind = l->kind == K::PointerDown ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerMove;
        e.screen = screen;
        ctx_.input().queueEvent(e);
        break;
      }
      case K::PointerUp: {
        InputEvent e;
        e.kind = InputEvent::Kind::PointerUp;
        e.screen = ctx_.input().pointerPosition();
        ctx_.input().queueEvent(e);
        break;
      }
      case K::Back: {
        InputEvent e;
        e.kind = InputEvent::Kind::Back;
        ctx_.input().queueEvent(e);
        break;
      }
      case K::Touches: {
        InputEvent e;
        e.kind = InputEvent::Kind::Touches;
        e.touches = l->touches;
        ctx_.input().queueEvent(e);
        break;
      }
      case K::Pause:
        backends_->applicationPaused(l->pause);
        ctx_.setApplicationPaused(l->pause);
        recordPause(l->pause);
        break;
      case K::Log:
        ctx_.log().write(l->level == "error"     ? engine::Log::Level::Error
                         : l->level == "warning" ? engine::Log::Level::Warning
                                                 : engine::Log::Level::Info,
                         l->name);
        break;
      case K::Wheel: {
        InputEvent e;
        e.kind = InputEvent::Kind::Wheel;
        e.wheel = l->wheel;
        ctx_.input().queueEvent(e);
        break;
      }
      case K::Click:
        if (!engine::Button::pressable(ctx_, l->name))
          return fail("there is no active button on an object named '" + l->name + "'");
        // Pressed inside the coming frame, where a tap's click lands, so what it starts (a
        // loader's animation, a build-up) runs frame by frame as after a real press.
        engine::Button::queuePress(ctx_, l->name);
        break;
    }
  }
  return true;
}

bool Runner::shouldStop() const {
  const auto& t = ctx_.time();
  if (ctx_.quitRequested()) return true;
  if (options_.frames) return t.frameCount >= *options_.frames;
  if (options_.seconds) return t.unscaledTime + 1e-9 >= *options_.seconds;
  if (options_.headless) return t.frameCount >= kDefaultHeadlessFrames;
  return false;
}

void Runner::finish() {
  nlohmann::ordered_json end;
  end["scene"] = ctx_.activeScene().name;
  end["prefs"] = ctx_.prefs().all();
  end["global"] = globals ? globals() : nlohmann::ordered_json::object();
  ctx_.prefs().save();
  ctx_.trace().emit("end", end);
  ctx_.trace().flush();
  if (recorder_) recorder_->end(ctx_.time().frameCount);
}

int Runner::run() {
  std::string error;
  int code = 1;
  if (!setUp(error, code)) {
    if (error.empty()) error = "could not start";
    std::fprintf(stderr, "vantrelo: %s\n", error.c_str());
    ctx_.trace().flush();
    return code;
  }
  code = 0;
  while (!shouldStop()) {
    if (!backends_->pumpEvents()) break;
    if (!applyScript(error)) {
      ctx_.log().error(error);
      code = 1;
      break;
    }
    if (beforeFrame) {
      // What the bot says of its throws is part of what it gives the game.
      if (recorder_)
        ctx_.log().setListener([this](engine::Log::Level level, std::string_view text) {
          recorder_->log(ctx_.time().frameCount, level, text);
        });
      beforeFrame(ctx_);
      ctx_.log().setListener(nullptr);
    }
    if (recorder_) recorder_->frame(ctx_.time().frameCount, ctx_.input().queued());
    ctx_.runFrame(backends_->nextFrameTime());
  }
  // A recorded game can be sent to the background in the very moment its window is closed:
  // that last pause took effect after the last frame, and so it does again here.
  if (code == 0 && !options_.replayFile.empty() && !applyScript(error)) {
    ctx_.log().error(error);
    code = 1;
  }
  if (!options_.screenshotFile.empty()) {
    std::string why;
    if (!backends_->screenshot(options_.screenshotFile, why)) {
      ctx_.log().error(why);
      code = 1;
    }
  }
  finish();
  return code;
}

}  // namespace app
