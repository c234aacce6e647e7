// MeshData: an indexed triangle list made on the CPU, and MeshBuilder, which
// appends generated shapes to one. Triangles wind counter-clockwise seen from
// outside (the side their normals face). Each vertex carries a colour that
// multiplies the renderer's material colour, so a model built from several
// parts keeps its part colours under one material.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector.h"

namespace engine {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Color color = Color::White();
  Vector2 uv;  // texture coordinates; flat shapes and boxes span [0, 1] per face
};

// How the renderer shades a mesh beyond its material: Terrain colours the
// surface by height and slope (the material colour is the grass); Varied
// shifts each placed copy's colour a little so rows of one model differ;
// Hills is Terrain without the beach at the waterline.
enum class MeshSurface { Plain, Terrain, Varied, Hills };

struct MeshData {
  std::vector<MeshVertex> vertices;
  MeshSurface surface = MeshSurface::Plain;
  std::vector<std::uint32_t> indices;

  int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
  // Axis-aligned bounds of the vertices (zero when empty).
  void Bounds(Vector3& min, Vector3& max) const;
};

// A placement of a part inside a model: scale, then rotate, then move.
struct PartPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();
};

class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& out) : out_(out) {}

  // Appends `part` placed by `pose` with every vertex colour multiplied by `tint`.
  void Append(const MeshData& part, const PartPose& pose, Color tint = Color::White());
  // Low-level: adds a vertex and returns its index.
  std::uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv = {}, Color color = Color::White());
  // Adds a triangle wound to face the way its vertex normals point, so the
  // generators never have to get the winding right by hand.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

 private:
  MeshData& out_;
};

// How far the surface of `a` strays from that of `b` and back at most (the
// larger of the two one-sided distances), sampled at the vertices, edge
// midpoints and face centres of both, in mesh units.
float SurfaceStray(const MeshData& a, const MeshData& b);

// Generated primitives. Sizes are the unit sizes documented in mesh_renderer.h.
namespace shapes {
MeshData Box();
MeshData Sphere(int slices = 24, int stacks = 16);
MeshData Cylinder(int slices = 24);                  // axis along Y, height 1, diameter 1
MeshData Cone(int slices = 24);                      // apex up, height 1, base diameter 1
MeshData Capsule(int slices = 24, int stacks = 16);  // height 2, diameter 1
// Ring about the Y axis: `major` is the ring's radius, `minor` its tube's.
MeshData Torus(float major = 0.4f, float minor = 0.1f, int segments = 32, int sides = 12);
MeshData Disc(int slices = 32);  // flat, diameter 1, in the XZ plane, two-sided
MeshData Plane();                // 10 × 10 in the XZ plane, facing up
MeshData Quad();                 // 1 × 1 in the XY plane, facing -Z
// A height field of `columns` × `rows` samples `spacing` apart, centred on
// the origin, coloured by height (sand, grass, rock).
MeshData HeightField(const std::vector<float>& heights, int columns, int rows, float spacing);
}  // namespace shapes

// Game models assembled from the primitives, facing +Z, about one unit long
// unless said otherwise.
namespace models {
// The look of one plane: colours and wing shape.
struct PlaneStyle {
  Color body{1, 1, 1};  // white by default: the material colour paints it
  Color trim{0.25f, 0.25f, 0.28f};
  Color spinner{0.85f, 0.86f, 0.9f};
  Color strut{0.3f, 0.3f, 0.33f};
  float span = 0.95f;  // one wing, root to tip
  float rootChord = 0.42f, tipChord = 0.24f, sweep = 0.05f;
  bool stocky = false;  // a wider fuselage
  bool wheels = true;   // false: struts only, the scene places its own wheels at kMainWheels
};
// Where the propeller's hub sits on every plane model (the spinner's base).
extern const Vector3 kPropellerHub;
// The right main wheel's hub (the left one mirrors x) and the wheels' radius.
extern const Vector3 kMainWheels;
extern const float kWheelRadius;
MeshData PlaneModel(const PlaneStyle& style);
MeshData PlaneModel();  // single-propeller plane, about 2 units of wingspan
MeshData WheelModel();  // a wheel of diameter 1 turning about X
MeshData Propeller();   // two blades in the XZ plane: it spins about its Y axis
MeshData Blimp();
MeshData Bird();
// The same bird with coarser parts: a stand-in where it is small on screen.
MeshData CoarseBird();
MeshData FarBird();    // coarser still, for birds a few pixels long
MeshData SpeckBird();  // coarsest, for birds a pixel or two long
MeshData Building();   // 1 × 3 × 1 tower with windows
MeshData Platform();   // take-off deck, 1 × 0.2 × 1 with runway stripes
MeshData Island();     // height-field island of diameter 1
MeshData RockSpire();  // a craggy spire, base diameter 1, height 1
// Course rings, major radius 0.45 like "ring": the course's gate is chunky
// and striped so it reads at any distance; the slow-motion ring is thin,
// dashed and arrow-marked so it never passes for a gate.
MeshData CourseRing();
MeshData SlowMotionRing();
MeshData Hill();  // smooth height-field hill of diameter 1
}  // namespace models

}  // namespace engine
