#include "core/LevelRules.h"

#include <algorithm>
#include <iterator>

namespace LevelRules {

namespace {

using Levels::World;

struct Range {
  int first, last;
  World world;
};
struct Band {
  int first, last, value;
};

// The worlds, in play order. Each world's second range came later and is played after its first.
constexpr Range kPlayOrder[] = {
    {1, 12, World::Nature}, {113, 150, World::Nature}, {13, 24, World::Desert},
    {213, 224, World::Desert}, {25, 36, World::Snow},
};

// A level opens with the win of the level numbered before it, except where a world's second
// range begins: that opens with the end of the world's first range.
constexpr std::pair<int, int> kOpensWith[] = {{113, 12}, {213, 24}};

// The very first level teaches the slingshot before it starts.
constexpr int kTutorial[] = {1};

// Levels whose layouts keep moving after a shot: the verdict waits longer, and on two of them a
// ball may fly for longer before it is taken away.
constexpr int kSlowVerdict[] = {9, 116, 118, 223};
constexpr int kLongFlight[] = {118, 223};

// Levels whose wins always earn three stars.
constexpr int kFixedStars[] = {135, 213};

// Levels that keep whatever world track is playing: none is started or stopped there.
constexpr int kNoWorldMusic[] = {117, 122, 222};

// The replay-counter bands; every level outside them takes the fourth.
constexpr Band kRetryBands[] = {{1, 12, 1}, {113, 120, 1}, {121, 140, 2}, {141, 150, 3}};

// Level selection shows six levels a page and comes back to the page of the level just played,
// counted in forward steps from the first page. Levels past these stay on the first page.
constexpr Band kSelectionPages[] = {{7, 12, 1},    {19, 24, 1},    {31, 36, 1},   {113, 118, 2},
                                    {213, 218, 2}, {119, 124, 3}, {219, 224, 3}};

// The levels with a hint over the water, and how many groups of arrows point down at it.
constexpr std::pair<int, int> kWaterHints[] = {{25, 1}, {28, 1}, {27, 2}};

template <class List>
bool listed(const List& list, int id) {
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

int bandOf(const Band* first, const Band* last, int id, int otherwise) {
  for (const Band* b = first; b != last; ++b)
    if (id >= b->first && id <= b->last) return b->value;
  return otherwise;
}

std::vector<Rule> build() {
  std::vector<Rule> rules;
  int counted[4] = {};  // levels seen so far per world
  for (const Range& r : kPlayOrder) {
    for (int id = r.first; id <= r.last; ++id) {
      Rule rule;
      rule.id = id;
      rule.world = r.world;
      rule.numberInWorld = ++counted[static_cast<int>(r.world)];
      if (id != kPlayOrder[0].first) rule.unlockedBy = id - 1;
      for (auto [level, opener] : kOpensWith)
        if (level == id) rule.unlockedBy = opener;
      rule.tutorial = listed(kTutorial, id);
      rule.music = listed(kNoWorldMusic, id) ? World::None : r.world;
      rule.slowVerdict = listed(kSlowVerdict, id);
      rule.longFlight = listed(kLongFlight, id);
      rule.fixedStars = listed(kFixedStars, id);
      rule.retryBand = bandOf(std::begin(kRetryBands), std::end(kRetryBands), id, 4);
      rule.selectionPageSteps = bandOf(std::begin(kSelectionPages), std::end(kSelectionPages), id, 0);
      for (auto [level, groups] : kWaterHints)
        if (level == id) rule.waterHintArrowGroups = groups;
      if (!rules.empty()) rules.back().next = id;
      rules.push_back(rule);
    }
  }
  // The last level of each world in play order closes it.
  for (World w : {World::Nature, World::Desert, World::Snow}) {
    auto last = std::find_if(rules.rbegin(), rules.rend(), [w](const Rule& r) { return r.world == w; });
    if (last != rules.rend()) last->worldEnd = true;
  }
  return rules;
}

}  // namespace

const std::vector<Rule>& all() {
  static const std::vector<Rule> rules = build();
  return rules;
}

const Rule* find(int id) {
  // Asked every frame (the world music), so looked up by id rather than searched.
  static const std::vector<const Rule*> byId = [] {
    std::vector<const Rule*> index;
    for (const Rule& r : all()) {
      if (r.id >= static_cast<int>(index.size())) index.resize(static_cast<size_t>(r.id) + 1, nullptr);
      index[static_cast<size_t>(r.id)] = &r;
    }
    return index;
  }();
  return id >= 0 && id < static_cast<int>(byId.size()) ? byId[static_cast<size_t>(id)] : nullptr;
}

bool isWorldEnd(int id) {
  const Rule* r = find(id);
  return r && r->worldEnd;
}

bool hasTutorial(int id) {
  const Rule* r = find(id);
  return r && r->tutorial;
}

Levels::World musicOf(int id) {
  const Rule* r = find(id);
  return r ? r->music : World::None;
}

bool hasSlowVerdict(int id) {
  const Rule* r = find(id);
  return r && r->slowVerdict;
}

bool hasLongFlight(int id) {
  const Rule* r = find(id);
  return r && r->longFlight;
}

bool hasFixedStars(int id) {
  const Rule* r = find(id);
  return r && r->fixedStars;
}

std::optional<int> unlockedBy(int id) {
  const Rule* r = find(id);
  return r ? r->unlockedBy : std::nullopt;
}

std::optional<int> next(int id) {
  const Rule* r = find(id);
  return r ? r->next : std::nullopt;
}

int retryBand(int id) {
  const Rule* r = find(id);
  return r ? r->retryBand : 4;
}

int selectionPageSteps(int id) {
  const Rule* r = find(id);
  return r ? r->selectionPageSteps : 0;
}

int waterHintArrowGroups(int id) {
  const Rule* r = find(id);
  return r ? r->waterHintArrowGroups : 0;
}

}  // namespace LevelRules
