// MeshRenderer: draws one of the meshes generated in code (see
// mesh_library.h) at its object's pose and scale, with its material.
//
// `mesh` names the mesh: primitives ("box", "sphere", "cylinder", "cone",
// "capsule", "torus", "ring", "disc", "plane", "quad") and game models
// ("plane-model", "propeller", "blimp", "bird", "building", "platform",
// "island", "hill"). Primitives span one unit (a unit cube, a sphere of
// diameter 1); "plane" is 10 × 10 units on the ground, "quad" 1 × 1 facing -Z,
// "disc" and "propeller" lie in the XZ plane and spin about Y.
// An unknown name is reported once when the renderer is loaded and draws
// nothing.
#pragma once

#include <string>

#include "platform/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  std::string mesh = "box";

  static void Reflect(TypeBuilder<MeshRenderer>& t);

 protected:
  void OnLoaded() override;
};

}  // namespace engine
