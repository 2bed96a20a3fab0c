#include "support/files.h"

#include "support/heap.h"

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
#include <thread>
#include <vector>

namespace mv {

namespace {

std::optional<size_t> gWriteFaultAfter;
bool gUnnamedTemporaryFiles = true;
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
  // Emptied first, so that a buffer too small is not copied into its new room, which the read fills
  // whole: it is made present in one go. Bytes the buffer held before are present already, and
  // asking for them again would walk their pages for nothing.
  const size_t size = static_cast<size_t>(st.st_size);
  const size_t present = out.capacity() >= size ? std::min(out.size(), size) : 0;
  out.clear();
  out.reserve(size);
  MakePresent(reinterpret_cast<char*>(out.data()) + present, size - present);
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
void SetUnnamedTemporaryFiles(bool allowed) {
  gUnnamedTemporaryFiles = allowed;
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

namespace {

constexpr size_t kPage = 4096;

// Writes all of the bytes at `offset`; 0 or the system's error code.
int WriteAllAt(int fd, const char* bytes, size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, bytes, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    bytes += n;
    size -= static_cast<size_t>(n);
    offset += n;
  }
  return 0;
}

// Reads up to `size` bytes at `offset` (fewer only at the end of the file) into `out`; `got`
// receives how many. 0 or the system's error code.
int ReadAllAt(int fd, char* out, size_t size, off_t offset, size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, out + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return 0;
}

// Copies the file at `from` into `to` from its start and sends it to the disk. A copy that fails
// part way is left as it is: Commit compares what is there anyway.
void CopyAndFlush(const std::string& from, int to) {
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return;
  // In the kernel when it can; some file systems and older kernels refuse, then through a buffer.
  off_t done = 0;
  bool copied = true;
  for (;;) {
    const ssize_t n = ::copy_file_range(source, nullptr, to, nullptr, size_t{1} << 30, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      copied = done > 0;
      break;
    }
    if (n == 0) break;
    done += n;
  }
  if (!copied) {
    try {
      std::vector<char> buffer(size_t{1} << 20);
      size_t got = 0;
      for (off_t at = 0; ReadAllAt(source, buffer.data(), buffer.size(), at, got) == 0 && got > 0;
           at += static_cast<off_t>(got))
        if (WriteAllAt(to, buffer.data(), got, at) != 0) break;
    } catch (const std::bad_alloc&) {
      // No room for the buffer: nothing is copied early.
    }
  }
  ::close(source);
  ::fdatasync(to);
}

// Makes the file behind `fd` hold exactly `data`: only runs of pages that differ are written.
int PatchFile(int fd, const char* data, size_t size) {
  constexpr size_t kChunk = size_t{64} << 10;  // small: its room is used again and again
  std::vector<char> have(std::min(kChunk, std::max(size, size_t{1})));
  for (size_t at = 0; at < size; at += kChunk) {
    const size_t n = std::min(kChunk, size - at);
    size_t got = 0;
    if (int code = ReadAllAt(fd, have.data(), n, static_cast<off_t>(at), got)) return code;
    size_t runStart = 0;
    bool inRun = false;
    for (size_t page = 0; page < n; page += kPage) {
      const size_t length = std::min(kPage, n - page);
      const bool differs =
          page + length > got || std::memcmp(have.data() + page, data + at + page, length) != 0;
      if (differs && !inRun) runStart = page;
      if (!differs && inRun) {
        if (int code =
                WriteAllAt(fd, data + at + runStart, page - runStart, static_cast<off_t>(at + runStart)))
          return code;
      }
      inRun = differs;
    }
    if (inRun) {
      if (int code = WriteAllAt(fd, data + at + runStart, n - runStart, static_cast<off_t>(at + runStart)))
        return code;
    }
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (static_cast<uint64_t>(st.st_size) != size && ::ftruncate(fd, static_cast<off_t>(size)) != 0)
    return errno;
  return 0;
}

}  // namespace

struct FileReplacement::State {
  std::string target;  // the file replaced (a link's target)
  std::string temp;    // the temporary file's name, once it has one
  int fd = -1;
  std::thread copier;
  bool tried = false;     // Commit was called
  bool replaced = false;  // and the temporary file replaced the file

  ~State() {
    if (copier.joinable()) copier.join();
    if (fd >= 0) ::close(fd);
    if (!replaced && !temp.empty()) ::unlink(temp.c_str());
  }
};

namespace {

// Makes the temporary file beside the target, with the permissions of the file it replaces:
// without a name, so that a run stopped half way (killed, or out of power) leaves no file behind;
// where the file system cannot, a named one as WriteFileSafely makes. Leaves fd at -1 when neither
// can be made.
void OpenTemporary(const std::string& target, int& fd, std::string& temp) {
  std::string folder = ExtractFilePath(target);
  if (folder.empty()) folder = ".";
  fd = gUnnamedTemporaryFiles ? ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666) : -1;
  if (fd < 0) {
    temp = TempNameFor(target);
    fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      temp.clear();
      return;  // Commit writes the file the plain way and reports what fails then
    }
  }
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.target = WriteTarget(path);
  // The file is made on the thread that copies into it: the caller goes on at once. The state
  // stays where it is when the replacement moves, and the thread is joined before it is read.
  try {
    s.copier = std::thread([&s] {
      OpenTemporary(s.target, s.fd, s.temp);
      if (s.fd >= 0) CopyAndFlush(s.target, s.fd);
    });
  } catch (const std::system_error&) {
    // No thread to spare: the file is made here, and Commit writes every page itself.
    OpenTemporary(s.target, s.fd, s.temp);
  }
}

FileReplacement::~FileReplacement() = default;
FileReplacement::FileReplacement(FileReplacement&&) noexcept = default;
FileReplacement& FileReplacement::operator=(FileReplacement&&) noexcept = default;

bool FileReplacement::Commit(const void* data, size_t size, std::string* error) {
  if (!state_) return Fail(error, EINVAL);  // moved from
  State& s = *state_;
  if (s.tried) return Fail(error, EINVAL);
  s.tried = true;
  if (s.copier.joinable()) s.copier.join();
  if (s.fd < 0) return WriteFileSafely(s.target, data, size, error);
  int code = 0;
  // The test fault: a disk that takes fewer bytes than the file needs.
  if (gWriteFaultAfter && (*gWriteFaultAfter < size || (size == 0 && *gWriteFaultAfter == 0))) code = ENOSPC;
  if (code == 0) code = PatchFile(s.fd, static_cast<const char*>(data), size);
  if (code == 0 && ::fsync(s.fd) != 0) code = errno;
  if (code == 0 && s.temp.empty()) {
    // The unnamed file gets its name only now, just before it replaces the file.
    const std::string self = "/proc/self/fd/" + std::to_string(s.fd);
    std::string temp = TempNameFor(s.target);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      // No way to name it (no /proc): the plain safe write, from the start.
      ::close(s.fd);
      s.fd = -1;
      return WriteFileSafely(s.target, data, size, error);
    }
    s.temp = std::move(temp);
  }
  if (::close(s.fd) != 0 && code == 0) code = errno;
  s.fd = -1;
  if (code == 0 && ::rename(s.temp.c_str(), s.target.c_str()) != 0) code = errno;
  if (code != 0) {
    // As the safe write does: a failed write leaves no file behind.
    if (!s.temp.empty()) ::unlink(s.temp.c_str());
    s.temp.clear();
    return Fail(error, code);
  }
  s.replaced = true;
  SyncFolderOf(s.target);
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
