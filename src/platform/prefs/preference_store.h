// PreferenceStore: the persistent map from string keys to integers.
//
// - GetInt returns the caller's default for a missing key.
// - SetInt changes memory only; Save writes the whole store to prefs.json.
// - Save is atomic: a temp file beside the store is written, flushed to disk,
//   renamed over the store, and the directory is flushed, so a crash leaves
//   either the old or the new file, never a mix. A failed save keeps the old
//   file, logs one error and returns false.
// - Load of a corrupt file moves it aside (prefs.json.corrupt-N, never
//   deleted), logs one warning naming both files, and starts from defaults.
// Every write and every save is traced ("pref" lines). Main thread only.
#pragma once

#include <map>
#include <string>

namespace engine {

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // An empty directory keeps the store in memory only (Save succeeds, writes nothing).
  explicit PreferenceStore(std::string directory = "");

  // Reads the file if present. Returns false when it was corrupt (and moved aside).
  bool Load();
  bool Save();

  int GetInt(const std::string& key, int defaultValue = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::map<std::string, int>& All() const { return values_; }
  const std::string& Directory() const { return directory_; }
  std::string FilePath() const;
  int SaveCount() const { return saves_; }

  // $XDG_DATA_HOME/volant, else $HOME/.local/share/volant.
  static std::string DefaultDirectory();
  // Parses store text; false when it is not a JSON object of integer values.
  static bool Parse(const std::string& text, std::map<std::string, int>& out, std::string& error);
  static std::string Serialize(const std::map<std::string, int>& values);

 private:
  std::string directory_;
  std::map<std::string, int> values_;
  int saves_ = 0;
};

}  // namespace engine
