// MeshLibrary: the named meshes that renderers draw, generated on first use
// and kept for the process. Headless-safe: nothing here touches the GPU; the
// GL renderer uploads a mesh the first time it draws it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh_data.h"

namespace engine {

class MeshLibrary {
 public:
  // The mesh of that name, or nullptr for an unknown name. The pointer stays
  // valid for the whole process. Main thread only.
  static const MeshData* Find(std::string_view name);
  static const std::vector<std::string>& Names();
  // "box, sphere, …" for messages.
  static std::string NameList();
};

}  // namespace engine
