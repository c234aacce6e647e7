// FieldCodec<T>: how a field type is read from and written to a Value.
//
// Read returns an empty string on success, otherwise what is wrong ("expected
// number, got string"); the caller adds file, object and field. References to
// game objects and components are written as object paths ("Root/Child") and
// resolved through the ReadContext. Add a specialisation to make a new field
// type scene-settable.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/game_object.h"
#include "platform/core/number_text.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector.h"
#include "platform/scene_io/value.h"

namespace engine {

// Resolves object paths while fields are read (the scene being loaded first).
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual GameObject* ResolveObject(std::string_view path) = 0;
};

template <typename T, typename Enable = void>
struct FieldCodec;

namespace codec_detail {
std::string Expected(const char* what, const Value& v);
std::string ReadFloats(const Value& v, float* out, int n, const char* what);

// Empty when `v` is a whole number that T can hold, else the problem. It is
// checked before any cast: converting an out-of-range double to an integer
// type is undefined behaviour, not a wrap.
template <typename T>
std::string CheckInteger(const Value& v, const char* what) {
  if (!v.IsNumber() || v.AsNumber() != std::trunc(v.AsNumber())) return Expected(what, v);
  constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
  // max() + 1 is a power of two, so exact as a double even for 64-bit types.
  constexpr double hi = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
  if (!(v.AsNumber() >= lo && v.AsNumber() < hi))
    return std::string(what) + " " + v.ToJson() + " is out of range (" + std::to_string(std::numeric_limits<T>::min()) +
           " to " + std::to_string(std::numeric_limits<T>::max()) + ")";
  return {};
}
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
  static std::string Read(const Value& v, bool& out, ReadContext&) {
    if (v.IsBool()) {
      out = v.AsBool();
      return {};
    }
    if (v.IsInteger() && (v.AsNumber() == 0 || v.AsNumber() == 1)) {
      out = v.AsNumber() != 0;
      return {};
    }
    return codec_detail::Expected("boolean", v);
  }
  static Value Write(const bool& b) { return Value(b); }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::string Read(const Value& v, T& out, ReadContext&) {
    if (std::string err = codec_detail::CheckInteger<T>(v, "integer"); !err.empty()) return err;
    out = static_cast<T>(v.AsNumber());
    return {};
  }
  static Value Write(const T& n) { return Value(static_cast<std::int64_t>(n)); }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static std::string Read(const Value& v, T& out, ReadContext&) {
    if (!v.IsInteger()) return codec_detail::Expected("integer (enum value)", v);
    if (std::string err = codec_detail::CheckInteger<int>(v, "enum value"); !err.empty()) return err;
    out = static_cast<T>(static_cast<int>(v.AsNumber()));
    return {};
  }
  static Value Write(const T& n) { return Value(static_cast<int>(n)); }
};

template <>
struct FieldCodec<float> {
  static std::string Read(const Value& v, float& out, ReadContext&) {
    if (!v.IsNumber()) return codec_detail::Expected("number", v);
    if (std::string err = numbers::FloatProblem(v.AsNumber()); !err.empty()) return err;
    out = static_cast<float>(v.AsNumber());
    return {};
  }
  static Value Write(const float& f) { return Value(f); }
};

template <>
struct FieldCodec<double> {
  static std::string Read(const Value& v, double& out, ReadContext&) {
    if (!v.IsNumber()) return codec_detail::Expected("number", v);
    out = v.AsNumber();
    return {};
  }
  static Value Write(const double& f) { return Value(f); }
};

template <>
struct FieldCodec<std::string> {
  static std::string Read(const Value& v, std::string& out, ReadContext&) {
    if (!v.IsString()) return codec_detail::Expected("string", v);
    out = v.AsString();
    return {};
  }
  static Value Write(const std::string& s) { return Value(s); }
};

template <>
struct FieldCodec<Vector2> {
  static std::string Read(const Value& v, Vector2& out, ReadContext&) {
    return codec_detail::ReadFloats(v, &out.x, 2, "[x, y]");
  }
  static Value Write(const Vector2& p) { return Value::MakeArray({Value(p.x), Value(p.y)}); }
};

template <>
struct FieldCodec<Vector3> {
  static std::string Read(const Value& v, Vector3& out, ReadContext&) {
    return codec_detail::ReadFloats(v, &out.x, 3, "[x, y, z]");
  }
  static Value Write(const Vector3& p) { return Value::MakeArray({Value(p.x), Value(p.y), Value(p.z)}); }
};

// Rotations are Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<Quaternion> {
  static std::string Read(const Value& v, Quaternion& out, ReadContext&) {
    Vector3 e;
    std::string err = codec_detail::ReadFloats(v, &e.x, 3, "Euler angles [x, y, z]");
    if (err.empty()) out = Quaternion::Euler(e);
    return err;
  }
  static Value Write(const Quaternion& q) {
    Vector3 e = q.EulerAngles();
    return Value::MakeArray({Value(e.x), Value(e.y), Value(e.z)});
  }
};

// Colours are [r, g, b] or [r, g, b, a] in [0, 1].
template <>
struct FieldCodec<Color> {
  static std::string Read(const Value& v, Color& out, ReadContext&) {
    if (v.IsArray() && v.Size() == 3) {
      out.a = 1;
      return codec_detail::ReadFloats(v, &out.r, 3, "[r, g, b(, a)]");
    }
    return codec_detail::ReadFloats(v, &out.r, 4, "[r, g, b(, a)]");
  }
  static Value Write(const Color& c) { return Value::MakeArray({Value(c.r), Value(c.g), Value(c.b), Value(c.a)}); }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static std::string Read(const Value& v, Ref<GameObject>& out, ReadContext& ctx) {
    if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
      out = nullptr;
      return {};
    }
    if (!v.IsString()) return codec_detail::Expected("object path", v);
    GameObject* go = ctx.ResolveObject(v.AsString());
    if (!go) return "no object at path '" + v.AsString() + "'";
    out = go;
    return {};
  }
  static Value Write(const Ref<GameObject>& r) { return r ? Value(r->Path()) : Value(); }
};

template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string Read(const Value& v, Ref<T>& out, ReadContext& ctx) {
    if (v.IsNull() || (v.IsString() && v.AsString().empty())) {
      out = nullptr;
      return {};
    }
    if (!v.IsString()) return codec_detail::Expected("object path", v);
    GameObject* go = ctx.ResolveObject(v.AsString());
    if (!go) return "no object at path '" + v.AsString() + "'";
    T* c = go->GetComponent<T>();
    if (!c) return "object '" + v.AsString() + "' has no component of the field's type";
    out = c;
    return {};
  }
  static Value Write(const Ref<T>& r) { return r ? Value(r->gameObject().Path()) : Value(); }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
  static std::string Read(const Value& v, std::vector<T>& out, ReadContext& ctx) {
    if (!v.IsArray()) return codec_detail::Expected("array", v);
    std::vector<T> result;
    result.reserve(v.Items().size());
    for (std::size_t i = 0; i < v.Items().size(); ++i) {
      T item{};
      std::string err = FieldCodec<T>::Read(v.Items()[i], item, ctx);
      if (!err.empty()) return "item " + std::to_string(i) + ": " + err;
      result.push_back(std::move(item));
    }
    out = std::move(result);
    return {};
  }
  static Value Write(const std::vector<T>& items) {
    Value a = Value::MakeArray();
    for (const auto& it : items) a.Push(FieldCodec<T>::Write(it));
    return a;
  }
};

}  // namespace engine
