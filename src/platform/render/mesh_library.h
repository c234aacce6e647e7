// MeshLibrary: the named meshes that renderers draw, generated on first use
// and kept for the process. Headless-safe: nothing here touches the GPU; the
// GL renderer uploads a mesh the first time it draws it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh_data.h"

namespace engine {

// A coarser stand-in for a mesh, drawn for copies so small on screen that
// the difference stays under a pixel: `strays` is how far its surface strays
// from the full mesh's (SurfaceStray), in mesh units. A stand-in may have a
// coarser one of its own (`next`, measured against the full mesh too), for
// copies smaller still.
struct CoarseMesh {
  MeshData mesh;
  float strays = 0;
  const CoarseMesh* next = nullptr;
};

class MeshLibrary {
 public:
  // The mesh of that name, or nullptr for an unknown name. The pointer stays
  // valid for the whole process. Main thread only.
  static const MeshData* Find(std::string_view name);
  static const std::vector<std::string>& Names();
  // The coarse stand-in of a mesh from Find, or nullptr when it has none
  // (generated and measured on first use, then kept). Main thread only.
  static const CoarseMesh* CoarseOf(const MeshData* mesh);
  // "box, sphere, …" for messages.
  static std::string NameList();
};

}  // namespace engine
