// ScenePass: draws the 3D world seen by one camera into the bound frame
// buffer: opaque meshes, the sky gradient behind them, blended meshes back to
// front, then trails and particles. Internal to the renderer; requires a
// current GL context.
#pragma once

#include <string>
#include <vector>

#include "platform/render/camera_view.h"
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

struct SceneStats {
  int drawCalls = 0;
  int triangles = 0;
  int culled = 0;
  int shadowCasters = 0;
};

class ScenePass {
 public:
  bool Init(std::string& error);
  void Draw(Engine& engine, const CameraView& view, SceneStats& stats);
  TextureCache& Textures() { return textures_; }

 private:
  struct Item {
    const MeshRenderer* renderer;
    const GpuMesh* mesh;
    Matrix4 model;
    NormalMatrix normals;
    float depth;
    Vector3 position;
    float reach;
    int surface;  // shader surface: 0 plain, 1 water, 2 terrain, 3 open ground
    int vary;
  };
  struct EffectVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
  };

  void DrawItems(const std::vector<Item>& items, SceneStats& stats);
  void FindSun(Engine& engine, Vector3& direction, Vector3& color);
  void DrawSky(Engine& engine, const CameraView& view, Vector3 sunDirection, Vector3 sunColor, float time);
  // Draws the casters near the camera into the shadow map; false when
  // shadows are off or cannot be drawn.
  bool DrawShadowMap(const CameraView& view, Vector3 sunDirection, SceneStats& stats);
  void DrawTrails(Engine& engine, const CameraView& view, SceneStats& stats);
  void DrawParticles(Engine& engine, const CameraView& view, SceneStats& stats);

  static constexpr int kSurfaces = 5;
  ShaderProgram meshPrograms_[2][kSurfaces];   // [without, with shadows][surface]
  ShaderProgram* meshSet_ = meshPrograms_[0];  // this frame's row
  ShaderProgram sky_, effect_, shadow_;
  ShadowMap shadowMap_;
  ShadowFrame shadowFrame_;
  MeshCache meshes_;
  TextureCache textures_;
  StreamBuffer trailBuffer_, particleBuffer_;
  unsigned emptyVao_ = 0;
  float fogDensity_ = 0;
  // Per-frame scratch, kept to avoid allocating every frame.
  std::vector<MeshRenderer*> renderers_;
  std::vector<TrailRenderer*> trails_;
  std::vector<ParticleSystem*> systems_;
  std::vector<Light*> lights_;
  std::vector<Vector3> points_;
  std::vector<Item> opaque_, blended_;
  std::vector<EffectVertex> vertices_;
};

}  // namespace engine::gl
