/*
 * Turns JSON scene descriptions into live objects. The loader reads and caches files; for each
 * build a temporary builder walks the object list depth first, expanding prefabs in place and
 * creating objects and components, while component fields are put aside. Once the whole tree
 * exists those fields are applied, so a reference may name an object that comes later. Mistakes
 * found on the way are collected instead of stopping the walk, and a single one makes the build
 * report failure. The build list with its settings is read separately and is not cached.
 */
#include "platform/scene_io/scene_loader.h"

#include <functional>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/scene_io/json.h"
#include "platform/scene_io/type_registry.h"

namespace engine {

namespace {

// Counts prefabs inside prefabs, not children: a chain of 16 files is expanded and the 17th is
// refused.
constexpr int kMaxPrefabDepth = 16;
// Objects plus prefab uses in one scene: far above any real scene, far below
// what takes a noticeable time to build. Bounds prefabs that fan out.
constexpr std::size_t kMaxSceneWork = 200000;
// With 30 problems the error text holds the first 25 and then '(5 more problems)'.
constexpr std::size_t kMaxReportedProblems = 25;

// A component's fields waiting for the full tree. `fields` points into the parsed description,
// which must stay alive and unchanged until ApplyFields has run.
struct PendingFields {
  Component* component;
  const TypeInfo* type;
  const Value* fields;
  std::string where;  // "object 'A/B' component 'T'"
  const std::string* source;
};

class LoadContext : public ReadContext {
 public:
  explicit LoadContext(Scene& scene) : scene_(scene) {}
  GameObject* ResolveObject(std::string_view path) override { return scene_.FindPath(path); }

 private:
  Scene& scene_;
};

class Builder {
 public:
  Builder(SceneLoader& loader, Scene& scene, std::function<bool(const std::string&, const Value*&, std::string&)> load)
      : loader_(loader), scene_(scene), load_(std::move(load)) {}

  void Problem(std::string text) {
    if (problems_.size() < kMaxReportedProblems) problems_.push_back(std::move(text));
    ++problemCount_;
  }

  // False both when the key is absent and when its value is bad; only the latter adds a problem,
  // and `out` keeps its old value in either case.
  bool ReadVector(const Value& obj, const char* key, Vector3& out, const std::string& where) {
    const Value* v = obj.Find(key);
    if (!v) return false;
    float f[3];
    bool ok = v->IsArray() && v->Size() == 3;
    for (std::size_t i = 0; ok && i < 3; ++i) {
      ok = v->Items()[i].IsNumber();
      if (!ok) break;
      // Checked before the cast, because converting a double beyond float's range is undefined.
      // Returning here avoids adding the general shape message as well.
      if (std::string err = numbers::FloatProblem(v->Items()[i].AsNumber()); !err.empty()) {
        Problem(where + ": '" + key + "': " + err);
        return false;
      }
      f[i] = static_cast<float>(v->Items()[i].AsNumber());
    }
    if (!ok) {
      Problem(where + ": '" + key + "' must be [x, y, z] of numbers");
      return false;
    }
    out = {f[0], f[1], f[2]};
    return true;
  }

  // Counts one object or prefab use; false once the scene has used up its
  // budget (reported once, with the prefabs being expanded).
  bool Spend(const std::string& source) {
    // A prefab use and the root it brings are each counted, so a single-root prefab costs 2. Past
    // the limit the remaining siblings are still visited, but each is refused before anything is
    // created.
    if (++work_ <= kMaxSceneWork) return true;
    if (!overBudget_) {
      overBudget_ = true;
      Problem(source + ": more than " + std::to_string(kMaxSceneWork) +
              " objects and prefab uses in one scene (prefabs being expanded: " + Chain() +
              "); does a prefab include others too many times?");
    }
    return false;
  }

  // `last` is the file about to close a loop: with a and b being expanded and a asked for again,
  // the text is 'a -> b -> a'.
  std::string Chain(const std::string& last = "") const {
    std::string text;
    for (const std::string& f : chain_) text += (text.empty() ? "" : " -> ") + f;
    if (!last.empty()) text += (text.empty() ? "" : " -> ") + last;
    return text.empty() ? "none" : text;
  }

  void Objects(const Value& list, Transform* parent, const std::string& source, int depth) {
    if (!list.IsArray()) {
      Problem(source + ": 'objects' and 'children' must be arrays");
      return;
    }
    for (const Value& obj : list.Items()) Object(obj, parent, source, depth, nullptr);
  }

  // `overrides` is the prefab use that brought this object in, or null. It can replace the name,
  // active flag and transform; tag, layer, components and children are read from the object
  // itself.
  void Object(const Value& obj, Transform* parent, const std::string& source, int depth, const Value* overrides) {
    if (!obj.IsObject()) {
      Problem(source + ": every object must be a JSON object, got " + std::string(obj.KindName()));
      return;
    }
    if (!Spend(source)) return;
    if (const Value* prefab = obj.Find("prefab")) {
      Prefab(obj, *prefab, parent, source, depth);
      return;
    }
    const Value* nameV = overrides && overrides->Find("name") ? overrides->Find("name") : obj.Find("name");
    if (!nameV || !nameV->IsString() || nameV->AsString().empty()) {
      Problem(source + ": an object " + (parent ? "under '" + parent->gameObject().Path() + "' " : "") +
              "has no \"name\"");
      return;
    }
    static const char* kKnownKeys[] = {"name",     "tag",   "layer",      "active",  "position",
                                       "rotation", "scale", "components", "children"};
    GameObject* go = scene_.CreateObject(nameV->AsString(), parent);
    std::string where = source + ": object '" + go->Path() + "'";
    for (const auto& [key, value] : obj.Members()) {
      bool known = false;
      for (const char* k : kKnownKeys) known = known || key == k;
      if (!known) Problem(where + ": unknown key '" + key + "'");
    }
    if (const Value* tag = obj.Find("tag")) {
      if (tag->IsString())
        go->SetTag(tag->AsString());
      else
        Problem(where + ": 'tag' must be a string");
    }
    if (const Value* layer = obj.Find("layer")) {
      // Stays -1 for a negative, fractional or too large number and for other JSON kinds, so the
      // check below rejects them all.
      int index = -1;
      // Range first: casting a huge number to int is undefined.
      if (layer->IsInteger() && layer->AsNumber() >= 0 && layer->AsNumber() < Layers::kCount)
        index = static_cast<int>(layer->AsNumber());
      else if (layer->IsString())
        index = Layers::FromName(layer->AsString());
      if (index < 0 || index >= Layers::kCount)
        Problem(where + ": unknown layer " + layer->ToJson());
      else
        go->SetLayer(index);
    }
    // Chooses per key: a use giving only 'position' moves the object, while its rotation and scale
    // still come from the prefab's root.
    auto pick = [&](const char* key) -> const Value& { return overrides && overrides->Find(key) ? *overrides : obj; };
    if (const Value* active = pick("active").Find("active")) {
      if (active->IsBool())
        ComponentCalls::InitActive(*go, active->AsBool());
      else
        Problem(where + ": 'active' must be true or false");
    }
    Vector3 v;
    if (ReadVector(pick("position"), "position", v, where)) go->transform().SetLocalPosition(v);
    if (ReadVector(pick("rotation"), "rotation", v, where)) go->transform().SetLocalRotation(Quaternion::Euler(v));
    if (ReadVector(pick("scale"), "scale", v, where)) {
      go->transform().SetLocalScale(v);
      // Legal, but the object vanishes and its colliders collapse.
      if (v.x == 0 || v.y == 0 || v.z == 0)
        Log::Warning(where + ": 'scale' " + pick("scale").Find("scale")->ToJson() +
                     " has a zero component; the object is flat or invisible");
    }

    if (const Value* comps = obj.Find("components")) {
      if (!comps->IsArray()) {
        Problem(where + ": 'components' must be an array");
      } else {
        for (const Value& c : comps->Items()) AddComponent(*go, c, where, source);
      }
    }
    // Recursion keeps the same `depth`, since children belong to the same file, and passes on no
    // overrides, which concern the root only.
    if (const Value* children = obj.Find("children")) Objects(*children, &go->transform(), source, depth);
  }

  void Prefab(const Value& use, const Value& file, Transform* parent, const std::string& source, int depth) {
    if (!file.IsString()) {
      Problem(source + ": 'prefab' must be a file name");
      return;
    }
    // Only files still being expanded are compared, so two siblings may use the same prefab.
    for (const std::string& f : chain_) {
      if (f != file.AsString()) continue;
      Problem(source + ": prefab '" + file.AsString() + "' includes itself (" + Chain(file.AsString()) + ")");
      return;
    }
    // Catches what the name comparison can't: long chains of different files, or one file spelt in
    // several ways.
    if (depth >= kMaxPrefabDepth) {
      Problem(source + ": prefab '" + file.AsString() + "' nested deeper than " + std::to_string(kMaxPrefabDepth) +
              " levels (a prefab that includes itself?)");
      return;
    }
    const Value* desc = nullptr;
    std::string err;
    if (!load_(file.AsString(), desc, err)) {
      Problem(source + ": " + err);
      return;
    }
    const Value* objects = desc->Find("objects");
    if (!objects || !objects->IsArray()) {
      Problem(file.AsString() + ": a prefab needs an 'objects' array");
      return;
    }
    // The 'prefab' key itself counts as one member, so a size of 2 or more means the use gives
    // something else too. With several roots it would be unclear which one takes it.
    bool hasOverrides = use.Size() > 1;
    if (hasOverrides && objects->Size() != 1) {
      Problem(source + ": prefab '" + file.AsString() + "' must have exactly one root to take overrides");
      return;
    }
    // Pushed and popped around the expansion, so the chain lists exactly the open files. The roots
    // are attached to the parent of the use; no object stands for the prefab itself.
    chain_.push_back(file.AsString());
    for (const Value& obj : objects->Items())
      Object(obj, parent, file.AsString(), depth + 1, hasOverrides ? &use : nullptr);
    chain_.pop_back();
  }

  void AddComponent(GameObject& go, const Value& c, const std::string& where, const std::string& source) {
    const Value* type = c.IsObject() ? c.Find("type") : nullptr;
    if (!type || !type->IsString()) {
      Problem(where + ": every component needs a \"type\"");
      return;
    }
    const TypeInfo* info = TypeRegistry::Instance().Find(type->AsString());
    if (!info) {
      Problem(where + ": unknown component type '" + type->AsString() + "'");
      return;
    }
    if (!info->create) {
      Problem(where + ": component type '" + type->AsString() + "' is abstract and cannot be created");
      return;
    }
    Component* comp = go.AddComponent(info->create());
    std::string cwhere = where + " component '" + info->name + "'";
    for (const auto& [key, value] : c.Members()) {
      if (key != "type" && key != "enabled" && key != "fields") Problem(cwhere + ": unknown key '" + key + "'");
    }
    if (const Value* enabled = c.Find("enabled")) {
      if (enabled->IsBool())
        ComponentCalls::InitEnabled(*comp, enabled->AsBool());
      else
        Problem(cwhere + ": 'enabled' must be true or false");
    }
    if (const Value* fields = c.Find("fields")) {
      if (!fields->IsObject())
        Problem(cwhere + ": 'fields' must be an object");
      else
        pending_.push_back({comp, info, fields, cwhere, &source});
    }
  }

  // Paths are resolved only within the scene being built. A bad field is reported and the others
  // are still set, so one run covers the fields of all components.
  void ApplyFields() {
    LoadContext ctx(scene_);
    for (const auto& p : pending_) {
      for (const auto& [name, value] : p.fields->Members()) {
        const FieldInfo* f = p.type->FindField(name);
        if (!f) {
          Problem(p.where + ": unknown field '" + name + "'");
          continue;
        }
        if (f->readOnly) {
          Problem(p.where + ": field '" + name + "' is read-only");
          continue;
        }
        std::string err = f->set(*p.component, value, ctx);
        if (!err.empty()) Problem(p.where + " field '" + name + "': " + err);
      }
    }
  }

  // Leaves `error` alone on success. The count, not the stored list, decides the outcome and gives
  // the number left out.
  bool Finish(std::string& error) {
    if (problemCount_ == 0) return true;
    error.clear();
    for (const auto& p : problems_) error += (error.empty() ? "" : "\n") + p;
    if (problemCount_ > problems_.size())
      error += "\n(" + std::to_string(problemCount_ - problems_.size()) + " more problems)";
    return false;
  }

 private:
  SceneLoader& loader_;
  Scene& scene_;
  std::function<bool(const std::string&, const Value*&, std::string&)> load_;
  std::vector<PendingFields> pending_;
  std::vector<std::string> problems_;
  std::size_t problemCount_ = 0;
  std::vector<std::string> chain_;  // prefab files being expanded, outermost first
  std::size_t work_ = 0;
  bool overBudget_ = false;
};

}  // namespace

SceneLoader::SceneLoader(std::string assetsRoot) : root_(std::move(assetsRoot)) {}

std::string SceneLoader::PathOf(const std::string& file) const {
  // With root 'assets', 'menu.json' becomes 'assets/menu.json', while '/tmp/menu.json' is used as
  // it is.
  if (!file.empty() && file[0] == '/') return file;
  return root_.empty() ? file : root_ + "/" + file;
}

bool SceneLoader::Load(const std::string& file, const Value*& out, std::string& error) {
  auto it = cache_.find(file);
  // Only files that parsed to an object are stored; a failed one is read again on the next
  // request.
  if (it == cache_.end()) {
    Value v;
    if (!ReadJsonFile(PathOf(file), v, error)) return false;
    if (!v.IsObject()) {
      error = PathOf(file) + ": the top level must be an object";
      return false;
    }
    it = cache_.emplace(file, std::move(v)).first;
  }
  // Points into the cache. Prefab expansion holds it while nested loads add entries, so entries
  // must not move when the cache grows.
  out = &it->second;
  return true;
}

// A missing list fails at once, while a list of the wrong kind is reported by Objects. Objects
// created before a failure stay in the scene; nothing here removes them.
bool SceneLoader::BuildFrom(Scene& scene, const Value& description, const std::string& source, std::string& error) {
  Builder b(*this, scene,
            [this](const std::string& f, const Value*& out, std::string& err) { return Load(f, out, err); });
  const Value* objects = description.Find("objects");
  if (!objects) {
    error = source + ": a scene file needs an 'objects' array";
    return false;
  }
  b.Objects(*objects, nullptr, source, 0);
  b.ApplyFields();
  return b.Finish(error);
}

bool SceneLoader::Build(Scene& scene, const std::string& file, std::string& error) {
  const Value* desc = nullptr;
  if (!Load(file, desc, error)) return false;
  return BuildFrom(scene, *desc, file, error);
}

SceneBuilder SceneLoader::AsBuilder() {
  // Captures this loader, which must outlive the returned builder; builds through it share the
  // file cache.
  return [this](Scene& scene, const BuildScene& entry, std::string& error) { return Build(scene, entry.file, error); };
}

bool SceneLoader::ReadBuildList(const std::string& file, std::vector<BuildScene>& out, Value& settings,
                                std::string& error) {
  Value v;
  if (!ReadJsonFile(PathOf(file), v, error)) return false;
  const Value* scenes = v.Find("scenes");
  if (!scenes || !scenes->IsArray() || scenes->Size() == 0) {
    error = PathOf(file) + ": needs a non-empty 'scenes' array";
    return false;
  }
  // Cleared only once a usable list is found. A bad entry returns with the earlier ones already in
  // `out`, so rely on `out` only after success.
  out.clear();
  for (std::size_t i = 0; i < scenes->Size(); ++i) {
    const Value& s = scenes->Items()[i];
    const Value* name = s.Find("name");
    const Value* f = s.Find("file");
    if (!name || !name->IsString() || !f || !f->IsString()) {
      error = PathOf(file) + ": scene " + std::to_string(i) + " needs a 'name' and a 'file'";
      return false;
    }
    // The index is the position in the array, starting at 0, so reordering the scenes renumbers
    // them.
    out.push_back({static_cast<int>(i), name->AsString(), f->AsString()});
  }
  if (const Value* s = v.Find("settings"))
    settings = *s;
  else
    settings = Value::MakeObject();
  return true;
}

}  // namespace engine
