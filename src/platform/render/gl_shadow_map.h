// ShadowMap: the depth texture the sun's view is drawn into, sampled with
// hardware comparison (a sampler2DShadow) by the mesh shader. Internal to
// the renderer; requires a current GL context.
#pragma once

namespace engine::gl {

class ShadowMap {
 public:
  ~ShadowMap() { Release(); }
  // (Re)creates the map at `size` × `size` texels. False if the driver
  // cannot draw into a depth texture (the caller then draws no shadows).
  bool Ensure(int size);
  // Binds the map as the frame buffer and clears it to the far depth.
  void Begin() const;
  void Release();
  unsigned Texture() const { return depth_; }
  int Size() const { return size_; }

 private:
  unsigned fbo_ = 0, depth_ = 0;
  int size_ = 0;
  bool failed_ = false;
};

}  // namespace engine::gl
