/*
 * Copies an object tree in two passes. The first creates the objects and their live, registered
 * components under an inactive root and notes which copy belongs to which original. The second
 * copies the field values, using those notes to redirect references. Pose and activation come
 * last, so the copy's lifecycle starts with its fields set.
 */
#include "platform/scene_io/instantiate.h"

#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {

struct CopyPlan {
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::vector<std::pair<const Component*, Component*>> components;
};

GameObject* CopyTree(const GameObject& src, Scene& scene, Transform* parent, CopyPlan& plan, bool active) {
  GameObject* dst = scene.CreateObject(src.name(), parent, active);
  plan.objects[&src] = dst;
  dst->SetTag(src.tag());
  dst->SetLayer(src.layer());
  dst->transform().SetLocalPosition(src.transform().LocalPosition());
  dst->transform().SetLocalRotation(src.transform().LocalRotation());
  dst->transform().SetLocalScale(src.transform().LocalScale());
  for (const auto& c : src.Components()) {
    if (!c->IsAlive()) continue;
    const TypeInfo* t = TypeRegistry::Instance().Of(*c);
    if (!t || !t->create) {
      Log::Warning("Instantiate: component " + c->TypeName() + " on '" + src.Path() +
                   "' is not registered; not copied");
      continue;
    }
    std::unique_ptr<Component> copy = t->create();
    ComponentCalls::InitEnabled(*copy, c->enabled());
    // The raw pointer is noted before the move below empties `copy`.
    plan.components.emplace_back(c.get(), copy.get());
    dst->AddComponent(std::move(copy));  // the copy's root is inactive: no lifecycle yet
  }
  // Children keep their own active flags; the inactive root alone holds back the whole tree.
  for (Transform* child : src.transform().Children())
    CopyTree(child->gameObject(), scene, &dst->transform(), plan, child->gameObject().activeSelf());
  return dst;
}

class CopyContext : public ReadContext {
 public:
  CopyContext(const CopyPlan& plan, Scene& scene) : plan_(plan), scene_(scene) {}
  GameObject* ResolveObject(std::string_view path) override {
    GameObject* original = scene_.FindPath(path);
    if (!original) original = scene_.engine().PersistentScene().FindPath(path);
    if (!original) return nullptr;
    // A path into the copied tree leads to the copy: with 'Plane' copied, 'Plane/Wing' gives the
    // new wing, while 'Hud' outside it stays the original.
    auto it = plan_.objects.find(original);
    return it == plan_.objects.end() ? original : it->second;
  }

 private:
  const CopyPlan& plan_;
  Scene& scene_;
};

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent, Vector3 position, Quaternion rotation) {
  Scene& scene = parent ? *parent->gameObject().scene() : original.scene()->engine().ActiveScene();
  CopyPlan plan;
  // Build the copy inactive so no lifecycle runs before its fields are set.
  bool wantActive = original.activeSelf();
  GameObject* root = CopyTree(original, scene, parent, plan, false);
  // Reference paths come from the original's fields, so they are looked up in its scene, not the
  // one receiving the copy.
  CopyContext ctx(plan, *original.scene());
  for (auto& [src, dst] : plan.components) {
    // Never null: CopyTree plans only components whose type is registered.
    const TypeInfo* t = TypeRegistry::Instance().Of(*src);
    for (const FieldInfo& f : t->fields) {
      if (f.readOnly || !f.set) continue;
      std::string err = f.set(*dst, f.get(*src), ctx);
      if (!err.empty()) Log::Warning("Instantiate: " + original.Path() + " " + t->name + "." + f.name + ": " + err);
    }
  }
  // Replaces the local pose copied from the original, and must precede activation so that start
  // code sees the final pose.
  root->transform().SetPositionAndRotation(position, rotation);
  root->SetActive(wantActive);
  return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return Instantiate(original, parent, original.transform().Position(), original.transform().Rotation());
}

}  // namespace engine
