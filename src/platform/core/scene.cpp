/*
 * Owns a scene's game objects through objects_, while roots_ lists those without a parent as plain
 * pointers. Both lists must change together when an object leaves, as TransferTree and Release do.
 * Objects can be created before Awaken, which then updates activation from the roots.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name, Transform* parent, bool active) {
  VOLANT_ASSERT(!parent || parent->gameObject().scene() == this, "a parent in another scene");
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* go = objects_.back().get();
  // The flag and the parent link are set before UpdateActivation, so activation starts from the
  // object's intended state.
  go->activeSelf_ = active;
  if (parent && parent->gameObject().scene() == this) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
  } else {
    roots_.push_back(go);
  }
  go->UpdateActivation();
  return go;
}

int Scene::RootIndex(const GameObject* go) const {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Scene::AddRoot(GameObject* go) {
  roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end());
}

GameObject* Scene::FindObject(std::string_view name, bool includeInactive) const {
  for (const auto& go : objects_) {
    if (!go->IsAlive() || go->name() != name) continue;
    if (includeInactive || go->activeInHierarchy()) return go.get();
  }
  return nullptr;
}

GameObject* Scene::FindPath(std::string_view path) const {
  size_t slash = path.find('/');
  // Without a slash this is the whole path. "Root/Child" gives "Root" here and "Child" for the
  // search below; if one root of that name lacks the child, the next is tried.
  std::string_view root = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->IsAlive() && r->name() == root) {
      if (slash == std::string_view::npos) return r;
      if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
  }
  return nullptr;
}

void Scene::Awaken() {
  if (awake_) return;
  awake_ = true;
  // Activation can run game code that creates or destroys roots. The copy keeps the loop valid,
  // and the weak references skip roots destroyed on the way.
  std::vector<Ref<GameObject>> roots(roots_.begin(), roots_.end());
  for (auto& r : roots)
    if (GameObject* go = r.Get()) go->UpdateActivation();
}

void Scene::TransferTree(GameObject* root, Scene& target) {
  std::vector<GameObject*> tree;
  std::vector<Transform*> stack{&root->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    tree.push_back(&t->gameObject());
    for (Transform* c : t->Children()) stack.push_back(c);
  }
  for (GameObject* go : tree) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == go; });
    if (it == objects_.end()) continue;
    // Only ownership moves: the object keeps its address, so transforms and references to it stay
    // valid. The emptied slot is then erased.
    target.objects_.push_back(std::move(*it));
    objects_.erase(it);
    go->scene_ = &target;
  }
  RemoveRoot(root);
  target.roots_.push_back(root);
}

void Scene::Release(GameObject* go) {
  RemoveRoot(go);
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == go; });
  // Erasing the owning pointer deletes the object, so `go` must not be used afterwards.
  if (it != objects_.end()) objects_.erase(it);
}

}  // namespace engine
