/*
 * Holds the GLSL source text for meshes, shadow casters, sky, effects, post-processing and UI as
 * constant strings. Stages that use the camera, light or fog paste in one shared uniform block, so
 * its field order must match FrameUniforms. Casters are drawn with uLightViewProjection and looked
 * up by the mesh fragment stage with uShadowMatrix, so both matrices must describe the same light
 * box. A finished scene goes through the bright pass with its horizontal blur, then the second
 * blur, and last the composite. Each vertex stage's outputs must match its fragment stage's inputs
 * by name and type.
 */
#include "platform/render/gl_shaders.h"

namespace engine::gl::shaders {

// What every draw of a frame shares, uploaded once per frame (the C++ side
// is FrameUniforms in gl_frame_uniforms.h; std140 packs each vec3 with the
// float after it into 16 bytes).
#define VOLANT_FRAME_BLOCK                                               \
  "layout(std140) uniform Frame {\n"                                     \
  "  mat4 uViewProjection;\n"                                            \
  "  mat4 uShadowMatrix;         // world to shadow-map texture space\n" \
  "  mat4 uLightViewProjection;  // world to the sun's clip space\n"     \
  "  vec3 uCameraPosition;\n"                                            \
  "  float uTime;\n"                                                     \
  "  vec3 uLightDirection;  // the way the light travels\n"              \
  "  float uFogDensity;\n"                                               \
  "  vec3 uLightColor;\n"                                                \
  "  float uShadowStrength;\n"                                           \
  "  vec3 uAmbient;\n"                                                   \
  "  float uCloudCover;  // 0 clear .. 1 overcast\n"                     \
  "  vec3 uFogColor;\n"                                                  \
  "  float uTanHalfX;  // tangents of the half field of view\n"          \
  "  vec3 uSkyTop;\n"                                                    \
  "  float uTanHalfY;\n"                                                 \
  "  vec3 uSkyHorizon;\n"                                                \
  "  vec3 uGroundColor;\n"                                               \
  "  vec3 uCloudColor;\n"                                                \
  "  vec3 uCameraRight;\n"                                               \
  "  vec3 uCameraUp;\n"                                                  \
  "  vec3 uCameraForward;\n"                                             \
  "};\n"

// Value noise for the soft patches on the ground, the water and the clouds.
#define VOLANT_NOISE                                                                   \
  "float Hash(vec2 p) {\n"                                                             \
  "  // A hash without sine: cheap on software rasterisers too.\n"                     \
  "  vec3 q = fract(vec3(p.xyx) * 0.1031);\n"                                          \
  "  q += dot(q, q.yzx + 33.33);\n"                                                    \
  "  return fract((q.x + q.y) * q.z);\n"                                               \
  "}\n"                                                                                \
  "float Noise(vec2 p) {\n"                                                            \
  "  vec2 i = floor(p), f = fract(p);\n"                                               \
  "  f = f * f * (3.0 - 2.0 * f);\n"                                                   \
  "  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x),\n"                        \
  "             mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);\n" \
  "}\n"

// Each placed copy of a mesh is one instance: its model matrix, normal
// matrix and material come as per-instance attributes (locations 4 to 12,
// see InstanceBuffer), so many copies of a mesh go in one draw.
const char* const kMeshVertex = VOLANT_FRAME_BLOCK R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
layout(location = 11) in vec4 aMaterial;  // the material's colour
layout(location = 12) in vec3 aEmission;
uniform int uVary;  // 1: shade each placed copy a little differently
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;  // the vertex colour times the material's
out vec2 vUv;
flat out vec3 vEmission;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  vColor = aColor * aMaterial;
  vEmission = aEmission;
  if (uVary == 1) {
    // A steady per-copy variation from where the copy stands.
    vec3 o = aModel3.xyz;
    float h = fract(sin(dot(o.xz, vec2(12.9898, 78.233))) * 43758.5453);
    float k = fract(h * 7.31);
    vColor.rgb *= vec3(0.9 + 0.2 * h, 0.92 + 0.12 * k, 0.9 + 0.18 * (1.0 - h));
  }
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Surfaces: 0 plain, 1 water (the material colour is the deep water), 2
// terrain (the material colour is the grass), 3 open ground (likewise), 4
// terrain without a beach. Each surface, with and without shadows, is its
// own program (SURFACE and SHADOWS are defined before this body), so a
// fragment runs only its own path: software rasterisers evaluate both sides
// of a branch.
const char* const kMeshFragment = VOLANT_FRAME_BLOCK VOLANT_NOISE R"(
#ifndef SURFACE
#define SURFACE 0
#endif
#ifndef SHADOWS
#define SHADOWS 0
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
flat in vec3 vEmission;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
out vec4 fragColor;


float Shadow(vec3 world, vec3 n) {
#if SHADOWS
  vec4 s = uShadowMatrix * vec4(world + n * 0.08, 1.0);
  vec3 p = s.xyz / s.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One filtered compare (the sampler blends four texels) softens the edge.
  float lit = texture(uShadowMap, p);
  // Fades out towards the map's edge so its square never shows.
  vec2 e = min(p.xy, 1.0 - p.xy);
  float edge = clamp(min(e.x, e.y) * 12.0, 0.0, 1.0);
  return mix(1.0, lit, uShadowStrength * edge);
#else
  return 1.0;
#endif
}

vec3 Fog(vec3 lit, vec3 toEye, float dist) {
  float d = uFogDensity * dist;
  float keep = exp(-d * d);
  // The fog glows warmer towards the sun, as the sky behind it does.
  float sun = max(dot(-toEye, -uLightDirection), 0.0);
  sun *= sun;
  sun *= sun;
  sun *= sun;  // the eighth power, without pow()
  vec3 fog = uFogColor + uLightColor * sun * 0.18;
  return mix(fog, lit, keep);
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = uCameraPosition - vWorld;
  float dist = length(toEye);
  toEye /= max(dist, 1e-4);
  vec3 l = -uLightDirection;
  vec4 base = vColor * texture(uTexture, vUv);

#if SURFACE == 1
  {
    // Water: two drifting wave sets bend the normal; the sky shows at
    // grazing angles (fresnel) and the sun draws moving glints.
    vec2 p = vWorld.xz;
    float t = uTime;
    vec2 g = vec2(cos(p.x * 0.11 + t * 1.3) + 0.6 * cos(p.x * 0.23 - p.y * 0.17 + t * 1.9),
                  cos(p.y * 0.13 + t * 1.1) + 0.6 * cos(p.y * 0.29 + p.x * 0.07 - t * 1.7));
    g += vec2(sin(p.y * 0.41 + p.x * 0.19 + t * 2.3), sin(p.x * 0.37 - p.y * 0.23 - t * 2.1)) * 0.45;
    vec3 wn = normalize(vec3(g.x * 0.06, 1.0, g.y * 0.06));
    float f = 1.0 - max(dot(wn, toEye), 0.0);
    float f2 = f * f;
    float fres = 0.04 + 0.96 * f2 * f2 * f;
    vec3 r = reflect(-toEye, wn);
    // The reflected sky leans to its deeper colour: a clean blue sea, not a grey one.
    vec3 sky = mix(uSkyHorizon, uSkyTop, clamp(sqrt(max(r.y, 0.0)) * 1.3 + 0.15, 0.0, 1.0));
    float shade = Shadow(vWorld, vec3(0.0, 1.0, 0.0));
    vec3 deep = base.rgb * (uAmbient * 0.7 + uLightColor * max(l.y, 0.0) * 0.55) * (0.75 + 0.25 * shade);
    // The reflection takes some of the water's own colour: a bright, clean sea.
    vec3 c = mix(deep, sky * mix(vec3(1.0), base.rgb * 1.8, 0.35), clamp(fres, 0.0, 0.6));
    // The sun's glint on the moving waves: a tight, bright highlight.
    float glint = pow(max(dot(reflect(uLightDirection, wn), toEye), 0.0), 180.0);
    c += uLightColor * glint * 2.2 * shade;
    fragColor = vec4(Fog(c, toEye, dist), base.a);
  }
#else
#if SURFACE >= 2
  {
    // Ground coloured by where it lies: sand at the waterline, grass, darker
    // grass up high, rock where it is steep; soft patches break up big areas.
    float mottle = Noise(vWorld.xz * 0.03);
    vec3 grass = base.rgb * (0.85 + 0.3 * mottle);
    vec3 high = grass * vec3(0.72, 0.85, 0.7);
    vec3 sand = vec3(0.93, 0.84, 0.6);
    vec3 rock = vec3(0.56, 0.52, 0.5) * (0.9 + 0.2 * mottle);
    float y = vWorld.y;
    vec3 c = mix(grass, high, smoothstep(8.0, 26.0, y + mottle * 4.0));
#if SURFACE == 2
    c = mix(sand, c, smoothstep(-0.4, 0.6, y + mottle * 0.6));
#endif
    float steep = 1.0 - n.y;
    c = mix(c, rock, smoothstep(0.35, 0.6, steep + mottle * 0.1));
    base.rgb = c;
  }
#endif
  float diffuse = max(dot(n, l), 0.0) * Shadow(vWorld, n);
  // Light from the sky side keeps faces turned from the sun soft, not flat.
  float sky = 0.5 + 0.5 * n.y;
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = edge * edge * edge * 0.25;
  vec3 lit = base.rgb * (uAmbient * (0.55 + 0.45 * sky) + uLightColor * diffuse) + uSkyHorizon * rim * base.rgb + vEmission;
  fragColor = vec4(Fog(lit, toEye, dist), base.a);
#endif
}
)";

// Positions and model matrices sit at the same attribute locations as in kMeshVertex (0 and 4 to
// 7), so the same mesh and instance layout serves both passes. The world position must be computed
// as it is there, or shadows would come loose from their casters. Only one matrix of the frame
// block is read, but the block is declared whole: the two mat4 before it take 64 bytes each, which
// puts uLightViewProjection at byte 128 in every program.
const char* const kShadowVertex = VOLANT_FRAME_BLOCK R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
void main() { gl_Position = uLightViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0)); }
)";

// The pass is about depth, which the rasteriser writes from gl_Position; ShadowMap sets its draw
// buffer to none, so this colour is dropped there. The stage still has to exist because GLSL ES
// programs do not link without one. No texture is sampled, so a caster's shadow follows its
// triangles even where its texture is transparent.
const char* const kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer, only a draw of three vertices: IDs 0, 1 and 2 give (-1,-1), (3,-1) and
// (-1,3), and clipping cuts that triangle down to the screen. With z equal to w the depth comes
// out as 1.0, the usual clear value, so the depth test must accept equal values (GL_LEQUAL);
// GL_LESS would reject the sky everywhere. Drawn after the opaque meshes, it then fills just the
// pixels they left open.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle that covers the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Rebuilds the view ray of each pixel from the camera's axes: with uTanHalfX at 1, the middle of
// the right edge looks 45 degrees to the right. h is the sine of the ray's elevation, and its sign
// picks the gradient so that pow() never gets a negative base. The fog band is 80% at h = 0 and
// about 20% at h = 0.1. Dividing by h + 0.08 spreads the clouds over a flat layer without blowing
// up at the horizon, and puffs have faded to nothing by h = 0.03, so the cutoff at 0.015 leaves no
// edge. The sun's disc comes last, over the clouds, and ends about 1.7 degrees from its centre.
const char* const kSkyFragment = VOLANT_FRAME_BLOCK VOLANT_NOISE R"(
in vec2 vNdc;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(uCameraForward + uCameraRight * (vNdc.x * uTanHalfX) + uCameraUp * (vNdc.y * uTanHalfY));
  float h = dir.y;
  vec3 c = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(h, 0.45)) : mix(uSkyHorizon, uGroundColor, pow(-h, 0.4));
  // The band at the horizon takes the fog's colour so distant surfaces melt into it.
  if (uFogDensity > 0.0) c = mix(c, uFogColor, exp(-abs(h) * 14.0) * 0.8);
  vec3 sunDirection = -uLightDirection;  // towards the sun
  vec3 sunColor = uLightColor;
  float toSun = max(dot(dir, sunDirection), 0.0);
  c += sunColor * (pow(toSun, 12.0) * 0.25 + pow(toSun, 160.0) * 0.5);
  if (uCloudCover > 0.0 && h > 0.015) {
    // Soft cloud puffs on a layer overhead, drifting slowly.
    vec2 p = dir.xz / (h + 0.08) * 1.6 + vec2(uTime * 0.012, uTime * 0.004);
    float n = Noise(p) * 0.65 + Noise(p * 2.3 + 3.7) * 0.35;
    float puff = smoothstep(1.0 - uCloudCover, 1.12 - uCloudCover * 0.6, n);
    puff *= smoothstep(0.03, 0.3, h);
    vec3 cloud = uCloudColor * (0.82 + 0.18 * n) + sunColor * pow(toSun, 6.0) * 0.2;
    c = mix(c, cloud, puff * 0.9);
  }
  float disc = smoothstep(0.99955, 0.99975, toSun);
  c = mix(c, vec3(1.0, 0.98, 0.9) + sunColor * 0.2, disc * (1.0 - 0.0));
  fragColor = vec4(c, 1.0);
}
)";

// There is no model matrix: trail and particle vertices must arrive already in world space, with
// any turning towards the camera done beforehand. The three attributes follow the field order of
// ScenePass::EffectVertex (position, colour, uv), so a change to that struct has to be matched
// here and in the attribute setup. The world position is passed on so that fog is worked out per
// pixel, not per vertex.
const char* const kEffectVertex = VOLANT_FRAME_BLOCK R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vUv = aUv;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uRound at 1 the quad becomes a soft disc: r is 0 in the centre and 1 at the middle of each
// side, alpha is whole up to 0.3, half at 0.65 and zero from 1 on, so the corners vanish. Fog uses
// the same curve as the meshes but thins alpha instead of mixing in the fog colour, since what
// lies behind brings its own fog; at uFogDensity 0.01 and distance 100 about 37% remains. The
// colour is not multiplied by alpha here, so the blend function must do it. uRound keeps its value
// between draws, so it must be set again when switching between round and plain effects.
const char* const kEffectFragment = VOLANT_FRAME_BLOCK R"(
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
uniform int uRound;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uRound == 1) {
    float r = length(vUv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.3, 1.0, r);
  }
  float d = uFogDensity * length(vWorld - uCameraPosition);
  c.a *= exp(-d * d);
  fragColor = c;
}
)";

// Uses the same three-vertex trick as kSkyVertex, but also hands out uv (0,0), (2,0) and (0,2), so
// the visible part runs exactly from 0 to 1. One triangle avoids the diagonal seam of a quad. Its
// depth is the middle of the range, not the far plane, so depth testing should be off when it is
// used.
const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The box filter works out exactly when the bloom frame is a quarter of the source in each
// direction: bloom pixel 0 is centred at source position 2.0, its taps land at 1.0 and 3.0, and
// each averages two texels per axis, covering texels 0 to 3. This needs linear filtering on
// uSource. Scaling by keep preserves hue: luminance 1.0 with a threshold of 0.8 keeps 20% of the
// colour, and the 1e-4 floor avoids dividing by zero on black. The blur weights add up to 1, so
// flat areas keep their brightness. gl_FragCoord is used as the column, so the viewport must start
// at 0 and be uBloomSize wide.
const char* const kBrightBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;   // one source pixel in uv
uniform float uThreshold;
uniform vec2 uBloomSize;  // the bloom frame's size in pixels
out vec4 fragColor;
// The bright pass at one bloom pixel: four bilinear taps, a 4x4 box filter
// for the downsample, then only what rises above the threshold.
vec3 Bright(vec2 uv) {
  vec3 c = texture(uSource, uv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSource, uv + uTexel * vec2(1.0, -1.0)).rgb +
           texture(uSource, uv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSource, uv + uTexel * vec2(1.0, 1.0)).rgb;
  c *= 0.25;
  float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
  float keep = max(l - uThreshold, 0.0) / max(l, 1e-4);
  // Rounded as an 8-bit bright frame would store it: the glow stays the
  // same as when the passes were separate.
  return floor(c * keep * 255.0 + 0.5) / 255.0;
}
// The bright pass and the blur's horizontal half in one pass: the nine-tap
// Gaussian over the bright pixels of this row (the edge pixel repeats past
// the border, as a clamped texture would), so the bright frame is never
// stored and read back.
void main() {
  float x = floor(gl_FragCoord.x), last = uBloomSize.x - 1.0;
  vec3 c = Bright(vUv) * 0.2270270;
  const float w[4] = float[4](0.1945946, 0.1216216, 0.0540541, 0.0162162);
  for (int k = 1; k <= 4; ++k) {
    float d = float(k);
    vec2 right = vec2((min(x + d, last) + 0.5) / uBloomSize.x, vUv.y);
    vec2 left = vec2((max(x - d, 0.0) + 0.5) / uBloomSize.x, vUv.y);
    c += (Bright(right) + Bright(left)) * w[k - 1];
  }
  fragColor = vec4(c, 1.0);
}
)";

// Each outer fetch lands between two texels so that linear filtering weighs both at once. Weights
// 0.1945946 and 0.1216216 at offsets 1 and 2 become 0.3162162 at (0.1945946 + 2 * 0.1216216) /
// 0.3162162 = 1.3846; offsets 3 and 4 fold to 3.2308 in the same way. With nearest filtering the
// blur would be wrong. The kernel matches the one in kBrightBlurFragment, so a vertical uStep here
// completes a round glow.
const char* const kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;  // one pixel along the blur direction, in uv
out vec4 fragColor;
void main() {
  // Nine-tap Gaussian folded into five bilinear fetches.
  vec3 c = texture(uSource, vUv).rgb * 0.2270270;
  c += texture(uSource, vUv + uStep * 1.3846154).rgb * 0.3162162;
  c += texture(uSource, vUv - uStep * 1.3846154).rgb * 0.3162162;
  c += texture(uSource, vUv + uStep * 3.2307692).rgb * 0.0702703;
  c += texture(uSource, vUv - uStep * 3.2307692).rgb * 0.0702703;
  fragColor = vec4(c, 1.0);
}
)";

// The order matters: glow is added first, so saturation acts on it too, and grain comes last, so
// it stays colourless. A channel at 0.5 with a glow of 1 rises to 0.5 + 0.5 * 0.632 = 0.816; the
// min() keeps the headroom from going negative for colours above 1. Saturation 0 gives grey and 1
// leaves the colour alone. Grain of 0.1 moves a pixel by at most 0.025 either way. Without
// STRETCHED the scene must have the window's size and the viewport must start at 0, because texels
// are picked by gl_FragCoord.
const char* const kCompositeFragment = R"(
#ifndef STRETCHED
#define STRETCHED 0
#endif
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform float uSaturation;
uniform float uGrain;
uniform float uTime;
uniform vec2 uResolution;
out vec4 fragColor;
float Hash(vec2 p) {
  p = fract(p * vec2(443.897, 441.423));
  p += dot(p, p.yx + 19.19);
  return fract((p.x + p.y) * p.x);
}
void main() {
#if STRETCHED
  // The scene's frame is smaller than the window (a lowered resolution):
  // stretched over it, filtered.
  vec3 c = texture(uScene, vUv).rgb;
#else
  // The scene is read one to one: a fetch without filtering.
  vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
  // The glow fills the headroom above each colour and never more: a soft
  // halo at the usual settings, and a bright flash that keeps the picture
  // (instead of a white screen) when the intensity is pushed far up with a
  // threshold near 0.
  if (uBloomIntensity > 0.0) {
    vec3 glow = texture(uBloom, vUv).rgb * uBloomIntensity;
    c += (vec3(1.0) - min(c, vec3(1.0))) * (vec3(1.0) - exp(-glow));
  }
  float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(l), c, uSaturation);
  if (uGrain > 0.0) {
    float n = Hash(floor(vUv * uResolution) + fract(uTime * 7.31) * 100.0) - 0.5;
    c += n * uGrain * 0.5;
  }
  fragColor = vec4(c, 1.0);
}
)";

// uProjection has to map pixels to clip space with y pointing up, so that (0,0) lands at the
// bottom left corner. Every vertex has z = 0, so depth cannot sort overlapping elements; the order
// they are drawn in decides which is on top.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels, origin bottom left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// One multiplication serves tinted images and plain shapes alike: a shape without an image needs a
// white texture bound, since white leaves the vertex colour as it is. Alpha is multiplied too, so
// 0.5 on the vertex and 0.5 in the texture give 0.25.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace engine::gl::shaders
