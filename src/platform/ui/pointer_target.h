// PointerTarget: a component that receives pointer events from the UI
// system. A pointer (a finger, or the mouse as pointer -1) that goes down
// over a graphic is delivered to the nearest PointerTarget on the graphic's
// object or its parents; that target then gets the pointer's drags and its
// up, and a click when the pointer comes up over the same target.
#pragma once

#include "platform/core/component.h"
#include "platform/core/vector.h"

namespace engine {

struct PointerEventData {
  int pointerId = -1;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 pressPosition;  // where the pointer went down
};

class PointerTarget : public Behaviour {
 public:
  // Whether the target takes pointer events now; a target that refuses
  // still swallows the ray (nothing below it gets the event).
  virtual bool AcceptsPointer() const { return IsActiveAndEnabled(); }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace engine
