#pragma once
// A level camera in a fresh headless context, and the input a player gives it.
#include <utility>
#include <vector>

#include "core/ProcessState.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Context.h"

struct CameraScene {
  engine::Context ctx;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;

  explicit CameraScene(engine::Vec3 position = {0, 0, -10}, float size = 5) {
    resetProcessState();
    engine::Context::Batch batch(ctx);
    cameraObject = ctx.createObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform().setLocalPosition(position);
    camera = cameraObject->addComponent<engine::Camera>();
    camera->orthographicSize = size;
  }

  // Adds a component as a scene builder would: its fields are set before it is awoken.
  template <class T, class Setup>
  T* add(engine::GameObject* go, Setup&& setup) {
    engine::Context::Batch batch(ctx);
    T* c = go->addComponent<T>();
    std::forward<Setup>(setup)(*c);
    return c;
  }
  template <class T>
  T* add(engine::GameObject* go) {
    return add<T>(go, [](T&) {});
  }

  engine::GameObject* object(const char* name, engine::Vec3 at) {
    engine::GameObject* go = ctx.createObject(name);
    go->transform().setLocalPosition(at);
    return go;
  }

  void frames(int n = 1, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) ctx.runFrame(dt);
  }

  // The fingers now on the screen, in reference pixels; the next frame sees them.
  void touches(std::vector<engine::Vec2> fingers) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Touches;
    e.touches = std::move(fingers);
    ctx.input().queueEvent(std::move(e));
  }
  void wheel(float notches) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Wheel;
    e.wheel = notches;
    ctx.input().queueEvent(std::move(e));
  }
  void pointer(engine::InputEvent::Kind kind, engine::Vec2 at) {
    engine::InputEvent e;
    e.kind = kind;
    e.screen = at;
    ctx.input().queueEvent(std::move(e));
  }

  engine::Vec3 cameraPosition() const { return cameraObject->transform().position(); }
};
