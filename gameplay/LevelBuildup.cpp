#include "gameplay/LevelBuildup.h"

#include <string>

#include "core/Global.h"
#include "platform/engine/Context.h"
#include "platform/tween/Tween.h"

namespace {

void collectActive(engine::Transform& t, std::vector<engine::Ref<engine::Transform>>& out) {
  for (engine::Transform* child : t.children()) {
    if (!child->gameObject().activeSelf()) continue;  // its whole branch stays as the scene left it
    out.emplace_back(child);
    collectActive(*child, out);
  }
}

}  // namespace

void LevelBuildup::awake() {
  Instance = this;
  engine::Context& ctx = context();
  ctx.log().info(std::to_string(Global::currentLevel) + "Levels" + gameObject().name());

  gather();
  // Each piece is switched off on its own, so showing a parent later does not show its children
  // before their turn.
  for (size_t i = 1; i < objs.size(); ++i)
    if (engine::Transform* t = objs[i].get()) t->gameObject().setActive(false);

  // Level 1 on a first visit waits for the tutorial's Done button.
  if (Global::tutorialDisplaye || Global::currentLevel >= 2) startCoroutine(BuildIt());
}

void LevelBuildup::gather() {
  objs.clear();
  objs.emplace_back(&transform());
  if (pieces.empty()) {
    collectActive(transform(), objs);
    return;
  }
  for (const auto& ref : pieces) {
    engine::GameObject* go = ref.get();
    if (!go || go == &gameObject() || !go->activeInHierarchy()) continue;
    objs.emplace_back(&go->transform());
  }
}

engine::Sequence LevelBuildup::BuildIt() {
  for (size_t i = 0; i < objs.size(); ++i) {
    co_await engine::WaitForSeconds{kPieceInterval};
    engine::Transform* t = objs[i].get();
    if (!t) continue;  // shattered or removed while it waited
    t->gameObject().setActive(true);
    if (i > 0) showEffectAt(*t);
  }
}

void LevelBuildup::showEffectAt(engine::Transform& piece) {
  engine::Context& ctx = context();
  if (effect.empty() || !ctx.hasTemplate(effect)) return;
  engine::GameObject* copy = ctx.instantiate(effect);
  if (!copy) return;
  copy->transform().setPosition(piece.position());
  // The copy pops open from nothing, whatever the template draws.
  engine::Vec3 full = copy->transform().localScale();
  tween::scale(copy->transform(), full, 0.25f).from(engine::Vec3{0, 0, 0}).setEase(tween::Ease::OutBack);
  ctx.destroy(copy, kEffectLife);
}
