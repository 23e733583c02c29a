/*
 * Plays the part of an ad network from queued plans and a clock that moves only in advance().
 * load() files a pending result, advance() turns the due ones into ready ads and posted events,
 * and show() uses a ready ad up and posts what follows. Posted events wait in the base class until
 * deliver() runs, so no handler fires inside the call that caused it. units_ keeps the last unit
 * named for a format, and info() stamps it on events.
 */
#include "platform/ads/ScriptedSdk.h"

#include <algorithm>

namespace ads {

// Looks the unit up with find because a const method can't insert; a format that has had no unit
// yet gives an empty identifier.
AdInfo ScriptedSdk::info(Format f, double revenue, std::string placement) const {
  auto it = units_.find(f);
  return {it == units_.end() ? std::string() : it->second, networkName, std::move(placement), revenue};
}

bool ScriptedSdk::ready(Format f) const {
  auto it = ready_.find(f);
  return it != ready_.end() && it->second > 0;
}

void ScriptedSdk::setSdkKey(const std::string& key) {
  sdkKey = key;
  record("setSdkKey");
}

void ScriptedSdk::initialize() {
  record("initialize");
  initializeCalled_ = true;
  // While held, nothing is posted until the test calls completeInitialization().
  if (!holdInitialization) postInitialized();
}

void ScriptedSdk::load(Format f, const std::string& unit) {
  record(std::string("load ") + formatName(f));
  units_[f] = unit;
  LoadPlan plan;
  // Indexing creates an empty queue for a format without plans, so the default plan stands: fill,
  // no latency.
  if (auto& q = loadPlans_[f]; !q.empty()) {
    plan = q.front();
    q.pop_front();
  }
  // The due time is absolute: a latency of 2 asked for at clock 3 falls due at 5.
  pending_.push_back({f, unit, plan, clock_ + plan.latency});
  advance(0);  // a load without latency answers with the next delivery
}

// Readiness is kept per format, so the unit makes no difference to the answer.
bool ScriptedSdk::isReady(Format f, const std::string&) const { return ready(f); }

void ScriptedSdk::show(Format f, const std::string& unit) {
  record(std::string("show ") + formatName(f));
  ShowPlan plan;
  // Taken before the readiness check, so a show refused with NOT_READY still uses up one plan.
  if (auto& q = showPlans_[f]; !q.empty()) {
    plan = q.front();
    q.pop_front();
  }
  if (!ready(f)) {
    post(f, [unit, i = info(f)](const FormatHandlers& h) {
      if (h.displayFailed) h.displayFailed(unit, ErrorInfo{"NOT_READY"}, i);
    });
    return;
  }
  // The ad is spent before the display error is looked at, so a failed display also needs a new
  // load.
  --ready_[f];
  if (plan.displayError) {
    post(f, [unit, e = *plan.displayError, i = info(f)](const FormatHandlers& h) {
      if (h.displayFailed) h.displayFailed(unit, ErrorInfo{e}, i);
    });
    return;
  }
  // The info is captured by value now, so a later load of another unit can't alter an event
  // already queued. The queue keeps posting order: displayed, revenue paid, then reward and close
  // if planned.
  post(f, [unit, i = info(f)](const FormatHandlers& h) {
    if (h.displayed) h.displayed(unit, i);
  });
  payRevenue(f, plan.revenue);
  if (plan.reward) grantReward(f);
  if (plan.close) close(f);
}

void ScriptedSdk::grantReward(Format f) {
  post(f, [i = info(f)](const FormatHandlers& h) {
    if (h.rewardReceived) h.rewardReceived(i.adUnitIdentifier, i);
  });
}

void ScriptedSdk::close(Format f) {
  post(f, [i = info(f)](const FormatHandlers& h) {
    if (h.hidden) h.hidden(i.adUnitIdentifier, i);
  });
}

void ScriptedSdk::click(Format f) {
  post(f, [i = info(f)](const FormatHandlers& h) {
    if (h.clicked) h.clicked(i.adUnitIdentifier, i);
  });
}

void ScriptedSdk::payRevenue(Format f, double revenue, std::string placement) {
  post(f, [i = info(f, revenue, std::move(placement))](const FormatHandlers& h) {
    if (h.revenuePaid) h.revenuePaid(i.adUnitIdentifier, i);
  });
}

void ScriptedSdk::setBannerBackgroundColor(const std::string&, engine::Color) { record("setBannerBackgroundColor"); }

void ScriptedSdk::showBanner(const std::string& unit) {
  units_[Format::Banner] = unit;
  record("showBanner");
}

void ScriptedSdk::createBanner(const std::string& unit, AdPosition at) {
  units_[Format::Banner] = unit;
  record(std::string("createBanner ") + positionName(at));
}

void ScriptedSdk::destroyBanner(const std::string&) { record("destroyBanner"); }

void ScriptedSdk::createMRec(const std::string& unit, AdPosition at) {
  units_[Format::MRec] = unit;
  record(std::string("createMRec ") + positionName(at));
}

void ScriptedSdk::showMRec(const std::string&) { record("showMRec"); }

void ScriptedSdk::hideMRec(const std::string&) { record("hideMRec"); }

void ScriptedSdk::advance(float unscaledDt) {
  clock_ += unscaledDt;
  // In the order the loads were asked for, so results arrive as a network would give them.
  for (size_t i = 0; i < pending_.size();) {
    // The small tolerance absorbs rounding in the summed frame times. Later entries are still
    // checked: with latencies 0.5 and 0.25 pending, advancing by 0.25 settles the second and keeps
    // the first.
    if (pending_[i].due > clock_ + 1e-9) {
      ++i;
      continue;
    }
    // Copied out before the erase destroys it; i stays put because the next entry slides into its
    // place.
    Pending p = pending_[i];
    pending_.erase(pending_.begin() + static_cast<long>(i));
    if (p.plan.fill) {
      ready_[p.format] = 1;  // one ad per unit, as a network keeps it
      post(p.format, [unit = p.unit, inf = info(p.format)](const FormatHandlers& h) {
        if (h.loaded) h.loaded(unit, inf);
      });
    } else {
      post(p.format, [unit = p.unit, e = p.plan.error](const FormatHandlers& h) {
        if (h.loadFailed) h.loadFailed(unit, ErrorInfo{e});
      });
    }
  }
}

}  // namespace ads
