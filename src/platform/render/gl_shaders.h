// The renderer's shader bodies, written to compile both as GLSL 3.30 core
// and as GLSL ES 3.00 (see ShaderPreamble). Internal to the renderer.
#pragma once

namespace engine::gl::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kFullScreenVertex;
extern const char* const kBlurFragment;
extern const char* const kBrightBlurFragment;  // the bright pass and the horizontal blur
extern const char* const kCompositeFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl::shaders
