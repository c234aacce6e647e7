/*
 * Turns the canvas trees, the overlay text and the screen layers into one list of coloured,
 * textured triangles, then draws it in as few calls as the order allows. Draw resets the list,
 * walks each canvas through Visit and DrawGraphics, and adds the overlay and layers last so they
 * land on top. Shapes end up in Triangle, which cuts the list into runs wherever the texture
 * changes. Nothing is depth tested, so the order of appending is the order of overlap. Submit
 * uploads the vertices and issues one draw per run.
 */
#include "platform/render/gl_ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_state.h"
#include "platform/render/texture_library.h"
#include "platform/render/ui_icons.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace engine::gl {

// Only a shader failure returns false. Without a font atlasTexture_ stays 0, which the text paths
// test before laying out glyphs, and the rest of the UI still draws.
bool UiPass::Init(std::string& error) {
  if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
  program_.Use();
  program_.Set("uTexture", 0);
  buffer_.Init(sizeof(Vertex), {{2, static_cast<int>(offsetof(Vertex, position))},
                                {2, static_cast<int>(offsetof(Vertex, uv))},
                                {4, static_cast<int>(offsetof(Vertex, color))}});
  std::string fontError;
  if (atlas_.Load(TextAtlas::DefaultFontPath(), 48, fontError))
    atlasTexture_ = TextureCache::Upload(atlas_.Image(), true);
  else
    Log::Warning("renderer: " + fontError + "; texts are not drawn");
  return true;
}

// The old run must be closed before the new texture is stored, since EndRun records batchTexture_
// for the vertices gathered so far. Triangles are not regrouped by texture, as that would change
// what covers what.
void UiPass::Triangle(unsigned texture, Vertex a, Vertex b, Vertex c) {
  if (texture != batchTexture_) {
    EndRun();
    batchTexture_ = texture;
  }
  batch_.push_back(a);
  batch_.push_back(b);
  batch_.push_back(c);
}

// An empty run is dropped, so a texture change before the first triangle, or a second call in a
// row, adds no empty draw.
void UiPass::EndRun() {
  if (batch_.size() == runStart_) return;
  runs_.push_back({batchTexture_, static_cast<int>(runStart_), static_cast<int>(batch_.size() - runStart_)});
  runStart_ = batch_.size();
}

void UiPass::Submit() {
  EndRun();
  if (batch_.empty()) return;
  // Vertex is plain floats without padding: equal bytes, equal geometry.
  bool same = batch_.size() == uploaded_.size() &&
              std::memcmp(batch_.data(), uploaded_.data(), batch_.size() * sizeof(Vertex)) == 0;
  // The runs are issued even when the upload is skipped, because the frame buffer is drawn anew
  // while the buffer still holds the same vertices. The sizes are compared first, so memcmp never
  // reads past the shorter list.
  if (!same) {
    buffer_.Upload(batch_.data(), batch_.size() * sizeof(Vertex));
    uploaded_ = batch_;  // keeps its storage once grown
  }
  buffer_.Bind();
  for (const Run& r : runs_) {
    state::BindTexture(0, r.texture);
    state::DrawArrays(r.first, r.count);
  }
}

void UiPass::SolidRect(Vector2 min, Vector2 max, Color color) {
  Vector2 w = whiteUv_;
  Triangle(solid_, {min, w, color}, {{max.x, min.y}, w, color}, {max, w, color});
  Triangle(solid_, {min, w, color}, {max, w, color}, {{min.x, max.y}, w, color});
}

// These quads are already in screen pixels, so they skip the Space mapping that canvas texts go
// through.
void UiPass::EmitGlyphs(Color color) {
  for (const GlyphQuad& q : glyphs_) {
    Vertex a{q.min, q.uvMin, color}, b{{q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, color};
    Vertex d{q.max, q.uvMax, color}, e{{q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, color};
    Triangle(atlasTexture_, a, b, d);
    Triangle(atlasTexture_, a, d, e);
  }
}

void UiPass::DrawScreenShapes(const std::vector<ScreenShape>& shapes) {
  for (const ScreenShape& shape : shapes) {
    if (shape.text.empty()) {
      SolidRect(shape.rect.min, shape.rect.max, shape.color);
      continue;
    }
    if (!atlasTexture_) continue;
    glyphs_.clear();
    // A one-line label shrinks to fit its strip rather than wrapping out of it.
    float size = shape.textSize, room = shape.rect.Size().x * 0.92f;
    if (shape.text.find('\n') == std::string::npos) {
      float wide = atlas_.Measure(shape.text, size);
      // A strip 200 wide leaves room for 184; a label measuring 230 at size 20 is reduced to 20 ·
      // 184 / 230 = 16. Texts with line breaks keep their size.
      if (wide > room && wide > 0) size *= room / wide;
    }
    atlas_.Layout(shape.text, size, shape.rect.min.x, shape.rect.max.x, shape.rect.Center().y, glyphs_);
    EmitGlyphs(shape.color);
  }
}

void UiPass::RoundedBox(const Space& space, Vector2 min, Vector2 max, float radius, int segments, Color color) {
  // The outline of icons::RoundedRect, filled as three rectangles and four
  // corner fans: the same shape, but no long thin triangles across the box
  // (a rasteriser bins each triangle into every tile its bounds touch).
  float r = std::clamp(radius, 0.0f, 0.5f * std::min(max.x - min.x, max.y - min.y));
  Vector2 w = whiteUv_;
  auto quad = [&](Vector2 a, Vector2 b) {
    // Drops strips without area: a 100 × 40 box with radius 20 has side strips of zero height, and
    // its corner fans fill the ends.
    if (b.x <= a.x || b.y <= a.y) return;
    Vertex p{space.Map(a), w, color}, q{space.Map({b.x, a.y}), w, color};
    Vertex t{space.Map(b), w, color}, u{space.Map({a.x, b.y}), w, color};
    Triangle(solid_, p, q, t);
    Triangle(solid_, p, t, u);
  };
  if (r <= 0 || segments < 1) {
    quad(min, max);
    return;
  }
  quad({min.x + r, min.y}, {max.x - r, max.y});
  quad({min.x, min.y + r}, {min.x + r, max.y - r});
  quad({max.x - r, min.y + r}, {max.x, max.y - r});
  const Vector2 centres[4] = {
      {min.x + r, min.y + r}, {max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}};
  for (int c = 0; c < 4; ++c) {
    // Corners run counter-clockwise from the minimum corner, each a quarter turn on from the last.
    // Corner 0 sweeps from π to 3π/2, where cosine and sine are both negative, so its arc points
    // away from the box as the order of `centres` requires.
    float start = math::kPi + 0.5f * math::kPi * static_cast<float>(c);
    Vertex centre{space.Map(centres[c]), w, color};
    Vertex previous{};
    for (int i = 0; i <= segments; ++i) {
      float a = start + 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
      Vertex v{space.Map(centres[c] + Vector2{std::cos(a), std::sin(a)} * r), w, color};
      if (i > 0) Triangle(solid_, centre, previous, v);
      previous = v;
    }
  }
}

// The shadow goes first so the body covers it, and it is placed from the resting rect, before the
// sink is applied. With shadow 10, a resting body has its shadow 5 lower; when pressed, the body
// sinks 3 and the shadow lies 2 below the resting place. The segment count follows pixels: radius
// 12 at scale 1.5 gives 18 / 3 = 6.
void UiPass::DrawSkinnedImage(const Space& space, UiRect rect, float radius, float shadow, Color color, bool pressed,
                              bool lit) {
  // Corners get more segments the larger they are on screen.
  int segments = std::clamp(static_cast<int>(radius * space.scale / 3.0f), 2, 8);
  if (shadow > 0) {
    // A widened, translucent copy below the body; a pressed control sits
    // lower, closer to its shadow.
    float drop = pressed ? shadow * 0.2f : shadow * 0.5f;
    float grow = shadow * 0.3f;
    RoundedBox(space, {rect.min.x - grow, rect.min.y - drop - grow}, {rect.max.x + grow, rect.max.y - drop + grow},
               radius + grow, segments, {0.02f, 0.05f, 0.15f, color.a * 0.28f});
  }
  if (pressed) {
    float sink = shadow * 0.3f;
    rect.min.y -= sink;
    rect.max.y -= sink;
  }
  RoundedBox(space, rect.min, rect.max, radius, segments, color);
  // A soft light on a control's upper half gives it its rounded, lit feel
  // (panels stay flat: on a large card it would read as a second card).
  if (!lit) return;
  // The light is measured from the sunk rect, so it moves with a pressed body. On a height of 50
  // it runs from 27.5 above the bottom to 3 below the top.
  float h = rect.Size().y;
  RoundedBox(space, {rect.min.x + h * 0.05f, rect.min.y + h * 0.55f}, {rect.max.x - h * 0.05f, rect.max.y - h * 0.06f},
             std::max(radius - h * 0.06f, 0.0f), segments, {1, 1, 1, color.a * 0.06f});
}

void UiPass::DrawIcon(const Space& space, const UiRect& rect, const std::string& name, float size, Color color) {
  iconPoints_.clear();
  if (!icons::Triangles(name, iconPoints_)) return;
  Vector2 c = rect.Center(), s = rect.Size();
  // Icon points are offsets from the centre in units of `half`. In an 80 × 40 rect with size 0.5,
  // `half` is 10, so a point at x = 1 lies 10 units right of the centre.
  float half = 0.5f * std::min(s.x, s.y) * size;
  for (std::size_t i = 0; i + 2 < iconPoints_.size(); i += 3) {
    Vertex v[3];
    for (int k = 0; k < 3; ++k)
      v[k] = {space.Map(c + iconPoints_[i + static_cast<std::size_t>(k)] * half), whiteUv_, color};
    Triangle(solid_, v[0], v[1], v[2]);
  }
}

void UiPass::DrawGraphics(const GameObject& go, const Space& space, const UiRect& rect, float dim) {
  // Each channel moves 70% of the way to a grey based on luminance. Pure red has l = 0.3 and a
  // target of 0.415, so red falls to about 0.59 while green and blue rise to about 0.29; a dim of
  // 0.6 also multiplies alpha by 0.6.
  auto dimmed = [dim](Color c) {
    if (dim >= 1) return c;
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    auto grey = [&](float v) { return v + (0.55f * l + 0.25f - v) * 0.7f; };
    return Color{grey(c.r), grey(c.g), grey(c.b), c.a * dim};
  };
  for (const auto& c : go.Components()) {
    if (!c->IsAlive()) continue;
    if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      float alpha = image->DrawnAlpha();
      if (alpha <= 0) continue;
      const Button* button = go.GetComponent<Button>();
      bool pressed = button && button->IsPressed();
      Color col = dimmed({image->color.r, image->color.g, image->color.b, alpha});
      if (pressed) col = {col.r * 0.8f, col.g * 0.8f, col.b * 0.8f, col.a};
      // A sprite name the library does not know leaves this null, and the image is then treated
      // like one without a sprite: skinned or plain colour.
      const TextureImage* sprite = image->sprite.empty() ? nullptr : TextureLibrary::Find(image->sprite);
      float radius = image->SkinnedCorner(rect.Size(), button != nullptr);
      float shadow = image->SkinnedShadow(rect.Size(), button != nullptr);
      bool skinned = !sprite && image->type == ImageType::Simple && (radius > 0 || shadow > 0);
      if (skinned) {
        DrawSkinnedImage(space, rect, radius, shadow, col, pressed, button != nullptr);
      } else {
        unsigned tex = sprite ? textures_.Get(image->sprite) : solid_;
        polygon_.clear();
        image->FillPolygon(rect, polygon_);
        // This also leaves out the icon, so an image whose fill region is empty shows nothing at
        // all.
        if (polygon_.size() < 3) continue;
        Vector2 size = rect.Size();
        auto vertex = [&](Vector2 p) {
          // Coordinates come from the full rect, not the filled polygon, so an image filled to
          // half its width shows half the sprite instead of squeezing all of it in. A side of zero
          // length yields 0 rather than a division by zero.
          Vector2 uv{size.x != 0 ? (p.x - rect.min.x) / size.x : 0, size.y != 0 ? (p.y - rect.min.y) / size.y : 0};
          return Vertex{space.Map(p), sprite ? uv : whiteUv_, col};
        };
        Vertex first = vertex(polygon_[0]);
        // A fan around the first point, which needs a convex outline; five points give three
        // triangles.
        for (std::size_t i = 1; i + 1 < polygon_.size(); ++i)
          Triangle(tex, first, vertex(polygon_[i]), vertex(polygon_[i + 1]));
      }
      if (!image->icon.empty()) {
        UiRect at = image->IconRect(rect);
        // The icon sinks by the same 0.3 · shadow as the body in DrawSkinnedImage; the two factors
        // must stay equal or the icon slides on its button.
        if (pressed) {
          at.min.y -= shadow * 0.3f;
          at.max.y -= shadow * 0.3f;
        }
        Color ic = dimmed({image->iconColor.r, image->iconColor.g, image->iconColor.b, image->iconColor.a * alpha});
        DrawIcon(space, at, image->icon, image->iconSize, ic);
      }
    } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
      float alpha = text->DrawnAlpha();
      if (alpha <= 0 || text->text().empty() || !atlasTexture_) continue;
      Color col = dimmed({text->color.r, text->color.g, text->color.b, alpha});
      glyphs_.clear();
      // Never smaller on screen than the physical minimum.
      float size = std::max(static_cast<float>(text->fontSize), space.scale > 0 ? minTextPixels_ / space.scale : 0.0f);
      // Layout works in canvas units and Map scales the result. With a minimum of 12 pixels and a
      // scale of 0.5, the size is at least 24 units here, which comes out as 12 pixels.
      atlas_.Layout(text->text(), size, rect.min.x, rect.max.x, rect.Center().y, glyphs_);
      for (const GlyphQuad& q : glyphs_) {
        Vertex a{space.Map(q.min), q.uvMin, col};
        Vertex b{space.Map({q.max.x, q.min.y}), {q.uvMax.x, q.uvMin.y}, col};
        Vertex d{space.Map(q.max), q.uvMax, col};
        Vertex e{space.Map({q.min.x, q.max.y}), {q.uvMin.x, q.uvMax.y}, col};
        Triangle(atlasTexture_, a, b, d);
        Triangle(atlasTexture_, a, d, e);
      }
    }
  }
}

void UiPass::Visit(const GameObject& go, Space space, UiRect rect, float dim) {
  // Taking the minimum passes the dimming down to the children without compounding it: a disabled
  // button inside another stays at 0.6.
  if (const Button* b = go.GetComponent<Button>(); b && !b->interactable) dim = std::min(dim, 0.6f);
  DrawGraphics(go, space, rect, dim);
  for (const Transform* childT : go.transform().Children()) {
    const GameObject& child = childT->gameObject();
    if (!child.activeInHierarchy()) continue;
    if (const Canvas* nested = child.GetComponent<Canvas>(); nested && !nested->enabled()) continue;
    // Each child starts from a fresh copy, so one sibling's transform never reaches the next. A
    // child without a RectTransform keeps its parent's space and rect.
    Space s = space;
    UiRect r = rect;
    if (const auto* rt = child.GetComponent<RectTransform>()) {
      // Same chain as the UI layer's layout: pivot, rotation about z, scale.
      Vector2 pivot = rt->PivotInParent(rect);
      Vector3 scale = child.transform().LocalScale();
      float angle = child.transform().LocalEulerAngles().z * math::kDegToRad;
      float co = std::cos(angle), si = std::sin(angle);
      // The pivot, measured along the parent's axes, becomes the child's origin, so rotation and
      // scale act about it. From an unrotated parent, 90 degrees and scale 2 give ax = (0, 2) and
      // ay = (-2, 0), putting local point (3, 0) six units above the pivot.
      s.origin = space.origin + space.ax * pivot.x + space.ay * pivot.y;
      s.ax = (space.ax * co + space.ay * si) * scale.x;
      s.ay = (space.ax * -si + space.ay * co) * scale.y;
      r = rt->LocalRect(rect);
    }
    Visit(child, s, r, dim);
  }
}

void UiPass::Draw(Engine& engine, int width, int height, float pixelRatio, const std::string& overlay) {
  batch_.clear();
  runs_.clear();
  runStart_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  // The uniform keeps its value in the program between frames, so it is set again only after a
  // resize.
  if (width != projectedWidth_ || height != projectedHeight_) {
    program_.Set("uProjection", Matrix4::Ortho(static_cast<float>(width), static_cast<float>(height)));
    projectedWidth_ = width;
    projectedHeight_ = height;
  }
  // Solid shapes share the text's texture (its white corner) where there is
  // one, so a UI without sprites is a single draw.
  solid_ = atlasTexture_ ? atlasTexture_ : textures_.White();
  whiteUv_ = atlasTexture_ ? atlas_.WhiteUv() : Vector2{0, 0};
  batchTexture_ = solid_;

  Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
  if (UiSystem* ui = engine.GetSystem<UiSystem>()) {
    // Must be set before Visit, because DrawGraphics uses it to enlarge small text.
    minTextPixels_ = UiSystem::kMinTextMillimetres * ui->PixelsPerMillimetre();
    canvases_.clear();
    for (const Ref<Canvas>& c : ui->Canvases())
      if (c && c->IsActiveAndEnabled()) canvases_.push_back(c.Get());
    // Lower sortOrder is drawn first and so lies underneath; the stable sort keeps canvases of
    // equal order in the UI system's sequence, so overlaps do not flicker.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* c : canvases_) {
      Space space;
      space.scale = c->ScaleFactor(screen);
      Visit(c->gameObject(), space, UiRect{{0, 0}, c->Size(screen)}, 1.0f);
    }
  }

  if (!overlay.empty() && atlasTexture_) {
    float size = 18.0f * pixelRatio;
    float w = 0;
    int lines = 1 + static_cast<int>(std::count(overlay.begin(), overlay.end(), '\n'));
    std::size_t start = 0;
    // Finds the widest line for the backing box. The bound includes the end of the string, so a
    // trailing line break yields a last empty line, matching `lines`.
    while (start <= overlay.size()) {
      std::size_t end = overlay.find('\n', start);
      w = std::max(w, atlas_.Measure(std::string_view(overlay).substr(start, end - start), size));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    // Y grows upwards, so the text hangs down from `top`. At height 1080 and ratio 2, pad is 12,
    // top 1068 and size 36; two lines put the box between 984 and 1074.
    float pad = 6 * pixelRatio, top = static_cast<float>(height) - pad;
    Color back{0, 0, 0, 0.55f}, fore{1, 1, 0.6f, 1};
    SolidRect({pad, top - size * static_cast<float>(lines) - pad}, {pad * 3 + w, top + pad * 0.5f}, back);
    glyphs_.clear();
    atlas_.LayoutAt(overlay, size, {pad * 2, top}, glyphs_);
    EmitGlyphs(fore);
  }
  // Screen layers (the ad simulator's views) sit over everything the game draws.
  CollectScreenShapes(engine, width, height, pixelRatio, screenShapes_);
  DrawScreenShapes(screenShapes_);
  // Until here triangles were only gathered; they are drawn now, so the program and blending set
  // at the start must still be in force.
  Submit();
  glDisable(GL_BLEND);
  // Leaves no vertex array bound, since a later index buffer binding would be recorded in it.
  state::BindVertexArray(0);
}

}  // namespace engine::gl
