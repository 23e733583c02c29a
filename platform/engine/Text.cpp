#include "platform/engine/Text.h"

#include "platform/engine/Context.h"
#include "platform/engine/RectTransform.h"

namespace engine {

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (!gameObject().building()) traceText();
}

void Text::traceText() { context().trace().emit("text", {{"obj", name()}, {"text", text_}}); }

TextStyle Text::style() const {
  TextStyle s;
  s.size = fontSize;
  s.bold = bold;
  s.color = drawColor();
  s.align = alignment;
  s.valign = verticalAlignment;
  s.lineSpacing = lineSpacing;
  s.wrap = wrap;
  // A fading label takes its outline and shadow with it.
  if (outline) s.outline = outline->withAlpha(outline->a * s.color.a);
  if (shadow) s.shadow = shadow->withAlpha(shadow->a * s.color.a);
  return s;
}

void Text::drawUI(Painter& painter, Rect screenRect) {
  if (text_.empty()) return;
  TextStyle s = style();
  if (s.color.a <= 0) return;
  s.size *= uiScale();
  // No text is drawn wider or taller than its label, in any language: a longer translation
  // is drawn smaller instead. Fitting lays the text out, so it is redone only on a change.
  if (fit_.text != text_ || fit_.size != s.size || fit_.w != screenRect.w || fit_.h != screenRect.h ||
      fit_.bold != s.bold || fit_.wrap != s.wrap || fit_.lineSpacing != s.lineSpacing)
    fit_ = {text_, s.size, screenRect.w, screenRect.h, painter.fitTextSize(text_, s, screenRect), s.bold, s.wrap,
            s.lineSpacing};
  s.size = fit_.fitted;
  if (!modifiesMesh()) {
    painter.text(text_, s, screenRect);
    return;
  }
  // The label's own space has its origin at the pivot and is scaled with the element.
  const RectTransform* rt = rectTransform();
  const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  const Vec2 origin{screenRect.x + pivot.x * screenRect.w, screenRect.y + pivot.y * screenRect.h};
  const float scale = uiScale() > 0 ? uiScale() : 1;
  painter.textMesh(text_, s, screenRect, [&](std::span<Vertex> vertices) {
    for (Vertex& v : vertices) v.pos = (v.pos - origin) / scale;
    modifyMesh(vertices);
    for (Vertex& v : vertices) v.pos = origin + v.pos * scale;
  });
}

}  // namespace engine
