// Coarse stand-ins: how far one surface strays from another, and every
// stand-in the library offers is much lighter than its mesh and measured.
#include <gtest/gtest.h>

#include "platform/render/mesh_library.h"

namespace {

using engine::MeshData;
using engine::MeshLibrary;

// Takes the mesh by value, so the sphere shared by several cases stays as it was made. Positions
// alone are scaled, about the mesh's own origin.
MeshData Scaled(MeshData m, float k) {
  for (engine::MeshVertex& v : m.vertices) v.position = v.position * k;
  return m;
}

MeshData Moved(MeshData m, engine::Vector3 by) {
  for (engine::MeshVertex& v : m.vertices) v.position = v.position + by;
  return m;
}

TEST(SurfaceStrayTest, MeasuresTheFarthestGapBetweenTwoSurfacesBothWays) {
  MeshData sphere = engine::shapes::Sphere();
  MeshData box = engine::shapes::Box();
  struct Case {
    const char* name;
    MeshData a, b;
    float expected, tolerance;
  };
  // The last case shows why both directions count: going from sphere to cube, the largest gap is
  // 0.5 - 0.5/√3, about 0.211, and the 0.366 appears when going from the cube's corner to the
  // sphere.
  const Case cases[] = {
      {"the same mesh", sphere, sphere, 0.0f, 1e-6f},
      {"a sphere 10 % larger (radius 0.5 to 0.55)", Scaled(sphere, 1.1f), sphere, 0.05f, 0.002f},
      {"the same, the other way round", sphere, Scaled(sphere, 1.1f), 0.05f, 0.002f},
      {"a box moved 0.2 along x", Moved(box, {0.2f, 0, 0}), box, 0.2f, 1e-4f},
      // A cube's corner lies 0.5·√3 from the centre, the inscribed sphere's
      // surface 0.5: the corner sticks out by 0.366.
      {"a cube round its inscribed sphere", box, sphere, 0.366f, 0.01f},
  };
  for (const Case& c : cases) EXPECT_NEAR(engine::SurfaceStray(c.a, c.b), c.expected, c.tolerance) << c.name;
}

TEST(CoarseMeshTest, StandInsAreMuchLighterAndStayCloseToTheirMesh) {
  int found = 0;
  for (const std::string& name : MeshLibrary::Names()) {
    SCOPED_TRACE(name);
    const MeshData* full = MeshLibrary::Find(name);
    const engine::CoarseMesh* coarse = MeshLibrary::CoarseOf(full);
    if (!coarse) continue;
    ++found;
    EXPECT_EQ(MeshLibrary::CoarseOf(full), coarse) << "made once and kept";
    // Whole-number form of 40 %: a mesh of 1000 triangles allows 400, as 400 * 5 equals 1000 * 2.
    EXPECT_LE(coarse->mesh.TriangleCount() * 5, full->TriangleCount() * 2) << "at most 40 % of the facets";
    EXPECT_NEAR(coarse->strays, engine::SurfaceStray(coarse->mesh, *full), 1e-6f);
    engine::Vector3 lo, hi;
    full->Bounds(lo, hi);
    // The diagonal of the bounding box ties the limits below to the size of the mesh.
    float size = (hi - lo).Magnitude();
    EXPECT_GT(coarse->strays, 0.0f);
    EXPECT_LT(coarse->strays, 0.05f * size) << "a stand-in keeps the shape";
    for (const engine::CoarseMesh* next = coarse->next; next; next = next->next) {
      EXPECT_LT(next->mesh.TriangleCount(), coarse->mesh.TriangleCount()) << "each stand-in coarser than the last";
      EXPECT_NEAR(next->strays, engine::SurfaceStray(next->mesh, *full), 1e-6f) << "measured against the full mesh";
      EXPECT_LT(next->strays, 0.1f * size);
    }
  }
  EXPECT_GE(found, 4) << "bird, sphere, torus and ring have stand-ins";
  EXPECT_EQ(MeshLibrary::CoarseOf(MeshLibrary::Find("island")), nullptr);
  EXPECT_EQ(MeshLibrary::CoarseOf(nullptr), nullptr);
}

}  // namespace
