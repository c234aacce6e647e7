#pragma once

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace Volant {

// Remembers what `Engine::FindFirst<T>` gave so a per-frame caller need not
// walk the scene each frame. The search runs again when the engine's
// activation version moved (objects created, destroyed, activated or
// deactivated) or when the held component no longer qualifies (destroyed,
// its object dead, or, unless inactive ones count, its object inactive).
// Holds no memory of its own: a lookup never allocates.
template <typename T>
class SceneLookup {
 public:
  explicit SceneLookup(bool includeInactive = false) : includeInactive_(includeInactive) {}

  T* Get(engine::Engine& e) {
    const std::uint64_t version = e.ActivationVersion();
    if (searched_ && version == version_ && StillQualifies()) return found_.RawUnchecked();
    found_ = e.FindFirst<T>(includeInactive_);
    version_ = version;
    searched_ = true;
    return found_.RawUnchecked();
  }

 private:
  // A miss stays a miss until the version moves; a hit must still be one.
  bool StillQualifies() const {
    if (!found_.RawUnchecked()) return true;
    T* held = found_.Get();
    if (!held) return false;
    const engine::GameObject& go = held->gameObject();
    return go.IsAlive() && (includeInactive_ || go.activeInHierarchy());
  }

  engine::Ref<T> found_;
  std::uint64_t version_ = 0;
  bool searched_ = false;
  bool includeInactive_;
};

}  // namespace Volant
