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
  r.Add<Canvas>("Canvas");
  r.Add<CanvasGroup>("CanvasGroup");
  r.Add<RectTransform>("RectTransform");
  // Bases first: the derived types copy their fields.
  r.AddAbstract<Graphic>("Graphic");
  r.AddAbstract<PointerTarget>("PointerTarget");
  r.AddAbstract<Selectable>("Selectable");
  r.Add<Image>("Image");
  r.Add<PortraitCover>("PortraitCover");
  r.Add<Text>("Text");
  r.Add<Button>("Button");
  r.Add<Toggle>("Toggle");
  r.Add<Slider>("Slider");
  RegisterUiScriptActions();
}

}  // namespace engine
