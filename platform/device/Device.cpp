#include "platform/device/Device.h"

#include <SDL2/SDL.h>

#include <exception>

#include "platform/device/Toast.h"
#include "platform/engine/Log.h"

namespace device {

namespace {

constexpr const char* kStoreScheme = "market://details?id=";
constexpr const char* kChooserTitle = "Share Via";

}  // namespace

std::string Device::storeLink() const { return std::string(kStoreScheme) + settings_.packageId; }

std::string Device::storeWebPage() const { return settings_.body + settings_.packageId; }

void Device::record(const char* call, engine::Trace::Fields fields) {
  engine::Trace::Fields line = {{"call", call}};
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  ctx_.trace().emit("device", line);
}

void Device::openURL(const std::string& url) {
  std::string opened = url;
  // A desktop knows nothing of the store's own scheme; its web page shows the same app.
  if (platform_ == Platform::Desktop && url == storeLink()) opened = storeWebPage();
  record("openURL", {{"url", url}, {"opened", opened}});
  if (backend_ != Backend::System) return;
  // The platform's default handler decides; a failure leaves the game as it was.
  if (SDL_OpenURL(opened.c_str()) != 0)
    ctx_.log().warning(std::string("could not open ") + opened + ": " + SDL_GetError());
}

void Device::shareText(const std::string& subject, const std::string& text) {
  engine::Trace::Fields intent = {
      {"class", "android.content.Intent"},
      {"action", "android.intent.action.SEND"},
      {"type", "text/plain"},
      {"extras", {{"android.intent.extra.SUBJECT", subject}, {"android.intent.extra.TEXT", text}}},
  };
  record("startActivity", {{"chooser", kChooserTitle}, {"intent", intent}});
}

void Device::copyToClipboard(const std::string& text) {
  record("clipboard", {{"text", text}});
  if (backend_ != Backend::System) return;
  if (SDL_SetClipboardText(text.c_str()) != 0)
    ctx_.log().warning(std::string("could not copy to the clipboard: ") + SDL_GetError());
}

void Device::showToast(const std::string& text) {
  record("toast", {{"text", text}, {"duration", "LENGTH_SHORT"}});
  // Android draws its own; on a desktop the game does.
  if (platform_ == Platform::Desktop) Toast::show(ctx_, text, kToastSeconds);
}

}  // namespace device
