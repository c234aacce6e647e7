/*
 * Registers the label's fields for scenes, sending loaded text through SetText because the string
 * itself is private.
 */
#include "platform/ui/text.h"

#include "platform/scene_io/type_registry.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Inherit<Graphic>();
  t.Property<std::string>(
      "text", [](const Text& x) { return x.text(); }, [](Text& x, const std::string& v) { x.SetText(v); });
  t.Field("fontSize", &Text::fontSize);
}

}  // namespace engine
