#include "app/Backends.h"

#include "platform/engine/Context.h"

namespace app {

namespace {

class NullBackends : public Backends {
 public:
  bool pumpEvents() override { return true; }
  float nextFrameTime() override { return 1.0f / 60; }
  bool screenshot(const std::string&, std::string& error) override {
    error = "screenshots are not available yet";
    return false;
  }
  void applicationPaused(bool) override {}
};

}  // namespace

std::unique_ptr<Backends> Backends::create(engine::Context&, bool, std::string&) {
  return std::make_unique<NullBackends>();
}

bool clickButton(engine::Context&, const std::string&) { return false; }

}  // namespace app
