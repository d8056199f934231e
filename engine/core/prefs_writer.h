// The writer of a preference file: a thread of its own that writes the newest text handed to it,
// so a frame in which preferences changed never waits for the disk. Text handed over while a write
// is under way replaces text not yet written (only the newest version matters). Each write is
// durable: a uniquely named temporary file beside the target, synced, renamed over the target,
// then the folder synced, so the file on disk is always one whole version.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace eng {

// What became of one write: its number, and what it has to say to the log (the store logs it on
// its own thread).
struct PrefsWriteResult {
  uint64_t number = 0;  // 0: nothing written yet
  bool ok = true;
  std::string error;    // why the file was not written
  std::string warning;  // written, with something to say
};

class PrefsWriter {
 public:
  explicit PrefsWriter(std::filesystem::path file);
  // Finishes the write handed over last, then stops.
  ~PrefsWriter();
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // Hands text over to be written and returns at once with the number of this version.
  uint64_t post(std::string text);
  // Waits until version `number` or a newer one has been written (or its write failed).
  PrefsWriteResult wait(uint64_t number);
  // The newest finished write, without waiting.
  PrefsWriteResult last();
  // Called on the writer's thread before every write (tests hold a write with it).
  void setBeforeWrite(std::function<void()> hook);

  // Waits until every write this process has handed over for the file at path is done, so a
  // store that opens the file reads the newest version.
  static void waitForWritesTo(const std::filesystem::path& path);

 private:
  void run();

  const std::filesystem::path file_;
  const std::string key_;  // the file as the registry of writes in flight knows it
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::optional<std::string> next_;  // newest text not yet being written
  uint64_t posted_ = 0;              // number of the newest text handed over
  bool busy_ = false;                // a write is waiting or under way
  bool stop_ = false;
  PrefsWriteResult last_;
  std::function<void()> beforeWrite_;
  std::thread thread_;
};

// Marks the temporary files of writes beside the target: "<file>.tmp-XXXXXX".
inline constexpr const char* kPrefsTempMark = ".tmp-";

// The file a path names once symlinks are followed (the path itself when none is involved), so
// writes replace the link's target rather than the link.
std::filesystem::path prefsTarget(std::filesystem::path path);

// Writes text to file durably (see above); symlinks are written through to their target. On
// failure the old file is untouched and error says why.
bool writePrefsFile(const std::filesystem::path& file, std::string_view text, std::string& error, std::string& warning);

}  // namespace eng
