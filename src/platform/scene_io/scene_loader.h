// SceneLoader: builds scenes from JSON scene files under the assets folder.
//
// A scene file is {"objects": [OBJECT, ...]} where OBJECT is
//   {"name": "Plane", "tag": "Player", "layer": 8 | "Player", "active": true,
//    "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//    "components": [{"type": "Rigidbody", "enabled": true, "fields": {...}}],
//    "children": [OBJECT, ...]}
// or a prefab use {"prefab": "prefabs/menu.json", "name"?, "position"?,
// "rotation"?, "scale"?, "active"?}, which inserts the objects of that file
// (the overrides apply to its single root). Field values follow FieldCodec;
// references are object paths from the scene root ("Canvas/Menu/Play").
//
// Every problem is reported, not only the first, each naming the file, the
// object and the field. Parsed files are cached, so reloading a scene does
// not touch the disk again.
#pragma once

#include <map>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/scene_io/value.h"

namespace engine {

class SceneLoader {
 public:
  explicit SceneLoader(std::string assetsRoot);

  // Fills a scene that is not awake yet. False with all problems in `error`.
  bool Build(Scene& scene, const std::string& file, std::string& error);
  // Builds from an already parsed description (tests, tools).
  bool BuildFrom(Scene& scene, const Value& description, const std::string& source, std::string& error);
  // A SceneBuilder for the SceneManager.
  SceneBuilder AsBuilder();

  // Reads the build list {"scenes": [{"name", "file"}...], "settings": {...}}.
  bool ReadBuildList(const std::string& file, std::vector<BuildScene>& out, Value& settings, std::string& error);

  const std::string& AssetsRoot() const { return root_; }
  std::string PathOf(const std::string& file) const;

 private:
  bool Load(const std::string& file, const Value*& out, std::string& error);

  std::string root_;
  std::map<std::string, Value> cache_;
};

}  // namespace engine
