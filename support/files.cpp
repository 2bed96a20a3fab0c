#include "support/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>

namespace mv {

namespace {

std::optional<size_t> gWriteFaultAfter;
std::optional<size_t> gReadFaultAfter;

bool Fail(std::string* error, int code) {
  if (error) *error = std::strerror(code);
  return false;
}

template <class Buffer>
bool ReadInto(const std::string& path, Buffer& out, size_t maxSize, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(error, errno);
  struct stat st {};
  int code = 0;
  if (::fstat(fd, &st) != 0)
    code = errno;
  else if (!S_ISREG(st.st_mode))
    code = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  else if (static_cast<uint64_t>(st.st_size) > maxSize)
    code = EFBIG;
  if (code != 0) {
    ::close(fd);
    return Fail(error, code);
  }
  // Emptied first, so that a buffer too small is not copied into its new room.
  out.clear();
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < out.size()) {
    size_t chunk = out.size() - done;
    if (gReadFaultAfter) {
      if (done >= *gReadFaultAfter) {
        code = EIO;
        break;
      }
      chunk = std::min(chunk, *gReadFaultAfter - done);
    }
    ssize_t n = ::read(fd, reinterpret_cast<char*>(out.data()) + done, chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      code = errno;
      break;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  // A failed read would hand on a shortened file as if it were whole.
  if (code != 0) {
    out.clear();
    return Fail(error, code);
  }
  // A file that shrank while being read is taken as it was read.
  out.resize(done);
  return true;
}

// The file a safe write replaces: the path itself, or for a symbolic link the file it leads to
// (through every link of a chain), so that the link stays a link. A link that leads nowhere names
// the file to create.
std::string WriteTarget(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<size_t>(n) >= link.size()) return target;
    link.resize(static_cast<size_t>(n));
    target = link.front() == '/' ? link : ExtractFilePath(target) + link;
  }
  return target;  // a loop of links: the rename fails on it as the system says
}

// Makes the rename durable; a folder that cannot be synced (some file systems refuse) leaves the
// file written all the same.
void SyncFolderOf(const std::string& path) {
  std::string folder = ExtractFilePath(path);
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string TempNameFor(const std::string& path) {
  std::random_device rd;
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(rd()));
  return path + suffix;
}

}  // namespace

namespace {
constexpr size_t kHugePage = size_t{2} << 20;
}  // namespace

void* AllocateLarge(size_t bytes) {
  if (bytes < kHugePage) {
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block) throw std::bad_alloc();
    return block;
  }
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (bytes > SIZE_MAX - kHugePage) throw std::bad_alloc();
  const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* block = std::aligned_alloc(kHugePage, rounded);
  if (!block) throw std::bad_alloc();
  // Only the whole stretches the buffer uses: a partly used last one stays in small pages, so
  // that what the buffer does not use is never made present. Refused advice costs nothing.
  ::madvise(block, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
  return block;
}

void FreeLarge(void* block) noexcept {
  std::free(block);
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxSize, std::string* error) {
  return ReadInto(path, out, maxSize, error);
}
bool ReadWholeFile(const std::string& path, std::string& out, size_t maxSize, std::string* error) {
  return ReadInto(path, out, maxSize, error);
}
bool ReadWholeFile(const std::string& path, ByteImage& out, size_t maxSize, std::string* error) {
  return ReadInto(path, out, maxSize, error);
}

void SetReadFaultAfter(std::optional<size_t> bytes) {
  gReadFaultAfter = bytes;
}
void SetWriteFaultAfter(std::optional<size_t> bytes) {
  gWriteFaultAfter = bytes;
}

bool WriteFileSafely(const std::string& linkOrPath, const void* data, size_t size, std::string* error) {
  const auto fail = [&](int code) { return Fail(error, code); };
  const std::string path = WriteTarget(linkOrPath);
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
  SyncFolderOf(path);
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
