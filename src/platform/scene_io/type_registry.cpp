/*
 * Stores descriptions of component types and uses them to create components, read fields and call
 * operations by name. The descriptions are owned by types_ and indexed by type and, unless the
 * name was already taken, by name. Calls on a component look up its dynamic type first, then
 * search that description's fields or operations. The first call to Instance also installs
 * ResolveTypeName, which goes back through the registry for its names.
 */
#include "platform/scene_io/type_registry.h"

#include <typeinfo>

#include "platform/core/assert.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace engine {

namespace codec_detail {
std::string Expected(const char* what, const Value& v) {
  return std::string("expected ") + what + ", got " + v.KindName();
}

// Needs exactly n numbers. Items are written as they pass, so [1, 2, "a"] with n = 3 fails with
// out[0] and out[1] already changed.
std::string ReadFloats(const Value& v, float* out, int n, const char* what) {
  if (!v.IsArray() || static_cast<int>(v.Size()) != n) return std::string("expected ") + what;
  for (int i = 0; i < n; ++i) {
    const Value& item = v.Items()[static_cast<std::size_t>(i)];
    if (!item.IsNumber()) return std::string("expected ") + what + " of numbers";
    if (std::string err = numbers::FloatProblem(item.AsNumber()); !err.empty()) return std::string(what) + ": " + err;
    out[i] = static_cast<float>(item.AsNumber());
  }
  return {};
}
}  // namespace codec_detail

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view op, int arity) const {
  for (const auto& o : operations)
    if (o.name == op && (arity < 0 || o.arity == arity)) return &o;
  return nullptr;
}

namespace {
std::string ResolveTypeName(const Component& c) {
  if (const TypeInfo* t = TypeRegistry::Instance().Of(c)) return t->name;
  return typeid(c).name();
}
}  // namespace

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  // A static initialiser runs once, so the resolver is set on the first call only.
  static bool installed = (SetTypeNameResolver(&ResolveTypeName), true);
  (void)installed;
  return registry;
}

void ReportRegistryMistake(const std::string& problem) {
  Log::Error("type registry: " + problem);
  VOLANT_ASSERT(false, "a mistake in a type registration (logged above)");
}

TypeInfo& TypeRegistry::Insert(std::string name, std::type_index type) {
  if (auto it = byType_.find(type); it != byType_.end()) {
    // Registering again under the same name (e.g. tests) starts the
    // description afresh; under another name the first name stands.
    TypeInfo& existing = *it->second;
    if (existing.name != name)
      ReportRegistryMistake("type '" + existing.name + "' is registered again as '" + name + "'");
    // Clearing in place keeps the TypeInfo at its address, so the pointers in both maps stay
    // valid; pointers to its old fields and operations do not.
    existing.fields.clear();
    existing.operations.clear();
    return existing;
  }
  if (auto it = byName_.find(name); it != byName_.end()) {
    ReportRegistryMistake("the name '" + name + "' is given to two types");
    // The new type gets a description of its own, found by type only.
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    // Only byType_ gets the entry: byName_ still leads to the first type, so Create with this name
    // builds that one.
    byType_[type] = raw;
    return *raw;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->type = type;
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  // Uses raw->name because the parameter was moved from above.
  byName_[raw->name] = raw;
  byType_[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Component& c) const {
  // typeid gives the exact dynamic type, so an unregistered class derived from a registered one
  // yields nullptr, not its base's description.
  return Find(std::type_index(typeid(c)));
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
  const TypeInfo* t = Find(name);
  if (!t || !t->create) return nullptr;
  return t->create();
}

namespace {
class SceneContext : public ReadContext {
 public:
  explicit SceneContext(Scene* scene) : scene_(scene) {}
  // Without a scene every path resolves to nullptr.
  GameObject* ResolveObject(std::string_view path) override { return scene_ ? scene_->FindPath(path) : nullptr; }

 private:
  Scene* scene_;
};
}  // namespace

int SendMessage(GameObject& go, std::string_view op) {
  int count = 0;
  // Takes a list of references first, since an operation may change the object's components while
  // the loop runs; those that are gone by their turn come back null and are skipped.
  std::vector<Ref<Component>> comps;
  for (const auto& c : go.Components()) comps.emplace_back(c.get());
  SceneContext ctx(go.scene());
  for (auto& ref : comps) {
    Component* c = ref.Get();
    if (!c) continue;
    const TypeInfo* t = TypeRegistry::Instance().Of(*c);
    if (!t) continue;
    if (const OperationInfo* o = t->FindOperation(op, 0)) {
      o->invoke(*c, {}, ctx);
      ++count;
    }
  }
  return count;
}

std::string InvokeOperation(Component& c, std::string_view op, const std::vector<Value>& args, ReadContext& ctx) {
  const TypeInfo* t = TypeRegistry::Instance().Of(c);
  if (!t) return "component type is not registered";
  const OperationInfo* o = t->FindOperation(op, static_cast<int>(args.size()));
  if (!o) {
    // The second lookup ignores arity, to tell a wrong argument count from an unknown name: an
    // operation taking one argument, called with two, gets the "does not take 2" message.
    if (t->FindOperation(op))
      return "operation '" + std::string(op) + "' does not take " + std::to_string(args.size()) + " argument(s)";
    return "type '" + t->name + "' has no operation '" + std::string(op) + "'";
  }
  return o->invoke(c, args, ctx);
}

Value ReadField(const Component& c, std::string_view field) {
  const TypeInfo* t = TypeRegistry::Instance().Of(c);
  if (!t) return {};
  const FieldInfo* f = t->FindField(field);
  return f ? f->get(c) : Value();
}

}  // namespace engine
