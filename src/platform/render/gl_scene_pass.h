// ScenePass: draws the 3D world seen by one camera into the bound frame
// buffer: opaque meshes, the sky gradient behind them, blended meshes back to
// front, then trails and particles.
//
// What all draws share goes into the frame's uniform buffer once; every copy
// of a mesh with the same shader and texture is one instanced draw (opaque
// copies from near to far within it, the groups ordered by their nearest
// copy; blended copies keep their back-to-front order, so only neighbours in
// that order share a draw). With instancing switched off every copy is its
// own draw of the same shaders, in the same order: the same picture.
// Internal to the renderer; requires a current GL context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/camera_view.h"
#include "platform/render/gl_frame_uniforms.h"
#include "platform/render/gl_instances.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_resources.h"
#include "platform/render/gl_shadow_map.h"
#include "platform/render/shadow_frame.h"

namespace engine {
class Engine;
class Light;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace engine::gl {

// Draw calls and state changes are counted by the GL state tracker
// (gl_state.h); these are what only the scene pass knows.
struct SceneStats {
  int triangles = 0;
  int culled = 0;
  int coarse = 0;  // copies drawn as their coarse stand-in
};

class ScenePass {
 public:
  bool Init(std::string& error);
  void Draw(Engine& engine, const CameraView& view, SceneStats& stats);
  TextureCache& Textures() { return textures_; }
  void SetInstancing(bool on) { instancing_ = on; }
  // On (the default): a copy whose coarse stand-in would stray less than
  // kMaxStrayPixels from it on screen is drawn as the stand-in.
  void SetCoarseMeshes(bool on) { coarseMeshes_ = on; }
  static constexpr float kMaxStrayPixels = 0.5f;

 private:
  struct Item {
    const MeshRenderer* renderer;
    GpuMesh* mesh;
    Matrix4 model;
    NormalMatrix normals;
    float depth;
    Vector3 position;
    float reach;
    int surface;  // shader surface: 0 plain, 1 water, 2 terrain, 3 open ground
    int vary;
    unsigned texture;
    int firstIndex, indexCount;  // the part of the mesh drawn (patches in view)
  };
  // Copies first..first+count-1 of the instance buffer, drawn in one call.
  struct Batch {
    GpuMesh* mesh;
    unsigned texture;
    int surface, vary;
    int first, count;
    int firstIndex, indexCount;
  };
  struct EffectVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
  };

  // Opaque items: every copy with the same mesh, texture and shader in one
  // batch. Blended items: only neighbours in their order.
  void BatchOpaque(const std::vector<Item>& items, std::vector<Batch>& out);
  void BatchBlended(const std::vector<Item>& items, std::vector<Batch>& out);
  void BatchShadowCasters(std::vector<Batch>& out);
  static Instance InstanceOf(const Item& item);
  void AddInstance(const Item& item);
  // Adds `item` to `out`, once per run of consecutive patches in view when
  // its mesh is patched.
  void AddVisibleParts(const Item& item, const CameraView& view, float largestScale, std::vector<Item>& out);
  void DrawBatches(const std::vector<Batch>& batches, SceneStats& stats);
  void FindSun(Vector3& direction, Vector3& color);
  void DrawSky();
  // Places the shadow map's box around what the camera looks at; false when
  // shadows are off or cannot be drawn.
  bool PrepareShadowMap(const CameraView& view, Vector3 sunDirection);
  // Draws the casters near the camera into the shadow map.
  void DrawShadowMap();
  void DrawTrails(const CameraView& view, SceneStats& stats);
  void DrawParticles(const CameraView& view, SceneStats& stats);

  static constexpr int kSurfaces = 5;
  ShaderProgram meshPrograms_[2][kSurfaces];   // [without, with shadows][surface]
  ShaderProgram* meshSet_ = meshPrograms_[0];  // this frame's row
  int varySet_[2][kSurfaces];                  // uVary last set on each program (-1: never)
  int* varyRow_ = varySet_[0];
  int roundSet_ = -1;  // uRound last set on the effect program
  bool instancing_ = true;
  bool coarseMeshes_ = true;
  ShaderProgram sky_, effect_, shadow_;
  FrameUniforms frame_;
  FrameUniformBuffer frameBuffer_;
  InstanceBuffer instances_;
  ShadowMap shadowMap_;
  ShadowFrame shadowFrame_;
  MeshCache meshes_;
  TextureCache textures_;
  StreamBuffer trailBuffer_, particleBuffer_;
  unsigned emptyVao_ = 0;
  float fogDensity_ = 0;
  // Per-frame scratch, kept to avoid allocating every frame.
  // The scene's renderers, trails, particle systems and lights, found again
  // only when the engine's set of active components changed.
  void Gather(Engine& engine);
  const Engine* gatheredEngine_ = nullptr;
  std::uint64_t gatheredVersion_ = 0;
  std::vector<MeshRenderer*> renderers_;
  std::vector<TrailRenderer*> trails_;
  std::vector<ParticleSystem*> systems_;
  std::vector<Light*> lights_;
  std::vector<Vector3> points_;
  std::vector<Item> opaque_, blended_;
  std::vector<Batch> opaqueBatches_, blendedBatches_, shadowBatches_;
  std::vector<int> batchOf_;
  std::vector<const Item*> casters_;
  std::vector<EffectVertex> vertices_;
};

}  // namespace engine::gl
