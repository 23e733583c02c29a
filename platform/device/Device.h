#pragma once
// The device the game runs on, for the few things the game asks of it besides drawing, input and
// sound: open a link, hand a text to the share sheet, show a short toast, and name the installed
// application (its package id and display name, from DeviceSettings).
//
// Every request leaves one trace line {"ev":"device","call":…} with what was asked, so tests and
// tools see it whether or not anything outside the game answers:
//   {"call":"openURL","url":"market://details?id=…","opened":"https://…?id=…"}
//   {"call":"startActivity","chooser":"Share Via","intent":{…}}     (Android share sheet)
//   {"call":"clipboard","text":"…"}                                  (desktop share)
//   {"call":"toast","text":"…","duration":"LENGTH_SHORT"}
//
// Two choices shape what happens:
// - the platform. Android takes the store's own "market" links and share intents as they are.
//   A desktop has no handler for "market" links, so the store's web page for the same id is
//   opened instead; sharing copies the text to the clipboard and says so with a toast, which the
//   game draws itself.
// - the backend. Recorded (the default, and what headless runs and tests use) only traces the
//   requests. System hands them to SDL: SDL_OpenURL for links (never a shell), SDL's clipboard.
#include <string>

#include "platform/device/DeviceSettings.h"
#include "platform/engine/Context.h"

namespace device {

class Device : public engine::Service {
 public:
  enum class Platform { Desktop, Android };
  enum class Backend { Recorded, System };

  // How long a short toast stays, in unscaled seconds (Android's LENGTH_SHORT).
  static constexpr float kToastSeconds = 2.0f;

  explicit Device(engine::Context& ctx) : ctx_(ctx) {}

  void configure(DeviceSettings settings) { settings_ = std::move(settings); }
  const DeviceSettings& settings() const { return settings_; }
  const std::string& packageId() const { return settings_.packageId; }
  const std::string& displayName() const { return settings_.displayName; }

  void setPlatform(Platform p) { platform_ = p; }
  Platform platform() const { return platform_; }
  void useBackend(Backend b) { backend_ = b; }
  Backend backend() const { return backend_; }

  // The store's own link to this app: "market://details?id=" and the package id, nothing else.
  std::string storeLink() const;
  // The store's web page of this app: the settings' body followed by the package id.
  std::string storeWebPage() const;

  // Opens a link with the platform's default handler. On a desktop a "market" link of this
  // store becomes its web page. The game never learns whether anything opened.
  void openURL(const std::string& url);
  // The store page of this app (rate buttons, the paid-edition link).
  void openStorePage() { openURL(storeLink()); }

  // The share sheet on Android: an ACTION_SEND intent of type text/plain with the subject and
  // text as extras, started through a chooser titled "Share Via".
  void shareText(const std::string& subject, const std::string& text);
  // Puts a text on the clipboard (the desktop's share).
  void copyToClipboard(const std::string& text);
  // A short message over whatever is on screen. On Android through the platform's Toast; on a
  // desktop a pill at the bottom of the screen drawn by the game, gone after kToastSeconds.
  // A new toast replaces one still showing.
  void showToast(const std::string& text);

 private:
  void record(const char* call, engine::Trace::Fields fields);

  engine::Context& ctx_;
  DeviceSettings settings_;
  Platform platform_ = Platform::Desktop;
  Backend backend_ = Backend::Recorded;
};

}  // namespace device
