// UiSystem: the engine system behind the canvases: it knows the screen
// size, finds what lies under a pointer and routes pointer events.
//
// Raycast: the enabled root canvases are searched from the highest
// sortOrder down (equal orders: the one enabled last first); inside a
// canvas the graphic drawn last (depth-first, children in order) wins. A
// graphic takes part when it is active, enabled, a raycastTarget, below no
// disabled canvas and below no canvas group that lets rays through, and the
// point lies in its rectangle (see RectTransform). The event then goes to
// the nearest PointerTarget on the hit object or its parents; a target that
// does not accept pointers (e.g. a control that is not interactable)
// swallows it.
//
// Each frame, FrameBegin turns the devices' touches (pointer id = finger id)
// and, while no finger touches the screen, the left mouse button (pointer
// -1) into pointer downs, drags and ups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace engine {

class Engine;
class Canvas;
class GameObject;
class Graphic;
class PointerTarget;

class UiSystem final : public EngineSystem {
 public:
  // Room for a few fingers from the start: a press allocates nothing.
  explicit UiSystem(Engine& engine) : engine_(engine) { presses_.reserve(10); }

  // The engine's UI system, added on first use.
  static UiSystem& Of(Engine& engine);

  Vector2 ScreenSize() const { return screen_; }
  // A new size in pixels (ignored unless both sides are positive and
  // finite). Presses in progress keep the screen spot they started on:
  // their press positions are scaled with the screen.
  void SetScreenSize(Vector2 pixels);

  // The screen's density in pixels per millimetre (96 dpi until the window
  // says otherwise): the UI keeps texts and touch targets a physical size.
  float PixelsPerMillimetre() const { return pixelsPerMillimetre_; }
  void SetPixelsPerMillimetre(float density) {
    if (density > 0) pixelsPerMillimetre_ = density;
  }
  // The smallest text the renderer draws, in millimetres of screen.
  static constexpr float kMinTextMillimetres = 2.5f;

  // The top-most graphic under a screen point, nullptr when none.
  Graphic* Raycast(Vector2 screenPoint) const;
  // The pointer target that would receive a pointer at that point (before
  // asking whether it accepts pointers), nullptr when none.
  PointerTarget* TargetAt(Vector2 screenPoint) const;

  // Pointer downs so far (each press of a finger, a mouse button or a player's stand-in).
  std::uint64_t PointerDownCount() const { return pointerDowns_; }
  void PointerDown(int pointerId, Vector2 position);
  void PointerMove(int pointerId, Vector2 position);
  void PointerUp(int pointerId, Vector2 position);

  // A pointer down and up on `go`'s control (the first PointerTarget on it,
  // else on its children), at the centre of its rectangle, delivered to that
  // control whatever lies above it. Empty on success, else why not.
  std::string Click(GameObject& go);

  // Enabled root canvases, in the order they were enabled.
  const std::vector<Ref<Canvas>>& Canvases() const { return canvases_; }
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  void FrameBegin() override;

 private:
  struct Press {
    int pointerId;
    Ref<PointerTarget> target;
    Vector2 pressPosition;
  };
  Press* FindPress(int pointerId);

  Engine& engine_;
  Vector2 screen_{1920.0f, 1080.0f};
  float pixelsPerMillimetre_ = 96.0f / 25.4f;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Press> presses_;
  std::uint64_t pointerDowns_ = 0;
  mutable std::vector<Canvas*> order_;
};

}  // namespace engine
