#pragma once
// The fade-out the fading sprites and the water hint share: linear from opaque at `startTime`
// to nearly clear `fadeTime` seconds later, then nothing, so the thing keeps its last alpha.

#include <optional>

// The alpha for `now`, or nothing once the fade is over; `timeLeft` gets the seconds remaining.
inline std::optional<float> fadeOutAlpha(float fadeTime, float startTime, double now, float& timeLeft) {
  const float remaining = fadeTime - (static_cast<float>(now) - startTime);
  timeLeft = remaining;
  if (remaining <= 0) return std::nullopt;
  return remaining / fadeTime;
}

// Sets the alpha of anything with a colour (a sprite, a text mesh), keeping red, green and blue.
template <class Coloured>
void setAlpha(Coloured* target, float alpha) {
  if (!target) return;
  auto c = target->getColor();
  c.a = alpha;
  target->setColor(c);
}
