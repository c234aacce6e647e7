// UiPass: draws the UI canvases over the finished frame, in canvas sort
// order, each canvas depth-first with children in order: images (solid or
// with a generated texture, filled ones showing only their fill region) and
// texts, with their colour times renderer opacity times group alpha. Also
// draws the frame-time readout and, over everything, the shapes of the
// engine's screen layers (ScreenLayer, e.g. the ad simulator's views).
// Internal to the renderer; requires a current GL context.
#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_resources.h"
#include "platform/render/text_atlas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_layer.h"

namespace engine {
class Canvas;
class Engine;
class GameObject;
}  // namespace engine

namespace engine::gl {

class UiPass {
 public:
  bool Init(std::string& error);
  // `overlay`: lines drawn at the top left in screen pixels (empty: none).
  void Draw(Engine& engine, int width, int height, float pixelRatio, const std::string& overlay);

 private:
  struct Vertex {
    Vector2 position, uv;
    Color color;
  };
  static_assert(sizeof(Vertex) == 8 * sizeof(float), "compared byte for byte: no padding");
  // Canvas space of one object: screen = (origin + ax·x + ay·y) · scale.
  struct Space {
    Vector2 origin{0, 0}, ax{1, 0}, ay{0, 1};
    float scale = 1;
    Vector2 Map(Vector2 p) const { return (origin + ax * p.x + ay * p.y) * scale; }
  };

  void Visit(const GameObject& go, Space space, UiRect rect, float dim);
  // `dim` below 1 greys the graphics (a switched-off control and its labels).
  void DrawGraphics(const GameObject& go, const Space& space, const UiRect& rect, float dim);
  // A simple image in the skin: drop shadow, rounded body and, when `lit`,
  // a soft light on its upper half.
  void DrawSkinnedImage(const Space& space, UiRect rect, float radius, float shadow, Color color, bool pressed,
                        bool lit);
  // A rounded rectangle in canvas units, filled without long thin triangles.
  void RoundedBox(const Space& space, Vector2 min, Vector2 max, float radius, int segments, Color color);
  void DrawIcon(const Space& space, const UiRect& rect, const std::string& name, float size, Color color);
  void DrawScreenShapes(const std::vector<ScreenShape>& shapes);
  // Screen-space helpers: a solid rectangle, and the glyphs_ laid out last.
  void SolidRect(Vector2 min, Vector2 max, Color color);
  void EmitGlyphs(Color color);
  void Triangle(unsigned texture, Vertex a, Vertex b, Vertex c);
  // Closes the run of triangles with one texture as a draw of its own.
  void EndRun();
  // Sends the frame's vertices (only when they differ from the last frame's
  // upload: a UI at rest costs no refill) and issues the frame's draws.
  void Submit();

  ShaderProgram program_;
  StreamBuffer buffer_;
  TextureCache textures_;
  TextAtlas atlas_;
  unsigned atlasTexture_ = 0;
  unsigned batchTexture_ = 0;
  unsigned solid_ = 0;                            // the texture solid shapes are drawn with
  Vector2 whiteUv_{0, 0};                         // and where it is opaque white
  int projectedWidth_ = 0, projectedHeight_ = 0;  // size uProjection was last set for
  struct Run {
    unsigned texture;
    int first, count;  // in vertices
  };
  std::vector<Vertex> batch_;     // this frame's vertices, in draw order
  std::vector<Vertex> uploaded_;  // what the buffer holds (from an earlier frame)
  std::vector<Run> runs_;
  std::size_t runStart_ = 0;
  std::vector<Vector2> polygon_, iconPoints_;
  float minTextPixels_ = 0;
  std::vector<GlyphQuad> glyphs_;
  std::vector<const Canvas*> canvases_;
  std::vector<ScreenShape> screenShapes_;
};

}  // namespace engine::gl
