// GPU-side resources of the renderer: uploaded meshes, textures and
// off-screen render targets. Handles are plain GL names (unsigned) so that
// this header stays free of GL headers. Requires a current GL context;
// internal to the renderer.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/vector.h"

namespace engine {
struct MeshData;
struct TextureImage;
}  // namespace engine

namespace engine::gl {

// A large mesh's triangles are kept in patches, each a run of the index
// buffer with a bounding sphere (mesh space), so the patches out of view are
// left out of its draw.
struct MeshPatch {
  Vector3 centre;
  float radius = 0;
  int firstIndex = 0, indexCount = 0;
};

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  float radius = 0;  // bounding sphere about the mesh origin
  int surface = 0;   // MeshSurface as a number
  // The copy of the instance buffer the vertex array's per-instance
  // attributes start at (-1: not pointed yet); see InstanceBuffer.
  int firstInstance = -1;
  // The mesh's coarse stand-in, if it has one, and how far (mesh units) its
  // surface strays from the full mesh's (see MeshLibrary::CoarseOf); a
  // stand-in's own `coarse` is the next coarser one.
  GpuMesh* coarse = nullptr;
  float coarseStrays = 0;
  std::vector<MeshPatch> patches;  // empty: drawn whole
};

// Uploads a mesh the first time it is drawn and keeps it. Its vertex array
// also carries the per-instance attributes (InstanceBuffer points them).
// Meshes of kPatchedTriangles or more are uploaded in patches of a 4 × 4
// grid over their ground plan (terrain, islands).
class MeshCache {
 public:
  ~MeshCache();
  GpuMesh& Get(const MeshData& mesh);
  static constexpr int kPatchedTriangles = 4096;

 private:
  std::map<const MeshData*, GpuMesh> meshes_;
};

// Textures by name from the texture library, and a white one for "none".
class TextureCache {
 public:
  ~TextureCache();
  unsigned White();
  // The named texture, or White() for an empty or unknown name (unknown
  // names are reported once).
  unsigned Get(std::string_view name);
  static unsigned Upload(const TextureImage& image, bool smooth);

 private:
  unsigned white_ = 0;
  std::map<std::string, unsigned, std::less<>> textures_;
  std::set<std::string, std::less<>> reported_;
};

// A colour texture with an optional depth buffer to draw into.
class RenderTarget {
 public:
  ~RenderTarget() { Release(); }
  // (Re)creates the target when the size changed. False if incomplete.
  bool Ensure(int width, int height, bool withDepth);
  void Bind() const;
  void Release();
  unsigned Texture() const { return color_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool withDepth_ = false;
};

// A vertex buffer refilled every frame (trails, particles, UI). Each refill
// takes fresh storage, so it never waits for draws still reading the last.
class StreamBuffer {
 public:
  ~StreamBuffer();
  // `layout` lists (components, offset in bytes) for attributes 0, 1, …
  void Init(int stride, std::initializer_list<std::pair<int, int>> layout);
  void Upload(const void* data, std::size_t bytes);
  void Bind() const;

 private:
  unsigned vao_ = 0, vbo_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace engine::gl
