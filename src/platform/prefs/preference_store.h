// PreferenceStore: the persistent map from string keys to integers.
//
// - GetInt returns the caller's default for a missing key.
// - SetInt changes memory only; Save writes the whole store to prefs.json.
//   A change marks the store dirty until the next save (PreferenceSaver
//   saves a dirty store at the end of its frame).
// - Save is atomic: a temp file of this process (prefs.json.tmp-PID-N) is
//   written, flushed to disk, renamed over the store, and the directory is
//   flushed, so a crash leaves either the old or the new file, never a mix,
//   and processes sharing a directory never write each other's temp file
//   (the last save wins, whole). A failed save keeps the old file, logs one
//   error and returns false. A store larger than kMaxFileBytes is refused.
// - Load of a corrupt file (not a JSON object, or larger than kMaxFileBytes,
//   which is refused before it is read) moves it aside (prefs.json.corrupt-N,
//   never deleted), logs one warning naming both files, and starts from
//   defaults. A value that is not an integer in the int range costs only its
//   key: the warning names it, the original file is kept aside as
//   prefs.json.corrupt-N and the good keys are saved at once.
// - A file that exists but cannot be read (a folder in its place, no
//   permission, an I/O error) is left untouched: one error is logged, the
//   run goes on with defaults, and no save of this store writes to disk.
// - Load removes temp files left by processes that no longer run.
// Every write and every save is traced ("pref" lines). Main thread only.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

class PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.json";
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  // An empty directory keeps the store in memory only (Save succeeds, writes nothing).
  explicit PreferenceStore(std::string directory = "");

  // Reads the file if present. Returns false when it was corrupt (moved or
  // copied aside) or could not be read (left alone, saves disabled).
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
  // Changed since the last save.
  bool Dirty() const { return dirty_; }
  // The file could not be read at load: nothing is written over it.
  bool SavesDisabled() const { return savesDisabled_; }

  // $XDG_DATA_HOME/volant, else $HOME/.local/share/volant.
  static std::string DefaultDirectory();
  // Parses store text; false when it is not a JSON object of integer values.
  static bool Parse(const std::string& text, std::map<std::string, int>& out, std::string& error);
  // Like Parse, but a key whose value is not an int is left out and named in
  // `badKeys` (with the reason); false only when the text is not a JSON object.
  static bool ParseKeepingGoodKeys(const std::string& text, std::map<std::string, int>& out,
                                   std::vector<std::string>& badKeys, std::string& error);
  static std::string Serialize(const std::map<std::string, int>& values);

 private:
  void RemoveStaleTempFiles() const;
  std::string SetAside(const std::string& path, bool keepOriginal) const;

  std::string directory_;
  std::map<std::string, int> values_;
  int saves_ = 0;
  bool dirty_ = false;
  bool savesDisabled_ = false;
};

}  // namespace engine
