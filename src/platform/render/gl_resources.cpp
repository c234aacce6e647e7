/*
 * Turns meshes, textures and per-frame vertex data into GL objects and owns them until
 * destruction. Meshes and named textures are uploaded on first request and then found again by
 * address or name; render targets are rebuilt when their size or depth setting changes, and stream
 * buffers are refilled in place. Large meshes have their triangles regrouped by area on the way,
 * so that the scene pass can draw only the visible runs. Destructors call GL, so the context must
 * still be current when these objects go.
 */
#include "platform/render/gl_resources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/log.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_state.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_library.h"
#include "platform/render/texture_library.h"

namespace engine::gl {

MeshCache::~MeshCache() {
  for (auto& [mesh, gpu] : meshes_) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
  }
}

namespace {

// The triangles of `mesh` ordered patch by patch (a 4 × 4 grid over the
// ground plan, by where each triangle's centre lies), and the patches.
std::vector<std::uint32_t> Patched(const MeshData& mesh, std::vector<MeshPatch>& patches) {
  // Sorts the triangles into 16 cells, then writes the cells out one after another. No triangle is
  // split: one that crosses a cell border goes wholly to the cell of its centre.
  constexpr int kGrid = 4;
  Vector3 lo, hi;
  mesh.Bounds(lo, hi);
  auto cellOf = [&](float v, float a, float b) {
    // Maps a coordinate to a cell from 0 to 3. For a range of 0 to 100, 60 gives 2.4 and so cell
    // 2, while 100 gives 4 and is clamped to 3. A range without width puts everything in cell 0
    // instead of dividing by zero.
    int c = b > a ? static_cast<int>((v - a) / (b - a) * kGrid) : 0;
    return std::clamp(c, 0, kGrid - 1);
  };
  std::vector<std::vector<std::uint32_t>> cells(kGrid * kGrid);
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vector3 c = (mesh.vertices[mesh.indices[i]].position + mesh.vertices[mesh.indices[i + 1]].position +
                 mesh.vertices[mesh.indices[i + 2]].position) *
                (1.0f / 3.0f);
    // Cells are numbered row by row along z: z cell 2 and x cell 1 give 2 * 4 + 1 = 9.
    auto& cell = cells[static_cast<std::size_t>(cellOf(c.z, lo.z, hi.z) * kGrid + cellOf(c.x, lo.x, hi.x))];
    cell.insert(cell.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
  }
  std::vector<std::uint32_t> out;
  for (const auto& cell : cells) {
    if (cell.empty()) continue;
    // The box is taken from the vertices really used and not from the cell's borders, because
    // triangles may hang over them. The sphere then reaches from the box's centre to the farthest
    // vertex.
    Vector3 a = mesh.vertices[cell[0]].position, b = a;
    for (std::uint32_t id : cell)
      for (int k = 0; k < 3; ++k) {
        a[k] = std::min(a[k], mesh.vertices[id].position[k]);
        b[k] = std::max(b[k], mesh.vertices[id].position[k]);
      }
    MeshPatch p;
    p.centre = (a + b) * 0.5f;
    for (std::uint32_t id : cell) p.radius = std::max(p.radius, (mesh.vertices[id].position - p.centre).Magnitude());
    // Taken before the cell is appended, so it is where this run starts. Each run begins where the
    // previous one ends, which ScenePass::AddVisibleParts uses to join neighbouring patches into
    // one draw.
    p.firstIndex = static_cast<int>(out.size());
    p.indexCount = static_cast<int>(cell.size());
    patches.push_back(p);
    out.insert(out.end(), cell.begin(), cell.end());
  }
  return out;
}

}  // namespace

// The key is the mesh's address, so the MeshData must stay in place, and changes to its contents
// after the first call are not uploaded. The returned reference stays valid for as long as the
// cache lives.
GpuMesh& MeshCache::Get(const MeshData& mesh) {
  if (auto it = meshes_.find(&mesh); it != meshes_.end()) return it->second;
  GpuMesh g;
  // Measured from the mesh origin and not from the middle of its box, so rotation leaves the
  // sphere unchanged and the scene pass can centre it on the object's position.
  for (const MeshVertex& v : mesh.vertices) g.radius = std::max(g.radius, v.position.Magnitude());
  g.indexCount = static_cast<int>(mesh.indices.size());
  g.surface = static_cast<int>(mesh.surface);
  glGenVertexArrays(1, &g.vao);
  state::BindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  // The index buffer binding is stored in the bound vertex array, so this has to follow
  // BindVertexArray above; drawing later needs only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  std::vector<std::uint32_t> patched;
  if (mesh.TriangleCount() >= kPatchedTriangles) patched = Patched(mesh, g.patches);
  // Falls back to the mesh's own order when it is below the patch limit.
  const std::vector<std::uint32_t>& indices = patched.empty() ? mesh.indices : patched;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  auto attrib = [](GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    // Records the buffer now bound to GL_ARRAY_BUFFER as the attribute's source, which is why the
    // vertex buffer is bound first.
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offset));
  };
  attrib(0, 3, offsetof(MeshVertex, position));
  attrib(1, 3, offsetof(MeshVertex, normal));
  attrib(2, 4, offsetof(MeshVertex, color));
  attrib(3, 2, offsetof(MeshVertex, uv));
  GpuMesh& kept = meshes_.emplace(&mesh, g).first->second;
  // Each stand-in links to the next coarser one (map entries stay where they are).
  GpuMesh* finer = &kept;
  for (const CoarseMesh* coarse = MeshLibrary::CoarseOf(&mesh); coarse; coarse = coarse->next) {
    finer->coarse = &Get(coarse->mesh);
    finer->coarseStrays = coarse->strays;
    finer = finer->coarse;
  }
  return kept;
}

TextureCache::~TextureCache() {
  if (white_) glDeleteTextures(1, &white_);
  for (auto& [name, id] : textures_) glDeleteTextures(1, &id);
}

// The caller owns the returned texture and must delete it. It is left bound to unit 0.
unsigned TextureCache::Upload(const TextureImage& image, bool smooth) {
  GLuint id = 0;
  glGenTextures(1, &id);
  state::BindTexture(0, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  // Only one level is uploaded, so the filter must be one without mipmaps; GL's default minifying
  // filter expects them and would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

unsigned TextureCache::White() {
  if (!white_) {
    TextureImage img;
    img.width = img.height = 1;
    img.rgba = {255, 255, 255, 255};
    white_ = Upload(img, false);
  }
  return white_;
}

// An unknown name is not stored in textures_, so the library is asked again on each call;
// reported_ merely keeps the warning from repeating.
unsigned TextureCache::Get(std::string_view name) {
  if (name.empty()) return White();
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  const TextureImage* img = TextureLibrary::Find(name);
  if (!img) {
    if (reported_.emplace(name).second)
      Log::Warning("renderer: unknown texture '" + std::string(name) + "'; drawing untextured");
    return White();
  }
  unsigned id = Upload(*img, true);
  textures_.emplace(std::string(name), id);
  return id;
}

bool RenderTarget::Ensure(int width, int height, bool withDepth) {
  if (fbo_ && width == width_ && height == height_ && withDepth == withDepth_) return true;
  Release();
  width_ = width;
  height_ = height;
  withDepth_ = withDepth;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenTextures(1, &color_);
  state::BindTexture(0, color_);
  // A null pointer reserves the storage without filling it; the contents are undefined until
  // something is drawn or cleared.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Leaves the window's frame buffer bound after a rebuild, so callers must call Bind before
  // drawing into the target.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

// Zeroing the names makes a second call harmless and makes the next Ensure build afresh.
void RenderTarget::Release() {
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (color_) glDeleteTextures(1, &color_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

StreamBuffer::~StreamBuffer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Attribute numbers follow the order of the list: {3, 0}, {4, 12}, {2, 28} become attributes 0, 1
// and 2. The vertex array remembers the buffer and layout, so Bind needs nothing else.
void StreamBuffer::Init(int stride, std::initializer_list<std::pair<int, int>> layout) {
  glGenVertexArrays(1, &vao_);
  state::BindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  GLuint index = 0;
  for (auto [components, offset] : layout) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<std::size_t>(offset)));
    ++index;
  }
}

void StreamBuffer::Upload(const void* data, std::size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Grows to at least double, so slowly rising sizes do not change the capacity each time: with
  // 1000 bytes held, a request for 1200 gives 2000. It never shrinks.
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  state::CountBufferUpload();
}

void StreamBuffer::Bind() const {
  state::BindVertexArray(vao_);
}

}  // namespace engine::gl
