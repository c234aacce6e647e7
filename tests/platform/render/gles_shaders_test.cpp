// The renderer's shaders are written to compile as GLSL ES 3.00 too, so a
// phone or web build can share them. Compiled here in a real GLES 3.0
// context of the software driver; skipped where none can be had.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/gl_shaders.h"

namespace {

namespace shaders = engine::gl::shaders;

// The few entry points the check needs, in the GLES 3.0 API.
using CreateShader = unsigned (*)(unsigned);
using ShaderSource = void (*)(unsigned, int, const char* const*, const int*);
using CompileShader = void (*)(unsigned);
using GetShaderiv = void (*)(unsigned, unsigned, int*);
using GetShaderInfoLog = void (*)(unsigned, int, int*, char*);
using DeleteShader = void (*)(unsigned);
using GetString = const unsigned char* (*)(unsigned);
// The GL enum values this check uses, written out because no GL header is included.
constexpr unsigned kVertexShader = 0x8B31, kFragmentShader = 0x8B30, kCompileStatus = 0x8B81, kVersion = 0x1F02;

// A missing video driver or context skips the test, while a missing entry point or a wrong kind of
// context fails it. A shader that does not compile is reported with its log, and the remaining
// ones are still tried.
TEST(GlesShadersTest, EveryShaderCompilesAsGlslEs300) {
  // SDL picks its video driver when the subsystem starts, so the variable must be set before that
  // call.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  // These attributes take effect when the window and context are created, so they have to come
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("gles", 0, 0, 16, 16, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    // The message is copied before the clean-up, because later SDL calls may replace it. The skip
    // returns from the test, so window and subsystem are released here.
    std::string why = SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no GLES 3.0 context: " << why;
  }
  auto create = reinterpret_cast<CreateShader>(SDL_GL_GetProcAddress("glCreateShader"));
  auto source = reinterpret_cast<ShaderSource>(SDL_GL_GetProcAddress("glShaderSource"));
  auto compile = reinterpret_cast<CompileShader>(SDL_GL_GetProcAddress("glCompileShader"));
  auto status = reinterpret_cast<GetShaderiv>(SDL_GL_GetProcAddress("glGetShaderiv"));
  auto infoLog = reinterpret_cast<GetShaderInfoLog>(SDL_GL_GetProcAddress("glGetShaderInfoLog"));
  auto destroy = reinterpret_cast<DeleteShader>(SDL_GL_GetProcAddress("glDeleteShader"));
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  ASSERT_TRUE(create && source && compile && status && infoLog && destroy && getString);
  // A desktop context would accept ES shaders too and prove nothing.
  std::string version = reinterpret_cast<const char*>(getString(kVersion));
  // rfind with position 0 tests for a prefix, so a later minor version such as 3.2 passes too.
  ASSERT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;

  const struct {
    const char* name;
    const char* body;
    unsigned kind;
  } all[] = {
      {"mesh vertex", shaders::kMeshVertex, kVertexShader},
      {"mesh fragment", shaders::kMeshFragment, kFragmentShader},
      {"sky vertex", shaders::kSkyVertex, kVertexShader},
      {"sky fragment", shaders::kSkyFragment, kFragmentShader},
      {"shadow vertex", shaders::kShadowVertex, kVertexShader},
      {"shadow fragment", shaders::kShadowFragment, kFragmentShader},
      {"effect vertex", shaders::kEffectVertex, kVertexShader},
      {"effect fragment", shaders::kEffectFragment, kFragmentShader},
      {"full-screen vertex", shaders::kFullScreenVertex, kVertexShader},
      {"bright blur", shaders::kBrightBlurFragment, kFragmentShader},
      {"blur", shaders::kBlurFragment, kFragmentShader},
      {"composite", shaders::kCompositeFragment, kFragmentShader},
      {"ui vertex", shaders::kUiVertex, kVertexShader},
      {"ui fragment", shaders::kUiFragment, kFragmentShader},
  };
  // The mesh shader is compiled per surface, with and without shadows.
  std::vector<std::string> surfaces;
  // The remainder picks one of five surfaces and the quotient switches shadows: k = 7 gives
  // SURFACE 2 with SHADOWS 1. The defines stand before the body, which reads them.
  for (int k = 0; k < 10; ++k)
    surfaces.push_back("#define SURFACE " + std::to_string(k % 5) + "\n#define SHADOWS " + std::to_string(k / 5) +
                       "\n" + shaders::kMeshFragment);
  // Names are held as strings but bodies as bare pointers, so the strings in surfaces and
  // stretched must stay alive and unchanged until the loop ends. The table's 14 entries go in
  // first, and the loop relies on that order.
  std::vector<std::pair<std::string, const char*>> bodies;
  for (const auto& s : all) bodies.emplace_back(s.name, s.body);
  // The composite that stretches a lowered resolution's scene.
  const std::string stretched = std::string("#define STRETCHED 1\n") + shaders::kCompositeFragment;
  bodies.emplace_back("stretched composite", stretched.c_str());
  for (int k = 0; k < 10; ++k)
    bodies.emplace_back("mesh fragment, surface " + std::to_string(k % 5) + (k < 5 ? "" : ", shadows"),
                        surfaces[k].c_str());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    // The first 14 indices match the table and take their kind from it; the variants added after
    // them are compiled as fragment shaders. A vertex variant would need its kind carried along.
    struct {
      const char* name;
      const char* body;
      unsigned kind;
    } s{bodies[i].first.c_str(), bodies[i].second, i < std::size(all) ? all[i].kind : kFragmentShader};
    // The version line must open the source, so it is put in front as a separate string and GL
    // joins the two. GLSL ES has no default float precision in fragment shaders, hence the second
    // line.
    const char* parts[2] = {"#version 300 es\nprecision highp float;\n", s.body};
    unsigned id = create(s.kind);
    source(id, 2, parts, nullptr);
    compile(id);
    int ok = 0;
    status(id, kCompileStatus, &ok);
    // Zeroed, so the message stays a valid string when no log is fetched.
    char log[1024] = {};
    if (!ok) infoLog(id, sizeof log, nullptr, log);
    EXPECT_TRUE(ok) << s.name << ": " << log;
    destroy(id);
  }
  // Torn down in the reverse of the order of creation: context, window, subsystem.
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
