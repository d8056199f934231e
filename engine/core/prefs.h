// Preferences: typed integer, float and string entries kept in one JSON file
// ({"int": {...}, "float": {...}, "string": {...}}).
//
// Sets change the entries at once and mark the store dirty. flushLater() hands a copy of the
// entries to the store's writer thread and returns at once (the runtime calls it at the end of
// every frame, so no frame waits for the disk); flush() also waits until that copy is on disk (the
// runtime calls it before every scene load, and the store at exit). The writer writes only the
// newest copy handed to it, to a uniquely named temporary file beside the target, synced, renamed
// over the target, then the directory synced: the file on disk is always one whole version. A
// store opened on a file first waits for the writes other stores of the process have in hand for
// it. Failed writes are logged (once per run of failures) and handed over again at the next flush.
// A symlinked file is written through to its target. Only a regular file (or a missing one) is
// read or written; an unreadable file is kept aside under a new name and the store starts empty.
// Non-finite floats are never stored, and stored numbers beyond the range of their type are
// clamped rather than wrapped, so a file that loaded always loads again after saving.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class PrefsWriter;
struct PrefsWriteResult;

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  // The largest preference file read; anything longer is unreadable.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  // An in-memory store that never touches the disk.
  Prefs();
  // A store backed by file, read now. A path that is not a regular file leaves the store
  // in memory only, with openError() saying why.
  explicit Prefs(std::filesystem::path file);
  // Writes pending changes and waits until they are on disk.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // The per-user default file in the XDG data directory, in the folder the program names.
  static std::filesystem::path defaultPath(std::string_view folder);
  // What keeps file from being used as a preference file (empty when it is a regular file, a
  // symlink to one, or missing).
  static std::string unusable(const std::filesystem::path& file);

  bool has(std::string_view key) const;
  // The stored value, or fallback when the key is missing or holds another type.
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0) const;
  std::string getString(std::string_view key, const std::string& fallback = {}) const;
  void setInt(std::string_view key, int value) { set(key, value); }
  // A non-finite value is refused with a warning and the entry keeps its value.
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string value) { set(key, std::move(value)); }
  void deleteKey(std::string_view key);
  void deleteAll();

  // Hands the entries to the writer if they changed since they were last handed over; returns at once.
  void flushLater();
  // flushLater(), then waits until the newest version is written; false when that write failed.
  bool flush();
  // Whether a version handed over is not written yet.
  bool writing();
  // Called on the writer thread before every write (tests hold a write with it).
  void setBeforeWrite(std::function<void()> hook);
  // Whether entries changed since they were last handed to the writer.
  bool dirty() const { return dirty_; }
  // Forgets that entries changed, so they are not written (a run refused before it started).
  void discardChanges() { dirty_ = false; }

  const std::map<std::string, Value, std::less<>>& entries() const { return entries_; }
  const std::filesystem::path& file() const { return file_; }
  // Why the file could not be used at all (empty when it could).
  const std::string& openError() const { return openError_; }
  // Whether the last finished write reached the disk.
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
  void keepAside(const std::filesystem::path& target);
  // Takes in what the writer has finished since it was last asked.
  void collect();
  void report(const PrefsWriteResult& result);

  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> entries_;
  bool dirty_ = false;
  bool lastWriteOk_ = true;
  std::string openError_;
  std::filesystem::path keptAside_;
  std::unique_ptr<PrefsWriter> writer_;  // started by the first write
  uint64_t posted_ = 0;                  // number of the newest version handed to the writer
  uint64_t reported_ = 0;                // number of the newest finished write taken in
  std::function<void()> beforeWrite_;
};

}  // namespace eng
