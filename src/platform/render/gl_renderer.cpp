/*
 * Sets up OpenGL rendering, runs the frame's passes in order and copies the finished picture back
 * to memory. Creation loads and checks GL before any pass builds its shaders, so a renderer that
 * exists has all three passes ready. Each frame picks the camera, its effects and the scene size,
 * then runs the scene pass, the composite if one is needed, and the UI pass at full window size.
 * The binding cache and draw counters in gl::state are shared by all the passes, so they are
 * started before the first pass and read after the last.
 */
#include "platform/render/gl_renderer.h"

#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_driver_name.h"
#include "platform/render/gl_post_process.h"
#include "platform/render/gl_scene_pass.h"
#include "platform/render/gl_state.h"
#include "platform/render/gl_ui_pass.h"
#include "platform/render/image_effects.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_quality.h"

namespace engine {

struct GlRenderer::Passes {
  gl::ScenePass scene;
  gl::PostProcess post;
  gl::UiPass ui;
};

GlRenderer::GlRenderer() = default;
// Defined here because destroying passes_ needs the complete Passes type, which the header only
// declares.
GlRenderer::~GlRenderer() = default;

// Works in a fixed order: load the functions, check the version, reset the bind cache, then
// initialise the passes. Each step relies on the one before, since even the version query is a
// loaded GL function. Every failure path returns nullptr.
std::unique_ptr<GlRenderer> GlRenderer::Create(ProcLoader loader, std::string& error) {
#if defined(__EMSCRIPTEN__)
  (void)loader;  // WebGL2's functions are linked in
  constexpr int kNeeded = 30;
  const char* needed = "OpenGL ES 3.0";
#else
  if (!loader || !gladLoadGL(reinterpret_cast<GLADloadfunc>(loader))) {
    error = "cannot load the OpenGL functions";
    return nullptr;
  }
  constexpr int kNeeded = 33;
  const char* needed = "OpenGL 3.3";
#endif
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Major and minor are folded into one number for the comparison: 3.2 gives 32 and is refused
  // against 33, while 4.1 gives 41 and passes.
  if (major * 10 + minor < kNeeded) {
    error =
        std::string(needed) + " is needed, the driver offers " + std::to_string(major) + "." + std::to_string(minor);
    return nullptr;
  }
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  // The bind cache may still hold another context's objects.
  gl::state::BeginFrame();
  r->passes_ = std::make_unique<Passes>();
  // The first pass to fail stops the chain and leaves its message in `error`; `r` then goes out of
  // scope and frees whatever the earlier passes had made.
  if (!r->passes_->scene.Init(error) || !r->passes_->post.Init(error) || !r->passes_->ui.Init(error)) return nullptr;
  // Replaces the shared quality settings as a whole, so changes made to them before Create are
  // lost; adjust them afterwards.
  RenderQuality::Current() = RenderQuality::DefaultsFor(gl::DriverName());
  return r;
}

std::string GlRenderer::Description() const {
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_RENDERER) + ", OpenGL " + str(GL_VERSION);
}

namespace {

// The effects on the camera's object that are switched on.
gl::EffectSettings EffectsOf(const Camera* camera, float time) {
  // Effects that are missing or switched off keep the defaults of EffectSettings. Without a
  // camera, or with effects off in the quality settings, only the time is filled in.
  gl::EffectSettings s;
  s.time = time;
  if (!camera || !RenderQuality::Current().effects) return s;
  const GameObject& go = camera->gameObject();
  if (const Bloom* b = go.GetComponent<Bloom>(); b && b->IsActiveAndEnabled() && b->intensity > 0) {
    s.bloomIntensity = b->intensity;
    s.bloomThreshold = b->threshold;
  }
  if (const ColorCorrection* c = go.GetComponent<ColorCorrection>(); c && c->IsActiveAndEnabled())
    s.saturation = c->saturation;
  if (const FilmGrain* g = go.GetComponent<FilmGrain>(); g && g->IsActiveAndEnabled()) s.grain = g->intensity;
  return s;
}

}  // namespace

void GlRenderer::SetInstancing(bool on) {
  passes_->scene.SetInstancing(on);
}

void GlRenderer::SetCoarseMeshes(bool on) {
  passes_->scene.SetCoarseMeshes(on);
}

void GlRenderer::DrawFrame(Engine& engine, int width, int height, float pixelRatio, const std::string& overlay) {
  stats_ = {};
  if (width <= 0 || height <= 0) return;
  gl::state::BeginFrame();
  const Camera* camera = Camera::Main(engine);
  CameraView view = CameraView::From(camera, width, height);
  gl::EffectSettings effects = EffectsOf(camera, static_cast<float>(engine.time().RealTime()));

  // A lowered resolution draws the scene into the off-screen frame at its
  // size; the composite stretches it over the window.
  const RenderQuality& quality = RenderQuality::Current();
  int sceneWidth = width, sceneHeight = height;
  quality.SceneSize(width, height, sceneWidth, sceneHeight);
  bool scaled = sceneWidth != width || sceneHeight != height;
  // BeginScene runs only when there is an effect to apply or a size to stretch. If it returns
  // false, the frame falls back to the window at full resolution, without effects, and the scene
  // size is put back so that the statistics report what was really drawn.
  bool post = (effects.Any() || scaled) && passes_->post.BeginScene(sceneWidth, sceneHeight);
  if (!post) {
    sceneWidth = width;
    sceneHeight = height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
  }
  gl::SceneStats scene;
  passes_->scene.Draw(engine, view, scene);
  // Must come before the UI, which is drawn straight at window size and so is neither stretched
  // nor touched by the effects.
  if (post) passes_->post.Finish(effects, width, height);
  passes_->ui.Draw(engine, width, height, pixelRatio, overlay);
  // Read after the last pass, so the UI's draws are counted as well.
  const gl::DrawCounters& n = gl::state::Counters();
  stats_.drawCalls = n.drawCalls;
  stats_.instances = n.instances;
  stats_.programBinds = n.programBinds;
  stats_.textureBinds = n.textureBinds;
  stats_.vertexArrayBinds = n.vertexArrayBinds;
  stats_.uniformUploads = n.uniformUploads;
  stats_.bufferUploads = n.bufferUploads;
  stats_.triangles = scene.triangles;
  stats_.culled = scene.culled;
  stats_.coarse = scene.coarse;
  stats_.postProcessed = post;
  stats_.sceneWidth = sceneWidth;
  stats_.sceneHeight = sceneHeight;
}

void GlRenderer::Finish() const {
  glFinish();
}

// Returns false for an empty size before touching `out`; after a failed read `out` has already
// been resized and holds no picture.
bool GlRenderer::ReadPixels(int width, int height, RgbaImage& out) const {
  if (width <= 0 || height <= 0) return false;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  std::vector<std::uint8_t> rows(out.pixels.size());
  // Empties the queue of older GL errors, so the check after glReadPixels answers for this read
  // alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  if (glGetError() != GL_NO_ERROR) return false;
  std::size_t stride = static_cast<std::size_t>(width) * 4;
  // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, output row
  // 0 comes from row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < height; ++y) std::memcpy(&out.pixels[stride * y], &rows[stride * (height - 1 - y)], stride);
  // Byte 3 of every pixel is its alpha; whatever blending left there is overwritten so that the
  // image is opaque.
  for (std::size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
  return true;
}

}  // namespace engine
