/*
 * Maps mesh names to generator functions and keeps each generated mesh in a cache. Find looks in
 * the cache first, then in the table, and runs a generator only on the first request for its name.
 * Names and NameList read the same table, so a new entry there shows up in lookups and messages
 * alike.
 */
#include "platform/render/mesh_library.h"

#include <functional>
#include <map>
#include <memory>

namespace engine {
namespace {

struct Entry {
  const char* name;
  MeshData (*make)();
};

// The lambdas supply the shapes' default arguments, which a plain function pointer cannot carry.
// "ring" is a thinner torus with the same outer radius: 0.45 + 0.05 = 0.5.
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
    {"plane-model", models::PlaneModel},
    {"propeller", models::Propeller},
    {"blimp", models::Blimp},
    {"bird", models::Bird},
    {"building", models::Building},
    {"platform", models::Platform},
    {"island", models::Island},
    {"hill", models::Hill},
};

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
    // `raw` was taken before this move empties `mesh`; the MeshData itself stays where it is.
    cache.emplace(e.name, std::move(mesh));
    return raw;
  }
  return nullptr;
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
