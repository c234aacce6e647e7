#pragma once

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"

namespace Volant {

// Remembers what `Camera::Main` gave so a per-frame caller need not walk
// the scene each frame. Camera::Main depends only on which components are
// active and enabled, their order and the objects' tags (set when objects
// are made), so its answer holds until the engine's activation version
// moves; the held camera is also checked to be alive, active and enabled.
// A lookup never allocates.
class MainCameraLookup {
 public:
  engine::Camera* Get(engine::Engine& e) {
    const std::uint64_t version = e.ActivationVersion();
    if (searched_ && version == version_ && StillQualifies()) return found_.RawUnchecked();
    found_ = engine::Camera::Main(e);
    version_ = version;
    searched_ = true;
    return found_.RawUnchecked();
  }

 private:
  bool StillQualifies() const {
    if (!found_.RawUnchecked()) return true;
    const engine::Camera* held = found_.Get();
    return held && held->IsActiveAndEnabled();
  }

  engine::Ref<engine::Camera> found_;
  std::uint64_t version_ = 0;
  bool searched_ = false;
};

}  // namespace Volant
