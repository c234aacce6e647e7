#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/render/mesh_data.h"

namespace engine::models {
namespace {

// Euler angles are in degrees. The scale acts on the part's own axes before the turn, so a part
// laid along Z with kAlongZ still takes its length from scale.y.
PartPose At(Vector3 position, Vector3 scale, Vector3 eulerDegrees = {}) {
  return {position, Quaternion::Euler(eulerDegrees), scale};
}

// Long axis of capsules, cylinders and cones (Y) turned onto +Z.
constexpr Vector3 kAlongZ{90, 0, 0};

const Color kGlass{0.25f, 0.35f, 0.5f};
const Color kDark{0.2f, 0.2f, 0.22f};
const Color kLight{0.9f, 0.9f, 0.92f};

MeshData Terrain(int n, float (*height)(float x, float z)) {
  std::vector<float> heights;
  heights.reserve(static_cast<std::size_t>(n * n));
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      float x = static_cast<float>(c) / static_cast<float>(n - 1) - 0.5f;
      float z = static_cast<float>(r) / static_cast<float>(n - 1) - 0.5f;
      heights.push_back(height(x, z));
    }
  MeshData m = shapes::HeightField(heights, n, n, 1.0f / static_cast<float>(n - 1));
  m.surface = MeshSurface::Terrain;
  return m;
}

}  // namespace

MeshData Blimp() {
  MeshData m;
  MeshBuilder b(m);
  b.Append(shapes::Sphere(24, 16), At({0, 0, 0}, {0.4f, 0.4f, 1.0f}));
  // A trim band round the envelope's waist and four fins.
  b.Append(shapes::Sphere(24, 4), At({0, 0, 0.05f}, {0.405f, 0.405f, 0.16f}), Color{0.95f, 0.35f, 0.25f});
  const Color fin{0.95f, 0.35f, 0.25f};
  b.Append(shapes::Box(), At({0, 0.22f, -0.42f}, {0.03f, 0.2f, 0.2f}), fin);
  b.Append(shapes::Box(), At({0, -0.22f, -0.42f}, {0.03f, 0.2f, 0.2f}), fin);
  b.Append(shapes::Box(), At({0, 0, -0.42f}, {0.6f, 0.03f, 0.2f}), fin);
  // Gondola with windows.
  b.Append(shapes::Capsule(12, 8), At({0, -0.23f, 0.05f}, {0.1f, 0.13f, 0.1f}, kAlongZ), kLight);
  b.Append(shapes::Box(), At({0, -0.22f, 0.06f}, {0.102f, 0.03f, 0.16f}), kGlass);
  // Engine pods on pylons; the scene hangs the propellers at kBlimpPropellers.
  for (float side : {1.0f, -1.0f}) {
    b.Append(shapes::Capsule(10, 6), At({side * 0.3f, -0.14f, -0.1f}, {0.06f, 0.06f, 0.06f}, kAlongZ), kDark);
    b.Append(shapes::Box(), At({side * 0.24f, -0.12f, -0.1f}, {0.12f, 0.015f, 0.05f}), kDark);
  }
  return m;
}

namespace {
// A bird's parts and poses; the facets of its round parts come from `detail`.
struct BirdDetail {
  int bodySegments, bodyRings, headSegments, headRings, beakSegments;
};
MeshData BirdWith(BirdDetail d) {
  MeshData m;
  MeshBuilder b(m);
  b.Append(shapes::Sphere(d.bodySegments, d.bodyRings), At({0, 0, 0}, {0.16f, 0.13f, 0.4f}));
  b.Append(shapes::Sphere(d.headSegments, d.headRings), At({0, 0.05f, 0.2f}, {0.11f, 0.11f, 0.11f}));
  b.Append(shapes::Cone(d.beakSegments), At({0, 0.04f, 0.3f}, {0.04f, 0.08f, 0.04f}, kAlongZ), Color{1.0f, 0.6f, 0.1f});
  b.Append(shapes::Box(), At({0.26f, 0.02f, 0}, {0.42f, 0.015f, 0.16f}, {0, 0, 10}));
  b.Append(shapes::Box(), At({-0.26f, 0.02f, 0}, {0.42f, 0.015f, 0.16f}, {0, 0, -10}));
  b.Append(shapes::Box(), At({0, 0.01f, -0.24f}, {0.14f, 0.01f, 0.12f}));
  return m;
}
}  // namespace

MeshData Bird() {
  return BirdWith({12, 8, 10, 8, 8});
}

MeshData CoarseBird() {
  // The parts and poses of Bird(), each with about a quarter of its facets.
  return BirdWith({6, 4, 5, 4, 4});
}

MeshData FarBird() {
  // Coarser still, for birds a few pixels long; the wings and tail are
  // plates (the top and bottom of Bird()'s boxes: their sides are thinner
  // than the stray that lets this stand in).
  MeshData plate;
  {
    MeshBuilder p(plate);
    for (float y : {0.5f, -0.5f}) {
      Vector3 n{0, y > 0 ? 1.0f : -1.0f, 0};
      p.Quad(p.Vertex({-0.5f, y, -0.5f}, n), p.Vertex({0.5f, y, -0.5f}, n), p.Vertex({0.5f, y, 0.5f}, n),
             p.Vertex({-0.5f, y, 0.5f}, n));
    }
  }
  MeshData m;
  MeshBuilder b(m);
  b.Append(shapes::Sphere(4, 3), At({0, 0, 0}, {0.16f, 0.13f, 0.4f}));
  b.Append(shapes::Sphere(4, 2), At({0, 0.05f, 0.2f}, {0.11f, 0.11f, 0.11f}));
  b.Append(shapes::Cone(3), At({0, 0.04f, 0.3f}, {0.04f, 0.08f, 0.04f}, kAlongZ), Color{1.0f, 0.6f, 0.1f});
  b.Append(plate, At({0.26f, 0.02f, 0}, {0.42f, 0.015f, 0.16f}, {0, 0, 10}));
  b.Append(plate, At({-0.26f, 0.02f, 0}, {0.42f, 0.015f, 0.16f}, {0, 0, -10}));
  b.Append(plate, At({0, 0.01f, -0.24f}, {0.14f, 0.01f, 0.12f}));
  return m;
}

MeshData SpeckBird() {
  // A body, the wing and tail plates (one face each way), no head or beak:
  // for birds so far that those are well under a pixel.
  MeshData plate;
  {
    MeshBuilder p(plate);
    for (float y : {0.5f, -0.5f}) {
      Vector3 n{0, y > 0 ? 1.0f : -1.0f, 0};
      p.Quad(p.Vertex({-0.5f, y, -0.5f}, n), p.Vertex({0.5f, y, -0.5f}, n), p.Vertex({0.5f, y, 0.5f}, n),
             p.Vertex({-0.5f, y, 0.5f}, n));
    }
  }
  MeshData m;
  MeshBuilder b(m);
  b.Append(shapes::Sphere(4, 2), At({0, 0, 0.02f}, {0.16f, 0.13f, 0.46f}));
  b.Append(plate, At({0.26f, 0.02f, 0}, {0.42f, 0.015f, 0.16f}, {0, 0, 10}));
  b.Append(plate, At({-0.26f, 0.02f, 0}, {0.42f, 0.015f, 0.16f}, {0, 0, -10}));
  b.Append(plate, At({0, 0.01f, -0.24f}, {0.14f, 0.01f, 0.12f}));
  return m;
}

MeshData Building() {
  MeshData m;
  m.surface = MeshSurface::Varied;
  MeshBuilder b(m);
  b.Append(shapes::Box(), At({0, 1.5f, 0}, {1, 3, 1}));
  b.Append(shapes::Box(), At({0, 3.05f, 0}, {1.04f, 0.1f, 1.04f}), kDark);
  b.Append(shapes::Box(), At({0, 0.12f, 0}, {1.03f, 0.24f, 1.03f}), Color{0.62f, 0.6f, 0.58f});
  b.Append(shapes::Box(), At({0.2f, 3.22f, -0.15f}, {0.36f, 0.24f, 0.3f}), Color{0.85f, 0.85f, 0.86f});
  b.Append(shapes::Cylinder(10), At({-0.25f, 3.25f, 0.2f}, {0.22f, 0.3f, 0.22f}), Color{0.72f, 0.5f, 0.4f});
  const Color window{0.3f, 0.42f, 0.55f};
  for (int face = 0; face < 4; ++face) {
    Quaternion turn = Quaternion::Euler(0, 90.0f * static_cast<float>(face), 0);
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 2; ++col) {
        Vector3 local{col == 0 ? -0.22f : 0.22f, 0.4f + 0.45f * static_cast<float>(row), 0.505f};
        b.Append(shapes::Box(), {turn * local, turn, {0.26f, 0.28f, 0.02f}}, window);
      }
  }
  return m;
}

MeshData Platform() {
  MeshData m;
  MeshBuilder b(m);
  // Centred at -0.1 and 0.2 thick, the deck has its top at y = 0; the markings rise to 0.007 so
  // they stay visible above it.
  b.Append(shapes::Box(), At({0, -0.1f, 0}, {1, 0.2f, 1}), Color{0.45f, 0.45f, 0.48f});
  for (int i = 0; i < 5; ++i)
    b.Append(shapes::Box(), At({0, 0.002f, -0.4f + 0.2f * static_cast<float>(i)}, {0.04f, 0.01f, 0.1f}), kLight);
  b.Append(shapes::Box(), At({0.46f, 0.002f, 0}, {0.02f, 0.01f, 0.98f}), Color{1.0f, 0.85f, 0.2f});
  b.Append(shapes::Box(), At({-0.46f, 0.002f, 0}, {0.02f, 0.01f, 0.98f}), Color{1.0f, 0.85f, 0.2f});
  return m;
}

MeshData Island() {
  // An irregular coast (the radius wanders with the angle), a beach shelf,
  // then rolling hills; everything outside the coast drops under the sea so
  // the square of the height field never shows.
  MeshData m = Terrain(65, [](float x, float z) {
    float angle = std::atan2(z, x);
    // At most 0.42: with the shelf (× 1.12) the whole island stays inside the field.
    float coast = 0.34f + 0.05f * math::PerlinNoise(std::cos(angle) * 1.7f + 4.0f, std::sin(angle) * 1.7f + 9.0f) +
                  0.03f * std::sin(angle * 5.0f + 1.3f);
    float d = std::sqrt(x * x + z * z) / coast;  // 1 at the coast
    if (d >= 1.12f) return -0.12f;
    // A short, steep rise from the sea floor to the beach: the waterline
    // crosses it within a cell or two, so the coast follows its curve.
    float shelf = math::SmoothStep(1.12f, 0.97f, d);
    float hills = math::SmoothStep(0.95f, 0.2f, d);
    float noise = math::PerlinNoise(x * 7.0f + 13.0f, z * 7.0f + 7.0f);
    return -0.12f + shelf * 0.17f + hills * hills * (0.16f + 0.14f * noise);
  });
  return m;
}

MeshData RockSpire() {
  MeshData m;
  m.surface = MeshSurface::Varied;
  MeshBuilder b(m);
  constexpr int kRings = 9, kSides = 9;
  std::vector<std::uint32_t> ids;
  const Color low{0.55f, 0.5f, 0.47f}, high{0.78f, 0.74f, 0.68f};
  for (int r = 0; r < kRings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(kRings - 1);
    // A stout base that narrows in steps towards a blunt tip.
    float radius = 0.5f * (1.0f - 0.82f * std::pow(t, 0.8f)) * (r % 2 == 0 ? 1.0f : 0.9f);
    for (int i = 0; i < kSides; ++i) {
      float a = 2.0f * math::kPi * static_cast<float>(i) / kSides + static_cast<float>(r) * 0.4f;
      float jag =
          1.0f + 0.18f * (math::PerlinNoise(static_cast<float>(i) * 1.3f + 3.0f, static_cast<float>(r) * 0.9f) - 0.5f);
      Vector3 p{std::cos(a) * radius * jag, t, std::sin(a) * radius * jag};
      ids.push_back(b.Vertex(p, {std::cos(a), 0.35f, std::sin(a)}, {}, Color::Lerp(low, high, t)));
    }
  }
  for (int r = 0; r + 1 < kRings; ++r)
    for (int i = 0; i < kSides; ++i) {
      int j = (i + 1) % kSides;
      auto at = [&](int rr, int k) { return ids[static_cast<std::size_t>(rr * kSides + k)]; };
      b.Quad(at(r, i), at(r, j), at(r + 1, j), at(r + 1, i));
    }
  std::uint32_t top = b.Vertex({0, 1.02f, 0}, {0, 1, 0}, {}, high);
  for (int i = 0; i < kSides; ++i)
    b.Triangle(top, ids[static_cast<std::size_t>((kRings - 1) * kSides + i)],
               ids[static_cast<std::size_t>((kRings - 1) * kSides + (i + 1) % kSides)]);
  // Flat shading reads better on rock: give every triangle its own normal.
  MeshData flat;
  flat.surface = m.surface;
  MeshBuilder fb(flat);
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex& va = m.vertices[m.indices[i]];
    const MeshVertex& vb = m.vertices[m.indices[i + 1]];
    const MeshVertex& vc = m.vertices[m.indices[i + 2]];
    Vector3 n = Cross(vb.position - va.position, vc.position - va.position).Normalized();
    fb.Triangle(fb.Vertex(va.position, n, {}, va.color), fb.Vertex(vb.position, n, {}, vb.color),
                fb.Vertex(vc.position, n, {}, vc.color));
  }
  return flat;
}

namespace {

// Colours a ring's vertices by their angle about Y in `bands` alternating stripes.
void Stripe(MeshData& ring, int bands, Color a, Color b) {
  for (MeshVertex& v : ring.vertices) {
    float angle = std::atan2(v.position.z, v.position.x) + math::kPi;
    int band = static_cast<int>(angle / (2.0f * math::kPi) * static_cast<float>(bands)) % bands;
    v.color = band % 2 == 0 ? a : b;
  }
}

}  // namespace

MeshData CourseRing() {
  MeshData m = shapes::Torus(0.4f, 0.1f, 48, 12);
  Stripe(m, 16, Color{1.0f, 0.8f, 0.16f}, Color{1.0f, 0.97f, 0.88f});
  return m;
}

MeshData SlowMotionRing() {
  MeshData full = shapes::Torus(0.45f, 0.035f, 60, 8);
  MeshData m;
  MeshBuilder b(m);
  // Dashes: every fifth segment of the tube is left out.
  for (std::size_t i = 0; i + 2 < full.indices.size(); i += 3) {
    const MeshVertex& v = full.vertices[full.indices[i]];
    float angle = std::atan2(v.position.z, v.position.x) + math::kPi;
    if (static_cast<int>(angle / (2.0f * math::kPi) * 60.0f) % 5 >= 3) continue;
    std::uint32_t ids[3];
    for (int k = 0; k < 3; ++k) {
      const MeshVertex& w = full.vertices[full.indices[i + static_cast<std::size_t>(k)]];
      ids[k] = b.Vertex(w.position, w.normal, w.uv, Color{0.75f, 0.55f, 1.0f});
    }
    b.Triangle(ids[0], ids[1], ids[2]);
  }
  // Four clock hands inside the ring: slow motion, not a gate.
  for (int k = 0; k < 4; ++k) {
    Quaternion turn = Quaternion::Euler(0, 90.0f * static_cast<float>(k) + 45.0f, 0);
    b.Append(shapes::Box(), {turn * Vector3{0.33f, 0, 0}, turn, {0.1f, 0.02f, 0.03f}}, Color{0.9f, 0.95f, 1.0f});
  }
  return m;
}

MeshData Hill() {
  MeshData m = Terrain(25, [](float x, float z) { return 0.3f * std::exp(-(x * x + z * z) * 12.0f); });
  m.surface = MeshSurface::Hills;
  return m;
}

}  // namespace engine::models
