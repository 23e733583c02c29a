#pragma once
// The screen's share and rate buttons: hands the game's store page to the share sheet, and opens
// the store page to rate the game or to get the paid edition.
//
// The share text is `body` followed directly by the installed package id, so it reads as the
// store's web page of this game. On Android it goes to the system's share sheet; on a desktop it
// is copied to the clipboard and a toast (`copiedText`) says so.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Sequence.h"

class ShareAndRate : public engine::Component {
 public:
  // Not used by any step: the share subject is the application's display name (the same title).
  std::string subject = "Vantrelo";
  // The store's web address of an app up to and including its id key; empty takes the device
  // settings' one when the component is created.
  std::string body;
  // The desktop's toast after the text went to the clipboard (from the game's text table).
  std::string copiedText;

  // ---- bound to buttons ----
  // Starts the share sequence; the request goes out at the end of this frame.
  void OnAndroidTextSharingClick();
  void OniOSTextSharingClick() {}
  // Opens the store page of this app.
  void RateUs();
  // Reports the paid-edition event (" PRO ", PRO = PLAYSTORE), then opens the store page.
  void ProLink();

  // The text that is shared: body and package id with nothing between them.
  std::string shareText() const;

  void awake() override;
  bool wantsUpdate() const override { return false; }

 private:
  engine::Sequence shareSequence();
};
