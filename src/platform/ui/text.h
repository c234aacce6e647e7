// Text: a UI label.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace engine {

template <typename T>
class TypeBuilder;

class Text : public Behaviour {
 public:
  const std::string& text() const { return text_; }
  // Assigns into the label's own storage: no allocation once it is large enough.
  void SetText(std::string_view value) { text_.assign(value); }

  static void Reflect(TypeBuilder<Text>& t);

 private:
  std::string text_;
};

}  // namespace engine
