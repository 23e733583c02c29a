/*
 * Plays the part of an ad network on a clock of its own that only advance() moves. Load requests
 * wait in `pending_` until due, then fills() decides the outcome: full-screen ads are kept in
 * `ready_`, while the banner and MRec set flags. show() uses up a ready ad and builds its view,
 * which advance() then drives until it closes. Results reach the game as handler calls given to
 * post(), with the unit and info captured by value so they don't depend on the caller's arguments.
 */
#include "platform/ads/BuiltInNetwork.h"

#include <cmath>

#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

namespace ads {

namespace {

// The object named `name`, or "<view>/<name>" where a view names its buttons after itself.
engine::GameObject* descendant(engine::GameObject& root, std::string_view name) {
  for (engine::Transform* c : root.transform().children()) {
    // The character before the suffix must be a slash: "card/adClick" matches "adClick" since
    // index 12 - 7 - 1 = 4 holds '/', but "myadClick" does not. The size test keeps that index
    // from wrapping.
    const std::string& n = c->gameObject().name();
    if (n == name || (n.size() > name.size() && n.ends_with(name) && n[n.size() - name.size() - 1] == '/'))
      return &c->gameObject();
    if (engine::GameObject* found = descendant(c->gameObject(), name)) return found;
  }
  return nullptr;
}

}  // namespace

// `rng_` reads the seed from `net_` because `settings` has been moved from. This relies on `net_`
// being declared before `rng_`.
BuiltInNetwork::BuiltInNetwork(engine::Context& ctx, AdSettings::Network settings)
    : ctx_(ctx), net_(std::move(settings)), rng_(net_.seed) {}

BuiltInNetwork::~BuiltInNetwork() = default;

// Revenue defaults to 0 in the declaration; only the revenuePaid events pass an amount.
AdInfo BuiltInNetwork::info(Format, const std::string& unit, double revenue) const {
  return {unit, net_.name, {}, revenue};
}

double BuiltInNetwork::revenueOf(Format f) const {
  switch (f) {
    case Format::Interstitial:
      return net_.interstitialRevenue;
    case Format::Rewarded:
    case Format::RewardedInterstitial:
      return net_.rewardedRevenue;
    case Format::Banner:
      return net_.bannerRevenue;
    case Format::MRec:
      return net_.mrecRevenue;
  }
  return 0;
}

void BuiltInNetwork::setSdkKey(const std::string&) {}  // nothing to sign in to on this network

void BuiltInNetwork::initialize() {
  initialized_ = true;
  postInitialized();
}

// A placeholder id returns before any random draw, so it does not shift the sequence for other
// loads. The roll lies in [0, 1): at a rate of 0.25 a roll of 0.1 fails and 0.25 fills, a rate of
// 1 always fails, and a rate of 0 draws nothing.
bool BuiltInNetwork::fills(const std::string& unit, std::string& error) {
  if (!AdSettings::isUnitId(unit)) {
    error = "INVALID_AD_UNIT";  // a placeholder id never fills
    return false;
  }
  std::uniform_real_distribution<double> roll(0, 1);
  if (net_.failRate > 0 && roll(rng_) < net_.failRate) {
    std::uniform_int_distribution<size_t> pick(0, net_.errorCodes.size() - 1);
    error = net_.errorCodes[pick(rng_)];
    return false;
  }
  return true;
}

// Only queues the request; advance() settles it. With a latency of 1, a load asked for at clock 10
// is due at 11. Repeated requests are queued separately.
void BuiltInNetwork::load(Format f, const std::string& unit) {
  pending_.push_back({f, unit, clock_ + net_.loadLatency});
}

// There is one slot per format, so a newly loaded unit replaces the earlier one. Banner and MRec
// are never stored here and so are never ready.
bool BuiltInNetwork::isReady(Format f, const std::string& unit) const {
  auto it = ready_.find(f);
  return it != ready_.end() && it->second == unit;
}

engine::GameObject* BuiltInNetwork::build(const char* view) {
  if (!ctx_.hasTemplate(view)) return nullptr;
  engine::GameObject* go = ctx_.instantiate(view);
  if (go) ctx_.dontDestroyOnLoad(go);
  return go;
}

// A missing root, object or Button component is skipped silently, so a template may leave out a
// button.
void BuiltInNetwork::bindButton(engine::GameObject* root, const char* name, std::function<void()> fn) {
  if (!root) return;
  if (engine::GameObject* b = descendant(*root, name))
    if (auto* button = b->getComponent<engine::Button>()) button->bind(name, std::move(fn));
}

void BuiltInNetwork::show(Format f, const std::string& unit) {
  if (!isReady(f, unit)) {
    post(f, [unit, i = info(f, unit)](const FormatHandlers& h) {
      if (h.displayFailed) h.displayFailed(unit, ErrorInfo{"NOT_READY"}, i);
    });
    return;
  }
  if (view_) {
    post(f, [unit, i = info(f, unit)](const FormatHandlers& h) {
      if (h.displayFailed) h.displayFailed(unit, ErrorInfo{"ALREADY_SHOWING"}, i);
    });
    return;
  }
  // The ad is used up before the view is built, so "NO_VIEW" also costs it and a new load is
  // needed. The two refusals above leave a ready ad in place.
  ready_.erase(f);
  engine::GameObject* go = build(f == Format::Interstitial ? kInterstitialView : kRewardedView);
  if (!go) {
    post(f, [unit, i = info(f, unit)](const FormatHandlers& h) {
      if (h.displayFailed) h.displayFailed(unit, ErrorInfo{"NO_VIEW"}, i);
    });
    return;
  }
  view_ = go;
  viewFormat_ = f;
  viewUnit_ = unit;
  viewStart_ = clock_;
  rewarded_ = false;
  // The Ref comparison lets only the view this button belongs to be closed, so a late click on an
  // old view cannot close a newer ad.
  bindButton(go, "closeAd", [this, self = engine::Ref<engine::GameObject>(go)] {
    if (self && self == view_) closeFullScreen();
  });
  bindButton(go, "adClick", [this, f, unit] {
    post(f, [unit, i = info(f, unit)](const FormatHandlers& h) {
      if (h.clicked) h.clicked(unit, i);
    });
  });
  // Hidden here and shown again by advance() once the delay has passed. With a delay of 0 the
  // button stays as the template has it.
  if (f == Format::Interstitial && net_.interstitialCloseDelay > 0)
    if (engine::GameObject* close = descendant(*go, "closeAd")) close->setActive(false);
  post(f, [unit, i = info(f, unit)](const FormatHandlers& h) {
    if (h.displayed) h.displayed(unit, i);
  });
  post(f, [unit, i = info(f, unit, revenueOf(f))](const FormatHandlers& h) {
    if (h.revenuePaid) h.revenuePaid(unit, i);
  });
  advance(0);  // the first picture of the clip is already right
}

// `viewFormat_` and `viewUnit_` keep their values after the view is gone, which the `hidden` event
// relies on.
void BuiltInNetwork::closeFullScreen() {
  if (engine::GameObject* go = view_.get()) ctx_.destroy(go);
  view_.reset();
  post(viewFormat_, [unit = viewUnit_, i = info(viewFormat_, viewUnit_)](const FormatHandlers& h) {
    if (h.hidden) h.hidden(unit, i);
  });
}

// The colour is stored even with no banner on screen, because placeBanner() applies it to each
// banner it builds.
void BuiltInNetwork::setBannerBackgroundColor(const std::string&, engine::Color c) {
  bannerBackground_ = c;
  if (engine::GameObject* go = bannerView_.get())
    if (engine::GameObject* bg = descendant(*go, "adBackground"))
      if (auto* img = bg->getComponent<engine::Image>()) img->setColor(c);
}

// Unlike createBanner(), this starts no load: the banner appears at once if one is loaded,
// otherwise when a load succeeds.
void BuiltInNetwork::showBanner(const std::string& unit) {
  bannerUnit_ = unit;
  bannerWanted_ = true;
  placeBanner();
}

void BuiltInNetwork::createBanner(const std::string& unit, AdPosition) {
  bannerUnit_ = unit;
  bannerWanted_ = true;
  // Repeated calls during a load, or after one succeeded, queue nothing more. A failed load clears
  // `bannerLoading_`, so calling again retries.
  if (!bannerLoaded_ && !bannerLoading_) {
    bannerLoading_ = true;
    pending_.push_back({Format::Banner, unit, clock_ + net_.loadLatency});
  }
  placeBanner();
}

// A load still under way is not cancelled. When it fills, the banner counts as loaded but stays
// off screen until it is wanted again.
void BuiltInNetwork::destroyBanner(const std::string&) {
  bannerWanted_ = false;
  bannerLoaded_ = false;
  if (engine::GameObject* go = bannerView_.get()) ctx_.destroy(go);
  bannerView_.reset();
}

// Called whenever the banner becomes wanted or loaded, so whichever comes last draws it. The
// `bannerView_` test keeps repeated calls from building a second strip and paying twice.
void BuiltInNetwork::placeBanner() {
  if (!bannerWanted_ || !bannerLoaded_ || bannerView_) return;
  engine::GameObject* go = build(kBannerView);
  if (!go) return;
  bannerView_ = go;
  setBannerBackgroundColor(bannerUnit_, bannerBackground_);
  bindButton(go, "adClick", [this] {
    post(Format::Banner, [unit = bannerUnit_, i = info(Format::Banner, bannerUnit_)](const FormatHandlers& h) {
      if (h.clicked) h.clicked(unit, i);
    });
  });
  // One impression each time a loaded banner comes on screen.
  post(Format::Banner,
       [unit = bannerUnit_, i = info(Format::Banner, bannerUnit_, revenueOf(Format::Banner))](const FormatHandlers& h) {
         if (h.revenuePaid) h.revenuePaid(unit, i);
       });
}

// Queues a single load for the life of this object; later calls only change the unit used for
// reporting.
void BuiltInNetwork::createMRec(const std::string& unit, AdPosition) {
  mrecUnit_ = unit;
  if (mrecCreated_) return;
  mrecCreated_ = true;
  pending_.push_back({Format::MRec, unit, clock_ + net_.loadLatency});
}

// Remembers the wish even when nothing is loaded, and advance() calls this again when the load
// fills. A view already on screen earns no second impression.
void BuiltInNetwork::showMRec(const std::string&) {
  mrecVisible_ = true;
  if (!mrecLoaded_ || mrecView_) return;
  engine::GameObject* go = build(kMRecView);
  if (!go) return;
  mrecView_ = go;
  post(Format::MRec,
       [unit = mrecUnit_, i = info(Format::MRec, mrecUnit_, revenueOf(Format::MRec))](const FormatHandlers& h) {
         if (h.revenuePaid) h.revenuePaid(unit, i);
       });
}

// `mrecLoaded_` stays set, so the next showMRec() draws without a new load and pays another
// impression.
void BuiltInNetwork::hideMRec(const std::string&) {
  mrecVisible_ = false;
  if (engine::GameObject* go = mrecView_.get()) ctx_.destroy(go);
  mrecView_.reset();
}

void BuiltInNetwork::advance(float unscaledDt) {
  clock_ += unscaledDt;

  // Loads that are due, in the order they were asked for.
  for (size_t k = 0; k < pending_.size();) {
    // The small tolerance absorbs rounding in the summed frame times, so a load is not put off by
    // a frame.
    if (pending_[k].due > clock_ + 1e-9) {
      ++k;
      continue;
    }
    // Copied because erase() invalidates the element. `k` stays put, as the next entry moves into
    // its place.
    Pending p = pending_[k];
    pending_.erase(pending_.begin() + static_cast<long>(k));
    std::string error;
    bool ok = fills(p.unit, error);
    // Cleared on success and failure alike; otherwise a failed banner could never be requested
    // again.
    if (p.format == Format::Banner) bannerLoading_ = false;
    if (ok) {
      if (p.format == Format::Banner) {
        bannerLoaded_ = true;
      } else if (p.format == Format::MRec) {
        mrecLoaded_ = true;
      } else {
        ready_[p.format] = p.unit;
      }
      post(p.format, [unit = p.unit, i = info(p.format, p.unit)](const FormatHandlers& h) {
        if (h.loaded) h.loaded(unit, i);
      });
      if (p.format == Format::Banner) placeBanner();
      if (p.format == Format::MRec && mrecVisible_) showMRec(mrecUnit_);
    } else {
      post(p.format, [unit = p.unit, e = error](const FormatHandlers& h) {
        if (h.loadFailed) h.loadFailed(unit, ErrorInfo{e});
      });
    }
  }

  // The full-screen ad on screen.
  engine::GameObject* go = view_.get();
  if (!go) return;
  const double elapsed = clock_ - viewStart_;
  if (viewFormat_ == Format::Interstitial) {
    if (elapsed + 1e-9 >= net_.interstitialCloseDelay)
      if (engine::GameObject* close = descendant(*go, "closeAd"); close && !close->activeSelf()) close->setActive(true);
    return;
  }
  // With a 6 second clip at 2.5 seconds, 3.5 are left: the countdown shows 4 and the bar is filled
  // to about 0.42. The 1e-9 keeps rounding just above 3 from showing as 4.
  const double left = std::max(0.0, net_.videoSeconds - elapsed);
  if (engine::GameObject* c = descendant(*go, "adCountdown"))
    if (auto* t = c->getComponent<engine::Text>()) t->setText(std::to_string(static_cast<int>(std::ceil(left - 1e-9))));
  if (engine::GameObject* p = descendant(*go, "adProgress"))
    if (auto* img = p->getComponent<engine::Image>())
      img->fillAmount = static_cast<float>(std::min(1.0, elapsed / net_.videoSeconds));
  // Only a clip still on screen gets here, so closing it early earns nothing. show() resets
  // `rewarded_` for the next one.
  if (left <= 1e-9 && !rewarded_) {
    // Watched to the end: the reward first, then the clip closes, as the player's app would see it.
    rewarded_ = true;
    post(viewFormat_, [unit = viewUnit_, i = info(viewFormat_, viewUnit_)](const FormatHandlers& h) {
      if (h.rewardReceived) h.rewardReceived(unit, i);
    });
    closeFullScreen();
  }
}

}  // namespace ads
