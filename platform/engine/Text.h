#pragma once
// A text label on a canvas.
//
// Every label's text is observable in the trace line {"ev":"text","obj":<object name>,
// "text":<text>}: once when the build that made the label (a scene, a template) has finished,
// with whatever text it holds then (so a text that never changes is seen too), and after that
// on every real change by setText. Changes during the build only make up that first line. A
// label made outside any build (tests) reports its changes only.
#include <optional>
#include <span>
#include <string>

#include "platform/engine/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string initial) : text_(std::move(initial)) {}

  const std::string& text() const { return text_; }
  void setText(std::string text);
  // Writes the label's current text to the trace (the context calls it when a build ends).
  void traceText();

  float fontSize = 24;  // reference pixels
  bool bold = false;
  TextAlign alignment = TextAlign::Center;
  TextVAlign verticalAlignment = TextVAlign::Middle;
  float lineSpacing = 1.0f;
  bool wrap = true;
  std::optional<Color> outline;  // fade with the text's alpha
  std::optional<Color> shadow;

  // The style the label is drawn with at scale 1 (also for measuring).
  TextStyle style() const;
  void drawUI(Painter& painter, Rect screenRect) override;

 protected:
  // A label that moves its letters (bends them along an arc, say) returns true and gets the
  // vertices of its text mesh (see Painter::textMesh) in its own space before they are drawn:
  // reference pixels from the rect's pivot, y up, as if the label were not scaled.
  virtual bool modifiesMesh() const { return false; }
  virtual void modifyMesh(std::span<Vertex> vertices) { (void)vertices; }

 private:
  std::string text_;
  // The size last fitted to the label's box, and what it was fitted for.
  struct Fit {
    std::string text;
    float size = -1, w = 0, h = 0, fitted = 0;
    bool bold = false, wrap = true;
    float lineSpacing = 1;
  };
  Fit fit_;
};

}  // namespace engine
