/*
 * Reads whole files into memory under a size limit and tells ahead of a run whether an output path
 * can be written. Both functions judge the path by its stat type and report failures as text for
 * the caller to show, keeping no state between calls.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {

bool readRegularFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
  // Non-blocking, so a FIFO cannot hang the game before the type check refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = path + " is not a regular file";
    return false;
  }
  text.clear();
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before close(), which may change errno.
      error = "cannot read " + path + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // The limit counts bytes really read rather than the size fstat gave, so a file that grows
    // during the read is still bounded. Exactly maxBytes is accepted.
    if (text.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      error = path + " is longer than " + std::to_string(maxBytes) + " bytes";
      return false;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::string outputProblem(const std::string& path) {
  if (path.empty()) return "is an empty name";
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "is a folder";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (::access(path.c_str(), W_OK) != 0) return std::string("cannot be written: ") + std::strerror(errno);
    return "";
  }
  // Only a missing name goes on to the folder check.
  if (errno != ENOENT) return std::string("cannot be written: ") + std::strerror(errno);
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare name such as "out.txt" has an empty parent path, which stat would refuse.
  if (folder.empty()) folder = ".";
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "is in a folder that does not exist";
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return std::string("is in a folder that cannot be written: ") + std::strerror(errno);
  return "";
}

}  // namespace eng
