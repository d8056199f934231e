#include "engine/core/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

Prefs::Prefs(fs::path file) : file_(std::move(file)) { load(); }

fs::path Prefs::defaultPath(std::string_view folder) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / folder / "prefs.json";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / folder / "prefs.json";
  return fs::path(std::string(folder) + "-prefs.json");
}

bool Prefs::has(std::string_view key) const { return entries_.find(key) != entries_.end(); }

int Prefs::getInt(std::string_view key, int fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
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

void Prefs::set(std::string_view key, Value value) {
  auto it = entries_.find(key);
  if (it == entries_.end())
    entries_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  save();
}

void Prefs::deleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  save();
}

void Prefs::deleteAll() {
  entries_.clear();
  save();
}

std::string Prefs::serialize() const {
  // One object per type, in the spacing of the documented format:
  // {"int": {"DayNum": 4}, "float": {"sensitivity": 1.5}, "string": {"Lang": "ru"}}
  std::string groups[3];
  for (const auto& [key, value] : entries_) {
    const size_t g = value.index();
    std::string& out = groups[g];
    out += out.empty() ? "" : ", ";
    out += json(key).dump() + ": ";
    std::visit([&](const auto& v) { out += json(v).dump(); }, value);
  }
  static const char* const names[3] = {"int", "float", "string"};
  std::string text;
  for (size_t g = 0; g < 3; ++g) {
    if (groups[g].empty()) continue;
    text += text.empty() ? "{" : ", ";
    text += std::string("\"") + names[g] + "\": {" + groups[g] + "}";
  }
  return (text.empty() ? "{}" : text + "}") + "\n";
}

bool Prefs::parse(std::string_view text) {
  json in = json::parse(text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) return false;
  std::map<std::string, Value, std::less<>> parsed;
  for (const auto& [type, group] : in.items()) {
    if (!group.is_object()) return false;
    for (const auto& [key, v] : group.items()) {
      if (type == "int" && v.is_number_integer())
        parsed[key] = v.get<int>();
      else if (type == "float" && v.is_number())
        parsed[key] = v.get<float>();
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
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (in && parse(text.str())) return;
  // Keep the unreadable file for inspection rather than overwriting it with defaults.
  fs::path aside = file_;
  aside += ".unreadable-" + std::to_string(std::time(nullptr));
  for (int n = 1; fs::exists(aside, ec); ++n) aside = file_.string() + ".unreadable-" + std::to_string(n);
  fs::rename(file_, aside, ec);
  keptAside_ = ec ? fs::path() : aside;
  logWarning("preferences file ", file_.string(), " is unreadable; kept aside as ", aside.string(),
             ec ? " failed (" + ec.message() + ")" : "", "; starting from defaults");
  entries_.clear();
}

void Prefs::save() {
  if (file_.empty()) return;
  const std::string text = serialize();
  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  // Write a sibling temporary file, flush it to the disk, then rename over the old file: the
  // rename is atomic, so the file on disk is always either the old or the new version.
  fs::path tmp = file_;
  tmp += ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    size_t done = 0;
    while (ok && done < text.size()) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) done += static_cast<size_t>(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
  }
  if (ok) ok = ::rename(tmp.c_str(), file_.c_str()) == 0;
  if (!ok) {
    logError("could not save preferences to ", file_.string(), ": ", std::strerror(errno));
    if (fd >= 0) ::unlink(tmp.c_str());
  }
  lastWriteOk_ = ok;
}

}  // namespace eng
