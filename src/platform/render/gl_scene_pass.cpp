/*
 * Draws the 3D world of one frame: shadow map, opaque surfaces, sky, blended surfaces, trails and
 * particles, in that order. Components are gathered into lists, culled and turned into items, and
 * the items are grouped into batches of copies that share a mesh range and material. All batches
 * index one shared instance list, and all programs read one block of frame uniforms, so both are
 * complete and uploaded before the first draw. Init must succeed before Draw is called. Several
 * members remember the last uniform value set in a program, to avoid sending it again.
 */
#include "platform/render/gl_scene_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_state.h"
#include "platform/render/light.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/shadow_frame.h"
#include "platform/render/trail_renderer.h"

namespace engine::gl {
namespace {

Vector3 Rgb(Color c) {
  return {c.r, c.g, c.b};
}

}  // namespace

// The first active directional light wins; the values set at the top are the sun of a scene that
// has none. The colour is scaled by intensity and may exceed 1.
void ScenePass::FindSun(Vector3& direction, Vector3& color) {
  direction = Vector3{-0.3f, -0.85f, 0.45f}.Normalized();
  color = {1.0f, 0.97f, 0.9f};
  for (Light* l : lights_) {
    if (!l->IsActiveAndEnabled() || l->type != "directional") continue;
    direction = l->transform().Forward();
    color = Rgb(l->color) * l->intensity;
    return;
  }
}

// Builds each surface's mesh program twice, without and with shadows, by putting two defines
// before the fragment body. Draw can then switch shadows by choosing a row of programs. The first
// failure ends Init with the message in `error`.
bool ScenePass::Init(std::string& error) {
  for (int shadows = 0; shadows < 2; ++shadows)
    for (int k = 0; k < kSurfaces; ++k) {
      std::string body = "#define SURFACE " + std::to_string(k) + "\n#define SHADOWS " + std::to_string(shadows) +
                         "\n" + shaders::kMeshFragment;
      ShaderProgram& mesh = meshPrograms_[shadows][k];
      if (!mesh.Build("mesh", shaders::kMeshVertex, body.c_str(), error)) return false;
      // Texture units never change: set once.
      mesh.Use();
      mesh.Set("uTexture", 0);
      mesh.Set("uShadowMap", 1);
      // Matches no value an item carries (0 or 1), so the first batch of each program is sure to
      // upload uVary.
      varySet_[shadows][k] = -1;
    }
  if (!sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
  if (!shadow_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
  if (!effect_.Build("effect", shaders::kEffectVertex, shaders::kEffectFragment, error)) return false;
  frameBuffer_.Init();
  instances_.Init();
  for (StreamBuffer* b : {&trailBuffer_, &particleBuffer_})
    b->Init(sizeof(EffectVertex), {{3, static_cast<int>(offsetof(EffectVertex, position))},
                                   {4, static_cast<int>(offsetof(EffectVertex, color))},
                                   {2, static_cast<int>(offsetof(EffectVertex, uv))}});
  // The core profile refuses to draw without a vertex array bound, even when the shader reads no
  // attributes as for the sky.
  glGenVertexArrays(1, &emptyVao_);
  return true;
}

void ScenePass::Gather(Engine& engine) {
  // The lists hold every active component of their kind; they can only
  // change when a component is activated, enabled, disabled, created or
  // destroyed, and each of those moves the engine's activation version.
  if (&engine == gatheredEngine_ && engine.ActivationVersion() == gatheredVersion_) return;
  // The lists hold plain pointers kept from frame to frame. They stay valid only because the
  // version check above forces a new search after any component is destroyed.
  renderers_.clear();
  engine.FindAll(renderers_);
  trails_.clear();
  engine.FindAll(trails_);
  systems_.clear();
  engine.FindAll(systems_);
  lights_.clear();
  engine.FindAll(lights_);
  gatheredEngine_ = &engine;
  gatheredVersion_ = engine.ActivationVersion();
}

// State is set explicitly at the start, as other passes may have changed it. The order below
// matters: culling and sorting, then the shadow frame, the uniforms and batches that depend on it,
// the uploads, and only then the drawing.
void ScenePass::Draw(Engine& engine, const CameraView& view, SceneStats& stats) {
  RenderLook look = RenderSettings::Current(engine);
  fogDensity_ = std::max(look.fogDensity, 0.0f);
  glClearColor(look.skyHorizonColor.r, look.skyHorizonColor.g, look.skyHorizonColor.b, 1);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The engine's axes are left-handed: faces towards the camera wind clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  Gather(engine);
  // Of those, what is visible.
  opaque_.clear();
  blended_.clear();
  for (MeshRenderer* r : renderers_) {
    // Fully transparent objects are dropped here, so they cast no shadow either.
    if (!r->IsActiveAndEnabled() || r->color.a <= 0.0f) continue;
    const MeshData* data = MeshLibrary::Find(r->mesh);
    if (!data) continue;
    GpuMesh& gpu = meshes_.Get(*data);
    const Transform& t = r->transform();
    Vector3 pos = t.Position(), scale = t.LossyScale();
    Quaternion rot = t.Rotation();
    // Bounds the scaled mesh by its largest axis, whatever its sign: a radius of 2 under a scale
    // of (1, -3, 2) gives a reach of 6.
    float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    float reach = gpu.radius * largest;
    Vector3 centre = view.view.TransformPoint(pos);
    if (!view.frustum.SphereVisible(centre, reach)) {
      ++stats.culled;
      continue;
    }
    GpuMesh* drawn = &gpu;
    // Needs the whole sphere in front of the camera, which also keeps the divisor centre.z - reach
    // below positive. Closer objects are drawn in full detail.
    if (gpu.coarse && coarseMeshes_ && centre.z > reach) {
      // Pixels per mesh unit of stray on screen, with the stretch of a view
      // away from its axis; the coarsest stand-in that keeps under the limit.
      float stretch = 1.0f + (centre.x * centre.x + centre.y * centre.y) / (centre.z * centre.z);
      // Uses the nearest point of the sphere, so the estimate errs towards more detail. With a
      // centre at (3, 4, 10), the stretch is 1.25; for a scale of 1, a reach of 2 and 500 pixels
      // per unit, that gives 500 / 8 * 1.25, about 78, so a stray of 0.01 units shows as 0.78
      // pixels.
      float pixels = largest * view.pixelsPerUnit / (centre.z - reach) * stretch;
      while (drawn->coarse && drawn->coarseStrays * pixels < kMaxStrayPixels) drawn = drawn->coarse;
      if (drawn != &gpu) ++stats.coarse;
    }
    int layer = r->gameObject().layer();
    // The object's layer takes precedence over the mesh's own surface. The result picks the
    // program in meshPrograms_, and only surface 0 casts shadows.
    int surface = layer == Layers::kWater    ? 1
                  : layer == Layers::kGround ? 3
                  : gpu.surface == 1         ? 2
                  : gpu.surface == 3         ? 4
                                             : 0;
    Item item{
        r,     drawn,   Matrix4::TRS(pos, rot, scale), NormalMatrix::From(rot, scale), centre.z, pos,
        reach, surface, gpu.surface == 2 ? 1 : 0,      textures_.Get(r->texture),      0,        drawn->indexCount};
    AddVisibleParts(item, view, largest, r->color.a < 0.999f ? blended_ : opaque_);
  }
  // Near to far lets the depth test skip hidden fragments early.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
  // Far to near, because each blended surface mixes with what is already behind it.
  std::sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });

  Vector3 sunDirection, sunColor;
  FindSun(sunDirection, sunColor);
  // Has to precede the uniforms, which take both matrices from the shadowFrame_ it fills.
  bool shadows = PrepareShadowMap(view, sunDirection);
  float time = static_cast<float>(engine.time().RealTime());

  // Everything the draws share, once for the frame.
  FrameUniforms& f = frame_;
  f.viewProjection = view.viewProjection;
  f.shadowMatrix = shadowFrame_.lookup;
  f.lightViewProjection = shadowFrame_.viewProjection;
  f.cameraPosition = view.position;
  f.time = time;
  f.lightDirection = sunDirection;
  f.fogDensity = fogDensity_;
  f.lightColor = sunColor;
  // Without a shadow map the matrices may be left from an earlier frame, and zero strength goes
  // with them.
  f.shadowStrength = shadows ? 0.6f : 0.0f;
  f.ambient = Rgb(look.ambientColor);
  f.cloudCover = RenderQuality::Current().effects ? std::clamp(look.cloudCover, 0.0f, 1.0f) : 0.0f;
  f.fogColor = Rgb(look.fogColor);
  // Half the vertical field of view, from degrees to radians: 60 degrees gives tan 30, about
  // 0.577, and at an aspect of 16:9 tanHalfX becomes about 1.026.
  float tanY = std::tan(0.5f * view.fieldOfView * 3.14159265f / 180.0f);
  f.tanHalfX = tanY * view.aspect;
  f.tanHalfY = tanY;
  f.skyTop = Rgb(look.skyTopColor);
  f.skyHorizon = Rgb(look.skyHorizonColor);
  f.groundColor = Rgb(look.groundColor);
  f.cloudColor = Rgb(look.cloudColor);
  f.cameraRight = view.Right();
  f.cameraUp = view.Up();
  f.cameraForward = view.Forward();
  frameBuffer_.Upload(f);

  // Every copy drawn this frame goes up in one buffer.
  instances_.Copies().clear();
  // Each call appends its copies and stores their positions in its batches, so the list is emptied
  // once before all three and uploaded once after them.
  BatchOpaque(opaque_, opaqueBatches_);
  BatchBlended(blended_, blendedBatches_);
  shadowBatches_.clear();
  if (shadows) BatchShadowCasters(shadowBatches_);
  instances_.Upload();

  if (shadows) DrawShadowMap();
  // Both rows must be chosen together: varyRow_ holds the uVary values last sent to exactly the
  // programs in meshSet_.
  meshSet_ = meshPrograms_[shadows ? 1 : 0];
  varyRow_ = varySet_[shadows ? 1 : 0];
  // Unit 1 is the one uShadowMap was tied to in Init.
  if (shadows) state::BindTexture(1, shadowMap_.Texture());
  DrawBatches(opaqueBatches_, stats);

  // The sky fills only what no surface covered.
  glDepthFunc(GL_LEQUAL);
  // Depth stays tested but unwritten until the end of the pass, so blended surfaces, trails and
  // particles are hidden by opaque ones but never hide each other. For the sky, LEQUAL accepts
  // fragments at exactly the cleared depth of 1, which LESS would reject.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  DrawSky();
  glEnable(GL_CULL_FACE);
  glDepthFunc(GL_LESS);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawBatches(blendedBatches_, stats);
  // Trail ribbons and particle quads have no reliable winding, so both sides are drawn.
  glDisable(GL_CULL_FACE);
  // DrawTrails and DrawParticles set uRound on the program in use and do not bind it themselves.
  effect_.Use();
  DrawTrails(view, stats);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // particles glow: additive
  DrawParticles(view, stats);
  glDisable(GL_BLEND);
  // glClear obeys the depth mask, so with writing left off the next clear would not empty the
  // depth buffer.
  glDepthMask(GL_TRUE);
  // Keeps later buffer bindings from altering the vertex array of the last mesh drawn.
  state::BindVertexArray(0);
}

// Splits a patched mesh into runs of visible patches, joining those that follow each other in the
// index buffer. With patches of 300 indices where the first, second and fourth are seen, it yields
// the runs 0 to 600 and 900 to 1200. A mesh without patches passes through whole; if no patch is
// visible, nothing is added.
void ScenePass::AddVisibleParts(const Item& item, const CameraView& view, float largestScale, std::vector<Item>& out) {
  if (item.mesh->patches.empty()) {
    out.push_back(item);
    return;
  }
  Matrix4 toView = view.view * item.model;
  Item part = item;
  part.indexCount = 0;
  for (const MeshPatch& p : item.mesh->patches) {
    bool seen = view.frustum.SphereVisible(toView.TransformPoint(p.centre), p.radius * largestScale);
    if (seen && part.indexCount > 0 && part.firstIndex + part.indexCount == p.firstIndex) {
      part.indexCount += p.indexCount;  // the run goes on
      continue;
    }
    // A hidden patch or a gap ends the current run, which is stored before a new one may start.
    // The last run is stored after the loop.
    if (part.indexCount > 0) out.push_back(part);
    part.indexCount = 0;
    if (!seen) continue;
    part.firstIndex = p.firstIndex;
    part.indexCount = p.indexCount;
  }
  if (part.indexCount > 0) out.push_back(part);
}

Instance ScenePass::InstanceOf(const Item& it) {
  return {it.model, it.normals, it.renderer->color, Rgb(it.renderer->emission)};
}

void ScenePass::AddInstance(const Item& it) {
  instances_.Copies().push_back(InstanceOf(it));
}

// Counts first, then places. For items A, B, A the batches get counts 2 and 1, so from a base of 0
// A starts at 0 and B at 2, and the copies are written as A, A, B. Copies that are not neighbours
// may be joined because the depth test makes the order of opaque draws irrelevant to the picture.
void ScenePass::BatchOpaque(const std::vector<Item>& items, std::vector<Batch>& out) {
  out.clear();
  batchOf_.resize(items.size());
  // The items come near to far: each batch is placed by its nearest copy.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    int found = -1;
    // With instancing off no match is sought, and every item becomes a batch of its own.
    if (instancing_)
      for (std::size_t b = 0; b < out.size(); ++b)
        if (out[b].mesh == it.mesh && out[b].texture == it.texture && out[b].surface == it.surface &&
            out[b].vary == it.vary && out[b].firstIndex == it.firstIndex && out[b].indexCount == it.indexCount) {
          found = static_cast<int>(b);
          break;
        }
    if (found < 0) {
      found = static_cast<int>(out.size());
      out.push_back({it.mesh, it.texture, it.surface, it.vary, 0, 0, it.firstIndex, it.indexCount});
    }
    ++out[static_cast<std::size_t>(found)].count;
    batchOf_[i] = found;
  }
  auto base = static_cast<int>(instances_.Copies().size());
  for (Batch& b : out) {
    b.first = base;
    base += b.count;
    b.count = 0;  // refilled below as the copies are placed
  }
  instances_.Copies().resize(static_cast<std::size_t>(base));
  for (std::size_t i = 0; i < items.size(); ++i) {
    Batch& b = out[static_cast<std::size_t>(batchOf_[i])];
    // While the copies are placed, b.count is the number already written, so first + count is the
    // next free slot; it ends at the full count again.
    instances_.Copies()[static_cast<std::size_t>(b.first + b.count)] = InstanceOf(items[i]);
    ++b.count;
  }
}

// Joins only neighbours, since moving a copy past another item would break the far-to-near order
// within its surface: A, A, B, A gives three batches of 2, 1 and 1.
void ScenePass::BatchBlended(const std::vector<Item>& items, std::vector<Batch>& out) {
  out.clear();
  // Drawn surface by surface (as DrawBatches goes), each in the items' order.
  for (int k = 0; k < kSurfaces; ++k) {
    // Prevents the first item of a surface from joining the last batch of the previous one, whose
    // surface the comparison below does not check.
    bool open = false;  // whether out.back() is this surface's latest batch
    for (const Item& it : items) {
      if (it.surface != k) continue;
      if (instancing_ && open && out.back().mesh == it.mesh && out.back().texture == it.texture &&
          out.back().vary == it.vary && out.back().firstIndex == it.firstIndex &&
          out.back().indexCount == it.indexCount) {
        ++out.back().count;
      } else {
        out.push_back({it.mesh, it.texture, it.surface, it.vary, static_cast<int>(instances_.Copies().size()), 1,
                       it.firstIndex, it.indexCount});
        open = true;
      }
      AddInstance(it);
    }
  }
}

// Chooses from the opaque items, so blended objects and those outside the camera's view cast no
// shadow. The pointers in casters_ refer into opaque_, which must not change until the batches are
// made. Texture, surface and vary are left at 0 because DrawShadowMap does not read them.
void ScenePass::BatchShadowCasters(std::vector<Batch>& out) {
  out.clear();
  casters_.clear();
  for (const Item& it : opaque_)
    // Open ground, water and terrain only receive: they are the floor.
    if (it.surface == 0 && shadowFrame_.Touches(it.position, it.reach)) casters_.push_back(&it);
  // Depth only: the copies of a mesh go together whatever their order.
  if (instancing_)
    std::stable_sort(casters_.begin(), casters_.end(), [](const Item* a, const Item* b) { return a->mesh < b->mesh; });
  for (const Item* it : casters_) {
    if (instancing_ && !out.empty() && out.back().mesh == it->mesh && out.back().firstIndex == it->firstIndex &&
        out.back().indexCount == it->indexCount)
      ++out.back().count;
    else
      out.push_back(
          {it->mesh, 0, 0, 0, static_cast<int>(instances_.Copies().size()), 1, it->firstIndex, it->indexCount});
    AddInstance(*it);
  }
}

void ScenePass::DrawBatches(const std::vector<Batch>& batches, SceneStats& stats) {
  // One program per surface, each surface's batches in their order.
  for (int k = 0; k < kSurfaces; ++k) {
    ShaderProgram& mesh = meshSet_[k];
    bool used = false;
    for (const Batch& b : batches) {
      if (b.surface != k) continue;
      if (!used) {
        mesh.Use();
        used = true;
      }
      // A uniform keeps its value in the program between frames, so it is sent only when it
      // differs from the last one recorded.
      if (varyRow_[k] != b.vary) {
        mesh.Set("uVary", b.vary);
        varyRow_[k] = b.vary;
      }
      state::BindTexture(0, b.texture);
      // Points the mesh's per-instance attributes at the batch's first copy, so it must come
      // before the draw.
      instances_.Bind(*b.mesh, b.first);
      state::DrawElements(b.indexCount, b.count, b.firstIndex);
      // Counts every copy: 600 indices drawn 5 times are 1000 triangles.
      stats.triangles += b.indexCount / 3 * b.count;
    }
  }
}

// False means the frame is drawn without shadows, either by choice or because the map could not be
// made; shadowFrame_ is then left as it was.
bool ScenePass::PrepareShadowMap(const CameraView& view, Vector3 sunDirection) {
  const RenderQuality& quality = RenderQuality::Current();
  if (!quality.shadows || !shadowMap_.Ensure(quality.shadowMapSize)) return false;
  // The box follows what the camera looks at: the plane flies a little ahead of it.
  constexpr float kHalfExtent = 28.0f, kDepthRange = 220.0f;
  // Moves the centre of the box 28 * 0.7 = 19.6 units ahead of the camera, so less of it is spent
  // behind the view.
  Vector3 focus = view.position + view.Forward() * (kHalfExtent * 0.7f);
  shadowFrame_ = ShadowFrame::Fit(focus, sunDirection, kHalfExtent, kDepthRange, shadowMap_.Size());
  return true;
}

void ScenePass::DrawShadowMap() {
  // The scene may be going to the window or to the off-screen frame, so the current target and
  // viewport are remembered and restored at the end.
  GLint previousFbo = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
  glGetIntegerv(GL_VIEWPORT, viewport);
  shadowMap_.Begin();
  shadow_.Use();
  // Both faces: thin parts (wings, blades) are drawn whichever way they face the sun.
  glDisable(GL_CULL_FACE);
  // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
  // themselves through rounding.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  for (const Batch& b : shadowBatches_) {
    instances_.Bind(*b.mesh, b.first);
    state::DrawElements(b.indexCount, b.count, b.firstIndex);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The opaque batches come next and count on culling being on.
  glEnable(GL_CULL_FACE);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void ScenePass::DrawSky() {
  // Everything it needs is in the frame's uniforms.
  sky_.Use();
  state::BindVertexArray(emptyVao_);
  state::DrawArrays(0, 3);
}

// Builds every trail as a ribbon turned towards the camera and draws them all in one call. A trail
// of 5 points has 4 segments, which make 24 vertices or 8 triangles.
void ScenePass::DrawTrails(const CameraView& view, SceneStats& stats) {
  vertices_.clear();
  std::vector<Vector3>& pts = points_;
  for (TrailRenderer* t : trails_) {
    if (!t->IsActiveAndEnabled()) continue;
    pts.clear();
    for (const TrailPoint& p : t->Points()) pts.push_back(p.position);
    Vector3 head = t->transform().Position();
    // Joins the ribbon to the object's present position. A head almost on the last point is left
    // out, as the tiny segment would have no dependable direction.
    if (t->emitting && (pts.empty() || Distance(pts.back(), head) > 1e-4f)) pts.push_back(head);
    if (pts.size() < 2) continue;
    Color base{t->color.r + t->emission.r, t->color.g + t->emission.g, t->color.b + t->emission.b, t->color.a};
    // At least two points remain here, so n is 1 or more and the division below is defined.
    auto n = static_cast<float>(pts.size() - 1);
    Vector3 prevL, prevR;
    Color prevC;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      float k = static_cast<float>(i) / n;  // 0 oldest, 1 at the object
      // The direction runs from the previous point to the next, which smooths the corners; at
      // either end the point itself stands in for the missing neighbour.
      Vector3 along = pts[std::min(i + 1, pts.size() - 1)] - pts[i == 0 ? 0 : i - 1];
      Vector3 side = Cross(along, view.position - pts[i]).Normalized();
      // Blends from endWidth at the oldest point to width at the object: with 0.2 and 1, the
      // middle is 0.6 wide, so half is 0.3.
      float half = 0.5f * (t->endWidth + (t->width - t->endWidth) * k);
      Vector3 l = pts[i] - side * half, r = pts[i] + side * half;
      Color c{base.r, base.g, base.b, base.a * k};
      if (i > 0) {
        // Each point after the first closes a quad with the previous pair of edges, as two
        // triangles. Sharing prevL and prevR leaves no gaps between segments.
        vertices_.push_back({prevL, prevC, {0, 0}});
        vertices_.push_back({prevR, prevC, {1, 0}});
        vertices_.push_back({r, c, {1, 1}});
        vertices_.push_back({prevL, prevC, {0, 0}});
        vertices_.push_back({r, c, {1, 1}});
        vertices_.push_back({l, c, {0, 1}});
      }
      prevL = l;
      prevR = r;
      prevC = c;
    }
  }
  if (vertices_.empty()) return;
  // Trails and particles share one program, so uRound is switched only when the other kind, or
  // nothing yet, was drawn last.
  if (roundSet_ != 0) {
    effect_.Set("uRound", 0);
    roundSet_ = 0;
  }
  trailBuffer_.Upload(vertices_.data(), vertices_.size() * sizeof(EffectVertex));
  trailBuffer_.Bind();
  state::DrawArrays(0, static_cast<int>(vertices_.size()));
  stats.triangles += static_cast<int>(vertices_.size() / 3);
}

// Turns each particle into a square facing the camera, built from the view's right and up axes. It
// reuses vertices_, which DrawTrails has already uploaded by then.
void ScenePass::DrawParticles(const CameraView& view, SceneStats& stats) {
  vertices_.clear();
  Vector3 right = view.Right(), up = view.Up();
  for (ParticleSystem* ps : systems_) {
    if (!ps->IsActiveAndEnabled() || ps->Particles().empty()) continue;
    Color base{ps->color.r + ps->emission.r, ps->color.g + ps->emission.g, ps->color.b + ps->emission.b, ps->color.a};
    for (const Particle& p : ps->Particles()) {
      float half = 0.5f * ps->SizeAt(p.age);
      if (half <= 0) continue;
      // Falls from 1 at birth to 0 at the end of life: age 0.5 of a lifetime of 2 gives 0.75. A
      // lifetime of zero or less gives 0, which avoids the division and adds nothing to the
      // picture.
      float life = ps->lifetime > 0 ? 1.0f - p.age / ps->lifetime : 0.0f;
      Color c{base.r, base.g, base.b, base.a * life};
      // Corners a and b are the lower left and right, d and e the upper left and right; the two
      // triangles a, b, e and a, e, d share the diagonal from a to e.
      Vector3 a = p.position - right * half - up * half, b = p.position + right * half - up * half;
      Vector3 d = p.position - right * half + up * half, e = p.position + right * half + up * half;
      vertices_.push_back({a, c, {0, 0}});
      vertices_.push_back({b, c, {1, 0}});
      vertices_.push_back({e, c, {1, 1}});
      vertices_.push_back({a, c, {0, 0}});
      vertices_.push_back({e, c, {1, 1}});
      vertices_.push_back({d, c, {0, 1}});
    }
  }
  if (vertices_.empty()) return;
  if (roundSet_ != 1) {
    effect_.Set("uRound", 1);
    roundSet_ = 1;
  }
  particleBuffer_.Upload(vertices_.data(), vertices_.size() * sizeof(EffectVertex));
  particleBuffer_.Bind();
  state::DrawArrays(0, static_cast<int>(vertices_.size()));
  stats.triangles += static_cast<int>(vertices_.size() / 3);
}

}  // namespace engine::gl
