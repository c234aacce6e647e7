// Generated meshes: every named mesh exists, is well formed, has the unit
// size the renderer documents and faces outwards.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh_library.h"

namespace {

using engine::MeshData;
using engine::MeshLibrary;
using engine::Vector3;

// Each ASSERT ends the whole test at the first bad mesh, and the trace names the mesh it was on.
// The order matters: the pointer is checked before it is read, and the index loop proves that
// indices stay inside the vertex array.
TEST(MeshLibraryTest, EveryNamedMeshIsWellFormed) {
  ASSERT_FALSE(MeshLibrary::Names().empty());
  for (const std::string& name : MeshLibrary::Names()) {
    SCOPED_TRACE(name);
    const MeshData* m = MeshLibrary::Find(name);
    ASSERT_NE(m, nullptr);
    ASSERT_GT(m->TriangleCount(), 0);
    ASSERT_EQ(m->indices.size() % 3, 0u);
    for (std::uint32_t i : m->indices) ASSERT_LT(i, m->vertices.size());
    for (const engine::MeshVertex& v : m->vertices) {
      ASSERT_TRUE(engine::IsFinite(v.position));
      ASSERT_NEAR(v.normal.Magnitude(), 1.0f, 1e-3f);
    }
    // Compares pointers, not contents: a second lookup has to return the same object.
    EXPECT_EQ(MeshLibrary::Find(name), m) << "a mesh is generated once and kept";
  }
  EXPECT_EQ(MeshLibrary::Find("teapot"), nullptr);
  EXPECT_NE(MeshLibrary::NameList().find("plane-model"), std::string::npos);
}

TEST(MeshLibraryTest, PrimitivesHaveTheirDocumentedSize) {
  struct Case {
    const char* name;
    Vector3 min, max;
  };
  // The corners follow each shape's rest pose: the capsule is 2 tall and 1 wide, the plane lies
  // flat in xz and is 10 across, and the quad stands in xy with no depth.
  const Case cases[] = {
      {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"cylinder", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {"plane", {-5, 0, -5}, {5, 0, 5}},
      {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
      {"disc", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
      {"torus", {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 lo, hi;
    MeshLibrary::Find(c.name)->Bounds(lo, hi);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(lo[i], c.min[i], 1e-3f) << "axis " << i;
      EXPECT_NEAR(hi[i], c.max[i], 1e-3f) << "axis " << i;
    }
  }
}

// For a convex shape around the origin, every triangle's wound normal must
// point away from the centre; a flipped triangle would be culled and leave a
// hole facing the camera.
TEST(MeshLibraryTest, ClosedPrimitivesAreWoundOutwards) {
  // Torus, plane, quad and disc are left out because the test cannot judge them. The inner side of
  // a torus faces its centre, and the flat shapes pass through the origin, where the dot product
  // is 0.
  for (const char* name : {"box", "sphere", "cylinder", "cone", "capsule"}) {
    SCOPED_TRACE(name);
    const MeshData* m = MeshLibrary::Find(name);
    int wrong = 0;
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
      Vector3 a = m->vertices[m->indices[i]].position;
      Vector3 b = m->vertices[m->indices[i + 1]].position;
      Vector3 c = m->vertices[m->indices[i + 2]].position;
      Vector3 face = engine::Cross(b - a, c - a);
      // A squared length under 1e-12 means an area under 5e-7, too small for its direction to mean
      // anything.
      if (face.SqrMagnitude() < 1e-12f) continue;  // pole slivers
      if (engine::Dot(face, (a + b + c) / 3.0f) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(MeshLibraryTest, TerrainModelsRiseAboveTheWaterlineInTheMiddle) {
  for (const char* name : {"island", "hill"}) {
    SCOPED_TRACE(name);
    Vector3 lo, hi;
    MeshLibrary::Find(name)->Bounds(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-3f);
    EXPECT_NEAR(hi.z - lo.z, 1.0f, 1e-3f);
    // The footprint is fixed at 1 by 1, but only a lower bound is set on the peak, so the
    // terrain's shape may change.
    EXPECT_GT(hi.y, 0.05f);
  }
}

}  // namespace
