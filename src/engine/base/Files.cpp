/*
 * Reads and writes whole files and words each failure as a message. Reading checks type and size
 * on the opened descriptor, then counts the bytes as they arrive; FileProblem makes the same two
 * checks by path alone.
 */
#include "base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace cc {

namespace {
std::string NotRegular() {
  return "it is not a regular file (a device, a pipe or a folder); only files are read";
}
std::string TooLarge(size_t maxBytes, const char* kind) {
  return "it is larger than " + std::to_string(maxBytes) + " bytes, the limit for " + kind;
}
std::string CannotRead(const std::string& path, int err) {
  return path + ": cannot be read (" + std::strerror(err) + ")";
}
}  // namespace

bool ReadBoundedFile(const std::string& path, size_t maxBytes, const char* kind, std::string& text,
                     std::string& error) {
  text.clear();
  // The checks below use this descriptor rather than the path, so they describe the same file that
  // is then read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = CannotRead(path, errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    error = CannotRead(path, errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = path + ": " + NotRegular();
    ok = false;
  } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = path + ": " + TooLarge(maxBytes, kind);
    ok = false;
  }
  // The size is read as it is now, not as stat said: a file that grows while it is read stops at the cap.
  if (ok) text.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data arrived, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = CannotRead(path, errno);
      ok = false;
    } else if (n == 0) {
      // The sum is tested before appending: with a cap of 100000, reads of 65536 and 34464 bytes
      // just fit, and one more byte is refused.
      break;
    } else if (text.size() + static_cast<size_t>(n) > maxBytes) {
      error = path + ": " + TooLarge(maxBytes, kind);
      ok = false;
    } else {
      text.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (!ok) text.clear();
  return ok;
}

std::string FileProblem(const std::string& path, size_t maxBytes, const char* kind) {
  struct stat st {};
  // Any stat failure gives an empty result, not only a missing file, so empty does not promise
  // that the file can be opened.
  if (::stat(path.c_str(), &st) != 0) return "";
  if (!S_ISREG(st.st_mode)) return NotRegular();
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return TooLarge(maxBytes, kind);
  return "";
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = path + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  errno = 0;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  // Saved before fclose, which may change errno; a close error counts only if the write had
  // succeeded, so the first cause is reported.
  int reason = errno;
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  if (ok) return true;
  // A reason still at 0 means no call set errno, and EIO stands in for it.
  error = path + ": cannot be written whole (" + std::strerror(reason ? reason : EIO) + ")";
  struct stat st {};
  // The type check keeps a device or pipe given as path from being deleted.
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(path.c_str());
  return false;
}

void ReportFileSizeLimitAsAnError() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace cc
