/*
 * Turns a drag on the screen into the values of up to two virtual input axes. Enabling registers
 * the axes and disabling removes them. A press fixes the centre and the pointer to follow, each
 * frame of the drag then feeds the offset from that centre to the axes and moves the handle, and
 * the release sets both axes back to zero.
 */
#include "flight/airplane_touch_control.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/scene_io/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Volant {

void AirplaneTouchControl::OnEnabled() {
  CreateVirtualAxes();
}

void AirplaneTouchControl::CreateVirtualAxes() {
  // The choice is made here and kept, so a later change of axesToUse has no effect until this runs
  // again.
  m_UseX = axesToUse == Both || axesToUse == OnlyHorizontal;
  m_UseY = axesToUse == Both || axesToUse == OnlyVertical;
  engine::InputSystem& input = engine::InputSystem::Of(engine());
  if (m_UseX) m_HorizontalVirtualAxis = input.RegisterVirtualAxis(horizontalAxisName);
  if (m_UseY) m_VerticalVirtualAxis = input.RegisterVirtualAxis(verticalAxisName);
}

void AirplaneTouchControl::UpdateVirtualAxes(engine::Vector3 value) {
  if (m_UseX && m_HorizontalVirtualAxis) m_HorizontalVirtualAxis->Update(value.x);
  if (m_UseY && m_VerticalVirtualAxis) m_VerticalVirtualAxis->Update(value.y);
}

void AirplaneTouchControl::OnPointerDown(const engine::PointerEventData& data) {
  m_Dragging = true;
  m_Id = data.pointerId;
  if (baseImage) {
    baseImage->SetEnabled(true);
    PlaceAtScreenPoint(baseImage->gameObject(), data.position);
    if (handleImage) {
      handleImage->SetEnabled(true);
      PlaceAtScreenPoint(handleImage->gameObject(), data.position);
    }
  }
  engine::Vector2 screen = engine::UiSystem::Of(engine()).ScreenSize();
  // Kept as a share of the screen, so the centre stays in proportion if the size changes during a
  // drag: x 480 on a width of 1920 is 0.25, which is 320 on a width of 1280.
  m_CenterShare = {data.position.x / screen.x, data.position.y / screen.y};
}

bool AirplaneTouchControl::PointerPosition(engine::Vector3& out) const {
  const engine::InputSystem& input = engine::InputSystem::Of(engine());
  if (const engine::Touch* t = input.Devices().FindTouch(m_Id)) {
    out = {t->position.x, t->position.y, 0.0f};
    return true;
  }
  // A mouse press reaches the controls as pointer -1 while no finger is down.
  if (m_Id == -1 && input.Touches().empty() && input.Devices().GetMouseButton(0)) {
    engine::Vector2 m = input.MousePosition();
    out = {m.x, m.y, 0.0f};
    return true;
  }
  return false;
}

void AirplaneTouchControl::OnFrame() {
  if (!m_Dragging) return;
  engine::Vector3 p;
  // When the pointer cannot be found, the axes and the handle keep their last values.
  if (!PointerPosition(p)) return;
  engine::Vector2 screen = engine::UiSystem::Of(engine()).ScreenSize();
  engine::Vector3 center{m_CenterShare.x * screen.x, m_CenterShare.y * screen.y, 0.0f};
  engine::Vector3 d = p - center;
  // The extra 0.01 keeps the divisor above 0 when maxHandleDistance is 0. With a distance of 100,
  // an offset of 50 gives about 0.5, and anything past 100.01 gives 1.
  float factor = std::min(d.Magnitude() / (maxHandleDistance + 0.01f), 1.0f);
  engine::Vector3 n = d.Normalized();
  // Sensitivity is applied after the cap at 1, so it sets the largest value an axis can reach. The
  // vertical value has its sign turned: a positive y offset lowers it when Ysensitivity is
  // positive.
  UpdateVirtualAxes({factor * n.x * Xsensitivity, -(factor * n.y * Ysensitivity), factor * n.z});

  engine::Vector3 offset = engine::ClampMagnitude(d, maxHandleDistance);
  if (handleImage) PlaceAtScreenPoint(handleImage->gameObject(), {center.x + offset.x, center.y + offset.y});
}

void AirplaneTouchControl::OnPointerUp(const engine::PointerEventData&) {
  m_Dragging = false;
  m_Id = -1;
  // The axes hold whatever they were last given, so without this the final deflection would stay
  // on after the release.
  UpdateVirtualAxes(engine::Vector3::Zero());
  if (baseImage) {
    baseImage->SetEnabled(false);
    if (handleImage) handleImage->SetEnabled(false);
  }
}

void AirplaneTouchControl::OnDisabled() {
  engine::InputSystem& input = engine::InputSystem::Of(engine());
  if (input.AxisExists(horizontalAxisName)) input.UnregisterVirtualAxis(horizontalAxisName);
  if (input.AxisExists(verticalAxisName)) input.UnregisterVirtualAxis(verticalAxisName);
  // With the pointers dropped, UpdateVirtualAxes does nothing until enabling registers the axes
  // again.
  m_HorizontalVirtualAxis.reset();
  m_VerticalVirtualAxis.reset();
}

// Moves the pivot of a UI object onto a screen point, through whatever
// anchors, scale and canvas scaling lie above it.
void AirplaneTouchControl::PlaceAtScreenPoint(engine::GameObject& go, engine::Vector2 screenPoint) const {
  auto* rt = go.GetComponent<engine::RectTransform>();
  engine::Transform* parent = go.transform().Parent();
  if (!rt || !parent) return;
  engine::Vector2 local;
  engine::UiRect parentRect;
  engine::Vector2 screen = engine::UiSystem::Of(engine()).ScreenSize();
  if (!engine::ui::ScreenToLocal(parent->gameObject(), screenPoint, screen, local, parentRect)) return;
  // Shifts by the gap between target and current pivot, both in the parent's space: a pivot at
  // (10, 0) and a target of (25, 5) add (15, 5).
  rt->anchoredPosition += local - rt->PivotInParent(parentRect);
}

void AirplaneTouchControl::Reflect(engine::TypeBuilder<AirplaneTouchControl>& t) {
  t.Field("axesToUse", &AirplaneTouchControl::axesToUse);
  t.Field("horizontalAxisName", &AirplaneTouchControl::horizontalAxisName);
  t.Field("verticalAxisName", &AirplaneTouchControl::verticalAxisName);
  t.Field("Xsensitivity", &AirplaneTouchControl::Xsensitivity);
  t.Field("Ysensitivity", &AirplaneTouchControl::Ysensitivity);
  t.Field("baseImage", &AirplaneTouchControl::baseImage);
  t.Field("handleImage", &AirplaneTouchControl::handleImage);
  t.Field("maxHandleDistance", &AirplaneTouchControl::maxHandleDistance);
  t.ReadOnly("m_Dragging", [](const AirplaneTouchControl& c) { return c.m_Dragging; });
  t.ReadOnly("m_Id", [](const AirplaneTouchControl& c) { return c.m_Id; });
}

}  // namespace Volant
