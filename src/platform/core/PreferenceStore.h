#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Player preferences (volume, language, best times...): typed values by case-sensitive key.
//
// The store holds a working copy in memory; getters and setters only touch that copy, and Save()
// writes the whole copy to storage. Subclasses decide what storage is. Main thread only.
//
// Values are 32-bit ints, floats and UTF-8 strings. A key holds exactly one value of one type;
// setting it with another type replaces both. Getters return the type's zero value ("" for
// strings) when the key is missing or holds another type, so callers can read with a default in
// one line.
class PreferenceStore {
 public:
  using Value = std::variant<int, float, std::string>;
  // Ordered by key bytes, which is the order Keys() reports.
  using Values = std::map<std::string, Value, std::less<>>;

  PreferenceStore() = default;
  virtual ~PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // Erases every key from the working copy; storage follows on the next Save().
  void DeleteAll();

  // All keys, sorted by their bytes.
  std::vector<std::string> Keys() const;
  // "int 3", "float 0.5", "string abc" for a tool that lists preferences; nullopt when the key is
  // missing. Floats print in the shortest form that reads back to the same value.
  std::optional<std::string> Describe(std::string_view key) const;

  // True when the working copy differs from what was last loaded or saved.
  bool HasUnsavedChanges() const { return dirty_; }

  // Writes the working copy to storage. Does no I/O when nothing changed since the last load or
  // successful save. On failure returns false, logs why, and keeps the working copy (still
  // unsaved), so a later Save() tries again.
  virtual bool Save();

 protected:
  // Writes the whole working copy. Returns false on failure after logging the reason.
  virtual bool Write(const Values& values) = 0;

  // Replaces the working copy with what storage holds; the result counts as saved.
  void ResetWorkingCopy(Values values);

 private:
  void Set(std::string_view key, Value value);

  Values values_;
  bool dirty_ = false;
};

}  // namespace engine
