/*
 * Builds, edits, compares and prints JSON-shaped values. The kind tag decides which stored field
 * counts, so lookup, equality and output look at it first. Arrays and objects hold further values,
 * so printing and comparing recurse through the tree, with all text going into one shared output
 * string.
 */
#include "platform/scene_io/value.h"

#include <cmath>

#include "platform/core/trace.h"

namespace engine {

Value Value::MakeArray(std::vector<Value> items) {
  Value v;
  v.kind_ = Kind::Array;
  v.items_ = std::move(items);
  return v;
}

Value Value::MakeObject(std::vector<Member> members) {
  Value v;
  v.kind_ = Kind::Object;
  v.members_ = std::move(members);
  return v;
}

// Scans members in order, so the first match wins and cost grows with member count. The pointer
// refers into this object's storage; a Set that adds a key may reallocate and leave it dangling.
const Value* Value::Find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  for (const auto& m : members_)
    if (m.first == key) return &m.second;
  return nullptr;
}

void Value::Set(std::string key, Value v) {
  // A value of another kind is discarded here: calling Set on the number 5 leaves an object with
  // just the new key.
  if (kind_ != Kind::Object) {
    *this = MakeObject();
  }
  for (auto& m : members_) {
    if (m.first == key) {
      m.second = std::move(v);
      return;
    }
  }
  members_.emplace_back(std::move(key), std::move(v));
}

const char* Value::KindName(Kind k) {
  switch (k) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "boolean";
    case Kind::Number:
      return "number";
    case Kind::String:
      return "string";
    case Kind::Array:
      return "array";
    case Kind::Object:
      return "object";
  }
  return "?";
}
const char* Value::KindName() const {
  return KindName(kind_);
}

void Value::AppendJson(std::string& out) const {
  switch (kind_) {
    case Kind::Null:
      out += "null";
      break;
    case Kind::Bool:
      out += bool_ ? "true" : "false";
      break;
    case Kind::Number:
      // Below 9e15, which is under 2^53, a double holds whole numbers exactly and the cast fits in
      // 64 bits.
      if (isInteger_ && std::fabs(number_) < 9e15) {
        out += std::to_string(static_cast<std::int64_t>(number_));
      } else if (isFloat_) {
        Trace::AppendNumber(out, static_cast<float>(number_));
      } else {
        Trace::AppendNumber(out, number_);
      }
      break;
    case Kind::String:
      Trace::AppendEscaped(out, string_);
      break;
    case Kind::Array:
      out.push_back('[');
      for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i) out.push_back(',');
        items_[i].AppendJson(out);
      }
      out.push_back(']');
      break;
    case Kind::Object:
      out.push_back('{');
      for (std::size_t i = 0; i < members_.size(); ++i) {
        if (i) out.push_back(',');
        Trace::AppendEscaped(out, members_[i].first);
        out.push_back(':');
        members_[i].second.AppendJson(out);
      }
      out.push_back('}');
      break;
  }
}

std::string Value::ToJson() const {
  std::string s;
  AppendJson(s);
  return s;
}

// Members compare in stored order, so {a,b} differs from {b,a}. Number flags are ignored: integer
// 1 equals double 1.0.
bool Value::operator==(const Value& o) const {
  if (kind_ != o.kind_) return false;
  switch (kind_) {
    case Kind::Null:
      return true;
    case Kind::Bool:
      return bool_ == o.bool_;
    case Kind::Number:
      return number_ == o.number_;
    case Kind::String:
      return string_ == o.string_;
    case Kind::Array:
      return items_ == o.items_;
    case Kind::Object:
      return members_ == o.members_;
  }
  return false;
}

}  // namespace engine
