// Preferences: typed integer, float and string entries kept in one JSON file
// ({"int": {...}, "float": {...}, "string": {...}}). Every set reaches the disk atomically; an
// unreadable file is kept aside under a new name and the store starts empty.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  // An in-memory store that never touches the disk.
  Prefs() = default;
  // A store backed by file, read now.
  explicit Prefs(std::filesystem::path file);

  // The per-user default file in the XDG data directory, in the folder the program names.
  static std::filesystem::path defaultPath(std::string_view folder);

  bool has(std::string_view key) const;
  // The stored value, or fallback when the key is missing or holds another type.
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0) const;
  std::string getString(std::string_view key, const std::string& fallback = {}) const;
  void setInt(std::string_view key, int value) { set(key, value); }
  void setFloat(std::string_view key, float value) { set(key, value); }
  void setString(std::string_view key, std::string value) { set(key, std::move(value)); }
  void deleteKey(std::string_view key);
  void deleteAll();

  const std::map<std::string, Value, std::less<>>& entries() const { return entries_; }
  const std::filesystem::path& file() const { return file_; }
  // Whether the last write reached the disk.
  bool lastWriteOk() const { return lastWriteOk_; }
  // Where an unreadable file was moved to, if it was.
  const std::filesystem::path& keptAside() const { return keptAside_; }

  // The JSON text of the entries.
  std::string serialize() const;
  // Replaces the entries with those of text; false (entries untouched) when text is not valid.
  bool parse(std::string_view text);

 private:
  void set(std::string_view key, Value value);
  void load();
  void save();

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> entries_;
  bool lastWriteOk_ = true;
  std::filesystem::path keptAside_;
};

}  // namespace eng
