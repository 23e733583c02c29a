#include "platform/ShareAndRate.h"

#include "platform/analytics/Events.h"
#include "platform/device/Device.h"
#include "platform/engine/Context.h"

void ShareAndRate::awake() {
  if (body.empty()) body = context().service<device::Device>().settings().body;
}

std::string ShareAndRate::shareText() const { return body + context().service<device::Device>().packageId(); }

void ShareAndRate::OnAndroidTextSharingClick() { startCoroutine(shareSequence()); }

engine::Sequence ShareAndRate::shareSequence() {
  // The share sheet covers the game: let this frame finish drawing first.
  co_await engine::EndOfFrame{};
  device::Device& dev = context().service<device::Device>();
  const std::string text = shareText();
  if (dev.platform() == device::Device::Platform::Android) {
    dev.shareText(dev.displayName(), text);
  } else {
    // A desktop has no share sheet: the clipboard is where a player pastes from.
    dev.copyToClipboard(text);
    if (!copiedText.empty()) dev.showToast(copiedText);
  }
}

void ShareAndRate::RateUs() { context().service<device::Device>().openStorePage(); }

void ShareAndRate::ProLink() {
  engine::Context& ctx = context();
  try {
    analytics::Events::proFromPlayStore(ctx);
  } catch (...) {
    // The link opens whatever analytics do.
  }
  ctx.service<device::Device>().openStorePage();
  ctx.log().info("PRO LINK CODE HERE");
}
