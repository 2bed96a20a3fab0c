// File helpers: whole-file reads with a size cap, and safe replacement of a file (write a
// temporary file beside it, flush, rename over the target) so a failed write never destroys the
// previous file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace mv {

// Room for a large buffer: aligned so that its whole 2 MiB stretches can be backed by huge pages
// (asked of the system with madvise), which are made present a stretch at a time instead of one
// small page at a time. Smaller buffers come from the heap as usual. Throws std::bad_alloc.
void* AllocateLarge(size_t bytes);
void FreeLarge(void* block) noexcept;

// An allocator for large byte buffers (see AllocateLarge) whose resize without a value leaves new
// elements of a trivial type as they are, so that a buffer about to be filled (by a read) is not
// zero-filled first.
template <class T>
struct LargeBufferAllocator {
  using value_type = T;
  LargeBufferAllocator() = default;
  template <class U>
  LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(AllocateLarge(n * sizeof(T)));
  }
  void deallocate(T* block, size_t) noexcept { FreeLarge(block); }
  template <class U>
  void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    std::construct_at(at, std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const LargeBufferAllocator<U>&) const noexcept {
    return true;
  }
};

// A large byte buffer such as a ROM image: resized without a value, its new bytes are left for the
// caller to fill.
using ByteImage = std::vector<uint8_t, LargeBufferAllocator<uint8_t>>;

// Reads the whole file; false if it cannot be opened or read, or is larger than maxSize bytes. A read
// that fails part way fails the whole read (never a shorter file); `error` (when given) receives the
// system's error text.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxSize = SIZE_MAX,
                   std::string* error = nullptr);
bool ReadWholeFile(const std::string& path, std::string& out, size_t maxSize = SIZE_MAX,
                   std::string* error = nullptr);
// The bytes are read straight into the buffer's new room, which is never zero-filled first.
bool ReadWholeFile(const std::string& path, ByteImage& out, size_t maxSize = SIZE_MAX,
                   std::string* error = nullptr);

// Makes every later whole-file read fail with an input/output error once this many bytes were read;
// nullopt turns the fault off. Used by tests of failing disks.
void SetReadFaultAfter(std::optional<size_t> bytes);

// Replaces the file with the bytes. A path that is a symbolic link keeps the link: its target is
// replaced (through a temporary file beside the target). The folder is synced after the rename. On
// failure the previous file is untouched, the temporary file is removed, and `error` (when given)
// receives the system's error text.
bool WriteFileSafely(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
inline bool WriteFileSafely(const std::string& path, std::string_view data, std::string* error = nullptr) {
  return WriteFileSafely(path, data.data(), data.size(), error);
}

// Makes every later safe write fail with "No space left on device" once this many bytes were
// written to its temporary file; nullopt turns the fault off. Used by crash-safety tests.
void SetWriteFaultAfter(std::optional<size_t> bytes);
// With false, FileReplacement makes named temporary files, as it does on file systems that cannot
// make unnamed ones; tests run both ways. True by default.
void SetUnnamedTemporaryFiles(bool allowed);

// A safe write of a file whose new bytes will mostly be its present ones (an output ROM), begun
// before they are known: at once, and beside the caller's work, a temporary file beside the file
// takes a copy of the file as it is and goes to the disk. Commit then writes again only the pages
// that differ from the bytes given, so the wait for the disk is mostly over by then. Until Commit
// succeeds the file stays as it was; an uncommitted replacement leaves nothing behind.
class FileReplacement {
 public:
  explicit FileReplacement(const std::string& path);
  ~FileReplacement();
  FileReplacement(FileReplacement&&) noexcept;
  FileReplacement& operator=(FileReplacement&&) noexcept;

  // Replaces the file with the bytes, as WriteFileSafely does and with the same failures (the fault
  // set by SetWriteFaultAfter included). Only the first call writes.
  bool Commit(const void* data, size_t size, std::string* error = nullptr);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

bool FileExists(const std::string& path);

// Folder part of a path, ending in '/', or empty when the path has no folder.
std::string ExtractFilePath(std::string_view path);
// The path without its folder.
std::string ExtractFileName(std::string_view path);
// The file name without its folder and without its last extension.
std::string ExtractBaseName(std::string_view path);
// The last extension with its dot, or empty.
std::string ExtractFileExt(std::string_view path);

// Folder of the running program, ending in '/'.
std::string ProgramFolder();

}  // namespace mv
