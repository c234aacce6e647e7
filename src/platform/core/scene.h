// Scene: the set of game objects loaded together from one scene file (or
// built in code). It owns its objects; unloading destroys them all. The
// engine also keeps one persistent scene for objects that survive loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace engine {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  // Creates an object under `parent` (nullptr: a root). While the scene is
  // awake the object is active at once; in a scene being loaded the lifecycle
  // waits until Awaken().
  // `active` is the object's own flag from the start (an object created
  // inactive runs no lifecycle until activated).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr, bool active = true);

  const std::vector<GameObject*>& Roots() const { return roots_; }
  int RootIndex(const GameObject* go) const;
  // All objects in creation order (children included).
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

  // First object with this name; active objects only unless asked otherwise.
  GameObject* FindObject(std::string_view name, bool includeInactive = false) const;
  // Object at a "Root/Child" path (any activation state).
  GameObject* FindPath(std::string_view path) const;
  // First live component of type T on an active object (optionally any object), in object order.
  template <typename T>
  T* FindFirst(bool includeInactive = false) const;
  template <typename T>
  void FindAll(std::vector<T*>& out, bool includeInactive = false) const;

  // Runs OnLoaded/OnEnabled for every active object, roots in order; called
  // once by the loader after every object and field is in place.
  void Awaken();
  bool IsAwake() const { return awake_; }

 private:
  friend class Transform;
  friend class Engine;
  friend class GameObject;
  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);
  // Moves ownership of `root` and its descendants to `target`.
  void TransferTree(GameObject* root, Scene& target);
  // Frees an object already detached and marked dead.
  void Release(GameObject* go);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool awake_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

template <typename T>
T* Scene::FindFirst(bool includeInactive) const {
  for (const auto& go : objects_) {
    if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
    if (T* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <typename T>
void Scene::FindAll(std::vector<T*>& out, bool includeInactive) const {
  for (const auto& go : objects_) {
    if (!go->IsAlive() || (!includeInactive && !go->activeInHierarchy())) continue;
    go->GetComponents(out);
  }
}

}  // namespace engine
