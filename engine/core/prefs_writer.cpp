#include "engine/core/prefs_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;

bool writeAll(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Syncs the directory holding file, so a rename into it survives a power cut.
bool syncDirectory(const fs::path& file) {
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// The permissions a new file gets from the process's umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0644 & ~mask;
}

// The writes in flight, by file, across every store of the process.
struct InFlight {
  std::mutex mutex;
  std::condition_variable idle;
  std::map<std::string, int> writers;  // writers with a write waiting or under way, by file

  static InFlight& get() {
    static InFlight registry;
    return registry;
  }
  void add(const std::string& key) {
    std::lock_guard lock(mutex);
    ++writers[key];
  }
  void remove(const std::string& key) {
    {
      std::lock_guard lock(mutex);
      if (--writers[key] == 0) writers.erase(key);
    }
    idle.notify_all();
  }
  void waitFor(const std::string& key) {
    std::unique_lock lock(mutex);
    idle.wait(lock, [&] { return !writers.contains(key); });
  }
};

// The name writes in flight are known by: the file the path ends at, links followed.
std::string keyOf(const fs::path& file) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(prefsTarget(file), ec);
  return ec ? fs::absolute(file, ec).lexically_normal().string() : p.string();
}

}  // namespace

fs::path prefsTarget(fs::path p) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) return p;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  return p;
}

bool writePrefsFile(const fs::path& file, std::string_view text, std::string& error, std::string& warning) {
  const fs::path target = prefsTarget(file);
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    error = "could not save preferences to " + file.string() + ": it is no longer a regular file";
    return false;
  }
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // A uniquely named sibling (two games may share the file), synced, then renamed over the target:
  // the rename is atomic, so the file is always either the old or the new version, whole.
  std::string tmp = target.string() + kPrefsTempMark + "XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  bool ok = fd >= 0;
  int failure = ok ? 0 : errno;
  if (ok) {
    ok = writeAll(fd, text) && ::fchmod(fd, exists ? (st.st_mode & 07777) : newFileMode()) == 0 && ::fsync(fd) == 0;
    if (!ok) failure = errno;
    if (::close(fd) != 0 && ok) {
      ok = false;
      failure = errno;
    }
  }
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    error = "could not save preferences to " + file.string() + ": " + std::strerror(failure);
    if (fd >= 0) ::unlink(tmp.c_str());
    return false;
  }
  if (!syncDirectory(target)) warning = "preferences saved to " + file.string() + " but its folder could not be synced";
  return true;
}

PrefsWriter::PrefsWriter(fs::path file) : file_(std::move(file)), key_(keyOf(file_)) {
  thread_ = std::thread([this] { run(); });
}

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

uint64_t PrefsWriter::post(std::string text) {
  uint64_t number;
  {
    std::lock_guard lock(mutex_);
    next_ = std::move(text);
    number = ++posted_;
    // Counted under the lock the writer counts itself out under, so the two never cross.
    if (!std::exchange(busy_, true)) InFlight::get().add(key_);
  }
  wake_.notify_one();
  return number;
}

PrefsWriteResult PrefsWriter::wait(uint64_t number) {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return last_.number >= number; });
  return last_;
}

PrefsWriteResult PrefsWriter::last() {
  std::lock_guard lock(mutex_);
  return last_;
}

void PrefsWriter::setBeforeWrite(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  beforeWrite_ = std::move(hook);
}

void PrefsWriter::waitForWritesTo(const fs::path& path) { InFlight::get().waitFor(keyOf(path)); }

void PrefsWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // What is handed over before the stop is still written: the store's last version goes to disk.
    wake_.wait(lock, [this] { return stop_ || next_; });
    if (!next_) return;
    const std::string text = std::move(*next_);
    next_.reset();
    const uint64_t number = posted_;
    const std::function<void()> hook = beforeWrite_;
    lock.unlock();
    if (hook) hook();
    PrefsWriteResult result{number, true, {}, {}};
    result.ok = writePrefsFile(file_, text, result.error, result.warning);
    lock.lock();
    last_ = std::move(result);
    const bool idle = !next_;
    if (idle) busy_ = false;
    done_.notify_all();
    if (idle) InFlight::get().remove(key_);
  }
}

}  // namespace eng
