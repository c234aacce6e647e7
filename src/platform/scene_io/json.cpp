#include "platform/scene_io/json.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {
// Nesting deeper than this is refused: no real asset comes close, and it
// bounds the recursion of conversion on hostile input.
constexpr int kMaxDepth = 64;

bool Convert(const nlohmann::json& j, Value& out, int depth) {
  if (depth > kMaxDepth) return false;
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      out = Value();
      return true;
    case nlohmann::json::value_t::boolean:
      out = Value(j.get<bool>());
      return true;
    case nlohmann::json::value_t::number_integer:
      out = Value(j.get<std::int64_t>());
      return true;
    case nlohmann::json::value_t::number_unsigned: {
      // Beyond the int64 range a cast would wrap to a negative integer; keep
      // the magnitude as a (non-integer) number so range checks refuse it.
      auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        out = Value(static_cast<double>(u));
      else
        out = Value(static_cast<std::int64_t>(u));
      return true;
    }
    case nlohmann::json::value_t::number_float:
      out = Value(j.get<double>());
      return true;
    case nlohmann::json::value_t::string:
      out = Value(j.get<std::string>());
      return true;
    case nlohmann::json::value_t::array: {
      out = Value::MakeArray();
      out.Items().reserve(j.size());
      for (const auto& item : j) {
        Value v;
        if (!Convert(item, v, depth + 1)) return false;
        out.Push(std::move(v));
      }
      return true;
    }
    case nlohmann::json::value_t::object: {
      out = Value::MakeObject();
      for (auto it = j.begin(); it != j.end(); ++it) {
        Value v;
        if (!Convert(it.value(), v, depth + 1)) return false;
        out.Members().emplace_back(it.key(), std::move(v));
      }
      return true;
    }
    default:
      return false;
  }
}

void LineColumn(const std::string& text, std::size_t offset, int& line, int& column) {
  line = 1;
  column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// The library's document builder, except that every problem it meets (a
// syntax error, but also a number too large for a double, which the library
// reports through a different exception type) is recorded with its offset
// instead of thrown.
class RecordingDomParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  explicit RecordingDomParser(nlohmann::json& root) : json_sax_dom_parser(root, false) {}
  template <typename Exception>
  bool parse_error(std::size_t byte, const std::string& /*token*/, const Exception& e) {
    failed = true;
    errorByte = byte;
    what = e.what();
    return false;
  }
  bool failed = false;
  std::size_t errorByte = 0;
  std::string what;
};

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax
// error ..." → "syntax error ..."; "[json.exception.out_of_range.406] number
// overflow parsing '1e999'" → "number overflow parsing '1e999'".
std::string Describe(std::string what) {
  if (!what.empty() && what[0] == '[') {
    auto close = what.find("] ");
    if (close != std::string::npos) what = what.substr(close + 2);
  }
  if (what.rfind("parse error", 0) == 0) {
    auto pos = what.find(": ");
    if (pos != std::string::npos) what = what.substr(pos + 2);
  }
  return what;
}

// Refuses nesting deeper than kMaxDepth before the parser recurses into it.
bool DepthWithin(const std::string& text, std::size_t& at) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) {
        at = i;
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}
}  // namespace

bool ParseJson(const std::string& text, const std::string& source, Value& out, std::string& error) {
  std::size_t at = 0;
  if (!DepthWithin(text, at)) {
    int line, col;
    LineColumn(text, at, line, col);
    error = source + ":" + std::to_string(line) + ":" + std::to_string(col) + ": nesting deeper than " +
            std::to_string(kMaxDepth) + " levels";
    return false;
  }
  nlohmann::json j;
  RecordingDomParser dom(j);
  if (!nlohmann::json::sax_parse(text, &dom) || dom.failed) {
    int line, col;
    LineColumn(text, dom.errorByte > 0 ? dom.errorByte - 1 : 0, line, col);
    error = source + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " +
            (dom.failed ? Describe(dom.what) : std::string("malformed JSON"));
    return false;
  }
  if (!Convert(j, out, 0)) {
    error = source + ": unsupported JSON value";
    return false;
  }
  return true;
}

bool ReadJsonFile(const std::string& path, Value& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open file";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseJson(ss.str(), path, out, error);
}

}  // namespace engine
