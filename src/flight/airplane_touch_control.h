// AirplaneTouchControl: an on-screen drag stick. While enabled it registers
// up to two virtual axes (horizontal and vertical, by configurable names) and
// sets them from the drag of the finger that went down on its graphic: the
// drag distance over maxHandleDistance screen pixels gives a full value,
// right is positive horizontally and up is negative vertically (times the
// sensitivities). A base image is shown where the finger went down and the
// handle follows the finger, held within maxHandleDistance. Releasing sets
// both axes to exactly 0; disabling removes both axis names.
//
// The dragging finger is followed by its finger id in the device's touch
// list; a mouse press (pointer -1) is followed through the mouse position.
// The press point is kept as a share of the screen, so a change of the
// screen's pixel size under a held finger (a browser lowering its pixel
// ratio) leaves the stick where it was instead of reading a push.
#pragma once

#include <memory>
#include <string>

#include "platform/core/vector.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_target.h"

namespace engine {
template <typename T>
class TypeBuilder;
class VirtualAxis;
}  // namespace engine

namespace Volant {

class AirplaneTouchControl : public engine::PointerTarget {
 public:
  enum AxisOption { Both = 0, OnlyHorizontal = 1, OnlyVertical = 2 };

  AxisOption axesToUse = Both;
  std::string horizontalAxisName = "Horizontal";
  std::string verticalAxisName = "Vertical";
  float Xsensitivity = 1.0f;
  float Ysensitivity = 1.0f;
  engine::Ref<engine::Image> baseImage;
  engine::Ref<engine::Image> handleImage;
  float maxHandleDistance = 100.0f;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void UpdateVirtualAxes(engine::Vector3 value);

  bool Dragging() const { return m_Dragging; }
  int PointerId() const { return m_Id; }

  static void Reflect(engine::TypeBuilder<AirplaneTouchControl>& t);

 protected:
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void CreateVirtualAxes();
  bool PointerPosition(engine::Vector3& out) const;
  void PlaceAtScreenPoint(engine::GameObject& go, engine::Vector2 screenPoint) const;

  bool m_UseX = false;
  bool m_UseY = false;
  std::shared_ptr<engine::VirtualAxis> m_HorizontalVirtualAxis;
  std::shared_ptr<engine::VirtualAxis> m_VerticalVirtualAxis;
  bool m_Dragging = false;
  int m_Id = -1;
  engine::Vector2 m_CenterShare;  // the press point over the screen size
};

}  // namespace Volant
