// The reader of project archives. Its own reading of the ZIP directory, so that the console
// inserter needs no ZIP library at all: the one the writer uses brings a cryptography library with
// it, whose loading alone took about a third of a console run's start.
#include "project/zip_file.h"

#include <dlfcn.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <new>
#include <utility>

#include "support/heap.h"
#include "support/task_ahead.h"
#include "support/text.h"

namespace mv {

namespace {

constexpr uint32_t kLocalSignature = 0x04034B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint32_t kEnd64Signature = 0x06064B50;
constexpr uint32_t kEnd64LocatorSignature = 0x07064B50;
constexpr size_t kLocalHeader = 30, kCentralHeader = 46, kEndRecord = 22, kEnd64Record = 56,
                 kEnd64Locator = 20;
constexpr uint16_t kStored = 0, kDeflated = 8, kBzip2 = 12;
constexpr uint16_t kEncryptedFlag = 1;

// Little-endian fields of the archive's bytes; the caller has checked that they lie inside.
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(U16(b, at)) | static_cast<uint32_t>(U16(b, at + 2)) << 16;
}
uint64_t U64(const std::string& b, size_t at) {
  return static_cast<uint64_t>(U32(b, at)) | static_cast<uint64_t>(U32(b, at + 4)) << 32;
}

// Deflate cannot make more than this many bytes of one byte of its stream (258 bytes from two bits),
// so a declared size beyond it is a lie the member's bytes cannot back.
constexpr uint64_t kMostInflatedPerByte = 1032;

}  // namespace

// One member as the central directory describes it; its data lies at `data` in the archive.
struct ZipReader::Member {
  std::string name;  // raw bytes, as stored
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t crc = 0;
  uint64_t storedSize = 0;
  uint64_t size = 0;
  uint64_t data = 0;
};

namespace {

// The ZIP64 values of a central directory entry, in the order the fields they stand for come: each
// only where the entry's own field is full of ones.
bool ReadZip64Extra(const std::string& b, size_t extra, size_t extraLength, bool wantSize, bool wantStored,
                    bool wantOffset, uint64_t& size, uint64_t& stored, uint64_t& offset) {
  // The other extra fields are not read at all: one that another tool wrote oddly harms nothing.
  if (!wantSize && !wantStored && !wantOffset) return true;
  for (size_t at = extra; at + 4 <= extra + extraLength;) {
    const uint16_t id = U16(b, at), length = U16(b, at + 2);
    const size_t body = at + 4;
    if (body + length > extra + extraLength) return false;
    if (id == 1) {
      size_t next = body;
      const auto take = [&](bool wanted, uint64_t& value) {
        if (!wanted) return true;
        if (next + 8 > body + length) return false;
        value = U64(b, next);
        next += 8;
        return true;
      };
      return take(wantSize, size) && take(wantStored, stored) && take(wantOffset, offset);
    }
    at = body + length;
  }
  return false;
}

// Where the central directory lies and how many entries it has, from the end record (and its ZIP64
// form where the end record's fields are full); false when no end record fits the archive.
bool FindDirectory(const std::string& b, uint64_t& count, uint64_t& offset, uint64_t& size) {
  if (b.size() < kEndRecord) return false;
  // The end record is the last thing in the archive but a comment of up to 65535 bytes.
  const size_t lowest = b.size() - std::min(b.size(), kEndRecord + 0xFFFF);
  for (size_t at = b.size() - kEndRecord + 1; at-- > lowest;) {
    if (U32(b, at) != kEndSignature || at + kEndRecord + U16(b, at + 20) != b.size()) continue;
    // One disk only.
    if (U16(b, at + 4) != 0 || U16(b, at + 6) != 0 || U16(b, at + 8) != U16(b, at + 10)) return false;
    count = U16(b, at + 10);
    size = U32(b, at + 12);
    offset = U32(b, at + 16);
    if (count == 0xFFFF || size == 0xFFFFFFFF || offset == 0xFFFFFFFF) {
      if (at < kEnd64Locator || U32(b, at - kEnd64Locator) != kEnd64LocatorSignature) return false;
      const uint64_t record = U64(b, at - kEnd64Locator + 8);
      if (record > at - kEnd64Locator || at - kEnd64Locator - record < kEnd64Record ||
          U32(b, static_cast<size_t>(record)) != kEnd64Signature)
        return false;
      const size_t r = static_cast<size_t>(record);
      count = U64(b, r + 32);
      size = U64(b, r + 40);
      offset = U64(b, r + 48);
      if (U64(b, r + 24) != count) return false;
      return offset <= record && size <= record - offset;
    }
    return offset <= at && size <= at - offset;
  }
  return false;
}

// Reads the central directory into `members`, checking that every entry and the local header it
// points to lie inside the archive and agree; false for anything else.
bool ReadDirectory(const std::string& b, std::vector<ZipReader::Member>& members) {
  uint64_t count = 0, offset = 0, size = 0;
  if (!FindDirectory(b, count, offset, size)) return false;
  // Each entry takes at least its fixed part: a count the directory cannot hold is a lie.
  if (count > size / kCentralHeader) return false;
  members.reserve(static_cast<size_t>(count));
  size_t at = static_cast<size_t>(offset);
  const size_t end = static_cast<size_t>(offset + size);
  for (uint64_t i = 0; i < count; ++i) {
    if (end - at < kCentralHeader || U32(b, at) != kCentralSignature) return false;
    ZipReader::Member m;
    m.flags = U16(b, at + 8);
    m.method = U16(b, at + 10);
    m.crc = U32(b, at + 16);
    m.storedSize = U32(b, at + 20);
    m.size = U32(b, at + 24);
    const size_t nameLength = U16(b, at + 28), extraLength = U16(b, at + 30), commentLength = U16(b, at + 32);
    uint64_t local = U32(b, at + 42);
    if (U16(b, at + 34) != 0) return false;  // another disk
    const size_t entry = kCentralHeader + nameLength + extraLength + commentLength;
    if (end - at < entry) return false;
    m.name.assign(b, at + kCentralHeader, nameLength);
    if (!ReadZip64Extra(b, at + kCentralHeader + nameLength, extraLength, m.size == 0xFFFFFFFF,
                        m.storedSize == 0xFFFFFFFF, local == 0xFFFFFFFF, m.size, m.storedSize, local))
      return false;
    at += entry;
    // The local header: its own name and extra field come before the data.
    if (local > b.size() || b.size() - local < kLocalHeader ||
        U32(b, static_cast<size_t>(local)) != kLocalSignature)
      return false;
    const size_t l = static_cast<size_t>(local);
    const uint64_t data = local + kLocalHeader + U16(b, l + 26) + U16(b, l + 28);
    if (U16(b, l + 26) != nameLength || b.compare(l + kLocalHeader, nameLength, m.name) != 0) return false;
    if (data > b.size() || m.storedSize > b.size() - data) return false;
    m.data = data;
    members.push_back(std::move(m));
  }
  return true;
}

// Sizes the archive's bytes cannot back; refused before any room is made for them. (A bzip2 member
// may grow far more; only the caller's cap bounds it.)
bool SizesImpossible(const ZipReader::Member& m) {
  if (m.method == kStored) return m.size != m.storedSize;
  if (m.method == kBzip2) return false;
  return m.size > m.storedSize * kMostInflatedPerByte + kMostInflatedPerByte;
}

// A member that is never read, whatever its method: an encrypted one needs its password, which a
// project never has, and one whose sizes the archive cannot back is damaged.
bool Unreadable(const ZipReader::Member& m) {
  return (m.flags & kEncryptedFlag) || SizesImpossible(m);
}

// Members compressed with bzip2 come only from another tool repacking a project: its library is
// loaded the first time one is met, so that no other run pays for loading it.
using Bzip2Decompress = int (*)(char* dest, unsigned* destLength, char* source, unsigned sourceLength,
                                int small, int verbosity);
Bzip2Decompress Bzip2() {
  static const Bzip2Decompress decompress = [] {
    void* library = dlopen("libbz2.so.1.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) library = dlopen("libbz2.so.1", RTLD_NOW | RTLD_LOCAL);
    return library ? reinterpret_cast<Bzip2Decompress>(dlsym(library, "BZ2_bzBuffToBuffDecompress"))
                   : nullptr;
  }();
  return decompress;
}

// Decompresses a bzip2 member into exactly `size` bytes and checks them against the stored checksum.
bool DecompressBzip2(std::string_view raw, size_t size, uint32_t crc, std::string& out) {
  const Bzip2Decompress decompress = Bzip2();
  if (!decompress || raw.size() > UINT_MAX || size > UINT_MAX) return false;
  out.resize(size);
  unsigned length = static_cast<unsigned>(size);
  if (decompress(out.data(), &length, const_cast<char*>(raw.data()), static_cast<unsigned>(raw.size()), 0,
                 0) != 0 ||
      length != size || libdeflate_crc32(0, out.data(), out.size()) != crc) {
    out.clear();
    return false;
  }
  return true;
}

// Inflates a member's stored bytes into exactly `size` bytes and checks them against the stored
// checksum. Touches nothing but its arguments, so that it may run on another thread.
bool InflateStored(libdeflate_decompressor* inflater, std::string_view raw, size_t size, uint32_t crc,
                   std::string& out) {
  out.reserve(size);
  MakePresent(out.data(), size);  // filled whole next
  out.resize(size);
  // The stream must fill exactly the declared size, and its checksum must be the stored one.
  if (libdeflate_deflate_decompress(inflater, raw.data(), raw.size(), out.data(), out.size(), nullptr) !=
          LIBDEFLATE_SUCCESS ||
      libdeflate_crc32(0, out.data(), out.size()) != crc) {
    out.clear();
    return false;
  }
  return true;
}

struct Inflater {
  libdeflate_decompressor* state = libdeflate_alloc_decompressor();
  Inflater() {
    if (!state) throw std::bad_alloc();
  }
  ~Inflater() { libdeflate_free_decompressor(state); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
};

// A member inflated ahead: on the thread, or by Extract when the thread has not begun by then.
struct Ahead {
  struct Work {
    std::unique_ptr<Inflater> inflater;
    bool ok = false;
    std::string bytes;  // the inflated bytes, once done
  };
  int64_t index = -1;
  size_t size = 0;
  std::unique_ptr<Work> work = std::make_unique<Work>();  // stays where it is while the task fills it
  TaskAhead task;                                         // after the work, so that it is dropped first
};

}  // namespace

struct ZipReader::State {
  std::string bytes;  // never changed once open: a thread inflating ahead reads it
  bool open = false;
  std::vector<Member> members;
  std::unique_ptr<Inflater> inflater;  // made on first use
  std::deque<int64_t> waiting;         // to inflate ahead, in order
  std::optional<Ahead> ahead;          // being inflated ahead (dropped, it waits for work begun)
  ~State() { ahead.reset(); }

  const Member* At(int64_t index) const {
    return open && index >= 0 && static_cast<uint64_t>(index) < members.size()
               ? &members[static_cast<size_t>(index)]
               : nullptr;
  }
  std::string_view Stored(const Member& m) const {
    return std::string_view(bytes).substr(static_cast<size_t>(m.data), static_cast<size_t>(m.storedSize));
  }
};

ZipReader::ZipReader() : state_(std::make_unique<State>()) {}
ZipReader::~ZipReader() = default;

bool ZipReader::Open(std::string_view archive) {
  return Open(std::string(archive));
}

bool ZipReader::Open(std::string&& archive) {
  state_ = std::make_unique<State>();
  state_->bytes = std::move(archive);
  state_->open = ReadDirectory(state_->bytes, state_->members);
  if (!state_->open) state_->members.clear();
  return state_->open;
}

int64_t ZipReader::Count() const {
  return state_->open ? static_cast<int64_t>(state_->members.size()) : 0;
}

std::string ZipReader::RawName(int64_t index) const {
  const Member* m = state_->At(index);
  return m ? m->name : std::string();
}

int64_t ZipReader::Find(std::string_view utf8Name) const {
  const int64_t n = Count();
  for (int64_t i = 0; i < n; ++i)
    if (state_->members[static_cast<size_t>(i)].name == utf8Name) return i;
  std::string ansi = Utf16ToCp1251(Utf8ToUtf16(utf8Name));
  for (int64_t i = 0; i < n; ++i)
    if (state_->members[static_cast<size_t>(i)].name == ansi) return i;
  return -1;
}

int64_t ZipReader::FindSuffix(std::string_view suffix) const {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  const int64_t n = Count();
  for (int64_t i = 0; i < n; ++i) {
    const std::string& name = state_->members[static_cast<size_t>(i)].name;
    if (name.size() < suffix.size()) continue;
    bool same = true;
    for (size_t k = 0; k < suffix.size() && same; ++k)
      same = lower(name[name.size() - suffix.size() + k]) == lower(suffix[k]);
    if (same) return i;
  }
  return -1;
}

bool ZipReader::ExtractStart(int64_t index, size_t count, std::string& out) const {
  out.clear();
  const Member* m = state_->At(index);
  if (!m || Unreadable(*m)) return false;
  const std::string_view raw = state_->Stored(*m);
  const size_t want = static_cast<size_t>(std::min<uint64_t>(count, m->size));
  if (m->method == kStored) {
    out.assign(raw.substr(0, want));
    return true;
  }
  if (m->method == kBzip2) {
    if (m->size > kMaxMemberSize || !DecompressBzip2(raw, static_cast<size_t>(m->size), m->crc, out))
      return false;
    out.resize(want);
    return true;
  }
  if (m->method != kDeflated) return false;
  if (want == 0) return true;
  // Inflated piece by piece, only as far as asked for: the stream is handed over whole (an archive
  // is far below 4 GiB) and inflating stops once the room is full or the stream ends.
  out.resize(std::min<size_t>(want, size_t{1} << 30));
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
    out.clear();
    return false;
  }
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int code = Z_OK;
  while (z.avail_out > 0 && code == Z_OK) code = inflate(&z, Z_NO_FLUSH);
  const size_t got = out.size() - z.avail_out;
  inflateEnd(&z);
  // Room filled, or the stream ended; anything else (bad data, a stream cut short) fails.
  if (code != Z_OK && code != Z_STREAM_END) {
    out.clear();
    return false;
  }
  out.resize(got);
  return true;
}

void ZipReader::InflateAhead(std::vector<int64_t> indexes) {
  state_->waiting.assign(indexes.begin(), indexes.end());
  StartAhead();
}

void ZipReader::StartAhead() const {
  State& s = *state_;
  while (!s.ahead && !s.waiting.empty()) {
    const int64_t index = s.waiting.front();
    s.waiting.pop_front();
    // Only deflated members are inflated ahead; the rest is left to Extract. The thread reads the
    // archive's bytes, which stay as they are, and has an inflater of its own. Whatever memory the
    // inflating takes is made here: a thread that allocates gets a heap of its own, which is new
    // memory to make present and is never reused by this thread.
    const Member* m = s.At(index);
    if (!m || m->method != kDeflated || m->storedSize == 0 || m->size > kMaxMemberSize || Unreadable(*m))
      continue;
    const std::string_view raw = s.Stored(*m);
    const size_t size = static_cast<size_t>(m->size);
    const uint32_t crc = m->crc;
    Ahead ahead;
    ahead.index = index;
    ahead.size = size;
    Ahead::Work* work = ahead.work.get();
    work->inflater = std::make_unique<Inflater>();
    work->bytes.reserve(size);
    // Whoever comes first inflates it: a thread slow to start never holds the reader up.
    ahead.task = TaskAhead([work, raw, size, crc] {
      work->ok = InflateStored(work->inflater->state, raw, size, crc, work->bytes);
    });
    s.ahead = std::move(ahead);
  }
}

bool ZipReader::Extract(int64_t index, std::string& out, size_t maxSize) const {
  out.clear();
  State& s = *state_;
  const Member* m = s.At(index);
  if (!m) return false;
  if (s.ahead && s.ahead->index == index) {
    // Taken whole; the next waiting member starts before this one is looked at.
    Ahead ahead = std::move(*s.ahead);
    s.ahead.reset();
    StartAhead();
    ahead.task.Finish();
    const bool ok = ahead.work->ok;
    std::string& bytes = ahead.work->bytes;
    if (!ok || ahead.size > maxSize) return false;
    out = std::move(bytes);
    return true;
  }
  std::erase(s.waiting, index);
  if (m->size > maxSize || Unreadable(*m)) return false;
  const std::string_view raw = s.Stored(*m);
  if (m->method == kStored) {
    out.reserve(raw.size());
    MakePresent(out.data(), raw.size());  // filled whole next
    out.assign(raw);
    if (libdeflate_crc32(0, out.data(), out.size()) == m->crc) return true;
    out.clear();
    return false;
  }
  if (m->method == kBzip2) return DecompressBzip2(raw, static_cast<size_t>(m->size), m->crc, out);
  if (m->method != kDeflated || m->storedSize == 0) return false;
  if (!s.inflater) s.inflater = std::make_unique<Inflater>();
  return InflateStored(s.inflater->state, raw, static_cast<size_t>(m->size), m->crc, out);
}

}  // namespace mv
