#include "core/Levels.h"

#include <algorithm>

#include "core/Global.h"

namespace Levels {

namespace {

std::vector<int> range(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

const std::vector<int>& levelsOf(World w) {
  static const std::vector<int> nature = join(range(1, 12), range(113, 150));
  static const std::vector<int> desert = join(range(13, 24), range(213, 224));
  static const std::vector<int> snow = range(25, 36);
  static const std::vector<int> none;
  switch (w) {
    case World::Nature: return nature;
    case World::Desert: return desert;
    case World::Snow: return snow;
    default: return none;
  }
}

const std::vector<int>& playOrder() {
  static const std::vector<int> order =
      join(join(levelsOf(World::Nature), levelsOf(World::Desert)), levelsOf(World::Snow));
  return order;
}

World worldOf(int id) {
  if ((id >= 1 && id <= 12) || (id >= 113 && id <= 150)) return World::Nature;
  if ((id >= 13 && id <= 24) || (id >= 213 && id <= 224)) return World::Desert;
  if (id >= 25 && id <= 36) return World::Snow;
  return World::None;
}

bool isLevel(int id) { return worldOf(id) != World::None; }

char worldCode(World w) {
  switch (w) {
    case World::Desert: return 'D';
    case World::Snow: return 'S';
    default: return 'N';
  }
}

int numberInWorld(int id) {
  if (id >= 13 && id <= 24) return id - 12;
  if (id >= 25 && id <= 36) return id - 24;
  if (id >= 113 && id <= 150) return id - 100;
  if (id >= 213 && id <= 224) return id - 200;
  return id;
}

std::string sceneName(int id) { return "LEVEL" + std::to_string(id); }
std::string starKey(int id) { return "level" + std::to_string(id); }

std::optional<int> idFromSceneName(const std::string& scene) {
  if (scene.size() < 6 || scene.compare(0, 5, "LEVEL") != 0 || scene.size() > 8) return std::nullopt;
  int id = 0;
  for (size_t i = 5; i < scene.size(); ++i) {
    if (scene[i] < '0' || scene[i] > '9') return std::nullopt;
    id = id * 10 + (scene[i] - '0');
  }
  if (scene[5] == '0' || !isLevel(id)) return std::nullopt;
  return id;
}

std::optional<int> nextLevel(int id) {
  const auto& order = playOrder();
  auto it = std::find(order.begin(), order.end(), id);
  if (it == order.end() || it + 1 == order.end()) return std::nullopt;
  return *(it + 1);
}

int retryBase(int id) {
  if ((id >= 1 && id <= 12) || (id >= 113 && id <= 120)) return Global::retryCount1;
  if (id >= 121 && id <= 140) return Global::retryCount2;
  if (id >= 141 && id <= 150) return Global::retryCount3;
  return Global::retryCount4;
}

}  // namespace Levels
