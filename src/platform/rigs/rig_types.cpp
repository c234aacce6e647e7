/*
 * Adds both rig components to the given registry, which looks types up by name.
 */
#include "platform/rigs/rig_types.h"

#include "platform/rigs/follow_camera_rig.h"
#include "platform/rigs/start_pose_resetter.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void RegisterRigTypes(TypeRegistry& r) {
  r.Add<FollowCameraRig>();
  r.Add<StartPoseResetter>();
}

}  // namespace engine
