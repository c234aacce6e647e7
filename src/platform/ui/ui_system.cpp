/*
 * Keeps the canvases and the presses in progress, and turns screen points into calls on pointer
 * targets. FrameBegin feeds device input into PointerDown, PointerMove and PointerUp. A down finds
 * its target through TargetAt and Raycast and stores it in a Press; later moves and the up go to
 * that stored target, wherever the pointer is by then. Click skips the ray and calls a control's
 * handlers directly.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/trace.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine {

UiSystem& UiSystem::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<UiSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<UiSystem>(engine));
}

void UiSystem::SetScreenSize(Vector2 pixels) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too. It also
  // keeps screen_ positive for the divisions below.
  if (!(pixels.x > 0 && pixels.y > 0 && std::isfinite(pixels.x) && std::isfinite(pixels.y))) return;
  // Going from 1920 to 960 pixels wide gives a factor of 0.5, so a press that began at x = 400 now
  // counts from x = 200.
  Vector2 factor{pixels.x / screen_.x, pixels.y / screen_.y};
  for (Press& p : presses_) p.pressPosition = {p.pressPosition.x * factor.x, p.pressPosition.y * factor.y};
  screen_ = pixels;
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // Removing first keeps a canvas in the list once and moves a re-added one to the end, where
  // Raycast ranks it first among equal orders.
  RemoveCanvas(canvas);
  canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.RawUnchecked() == &canvas || !c; });
}

namespace {

// Walks one canvas in drawing order. Each graphic that contains the point overwrites `hit`, so the
// last one visited, the top-most, remains.
struct RayWalk {
  Vector2 point;
  Vector2 screen;
  Graphic* hit = nullptr;

  void Visit(const GameObject& go, bool blocks) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.Components()) {
      if (!c->IsAlive()) continue;
      if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && !canvas->enabled()) return;
      // `blocks` is passed by value, so a group affects its own object and those below it, not its
      // siblings. With ignoreParentGroups the inherited value is dropped: under a non-blocking
      // parent, such a group with blocksRaycasts set makes its subtree hittable again.
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled())
        blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    // A false value skips only this object's graphics; the children are still visited, since a
    // group further down may turn blocking back on.
    if (blocks) {
      for (const auto& c : go.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->IsAlive() || !g->enabled() || !g->raycastTarget) continue;
        Vector2 local;
        UiRect rect;
        if (ui::ScreenToLocal(go, point, screen, local, rect) && rect.Contains(local)) hit = g;
      }
    }
    for (const Transform* child : go.transform().Children()) Visit(child->gameObject(), blocks);
  }
};

// Disabled or inactive targets are passed over, and the search goes on to the parents.
PointerTarget* HandlerOf(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->Parent())
    if (PointerTarget* p = t->gameObject().GetComponent<PointerTarget>(); p && p->IsActiveAndEnabled()) return p;
  return nullptr;
}

}  // namespace

Graphic* UiSystem::Raycast(Vector2 point) const {
  // order_ is scratch space kept between calls to reuse its memory. Only root canvases enter it,
  // as nested ones are reached by their root's walk.
  order_.clear();
  for (const auto& c : canvases_)
    if (Canvas* canvas = c.Get();
        canvas && canvas->IsActiveAndEnabled() && Canvas::RootOf(canvas->gameObject()) == canvas)
      order_.push_back(canvas);
  // Highest order first; among equals the one enabled last.
  std::reverse(order_.begin(), order_.end());
  // A stable insertion sort: a handful of canvases, and std::stable_sort
  // would take a buffer from the heap on every ray.
  for (std::size_t i = 1; i < order_.size(); ++i)
    for (std::size_t j = i; j > 0 && order_[j - 1]->sortOrder < order_[j]->sortOrder; --j)
      std::swap(order_[j - 1], order_[j]);
  for (Canvas* canvas : order_) {
    RayWalk walk{point, screen_};
    walk.Visit(canvas->gameObject(), CanvasGroup::AllowsRaycasts(canvas->gameObject()));
    // The first canvas with a hit ends the search, even if that graphic has no pointer target;
    // lower canvases then get nothing.
    if (walk.hit) return walk.hit;
  }
  return nullptr;
}

PointerTarget* UiSystem::TargetAt(Vector2 point) const {
  Graphic* g = Raycast(point);
  return g ? HandlerOf(g->gameObject()) : nullptr;
}

UiSystem::Press* UiSystem::FindPress(int pointerId) {
  for (auto& p : presses_)
    if (p.pointerId == pointerId) return &p;
  return nullptr;
}

void UiSystem::PointerDown(int pointerId, Vector2 position) {
  ++pointerDowns_;
  // A new down replaces an older press of the same id, so FindPress has at most one match.
  std::erase_if(presses_, [&](const Press& p) { return p.pointerId == pointerId; });
  PointerTarget* target = TargetAt(position);
  // Without a stored press, this pointer's later moves and up are ignored.
  if (!target || !target->AcceptsPointer()) return;
  presses_.push_back({pointerId, target, position});
  target->OnPointerDown({pointerId, position, position});
}

void UiSystem::PointerMove(int pointerId, Vector2 position) {
  Press* p = FindPress(pointerId);
  if (!p) return;
  if (PointerTarget* t = p->target.Get(); t && t->AcceptsPointer()) t->OnDrag({pointerId, position, p->pressPosition});
}

void UiSystem::PointerUp(int pointerId, Vector2 position) {
  Press* p = FindPress(pointerId);
  if (!p) return;
  // `p` points into presses_, so what is needed is copied out before the erase. The press is gone
  // before any handler runs.
  Ref<PointerTarget> pressed = p->target;
  PointerEventData e{pointerId, position, p->pressPosition};
  std::erase_if(presses_, [&](const Press& q) { return q.pointerId == pointerId; });
  PointerTarget* t = pressed.Get();
  if (!t) return;
  t->OnPointerUp(e);
  // A click needs the release to resolve to the pressed target, not to the same graphic: down on a
  // button's label and up on its background still counts. The Ref is asked again because
  // OnPointerUp may have destroyed the target.
  if (pressed.Get() && TargetAt(position) == t && t->AcceptsPointer()) {
    Trace::Begin("ui").Str("op", "click").Str("object", t->gameObject().Path()).End();
    t->OnPointerClick(e);
  }
}

std::string UiSystem::Click(GameObject& go) {
  PointerTarget* target = go.GetComponent<PointerTarget>();
  if (!target) target = go.GetComponentInChildren<PointerTarget>(true);
  if (!target) return "'" + go.Path() + "' has no UI control";
  // A Selectable can give its reason; other targets only answer yes or no.
  if (auto* s = dynamic_cast<Selectable*>(target)) {
    if (std::string why = s->WhyNotInteractable(); !why.empty())
      return "'" + go.Path() + "' is not interactable: " + why;
  } else if (!target->AcceptsPointer()) {
    return "'" + go.Path() + "' does not take pointer input";
  }
  if (!CanvasGroup::AllowsRaycasts(target->gameObject()))
    return "'" + go.Path() + "' lets pointers through: a canvas group above it does not block raycasts";
  Vector2 at;
  if (!ui::ScreenCenter(target->gameObject(), screen_, at)) at = screen_ * 0.5f;
  // Each handler may destroy the control, so the Ref is fetched anew before the next call.
  Ref<PointerTarget> ref(target);
  PointerEventData e{-1, at, at};
  Trace::Begin("ui").Str("op", "click").Str("object", target->gameObject().Path()).End();
  target->OnPointerDown(e);
  if (PointerTarget* t = ref.Get()) t->OnPointerUp(e);
  if (PointerTarget* t = ref.Get(); t && t->AcceptsPointer()) t->OnPointerClick(e);
  return {};
}

void UiSystem::FrameBegin() {
  const InputDevices& d = InputSystem::Of(engine_).Devices();
  if (!d.Touches().empty()) {
    for (const Touch& t : d.Touches()) {
      switch (t.phase) {
        case TouchPhase::Began:
          PointerDown(t.fingerId, t.position);
          break;
        case TouchPhase::Moved:
          PointerMove(t.fingerId, t.position);
          break;
        case TouchPhase::Ended:
          PointerUp(t.fingerId, t.position);
          break;
        case TouchPhase::Stationary:
          break;
      }
    }
    return;
  }
  // Down and move exclude each other within a frame, but the up is tested separately, so a press
  // and release in one frame still makes a click.
  if (d.GetMouseButtonDown(0))
    PointerDown(-1, d.MousePosition());
  else if (d.GetMouseButton(0) && d.MouseMotion().SqrMagnitude() > 0)
    PointerMove(-1, d.MousePosition());
  if (d.GetMouseButtonUp(0)) PointerUp(-1, d.MousePosition());
}

}  // namespace engine
