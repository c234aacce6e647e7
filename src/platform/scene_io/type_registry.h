// TypeRegistry: the one place where component types declare, by name, their
// scene-settable fields, their read-only published state and their bindable
// operations. The scene loader, UI event bindings, the script player, the
// state dump and messages ("Reset") all go through it.
//
// A component type registers once, usually through a static Reflect:
//
//   static void Reflect(engine::TypeBuilder<GameManager>& t) {
//     t.Field("_levels", &GameManager::_levels);
//     t.ReadOnly("level", [](const GameManager& g) { return g.level; });
//     t.Operation("SetControlls", &GameManager::SetControlls);
//   }
//   registry.Add<GameManager>("GameManager");
//
// Types registered with Add must be default-constructible; AddAbstract
// registers a base type that scenes cannot create but can refer to.
#pragma once

#include <functional>
#include <memory>
#include <string>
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
  // Empty string on success, else the problem with the value.
  std::function<std::string(Component&, const Value&, ReadContext&)> read;
  std::function<Value(const Component&)> write;
};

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
    f.read = [member](Component& c, const Value& v, ReadContext& ctx) {
      return FieldCodec<F>::Read(v, static_cast<C&>(c).*member, ctx);
    };
    f.write = [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const C&>(c).*member); };
    Replace(std::move(f));
    return *this;
  }

  // Published state: dumped, never read from scenes or scripts.
  template <typename Getter>
  TypeBuilder& ReadOnly(std::string name, Getter getter) {
    using R = std::decay_t<std::invoke_result_t<Getter, const C&>>;
    FieldInfo f;
    f.name = std::move(name);
    f.readOnly = true;
    f.write = [getter](const Component& c) { return FieldCodec<R>::Write(getter(static_cast<const C&>(c))); };
    Replace(std::move(f));
    return *this;
  }

  // A field with a custom setter (e.g. one that must run side effects).
  template <typename T, typename Getter, typename Setter>
  TypeBuilder& Property(std::string name, Getter getter, Setter setter) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [setter](Component& c, const Value& v, ReadContext& ctx) {
      T tmp{};
      std::string err = FieldCodec<T>::Read(v, tmp, ctx);
      if (err.empty()) setter(static_cast<C&>(c), tmp);
      return err;
    };
    f.write = [getter](const Component& c) { return FieldCodec<T>::Write(getter(static_cast<const C&>(c))); };
    Replace(std::move(f));
    return *this;
  }

  // A property whose value must pass `check` (empty string: fine; else the
  // problem, reported with file, object and field) before the setter runs.
  template <typename T, typename Getter, typename Setter, typename Check>
  TypeBuilder& Property(std::string name, Getter getter, Setter setter, Check check) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [setter, check](Component& c, const Value& v, ReadContext& ctx) {
      T tmp{};
      std::string err = FieldCodec<T>::Read(v, tmp, ctx);
      if (err.empty()) err = check(tmp);
      if (err.empty()) setter(static_cast<C&>(c), tmp);
      return err;
    };
    f.write = [getter](const Component& c) { return FieldCodec<T>::Write(getter(static_cast<const C&>(c))); };
    Replace(std::move(f));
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

  // Copies the fields and operations of a registered base type.
  template <typename Base>
  TypeBuilder& Inherit();

 private:
  void Replace(FieldInfo f) {
    for (auto& existing : info_.fields) {
      if (existing.name == f.name) {
        existing = std::move(f);
        return;
      }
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
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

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
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <typename C>
template <typename Base>
TypeBuilder<C>& TypeBuilder<C>::Inherit() {
  static_assert(std::is_base_of_v<Base, C>);
  if (const TypeInfo* base = TypeRegistry::Instance().Find(typeid(Base))) {
    for (const auto& f : base->fields) Replace(f);
    for (const auto& op : base->operations) info_.operations.push_back(op);
  }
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
