// Fuzz target: preference store text, read both directly and as the file on
// disk.
//
// Contract checked beyond "no crash, no hang, no leak": accepted text saves
// and reads back to the same map; a rejected file is moved aside unchanged
// and the store starts empty.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

std::string& Directory() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/volant-fuzz-prefs-XXXXXX";
    const char* d = ::mkdtemp(tmpl);
    Require(d != nullptr);
    return std::string(d);
  }();
  return dir;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, int> parsed;
  std::string error;
  bool ok = engine::PreferenceStore::Parse(text, parsed, error);
  Require(ok || !error.empty());
  if (ok) {
    std::map<std::string, int> again;
    Require(engine::PreferenceStore::Parse(engine::PreferenceStore::Serialize(parsed), again, error));
    Require(again == parsed);
  }

  const std::string& dir = Directory();
  const std::string file = dir + "/" + engine::PreferenceStore::kFileName;
  const std::string aside = file + ".corrupt-1";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  engine::PreferenceStore store(dir);
  bool loaded = store.Load();
  Require(loaded == ok);
  if (loaded) {
    Require(store.All() == parsed);
  } else {
    Require(store.All().empty());
    Require(Slurp(aside) == text);
    std::remove(aside.c_str());
  }
  std::remove(file.c_str());
  return 0;
}
