#include "app/Showcase.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Context.h"

namespace app {

void registerShowcase(engine::Context& ctx) {
  ctx.registerScene("Showcase", [](engine::Context& c) {
    engine::GameObject* cam = c.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setLocalPosition({0, 0, -10});
    cam->addComponent<engine::Camera>();
  });
}

}  // namespace app
