// Text: a UI label, drawn in its graphic colour.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/graphic.h"

namespace engine {

template <typename T>
class TypeBuilder;

class Text : public Graphic {
 public:
  int fontSize = 32;

  const std::string& text() const { return text_; }
  // Assigns into the label's own storage: no allocation once it is large enough.
  void SetText(std::string_view value) { text_.assign(value); }

  static void Reflect(TypeBuilder<Text>& t);

 private:
  std::string text_;
};

}  // namespace engine
