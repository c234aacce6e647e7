// FrameUniforms: what every draw of a frame shares (camera, sun, fog, sky,
// time, shadow matrices), laid out as the shaders' std140 "Frame" block, and
// the uniform buffer it is uploaded into once per frame. Every program that
// declares the block reads it from binding point kFrameBinding (ShaderProgram
// ties the block to it when linking). Internal to the renderer; the buffer
// needs a current GL context.
#pragma once

#include "platform/core/vector.h"
#include "platform/render/render_math.h"

namespace engine::gl {

constexpr unsigned kFrameBinding = 0;

struct FrameUniforms {
  Matrix4 viewProjection;
  Matrix4 shadowMatrix;         // world to shadow-map texture space
  Matrix4 lightViewProjection;  // world to the sun's clip space
  Vector3 cameraPosition;
  float time = 0;
  Vector3 lightDirection;  // the way the light travels
  float fogDensity = 0;
  Vector3 lightColor;
  float shadowStrength = 0;
  Vector3 ambient;
  float cloudCover = 0;
  Vector3 fogColor;
  float tanHalfX = 0;
  Vector3 skyTop;
  float tanHalfY = 0;
  Vector3 skyHorizon;
  float pad0 = 0;
  Vector3 groundColor;
  float pad1 = 0;
  Vector3 cloudColor;
  float pad2 = 0;
  Vector3 cameraRight;
  float pad3 = 0;
  Vector3 cameraUp;
  float pad4 = 0;
  Vector3 cameraForward;
  float pad5 = 0;
};
static_assert(sizeof(FrameUniforms) == 384, "the std140 size of the shaders' Frame block");

class FrameUniformBuffer {
 public:
  ~FrameUniformBuffer();
  void Init();
  // Refills the buffer and binds it to kFrameBinding (one upload per frame).
  void Upload(const FrameUniforms& values);

 private:
  unsigned buffer_ = 0;
};

}  // namespace engine::gl
