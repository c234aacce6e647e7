// TypeRegistry: the one place where component types declare, by name, their
// scene-settable fields, their read-only published state and their bindable
// operations. The scene loader, UI event bindings, the script player, the
// state dump and messages ("Reset") all go through it.
//
// A component type registers once, usually through a static Reflect:
//
//   static void Reflect(engine::TypeBuilder<GameManager>& t) {
//     t.Field("_levels", &GameManager::_levels);
//     t.ReadOnly("level", &GameManager::level);          // a member or a const getter
//     t.ReadOnly("menuShown", [](const GameManager& g) { return g.MenuShown(); });
//     t.Operation("SetControlls", &GameManager::SetControlls);
//   }
//   registry.Add<GameManager>();  // registered as "GameManager", its class name
//
// Types registered with Add must be default-constructible; AddAbstract
// registers a base type that scenes cannot create but can refer to.
//
// Mistakes in a registration are programmer errors, logged as "type registry:
// ..." with the type and field, and fatal in a debug build: a type registered
// again under another name, one name for two types, a field (or property, or
// read-only state) registered twice on a type, and Inherit from a base that is
// not registered yet. Registering a type again under its own name (as tests do)
// starts its description afresh.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/scene_io/field_codec.h"
#include "platform/scene_io/value.h"

namespace engine {

struct FieldInfo {
  std::string name;
  bool readOnly = false;
  // Sets the field of a component from a scene or script value: empty on
  // success, else the problem with the value. Empty for read-only state.
  std::function<std::string(Component&, const Value&, ReadContext&)> set;
  // The field's current value on a component.
  std::function<Value(const Component&)> get;
};

// A registration mistake (see the top of this file): logged, then fatal in a
// debug build. In a release build the first registration stands.
void ReportRegistryMistake(const std::string& problem);

// The unqualified class name of T, known at compile time ("Rigidbody" for
// engine::Rigidbody).
template <typename T>
constexpr std::string_view ClassNameOf() {
  std::string_view f = __PRETTY_FUNCTION__;
  std::size_t start = f.find("T = ") + 4;
  std::size_t end = f.find_first_of(";]", start);
  std::string_view full = f.substr(start, end - start);
  std::size_t scope = full.rfind("::");
  return scope == std::string_view::npos ? full : full.substr(scope + 2);
}

struct OperationInfo {
  std::string name;
  int arity = 0;
  std::function<std::string(Component&, const std::vector<Value>&, ReadContext&)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(std::string_view field) const;
  // With arity -1, the first operation of that name.
  const OperationInfo* FindOperation(std::string_view op, int arity = -1) const;
};

template <typename C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <typename F, typename B>
  TypeBuilder& Field(std::string name, F B::*member) {
    static_assert(std::is_base_of_v<B, C>);
    FieldInfo f;
    f.name = std::move(name);
    f.set = [member](Component& c, const Value& v, ReadContext& ctx) {
      return FieldCodec<F>::Read(v, static_cast<C&>(c).*member, ctx);
    };
    f.get = [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const C&>(c).*member); };
    AddField(std::move(f));
    return *this;
  }

  // Published state: dumped, never set from scenes or scripts. `getter` is a
  // callable taking `const C&`, a const member function or a data member.
  template <typename Getter>
  TypeBuilder& ReadOnly(std::string name, Getter getter) {
    using R = std::decay_t<std::invoke_result_t<Getter, const C&>>;
    FieldInfo f;
    f.name = std::move(name);
    f.readOnly = true;
    f.get = [getter](const Component& c) { return FieldCodec<R>::Write(getter(static_cast<const C&>(c))); };
    AddField(std::move(f));
    return *this;
  }
  template <typename R, typename B>
  TypeBuilder& ReadOnly(std::string name, R (B::*getter)() const) {
    static_assert(std::is_base_of_v<B, C>);
    return ReadOnly(std::move(name), [getter](const C& c) { return (c.*getter)(); });
  }
  template <typename F, typename B>
  requires(!std::is_function_v<F>) TypeBuilder& ReadOnly(std::string name, F B::*member) {
    static_assert(std::is_base_of_v<B, C>);
    return ReadOnly(std::move(name), [member](const C& c) -> const F& { return c.*member; });
  }

  // A field with a custom setter (e.g. one that must run side effects).
  template <typename T, typename Getter, typename Setter>
  TypeBuilder& Property(std::string name, Getter getter, Setter setter) {
    FieldInfo f;
    f.name = std::move(name);
    f.set = [setter](Component& c, const Value& v, ReadContext& ctx) {
      T tmp{};
      std::string err = FieldCodec<T>::Read(v, tmp, ctx);
      if (err.empty()) setter(static_cast<C&>(c), tmp);
      return err;
    };
    f.get = [getter](const Component& c) { return FieldCodec<T>::Write(getter(static_cast<const C&>(c))); };
    AddField(std::move(f));
    return *this;
  }

  // A property whose value must pass `check` (empty string: fine; else the
  // problem, reported with file, object and field) before the setter runs.
  template <typename T, typename Getter, typename Setter, typename Check>
  TypeBuilder& Property(std::string name, Getter getter, Setter setter, Check check) {
    FieldInfo f;
    f.name = std::move(name);
    f.set = [setter, check](Component& c, const Value& v, ReadContext& ctx) {
      T tmp{};
      std::string err = FieldCodec<T>::Read(v, tmp, ctx);
      if (err.empty()) err = check(tmp);
      if (err.empty()) setter(static_cast<C&>(c), tmp);
      return err;
    };
    f.get = [getter](const Component& c) { return FieldCodec<T>::Write(getter(static_cast<const C&>(c))); };
    AddField(std::move(f));
    return *this;
  }

  template <typename R, typename B, typename... A>
  TypeBuilder& Operation(std::string name, R (B::*fn)(A...)) {
    static_assert(std::is_base_of_v<B, C>);
    OperationInfo op;
    op.name = std::move(name);
    op.arity = static_cast<int>(sizeof...(A));
    op.invoke = [fn](Component& c, const std::vector<Value>& args, ReadContext& ctx) -> std::string {
      return Call(static_cast<C&>(c), fn, args, ctx, std::index_sequence_for<A...>{});
    };
    info_.operations.push_back(std::move(op));
    return *this;
  }

  // Copies the fields and operations of a registered base type. A field the
  // type registers itself, before or after, stays the type's own.
  template <typename Base>
  TypeBuilder& Inherit();

 private:
  // A field name registered twice on one type is a mistake (the first one
  // stands in a release build); a type's own field replaces an inherited one.
  void AddField(FieldInfo f) {
    for (auto& existing : info_.fields) {
      if (existing.name != f.name) continue;
      auto inherited = std::find(inherited_.begin(), inherited_.end(), f.name);
      if (inherited == inherited_.end()) {
        ReportRegistryMistake("type '" + info_.name + "' registers field '" + f.name + "' twice");
        return;
      }
      inherited_.erase(inherited);
      existing = std::move(f);
      return;
    }
    info_.fields.push_back(std::move(f));
  }

  template <typename R, typename B, typename... A, std::size_t... I>
  static std::string Call(C& c, R (B::*fn)(A...), const std::vector<Value>& args, ReadContext& ctx,
                          std::index_sequence<I...>) {
    if (args.size() != sizeof...(A))
      return "expects " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
    std::tuple<std::decay_t<A>...> values{};
    std::string err;
    auto readOne = [&](auto index) {
      constexpr std::size_t i = decltype(index)::value;
      if (!err.empty()) return;
      using T = std::tuple_element_t<i, decltype(values)>;
      err = FieldCodec<T>::Read(args[i], std::get<i>(values), ctx);
      if (!err.empty()) err = "argument " + std::to_string(i) + ": " + err;
    };
    (readOne(std::integral_constant<std::size_t, I>{}), ...);
    (void)readOne;  // unused for operations without arguments
    (void)ctx;
    if (!err.empty()) return err;
    (c.*fn)(std::get<I>(values)...);
    return {};
  }

  TypeInfo& info_;
  std::vector<std::string> inherited_;  // fields Inherit copied, which the type may still replace
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  // Registers T under its class name.
  template <typename T>
  TypeBuilder<T> Add() {
    return Add<T>(std::string(ClassNameOf<T>()));
  }
  template <typename T>
  TypeBuilder<T> Add(std::string name) {
    TypeInfo& info = Insert(std::move(name), typeid(T));
    info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    TypeBuilder<T> b(info);
    if constexpr (requires { T::Reflect(b); }) T::Reflect(b);
    return b;
  }

  template <typename T>
  TypeBuilder<T> AddAbstract() {
    return AddAbstract<T>(std::string(ClassNameOf<T>()));
  }
  template <typename T>
  TypeBuilder<T> AddAbstract(std::string name) {
    TypeInfo& info = Insert(std::move(name), typeid(T));
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    TypeBuilder<T> b(info);
    if constexpr (requires { T::Reflect(b); }) T::Reflect(b);
    return b;
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The registered type of a component's dynamic type (nullptr if unregistered).
  const TypeInfo* Of(const Component& c) const;
  const std::vector<std::unique_ptr<TypeInfo>>& Types() const { return types_; }

  // Creates a component by type name; nullptr for unknown or abstract types.
  std::unique_ptr<Component> Create(std::string_view name) const;

 private:
  TypeInfo& Insert(std::string name, std::type_index type);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  // Looked up by string_view without building a string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <typename C>
template <typename Base>
TypeBuilder<C>& TypeBuilder<C>::Inherit() {
  static_assert(std::is_base_of_v<Base, C>);
  const TypeInfo* base = TypeRegistry::Instance().Find(typeid(Base));
  if (!base) {
    ReportRegistryMistake("type '" + info_.name + "' inherits from '" + std::string(ClassNameOf<Base>()) +
                          "', which is not registered yet");
    return *this;
  }
  for (const auto& f : base->fields) {
    if (info_.FindField(f.name)) continue;
    info_.fields.push_back(f);
    inherited_.push_back(f.name);
  }
  for (const auto& op : base->operations) info_.operations.push_back(op);
  return *this;
}

// Calls operation `op` (no arguments) on every component of `go` that has it,
// e.g. SendMessage(plane, "Reset"). Returns how many received it.
int SendMessage(GameObject& go, std::string_view op);

// Invokes a named operation with arguments on a component. Empty on success.
std::string InvokeOperation(Component& c, std::string_view op, const std::vector<Value>& args, ReadContext& ctx);

// Reads a named field of a component (including read-only state); null if absent.
Value ReadField(const Component& c, std::string_view field);

}  // namespace engine
