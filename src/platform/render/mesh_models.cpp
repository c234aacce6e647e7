#include <cmath>

#include "platform/core/mathf.h"
#include "platform/render/mesh_data.h"

namespace engine::models {
namespace {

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

MeshData PlaneModel() {
  MeshData m;
  MeshBuilder b(m);
  b.Append(shapes::Capsule(16, 12), At({0, 0, 0}, {0.28f, 0.65f, 0.28f}, kAlongZ));
  b.Append(shapes::Cone(16), At({0, 0, 0.72f}, {0.22f, 0.14f, 0.22f}, kAlongZ), kDark);
  b.Append(shapes::Box(), At({0, -0.02f, 0.12f}, {2.0f, 0.05f, 0.42f}), kLight);
  b.Append(shapes::Box(), At({0, 0.04f, -0.6f}, {0.8f, 0.04f, 0.24f}), kLight);
  b.Append(shapes::Box(), At({0, 0.2f, -0.62f}, {0.04f, 0.34f, 0.22f}));
  b.Append(shapes::Sphere(16, 10), At({0, 0.14f, 0.12f}, {0.2f, 0.18f, 0.34f}), kGlass);
  b.Append(shapes::Cylinder(10), At({0.35f, -0.25f, 0.2f}, {0.03f, 0.3f, 0.03f}), kDark);
  b.Append(shapes::Cylinder(10), At({-0.35f, -0.25f, 0.2f}, {0.03f, 0.3f, 0.03f}), kDark);
  b.Append(shapes::Cylinder(12), At({0.35f, -0.42f, 0.2f}, {0.14f, 0.05f, 0.14f}, {0, 0, 90}), kDark);
  b.Append(shapes::Cylinder(12), At({-0.35f, -0.42f, 0.2f}, {0.14f, 0.05f, 0.14f}, {0, 0, 90}), kDark);
  return m;
}

MeshData Propeller() {
  MeshData m;
  MeshBuilder b(m);
  b.Append(shapes::Box(), At({0, 0, 0}, {0.9f, 0.02f, 0.08f}, {0, 0, 8}), kDark);
  b.Append(shapes::Box(), At({0, 0, 0}, {0.08f, 0.02f, 0.9f}, {8, 0, 0}), kDark);
  b.Append(shapes::Sphere(10, 8), At({0, 0, 0}, {0.12f, 0.12f, 0.12f}), kLight);
  return m;
}

MeshData Blimp() {
  MeshData m;
  MeshBuilder b(m);
  b.Append(shapes::Sphere(24, 16), At({0, 0, 0}, {0.4f, 0.4f, 1.0f}));
  b.Append(shapes::Box(), At({0, 0.25f, -0.42f}, {0.03f, 0.25f, 0.18f}), kLight);
  b.Append(shapes::Box(), At({0, -0.25f, -0.42f}, {0.03f, 0.25f, 0.18f}), kLight);
  b.Append(shapes::Box(), At({0, 0, -0.42f}, {0.5f, 0.03f, 0.18f}), kLight);
  b.Append(shapes::Capsule(12, 8), At({0, -0.24f, 0.05f}, {0.1f, 0.12f, 0.1f}, kAlongZ), kDark);
  return m;
}

MeshData Bird() {
  MeshData m;
  MeshBuilder b(m);
  b.Append(shapes::Sphere(12, 8), At({0, 0, 0}, {0.16f, 0.13f, 0.4f}));
  b.Append(shapes::Sphere(10, 8), At({0, 0.05f, 0.2f}, {0.11f, 0.11f, 0.11f}));
  b.Append(shapes::Cone(8), At({0, 0.04f, 0.3f}, {0.04f, 0.08f, 0.04f}, kAlongZ), Color{1.0f, 0.6f, 0.1f});
  b.Append(shapes::Box(), At({0.26f, 0.02f, 0}, {0.42f, 0.015f, 0.16f}, {0, 0, 10}));
  b.Append(shapes::Box(), At({-0.26f, 0.02f, 0}, {0.42f, 0.015f, 0.16f}, {0, 0, -10}));
  b.Append(shapes::Box(), At({0, 0.01f, -0.24f}, {0.14f, 0.01f, 0.12f}));
  return m;
}

MeshData Building() {
  MeshData m;
  m.surface = MeshSurface::Varied;
  MeshBuilder b(m);
  b.Append(shapes::Box(), At({0, 1.5f, 0}, {1, 3, 1}));
  b.Append(shapes::Box(), At({0, 3.05f, 0}, {1.04f, 0.1f, 1.04f}), kDark);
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
  b.Append(shapes::Box(), At({0, -0.1f, 0}, {1, 0.2f, 1}), Color{0.45f, 0.45f, 0.48f});
  for (int i = 0; i < 5; ++i)
    b.Append(shapes::Box(), At({0, 0.002f, -0.4f + 0.2f * static_cast<float>(i)}, {0.04f, 0.01f, 0.1f}), kLight);
  b.Append(shapes::Box(), At({0.46f, 0.002f, 0}, {0.02f, 0.01f, 0.98f}), Color{1.0f, 0.85f, 0.2f});
  b.Append(shapes::Box(), At({-0.46f, 0.002f, 0}, {0.02f, 0.01f, 0.98f}), Color{1.0f, 0.85f, 0.2f});
  return m;
}

MeshData Island() {
  return Terrain(41, [](float x, float z) {
    float d = std::sqrt(x * x + z * z) * 2.0f;  // 0 at the centre, 1 at the rim
    float shape = 1.0f - d * d;
    float noise = math::PerlinNoise(x * 6.0f + 13.0f, z * 6.0f + 7.0f);
    return shape > 0 ? shape * (0.1f + 0.16f * noise) - 0.01f : -0.02f;
  });
}

MeshData Hill() {
  return Terrain(25, [](float x, float z) { return 0.3f * std::exp(-(x * x + z * z) * 12.0f); });
}

}  // namespace engine::models
