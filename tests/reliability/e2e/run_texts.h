// Helpers for comparing whole runs of the real binary as text: the trace and
// the dump exactly as written, with the run's own scratch directory (the one
// thing allowed to differ) masked.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace reliability {

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string WithoutRunDirectory(std::string text, const std::string& dir) {
  for (std::size_t at = text.find(dir); at != std::string::npos; at = text.find(dir, at))
    text.replace(at, dir.size(), "<run>");
  return text;
}

// Drops the lines that contain `needle` (e.g. a runner's own log lines).
inline std::string WithoutLines(const std::string& text, const std::string& needle) {
  std::istringstream in(text);
  std::string line, out;
  while (std::getline(in, line))
    if (line.find(needle) == std::string::npos) out += line + "\n";
  return out;
}

inline std::size_t LineCount(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

// The first line where two texts part, for failure messages.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int line = 1;; ++line) {
    bool moreA = static_cast<bool>(std::getline(sa, la));
    bool moreB = static_cast<bool>(std::getline(sb, lb));
    if (!moreA && !moreB) return "no difference";
    if (la != lb || moreA != moreB)
      return "line " + std::to_string(line) + ":\n  first: " + (moreA ? la : "<end>") +
             "\n  now:   " + (moreB ? lb : "<end>");
  }
}

}  // namespace reliability
