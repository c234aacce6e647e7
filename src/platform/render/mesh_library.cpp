#include "platform/render/mesh_library.h"

#include <functional>
#include <map>
#include <memory>

namespace engine {
namespace {

// The painted planes of the showroom and the flight (material colour white).
struct PlaneLooks {
  static models::PlaneStyle Classic() {
    models::PlaneStyle s;
    s.body = {0.9f, 0.2f, 0.16f};
    s.trim = {0.98f, 0.93f, 0.8f};
    s.spinner = {0.98f, 0.93f, 0.8f};
    return s;
  }
  static models::PlaneStyle Fighter() {
    models::PlaneStyle s;
    s.body = {0.36f, 0.56f, 0.34f};
    s.trim = {1.0f, 0.8f, 0.2f};
    s.spinner = {1.0f, 0.8f, 0.2f};
    s.span = 1.05f;
    s.rootChord = 0.46f;
    s.tipChord = 0.16f;
    s.sweep = 0.02f;
    // Drops the tyres and hubs only: Wheel in mesh_planes.cpp still adds the struts.
    s.wheels = false;
    return s;
  }
  static models::PlaneStyle Gunship() {
    models::PlaneStyle s;
    s.body = {0.24f, 0.34f, 0.56f};
    s.trim = {1.0f, 0.55f, 0.15f};
    s.spinner = {0.95f, 0.95f, 0.97f};
    s.span = 1.0f;
    s.rootChord = 0.48f;
    s.tipChord = 0.3f;
    s.sweep = 0.08f;
    // Widens the fuselage sections by 1.15 and leaves their heights alone: the widest half-width
    // goes from 0.2 to 0.23.
    s.stocky = true;
    return s;
  }
};

struct Entry {
  const char* name;
  MeshData (*make)();
  MeshData (*coarser)() = nullptr;   // in kCoarse: a second, coarser stand-in
  MeshData (*coarsest)() = nullptr;  // and a third, coarser still
};

// Where a generator has parameters, a lambda supplies them, since a plain function pointer cannot
// carry default arguments. The first entry with a matching name wins, and the order here is the
// order of Names().
const Entry kEntries[] = {
    {"box", [] { return shapes::Box(); }},
    {"sphere", [] { return shapes::Sphere(); }},
    {"cylinder", [] { return shapes::Cylinder(); }},
    {"cone", [] { return shapes::Cone(); }},
    {"capsule", [] { return shapes::Capsule(); }},
    {"torus", [] { return shapes::Torus(); }},
    {"ring", [] { return shapes::Torus(0.45f, 0.05f, 40, 8); }},
    {"disc", [] { return shapes::Disc(); }},
    {"plane", [] { return shapes::Plane(); }},
    {"quad", [] { return shapes::Quad(); }},
    {"plane-model", [] { return models::PlaneModel(); }},
    {"plane-classic", [] { return models::PlaneModel(PlaneLooks::Classic()); }},
    {"plane-fighter", [] { return models::PlaneModel(PlaneLooks::Fighter()); }},
    {"plane-gunship", [] { return models::PlaneModel(PlaneLooks::Gunship()); }},
    {"wheel", models::WheelModel},
    {"rock-spire", models::RockSpire},
    {"course-ring", models::CourseRing},
    {"slowmo-ring", models::SlowMotionRing},
    {"propeller", models::Propeller},
    {"blimp", models::Blimp},
    {"bird", models::Bird},
    {"building", models::Building},
    {"platform", models::Platform},
    {"island", models::Island},
    {"hill", models::Hill},
};

// Stand-ins for meshes drawn small and often: the flocks' birds, pickups and
// their rings, course gates. About a quarter of the facets each; the sphere
// (solid, so its outline moves least) has a middle step with about a third.
// Thin tori get none: seen edge on, a coarser tube shifts whole rows of pixels.
const Entry kCoarse[] = {
    {"sphere", [] { return shapes::Sphere(15, 10); }, [] { return shapes::Sphere(10, 7); }},
    {"torus", [] { return shapes::Torus(0.4f, 0.1f, 16, 6); }},
    {"ring", [] { return shapes::Torus(0.45f, 0.05f, 20, 4); }},
    {"bird", models::CoarseBird, models::FarBird, models::SpeckBird},
};

// The transparent comparator lets find take a string_view without building a std::string.
std::map<std::string, std::unique_ptr<MeshData>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<MeshData>, std::less<>> cache;
  return cache;
}

}  // namespace

const MeshData* MeshLibrary::Find(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();
  for (const Entry& e : kEntries) {
    if (name != e.name) continue;
    auto mesh = std::make_unique<MeshData>(e.make());
    const MeshData* raw = mesh.get();
    cache.emplace(e.name, std::move(mesh));
    return raw;
  }
  return nullptr;
}

// Builds the whole chain at once, finest first: "bird" gets three links, "sphere" two, "torus"
// one. Matching goes through Find, so a first request also generates the full meshes of the table
// entries checked before the match.
const CoarseMesh* MeshLibrary::CoarseOf(const MeshData* mesh) {
  static std::map<const MeshData*, std::unique_ptr<CoarseMesh>> coarse;
  // Owns the second and later links, which the chain itself refers to by raw pointer.
  static std::vector<std::unique_ptr<CoarseMesh>> coarser;
  if (!mesh) return nullptr;
  if (auto it = coarse.find(mesh); it != coarse.end()) return it->second.get();
  std::unique_ptr<CoarseMesh> made;
  for (const Entry& e : kCoarse) {
    if (Find(e.name) != mesh) continue;
    made = std::make_unique<CoarseMesh>();
    made->mesh = e.make();
    made->strays = SurfaceStray(made->mesh, *mesh);
    CoarseMesh* last = made.get();
    for (MeshData (*make)() : {e.coarser, e.coarsest}) {
      if (!make) break;
      auto next = std::make_unique<CoarseMesh>();
      next->mesh = make();
      next->strays = SurfaceStray(next->mesh, *mesh);
      last->next = next.get();
      last = next.get();
      coarser.push_back(std::move(next));
    }
    break;
  }
  return coarse.emplace(mesh, std::move(made)).first->second.get();
}

const std::vector<std::string>& MeshLibrary::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Entry& e : kEntries) out.emplace_back(e.name);
    return out;
  }();
  return names;
}

std::string MeshLibrary::NameList() {
  std::string out;
  for (const std::string& n : Names()) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace engine
