// Value: the engine's own JSON-shaped value, used wherever data crosses the
// reflection boundary (scene files, script steps, UI bindings, state dumps),
// so that game code never sees a JSON library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Value {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, Value>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : kind_(Kind::Bool), bool_(b) {}
  Value(int n) : kind_(Kind::Number), number_(n), isInteger_(true) {}
  Value(std::int64_t n) : kind_(Kind::Number), number_(static_cast<double>(n)), isInteger_(true) {}
  Value(float n) : kind_(Kind::Number), number_(n), isFloat_(true) {}
  Value(double n) : kind_(Kind::Number), number_(n) {}
  Value(const char* s) : kind_(Kind::String), string_(s) {}
  Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
  Value(std::string_view s) : kind_(Kind::String), string_(s) {}

  static Value MakeArray(std::vector<Value> items = {});
  static Value MakeObject(std::vector<Member> members = {});

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsBool() const { return kind_ == Kind::Bool; }
  bool IsNumber() const { return kind_ == Kind::Number; }
  // A number written without fraction or exponent (or made from an int).
  bool IsInteger() const { return kind_ == Kind::Number && isInteger_; }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsObject() const { return kind_ == Kind::Object; }

  bool AsBool() const { return bool_; }
  double AsNumber() const { return number_; }
  const std::string& AsString() const { return string_; }
  const std::vector<Value>& Items() const { return items_; }
  std::vector<Value>& Items() { return items_; }
  const std::vector<Member>& Members() const { return members_; }
  std::vector<Member>& Members() { return members_; }

  // Object member by key, nullptr when absent (or not an object).
  const Value* Find(std::string_view key) const;
  void Set(std::string key, Value v);
  void Push(Value v) { items_.push_back(std::move(v)); }
  std::size_t Size() const { return kind_ == Kind::Array ? items_.size() : members_.size(); }

  // "number", "string", …, for error messages.
  const char* KindName() const;
  static const char* KindName(Kind k);
  // Compact JSON text (numbers that came from floats print in float form).
  std::string ToJson() const;
  void AppendJson(std::string& out) const;

  bool operator==(const Value& o) const;

 private:
  Kind kind_ = Kind::Null;
  bool bool_ = false;
  double number_ = 0;
  bool isInteger_ = false;
  bool isFloat_ = false;
  std::string string_;
  std::vector<Value> items_;
  std::vector<Member> members_;
};

}  // namespace engine
