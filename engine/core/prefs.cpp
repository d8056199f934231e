/*
 * Keeps typed preferences in a map and carries them to and from one JSON file. The constructor
 * loads the file once; a path that cannot be used sets openError_, which also turns saving off.
 * Later changes set dirty_, and flushLater serialises the map on the calling thread and posts the
 * text to the writer. posted_ and reported_ number the newest version handed over and the newest
 * result taken in, so a gap between them means a write is outstanding. Results come back through
 * report, which sets dirty_ again if the newest version failed.
 */
#include "engine/core/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/prefs_writer.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::time_t kStaleTempSeconds = 600;  // a temporary file this old belongs to a dead writer

// Removes temporary files that writers killed mid-write left beside target long ago; a recent one
// may belong to another running game and is left alone.
void removeStaleTemps(const fs::path& target) {
  // A bare file name has an empty parent path, so the current directory is named explicitly.
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = target.filename().string() + kPrefsTempMark;
  std::error_code ec;
  // The error code overloads do not throw; an error ends the scan early, since this cleanup must
  // not stop the load.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link with a matching name is skipped rather
    // than followed.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (std::time(nullptr) - st.st_mtime < kStaleTempSeconds) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

// Brings a number read from the file into the range of T: 3000000000 under "int" becomes
// 2147483647, with a warning.
template <class T>
T clampTo(long double v, const std::string& key) {
  // Each limit in its own type: a shared conditional would round INT_MAX up to a float.
  long double lo = -FLT_MAX, hi = FLT_MAX;
  if constexpr (std::is_integral_v<T>) {
    lo = INT_MIN;
    hi = INT_MAX;
  }
  if (v >= lo && v <= hi) return static_cast<T>(v);
  logWarning("preference \"", key, "\" holds ", static_cast<double>(v), ", beyond the range of its type; clamped");
  return static_cast<T>(v < lo ? lo : hi);
}

}  // namespace

Prefs::Prefs() = default;

Prefs::Prefs(fs::path file) : file_(std::move(file)) { load(); }

Prefs::~Prefs() { flush(); }  // then the writer, its work done, stops

fs::path Prefs::defaultPath(std::string_view folder) {
  // A variable that is set but empty counts as unset. With neither variable usable, the file goes
  // into the current directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / folder / "prefs.json";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / folder / "prefs.json";
  return fs::path(std::string(folder) + "-prefs.json");
}

std::string Prefs::unusable(const fs::path& file) {
  if (file.empty()) return "is an empty path";
  struct stat st {};
  // stat follows links, so a link to a regular file passes and a dangling one counts as missing.
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};  // created on the first write
    return std::strerror(errno);
  }
  if (S_ISDIR(st.st_mode)) return "is a directory, not a regular file";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  return {};
}

bool Prefs::has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

int Prefs::getInt(std::string_view key, int fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  // Types are not converted: a key stored as a float gives the fallback here, even if it holds
  // 3.0.
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string Prefs::getString(std::string_view key, const std::string& fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

void Prefs::setFloat(std::string_view key, float value) {
  // The JSON library writes NaN and infinity as null, which parse refuses, so one such value would
  // make the whole saved file unreadable.
  if (!std::isfinite(value)) {
    logWarning("preference \"", key, "\" not set: ", value, " is not a finite number");
    return;
  }
  set(key, value);
}

void Prefs::set(std::string_view key, Value value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    // Setting an equal value causes no write. The comparison includes the type, so replacing the
    // integer 1 with the float 1 is a change.
    if (it->second == value) return;
    it->second = std::move(value);
  }
  dirty_ = true;
}

void Prefs::deleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void Prefs::deleteAll() {
  // Has to be tested before the map is cleared; emptying an empty store is no change.
  if (!entries_.empty()) dirty_ = true;
  entries_.clear();
}

void Prefs::flushLater() {
  // Comes before the dirty_ test because a failed write found here sets dirty_ again, which makes
  // this call retry it.
  collect();
  if (!dirty_) return;
  // Cleared even when there is no usable file, so flush on a store held only in memory returns
  // true.
  dirty_ = false;
  if (file_.empty() || !openError_.empty()) return;
  if (!writer_) {
    writer_ = std::make_unique<PrefsWriter>(file_);
    // A hook set before the writer existed is passed on before the first post, so it covers the
    // first write too.
    if (beforeWrite_) writer_->setBeforeWrite(beforeWrite_);
  }
  posted_ = writer_->post(serialize());
}

bool Prefs::flush() {
  flushLater();
  // Waits only for an outstanding version. If that write failed, report sets dirty_ and flush
  // returns false.
  if (writer_ && reported_ < posted_) report(writer_->wait(posted_));
  return !dirty_;
}

bool Prefs::writing() {
  collect();
  return reported_ < posted_;
}

void Prefs::setBeforeWrite(std::function<void()> hook) {
  beforeWrite_ = std::move(hook);
  if (writer_) writer_->setBeforeWrite(beforeWrite_);
}

void Prefs::collect() {
  if (writer_ && reported_ < posted_) report(writer_->last());
}

void Prefs::report(const PrefsWriteResult& r) {
  // collect may see the same last result on many calls; its number makes it count once.
  if (r.number <= reported_) return;
  reported_ = r.number;
  // Failures are logged once per run of them: a failed write is retried every frame.
  if (!r.ok && lastWriteOk_) logError(r.error);
  if (!r.warning.empty()) logWarning(r.warning);
  // Updated after the test above, which needs the previous outcome to recognise the first failure
  // of a run.
  lastWriteOk_ = r.ok;
  // A failed newest version stays pending and is handed over again at the next flush.
  if (!r.ok && r.number == posted_) dirty_ = true;
}

std::string Prefs::serialize() const {
  // One object per type, in the spacing of the documented format:
  // {"int": {"DayNum": 4}, "float": {"sensitivity": 1.5}, "string": {"Lang": "ru"}}
  std::string groups[3];
  for (const auto& [key, value] : entries_) {
    // The index follows the order of types in Value, so the names array below must keep that
    // order.
    const size_t g = value.index();
    std::string& out = groups[g];
    out += out.empty() ? "" : ", ";
    // Dumping the key through the library adds the quotes and escapes special characters.
    out += json(key).dump() + ": ";
    std::visit([&](const auto& v) { out += json(v).dump(); }, value);
  }
  static const char* const names[3] = {"int", "float", "string"};
  std::string text;
  for (size_t g = 0; g < 3; ++g) {
    // Types without entries are left out, and an empty store becomes "{}" and a newline.
    if (groups[g].empty()) continue;
    text += text.empty() ? "{" : ", ";
    text += std::string("\"") + names[g] + "\": {" + groups[g] + "}";
  }
  return (text.empty() ? "{}" : text + "}") + "\n";
}

bool Prefs::parse(std::string_view text) {
  json in = json::parse(text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) return false;
  // Filled separately so that a bad entry anywhere leaves entries_ untouched.
  std::map<std::string, Value, std::less<>> parsed;
  // The library iterates groups in alphabetical order, so a key present in several keeps the value
  // from the last: "string" wins over "int", and "int" over "float".
  for (const auto& [type, group] : in.items()) {
    if (!group.is_object()) return false;
    for (const auto& [key, v] : group.items()) {
      // Unsigned is tested first because the library also counts unsigned numbers as integers, and
      // reading a value above the int64_t range as signed would wrap it before it could be
      // clamped.
      if (type == "int" && v.is_number_unsigned())
        parsed[key] = clampTo<int>(v.get<uint64_t>(), key);
      else if (type == "int" && v.is_number_integer())
        parsed[key] = clampTo<int>(v.get<int64_t>(), key);
      else if (type == "float" && v.is_number())
        parsed[key] = clampTo<float>(v.get<double>(), key);
      else if (type == "string" && v.is_string())
        parsed[key] = v.get<std::string>();
      else
        return false;
    }
  }
  entries_ = std::move(parsed);
  return true;
}

void Prefs::load() {
  if (std::string why = unusable(file_); !why.empty()) {
    openError_ = "preferences file " + file_.string() + " " + why;
    logError(openError_, "; progress is not read or saved");
    return;
  }
  // A write of this file another store of the process handed over is read once it is done.
  PrefsWriter::waitForWritesTo(file_);
  const fs::path target = prefsTarget(file_);
  removeStaleTemps(target);
  // Non-blocking, and checked again on the open descriptor: the path may change after the test.
  const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is the normal first run: openError_ stays empty, so a later flush can create
    // it.
    if (errno == ENOENT) return;
    openError_ = "preferences file " + file_.string() + " cannot be read: " + std::strerror(errno);
    logError(openError_, "; progress is not read or saved");
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    openError_ = "preferences file " + file_.string() + " is not a regular file";
    logError(openError_, "; progress is not read or saved");
    return;
  }
  std::string text;
  bool ok = true;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Zero means the end of the file; a negative count is a real error, and the partial text is
      // then not parsed.
      ok = n == 0;
      break;
    }
    text.append(buffer, static_cast<size_t>(n));
    // Tested while reading, so an oversized file is abandoned early; exactly kMaxFileBytes is
    // still accepted.
    if (text.size() > kMaxFileBytes) {
      ok = false;
      break;
    }
  }
  ::close(fd);
  if (ok && parse(text)) return;
  // openError_ is not set on this path, so the store goes on saving to the original name.
  keepAside(target);
}

void Prefs::keepAside(const fs::path& target) {
  // Keep the unreadable file for inspection rather than overwriting it with defaults.
  std::error_code ec;
  const std::string base = target.string() + ".unreadable-";
  fs::path aside = base + std::to_string(std::time(nullptr));
  // symlink_status does not follow links, so even a dangling link counts as a taken name. If the
  // timestamped name is taken, the suffix becomes 1, 2 and so on.
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + std::to_string(n);
  fs::rename(target, aside, ec);
  // An empty path records that the move failed.
  keptAside_ = ec ? fs::path() : aside;
  logWarning("preferences file ", file_.string(), " is unreadable; kept aside as ", aside.string(),
             ec ? " failed (" + ec.message() + ")" : "", "; starting from defaults");
  entries_.clear();
}

}  // namespace eng
