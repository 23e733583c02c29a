#pragma once
// A text label on a canvas.
//
// Every change of the string is observable: setText emits the trace line
// {"ev":"text","obj":<object name>,"text":<new text>} when, and only when, the text really
// changes. Text given to the constructor is the label's initial content and is not traced, so
// scene builders decide what counts as a change.
#include <optional>
#include <string>

#include "platform/engine/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string initial) : text_(std::move(initial)) {}

  const std::string& text() const { return text_; }
  void setText(std::string text);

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

 private:
  std::string text_;
};

}  // namespace engine
