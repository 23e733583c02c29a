#include "localization/RenderText.h"

#include "core/Global.h"
#include "localization/GameLanguage.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextMesh.h"

void RenderText::awake() {
  auto* mesh = gameObject().getComponent<engine::TextMesh>();
  if (!mesh) return;
  if (auto hint = GameLanguage::waterWarning(Global::currentLevel)) mesh->text = *hint;
  mesh->sortingLayer = engine::SortingLayers::Foreground;
  mesh->sortingOrder = 50;
  startTime = static_cast<float>(context().time().time);
}

void RenderText::update() {
  const float remaining = static_cast<float>(fadeTime) - (static_cast<float>(context().time().time) - startTime);
  timeLeft = remaining;
  if (remaining <= 0) return;  // the hint keeps its last alpha
  if (auto* mesh = gameObject().getComponent<engine::TextMesh>()) {
    engine::Color c = mesh->getColor();
    c.a = remaining / static_cast<float>(fadeTime);
    mesh->setColor(c);
  }
}

void RenderText::StartFading(int fadeTimeInput) {
  startTime = static_cast<float>(context().time().time);
  fadeTime = fadeTimeInput;
}
