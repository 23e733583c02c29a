/*
 * Puts the water hint into its mesh on creation, then lowers the mesh's opacity each update from a
 * start time and duration that StartFading can replace.
 */
#include "localization/RenderText.h"

#include "core/Global.h"
#include "localization/GameLanguage.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextMesh.h"
#include "presentation/FadeRule.h"

void RenderText::awake() {
  auto* mesh = gameObject().getComponent<engine::TextMesh>();
  if (!mesh) return;
  // An empty result leaves the authored text, but the layer, order and start time below are still
  // set.
  if (auto hint = GameLanguage::waterWarning(Global::currentLevel)) mesh->text = *hint;
  mesh->sortingLayer = engine::SortingLayers::Foreground;
  mesh->sortingOrder = 50;
  startTime = static_cast<float>(context().time().time);
}

// Alpha is written only when the fade rule returns a value.
void RenderText::update() {
  if (auto alpha = fadeOutAlpha(static_cast<float>(fadeTime), startTime, context().time().time, timeLeft))
    setAlpha(gameObject().getComponent<engine::TextMesh>(), *alpha);
}

void RenderText::StartFading(int fadeTimeInput) {
  startTime = static_cast<float>(context().time().time);
  fadeTime = fadeTimeInput;
}
