// InstanceBuffer: the placed copies of meshes drawn in one frame, uploaded
// once per frame into one vertex buffer that the mesh shaders read as
// per-instance attributes: model matrix (locations 4-7), normal matrix (8-10),
// material colour (11) and emission (12). A draw of n copies points a mesh's
// vertex array at the first of n consecutive copies and draws n instances,
// so every copy of a mesh with one material and shader is one draw call.
// Internal to the renderer; requires a current GL context.
#pragma once

#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/render/render_math.h"

namespace engine::gl {

struct GpuMesh;

struct Instance {
  Matrix4 model;
  NormalMatrix normals;
  Color color;
  Vector3 emission;
};
static_assert(sizeof(Instance) == 128, "the attribute offsets below assume a packed copy");

class InstanceBuffer {
 public:
  ~InstanceBuffer();
  void Init();
  // This frame's copies; cleared by the caller when a frame starts.
  std::vector<Instance>& Copies() { return copies_; }
  // Sends Copies() to the GPU: one refill per frame, with fresh storage.
  void Upload();
  // Binds `mesh`'s vertex array with its instance attributes starting at
  // copy `first` (re-pointed only when they start elsewhere).
  void Bind(GpuMesh& mesh, int first);

 private:
  unsigned buffer_ = 0;
  std::size_t capacity_ = 0;
  std::vector<Instance> copies_;
};

}  // namespace engine::gl
