#include "platform/render/gl_ui_pass.h"

#include <glad/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/texture_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace engine::gl {

bool UiPass::Init(std::string& error) {
  if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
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

void UiPass::Triangle(unsigned texture, Vertex a, Vertex b, Vertex c) {
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
  batch_.push_back(a);
  batch_.push_back(b);
  batch_.push_back(c);
}

void UiPass::Flush() {
  if (batch_.empty()) return;
  buffer_.Upload(batch_.data(), batch_.size() * sizeof(Vertex));
  buffer_.Bind();
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  ++drawCalls_;
  batch_.clear();
}

void UiPass::SolidRect(Vector2 min, Vector2 max, Color color) {
  unsigned white = textures_.White();
  Triangle(white, {min, {0, 0}, color}, {{max.x, min.y}, {0, 0}, color}, {max, {0, 0}, color});
  Triangle(white, {min, {0, 0}, color}, {max, {0, 0}, color}, {{min.x, max.y}, {0, 0}, color});
}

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
    atlas_.Layout(shape.text, shape.textSize, shape.rect.min.x, shape.rect.max.x, shape.rect.Center().y, glyphs_);
    EmitGlyphs(shape.color);
  }
}

void UiPass::DrawGraphics(const GameObject& go, const Space& space, const UiRect& rect) {
  for (const auto& c : go.Components()) {
    if (!c->IsAlive()) continue;
    if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      float alpha = image->DrawnAlpha();
      if (alpha <= 0) continue;
      Color col{image->color.r, image->color.g, image->color.b, alpha};
      const TextureImage* sprite = image->sprite.empty() ? nullptr : TextureLibrary::Find(image->sprite);
      unsigned tex = sprite ? textures_.Get(image->sprite) : textures_.White();
      polygon_.clear();
      image->FillPolygon(rect, polygon_);
      if (polygon_.size() < 3) continue;
      Vector2 size = rect.Size();
      auto vertex = [&](Vector2 p) {
        Vector2 uv{size.x != 0 ? (p.x - rect.min.x) / size.x : 0, size.y != 0 ? (p.y - rect.min.y) / size.y : 0};
        return Vertex{space.Map(p), uv, col};
      };
      Vertex first = vertex(polygon_[0]);
      for (std::size_t i = 1; i + 1 < polygon_.size(); ++i)
        Triangle(tex, first, vertex(polygon_[i]), vertex(polygon_[i + 1]));
    } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
      float alpha = text->DrawnAlpha();
      if (alpha <= 0 || text->text().empty() || !atlasTexture_) continue;
      Color col{text->color.r, text->color.g, text->color.b, alpha};
      glyphs_.clear();
      atlas_.Layout(text->text(), static_cast<float>(text->fontSize), rect.min.x, rect.max.x, rect.Center().y, glyphs_);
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

void UiPass::Visit(const GameObject& go, Space space, UiRect rect) {
  DrawGraphics(go, space, rect);
  for (const Transform* childT : go.transform().Children()) {
    const GameObject& child = childT->gameObject();
    if (!child.activeInHierarchy()) continue;
    if (const Canvas* nested = child.GetComponent<Canvas>(); nested && !nested->enabled()) continue;
    Space s = space;
    UiRect r = rect;
    if (const auto* rt = child.GetComponent<RectTransform>()) {
      // Same chain as the UI layer's layout: pivot, rotation about z, scale.
      Vector2 pivot = rt->PivotInParent(rect);
      Vector3 scale = child.transform().LocalScale();
      float angle = child.transform().LocalEulerAngles().z * math::kDegToRad;
      float co = std::cos(angle), si = std::sin(angle);
      s.origin = space.origin + space.ax * pivot.x + space.ay * pivot.y;
      s.ax = (space.ax * co + space.ay * si) * scale.x;
      s.ay = (space.ax * -si + space.ay * co) * scale.y;
      r = rt->LocalRect(rect);
    }
    Visit(child, s, r);
  }
}

void UiPass::Draw(Engine& engine, int width, int height, float pixelRatio, const std::string& overlay,
                  int& drawCalls) {
  drawCalls_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  program_.Use();
  program_.Set("uProjection", Matrix4::Ortho(static_cast<float>(width), static_cast<float>(height)));
  program_.Set("uTexture", 0);
  batchTexture_ = textures_.White();

  Vector2 screen{static_cast<float>(width), static_cast<float>(height)};
  if (UiSystem* ui = engine.GetSystem<UiSystem>()) {
    canvases_.clear();
    for (const Ref<Canvas>& c : ui->Canvases())
      if (c && c->IsActiveAndEnabled()) canvases_.push_back(c.Get());
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* c : canvases_) {
      Space space;
      space.scale = c->ScaleFactor(screen);
      Visit(c->gameObject(), space, UiRect{{0, 0}, c->Size(screen)});
    }
  }

  if (!overlay.empty() && atlasTexture_) {
    float size = 18.0f * pixelRatio;
    float w = 0;
    int lines = 1 + static_cast<int>(std::count(overlay.begin(), overlay.end(), '\n'));
    std::size_t start = 0;
    while (start <= overlay.size()) {
      std::size_t end = overlay.find('\n', start);
      w = std::max(w, atlas_.Measure(std::string_view(overlay).substr(start, end - start), size));
      if (end == std::string::npos) break;
      start = end + 1;
    }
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
  Flush();
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  drawCalls += drawCalls_;
}

}  // namespace engine::gl
