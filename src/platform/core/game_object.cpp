/*
 * Runs the component lifecycle as objects switch on and off. SetActive and re-parenting lead to
 * UpdateActivation, which compares the wanted state with the current one and walks the components,
 * then the children. Each walk holds Refs and checks them again, because callbacks may destroy,
 * move or deactivate what is still to come.
 */
#include "platform/core/game_object.h"

#include "platform/core/assert.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/trace.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

std::string GameObject::Path() const {
  if (!transform_.Parent()) return name_;
  return transform_.Parent()->gameObject().Path() + "/" + name_;
}

bool GameObject::ParentActive() const {
  const Transform* p = transform_.Parent();
  return !p || p->gameObject().activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (Trace::Enabled()) Trace::Begin("active").Str("object", Path()).Bool("value", active).End();
  UpdateActivation();
}

void GameObject::OnParentChanged() {
  UpdateActivation();
}

void GameObject::UpdateActivation() {
  // Until the scene is awake only activeSelf_ changes; no callback runs.
  if (!scene_->IsAwake() || !IsAlive()) return;
  bool should = activeSelf_ && ParentActive();
  if (should && !activeInHierarchy_) {
    Activate();
  } else if (!should && activeInHierarchy_) {
    Deactivate();
  }
}

void GameObject::ActivateComponent(Component& c) {
  if (c.destroyed_ || c.destroyRequested_) return;
  if (!c.loaded_) {
    // Set before the callback, so a nested activation cannot run OnLoaded twice.
    c.loaded_ = true;
    c.OnLoaded();
  }
  // OnLoaded may have deactivated the object, disabled or destroyed the component.
  if (!activeInHierarchy_ || c.destroyed_ || c.destroyRequested_ || !c.enabled_ || c.enabledState_) return;
  // Marked and registered before OnEnabled, so a nested call stops at the enabledState_ test.
  c.enabledState_ = true;
  scene_->engine().RegisterActive(c);
  c.OnEnabled();
}

void GameObject::Activate() {
  // Set before the walk, because ActivateComponent and the children's ParentActive read it.
  activeInHierarchy_ = true;
  // Snapshot: callbacks may add components or children.
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    // A callback may have switched this object off again; the remaining components then stay off.
    if (!activeInHierarchy_) return;
    if (Component* c = ref.Get()) ActivateComponent(*c);
  }
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : transform_.Children()) kids.emplace_back(&t->gameObject());
  for (auto& ref : kids) {
    if (!activeInHierarchy_) return;
    GameObject* k = ref.Get();
    // Skips a child that a callback moved to another parent. UpdateActivation still honours the
    // child's own switch.
    if (k && k->transform_.Parent() == &transform_) k->UpdateActivation();
  }
}

void GameObject::Deactivate() {
  // Cleared first, so a component added by a callback during the walk is not enabled.
  activeInHierarchy_ = false;
  Engine& e = scene_->engine();
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.Get();
    if (!c) continue;
    e.routines().StopAll(*c);
    e.EndEnabled(*c);
  }
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : transform_.Children()) kids.emplace_back(&t->gameObject());
  for (auto& ref : kids) {
    GameObject* k = ref.Get();
    // No need to ask the child's own switch: under an inactive parent it is inactive either way.
    if (k && k->activeInHierarchy_ && k->transform_.Parent() == &transform_) k->Deactivate();
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  VOLANT_ASSERT(component != nullptr, "AddComponent needs a component");
  VOLANT_ASSERT(IsAlive(), "a component added to a destroyed object");
  Component* c = component.get();
  // The owner must be set before activation, since OnLoaded may run inside this call.
  c->owner_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_ && scene_->IsAwake()) ActivateComponent(*c);
  return c;
}

}  // namespace engine
