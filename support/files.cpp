#include "support/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace mv {

namespace {

std::optional<size_t> gWriteFaultAfter;

template <class Buffer>
bool ReadInto(const std::string& path, Buffer& out, size_t maxSize) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxSize) {
    ::close(fd);
    return false;
  }
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  // A file that shrank while being read is taken as it was read.
  out.resize(done);
  return true;
}

std::string TempNameFor(const std::string& path) {
  std::random_device rd;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(rd()));
  return path + suffix;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxSize) {
  return ReadInto(path, out, maxSize);
}
bool ReadWholeFile(const std::string& path, std::string& out, size_t maxSize) { return ReadInto(path, out, maxSize); }

void SetWriteFaultAfter(std::optional<size_t> bytes) { gWriteFaultAfter = bytes; }

bool WriteFileSafely(const std::string& path, const void* data, size_t size, std::string* error) {
  const auto fail = [&](int code) {
    if (error) *error = std::strerror(code);
    return false;
  };
  std::string temp = TempNameFor(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return fail(errno);
  // Keep the permissions of the file we replace.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  const char* bytes = static_cast<const char*>(data);
  size_t done = 0;
  int code = 0;
  while (done < size) {
    size_t chunk = size - done;
    if (gWriteFaultAfter) {
      if (done >= *gWriteFaultAfter) {
        code = ENOSPC;
        break;
      }
      chunk = std::min(chunk, *gWriteFaultAfter - done);
    }
    ssize_t n = ::write(fd, bytes + done, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      code = errno;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (code == 0 && gWriteFaultAfter && size == 0 && *gWriteFaultAfter == 0) code = ENOSPC;
  if (code == 0 && ::fsync(fd) != 0) code = errno;
  if (::close(fd) != 0 && code == 0) code = errno;
  if (code == 0 && ::rename(temp.c_str(), path.c_str()) != 0) code = errno;
  if (code != 0) {
    ::unlink(temp.c_str());
    return fail(code);
  }
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ExtractFilePath(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ExtractFileName(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtractFileExt(std::string_view path) {
  std::string name = ExtractFileName(path);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ExtractBaseName(std::string_view path) {
  std::string name = ExtractFileName(path);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ProgramFolder() {
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "./";
  return ExtractFilePath(std::string_view(buffer, static_cast<size_t>(n)));
}

}  // namespace mv
