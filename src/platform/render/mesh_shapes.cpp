/*
 * Generates the primitive shapes and height fields, and merges finished parts into larger models.
 * The shapes write through a MeshBuilder, which appends to the mesh it was given: vertices go in
 * first, and the indices they return are then joined into triangles. Round shapes are mostly a
 * profile of rows turned about the Y axis, with flat caps where an end is open. Winding is settled
 * from the vertex normals, so a shape must get its normals right but may list corners in either
 * direction.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/render/mesh_data.h"

namespace engine {

void MeshData::Bounds(Vector3& min, Vector3& max) const {
  if (vertices.empty()) {
    min = max = Vector3::Zero();
    return;
  }
  // Starting from a real vertex rather than zero keeps the box from stretching to the origin when
  // the mesh lies away from it.
  min = max = vertices.front().position;
  for (const MeshVertex& v : vertices) {
    for (int i = 0; i < 3; ++i) {
      min[i] = std::min(min[i], v.position[i]);
      max[i] = std::max(max[i], v.position[i]);
    }
  }
}

std::uint32_t MeshBuilder::Vertex(Vector3 position, Vector3 normal, Vector2 uv, Color color) {
  out_.vertices.push_back({position, normal.Normalized(), color, uv});
  return static_cast<std::uint32_t>(out_.vertices.size() - 1);
}

// Swaps two corners when the face points against the sum of its vertex normals. In Plane, the
// first three corners give a cross product of (0, -100, 0) against normals summing to (0, 3, 0);
// the dot product is -300, so the triangle is turned to face up.
void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const MeshVertex& va = out_.vertices[a];
  const MeshVertex& vb = out_.vertices[b];
  const MeshVertex& vc = out_.vertices[c];
  Vector3 face = Cross(vb.position - va.position, vc.position - va.position);
  if (Dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
  out_.indices.insert(out_.indices.end(), {a, b, c});
}

// Corners must run round the outline, in either direction; the quad is split along the diagonal
// from a to c.
void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

// The part must not be this builder's own mesh: adding vertices while looping over them could
// invalidate the loop.
void MeshBuilder::Append(const MeshData& part, const PartPose& pose, Color tint) {
  auto base = static_cast<std::uint32_t>(out_.vertices.size());
  // A zero scale gives 0 here instead of a division by zero.
  Vector3 inv{pose.scale.x != 0 ? 1 / pose.scale.x : 0, pose.scale.y != 0 ? 1 / pose.scale.y : 0,
              pose.scale.z != 0 ? 1 / pose.scale.z : 0};
  // An odd number of negative scales turns triangles inside out. The indices below are copied
  // without Triangle's check, so they need their own swap; a wing scaled by (1, -1, 1) takes this
  // path, while two negative axes cancel.
  bool mirrored = pose.scale.x * pose.scale.y * pose.scale.z < 0;
  for (const MeshVertex& v : part.vertices) {
    MeshVertex w = v;
    w.position = pose.position + pose.rotation * Scale(v.position, pose.scale);
    // Normals transform by the inverse transpose: the inverse scale here.
    w.normal = (pose.rotation * Scale(v.normal, inv)).Normalized();
    w.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
    out_.vertices.push_back(w);
  }
  for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
    std::uint32_t a = base + part.indices[i], b = base + part.indices[i + 1], c = base + part.indices[i + 2];
    if (mirrored) std::swap(b, c);
    out_.indices.insert(out_.indices.end(), {a, b, c});
  }
}

namespace shapes {
namespace {
constexpr float kTwoPi = 2.0f * math::kPi;
}

// Uses 24 vertices, four per face, because each corner needs a different normal for each of the
// three faces that meet there.
MeshData Box() {
  MeshData m;
  MeshBuilder b(m);
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vector3 n : normals) {
    // Two axes spanning the face.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    Vector3 v = Cross(n, u);
    Vector3 c = n * 0.5f;
    std::uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
    std::uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
    std::uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
    std::uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
    b.Quad(i0, i1, i2, i3);
  }
  return m;
}

namespace {
// Rows of rings about the Y axis; each row is (radius, y, normal y-part,
// normal radial part). Used by sphere, capsule and cone sides.
struct Row {
  // ny and nr are the normal within the profile, nr being turned outwards with each slice; v is
  // the second texture coordinate.
  float radius, y, ny, nr, v;
};

// Joins each row to the one before it. Every row has slices + 1 vertices: the last repeats the
// first one's position but has u = 1 instead of 0, so the texture does not run backwards across
// the seam.
void Lathe(MeshBuilder& b, const std::vector<Row>& rows, int slices) {
  std::vector<std::uint32_t> prev, cur;
  for (const Row& r : rows) {
    cur.clear();
    for (int s = 0; s <= slices; ++s) {
      float a = kTwoPi * static_cast<float>(s) / static_cast<float>(slices);
      float c = std::cos(a), sn = std::sin(a);
      cur.push_back(b.Vertex({r.radius * c, r.y, r.radius * sn}, {r.nr * c, r.ny, r.nr * sn},
                             {static_cast<float>(s) / static_cast<float>(slices), r.v}));
    }
    if (!prev.empty())
      for (int s = 0; s < slices; ++s) b.Quad(prev[s], prev[s + 1], cur[s + 1], cur[s]);
    prev.swap(cur);
  }
}

// Has its own rim vertices, since the side's rim has normals that point outwards rather than along
// Y.
void Cap(MeshBuilder& b, float y, float radius, float ny, int slices) {
  std::uint32_t centre = b.Vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  std::vector<std::uint32_t> ring;
  for (int s = 0; s <= slices; ++s) {
    float a = kTwoPi * static_cast<float>(s) / static_cast<float>(slices);
    ring.push_back(b.Vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0},
                            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
  }
  for (int s = 0; s < slices; ++s) b.Triangle(centre, ring[s], ring[s + 1]);
}
}  // namespace

// Rows run from the top pole to the bottom one. With 4 stacks, the second row is at 45 degrees,
// with radius and height both about 0.354. The pole rows shrink to a point, so half the triangles
// touching them have practically no area.
MeshData Sphere(int slices, int stacks) {
  MeshData m;
  MeshBuilder b(m);
  std::vector<Row> rows;
  for (int i = 0; i <= stacks; ++i) {
    float t = math::kPi * static_cast<float>(i) / static_cast<float>(stacks);
    float s = std::sin(t), c = std::cos(t);
    rows.push_back({0.5f * s, 0.5f * c, c, s, static_cast<float>(i) / static_cast<float>(stacks)});
  }
  Lathe(b, rows, slices);
  return m;
}

MeshData Cylinder(int slices) {
  MeshData m;
  MeshBuilder b(m);
  Lathe(b, {{0.5f, 0.5f, 0, 1, 0}, {0.5f, -0.5f, 0, 1, 1}}, slices);
  Cap(b, 0.5f, 0.5f, 1, slices);
  Cap(b, -0.5f, 0.5f, -1, slices);
  return m;
}

MeshData Cone(int slices) {
  MeshData m;
  MeshBuilder b(m);
  // Slope normal of a cone of height 1 and radius 0.5: (1, 0.5) normalised.
  float nr = 1.0f / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
  // A zero-radius row at the apex gives every slice its own apex normal.
  Lathe(b, {{0.0f, 0.5f, ny, nr, 0}, {0.5f, -0.5f, ny, nr, 1}}, slices);
  Cap(b, -0.5f, 0.5f, -1, slices);
  return m;
}

MeshData Capsule(int slices, int stacks) {
  MeshData m;
  MeshBuilder b(m);
  // Each half gets the same number of steps, at least one: 8 stacks give 4 each, and 7 give 3. The
  // halves are centred at y = 0.5 and -0.5, and Lathe forms the straight side by joining their two
  // equator rows.
  int half = std::max(1, stacks / 2);
  std::vector<Row> rows;
  for (int i = 0; i <= half; ++i) {
    float t = 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(half);
    rows.push_back({0.5f * std::sin(t), 0.5f + 0.5f * std::cos(t), std::cos(t), std::sin(t), 0});
  }
  for (int i = 0; i <= half; ++i) {
    float t = 0.5f * math::kPi + 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(half);
    rows.push_back({0.5f * std::sin(t), -0.5f + 0.5f * std::cos(t), std::cos(t), std::sin(t), 1});
  }
  Lathe(b, rows, slices);
  return m;
}

MeshData Torus(float major, float minor, int segments, int sides) {
  MeshData m;
  MeshBuilder b(m);
  for (int i = 0; i <= segments; ++i) {
    float u = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    for (int j = 0; j <= sides; ++j) {
      float v = kTwoPi * static_cast<float>(j) / static_cast<float>(sides);
      Vector3 n{std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
      Vector3 p{(major + minor * std::cos(v)) * std::cos(u), minor * std::sin(v),
                (major + minor * std::cos(v)) * std::sin(u)};
      b.Vertex(
          p, n,
          {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j) / static_cast<float>(sides)});
    }
  }
  // Matches the order of the loops above and holds only because the mesh started empty: with 8
  // sides, at(2, 3) is 2 * 9 + 3 = 21.
  auto at = [&](int i, int j) { return static_cast<std::uint32_t>(i * (sides + 1) + j); };
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
  return m;
}

MeshData Disc(int slices) {
  MeshData m;
  MeshBuilder b(m);
  Cap(b, 0, 0.5f, 1, slices);
  Cap(b, 0, 0.5f, -1, slices);
  return m;
}

MeshData Plane() {
  MeshData m;
  MeshBuilder b(m);
  Vector3 n{0, 1, 0};
  b.Quad(b.Vertex({-5, 0, -5}, n, {0, 0}), b.Vertex({5, 0, -5}, n, {1, 0}), b.Vertex({5, 0, 5}, n, {1, 1}),
         b.Vertex({-5, 0, 5}, n, {0, 1}));
  return m;
}

MeshData Quad() {
  MeshData m;
  MeshBuilder b(m);
  Vector3 n{0, 0, -1};
  b.Quad(b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0}), b.Vertex({0.5f, -0.5f, 0}, n, {1, 0}),
         b.Vertex({0.5f, 0.5f, 0}, n, {1, 1}), b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1}));
  return m;
}

// Columns run along X and rows along Z, centred on the origin. A grid under 2 by 2, or a height
// count that does not fit it, gives an empty mesh.
MeshData HeightField(const std::vector<float>& heights, int columns, int rows, float spacing) {
  MeshData m;
  if (columns < 2 || rows < 2 || static_cast<int>(heights.size()) != columns * rows) return m;
  MeshBuilder b(m);
  auto h = [&](int c, int r) {
    // Border vertices ask for neighbours outside the grid; clamping gives them the edge height
    // instead.
    c = math::Clamp(c, 0, columns - 1);
    r = math::Clamp(r, 0, rows - 1);
    return heights[static_cast<std::size_t>(r * columns + c)];
  };
  float top = *std::max_element(heights.begin(), heights.end());
  float ox = -0.5f * spacing * static_cast<float>(columns - 1);
  float oz = -0.5f * spacing * static_cast<float>(rows - 1);
  const Color sand{0.86f, 0.8f, 0.58f}, grass{0.32f, 0.62f, 0.26f}, rock{0.52f, 0.47f, 0.42f};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      float y = h(c, r);
      // The normal leans away from the rise between the neighbours: heights 0 and 0.2 at spacing
      // 0.1 give (-0.2, 0.2, 0), a 45 degree tilt.
      Vector3 n{h(c - 1, r) - h(c + 1, r), 2 * spacing, h(c, r - 1) - h(c, r + 1)};
      float rel = top > 0 ? y / top : 0;
      // Heights are judged against the highest point: at 0.85 of it the colour is halfway from
      // grass to rock, and heights below zero count as sand.
      Color col = rel < 0.12f ? sand : (rel < 0.7f ? grass : Color::Lerp(grass, rock, (rel - 0.7f) / 0.3f));
      b.Vertex({ox + spacing * static_cast<float>(c), y, oz + spacing * static_cast<float>(r)}, n,
               {static_cast<float>(c) / static_cast<float>(columns - 1),
                static_cast<float>(r) / static_cast<float>(rows - 1)},
               col);
    }
  }
  auto at = [&](int c, int r) { return static_cast<std::uint32_t>(r * columns + c); };
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < columns; ++c) b.Quad(at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
  return m;
}

}  // namespace shapes
}  // namespace engine
