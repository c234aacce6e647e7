/*
 * Registers the UI layer's component types and its script action in one call. The order of the
 * calls matters: a new type belongs below the base it derives from.
 */
#include "platform/ui/ui_types.h"

#include "platform/scene_io/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/portrait_cover.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_script_actions.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& r) {
  r.Add<Canvas>();
  r.Add<CanvasGroup>();
  r.Add<RectTransform>();
  // Bases first: the derived types copy their fields.
  r.AddAbstract<Graphic>();
  r.AddAbstract<PointerTarget>();
  r.AddAbstract<Selectable>();
  r.Add<Image>();
  r.Add<PortraitCover>();
  r.Add<Text>();
  r.Add<Button>();
  r.Add<Toggle>();
  r.Add<Slider>();
  // This one goes into the ScriptActions table, not into `r`.
  RegisterUiScriptActions();
}

}  // namespace engine
