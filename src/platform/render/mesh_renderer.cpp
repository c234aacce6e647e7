/*
 * Checks a renderer's mesh name after loading and reflects it beside the material's fields; the
 * check goes through Find, so it also generates and caches a known mesh.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/mesh_library.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

void MeshRenderer::OnLoaded() {
  if (MeshLibrary::Find(mesh)) return;
  Log::Warning("MeshRenderer on '" + gameObject().Path() + "': unknown mesh '" + mesh +
               "' (known: " + MeshLibrary::NameList() + "); it draws nothing");
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
  ReflectMaterial(t);
  t.Field("mesh", &MeshRenderer::mesh);
}

}  // namespace engine
