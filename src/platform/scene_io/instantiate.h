// Instantiate: copies a game object and its children (a template placed in
// the scene, often inactive) into the active scene. Components are created
// through the type registry and their registered fields copied; references
// that point inside the original tree are redirected to the copy, others
// keep their target. Unregistered components are skipped with a warning.
#pragma once

#include "platform/core/game_object.h"

namespace engine {

// The copy is placed under `parent` (nullptr: a root) at the given world pose,
// keeps the original's own active flag, and is named after the original.
GameObject* Instantiate(const GameObject& original, Transform* parent, Vector3 position, Quaternion rotation);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine
