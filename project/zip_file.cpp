#include "project/zip_file.h"

#include <libdeflate.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <system_error>
#include <utility>

#include "support/heap.h"
#include "support/task_ahead.h"
#include "support/text.h"

namespace mv {

namespace {

std::string ZipErrorText(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text ? std::string(text) : std::string("unknown ZIP error");
}

// MS-DOS archive attribute, which every member carries.
constexpr uint32_t kDosArchiveAttribute = 0x20;

}  // namespace

// ----- Writer -----

struct ZipWriter::State {
  zip_source_t* source = nullptr;  // the in-memory archive; kept alive past zip_close
  zip_t* archive = nullptr;
  ~State() {
    if (archive) zip_discard(archive);
    if (source) zip_source_free(source);
  }
};

ZipWriter::ZipWriter() : state_(std::make_unique<State>()) {
  zip_error_t error;
  zip_error_init(&error);
  state_->source = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (state_->source) {
    zip_source_keep(state_->source);
    state_->archive = zip_open_from_source(state_->source, ZIP_TRUNCATE, &error);
  }
  if (!state_->archive) error_ = ZipErrorText(&error);
  zip_error_fini(&error);
}

ZipWriter::~ZipWriter() = default;

bool ZipWriter::Add(std::string_view name, std::string bytes) {
  if (!state_->archive) return false;
  // libzip keeps the buffer until the archive is closed; hand it a malloc'ed copy it frees itself.
  void* copy = nullptr;
  if (!bytes.empty()) {
    copy = std::malloc(bytes.size());
    if (!copy) {
      error_ = "out of memory";
      return false;
    }
    std::memcpy(copy, bytes.data(), bytes.size());
  }
  zip_source_t* member = zip_source_buffer(state_->archive, copy, bytes.size(), 1);
  if (!member) {
    std::free(copy);
    error_ = zip_strerror(state_->archive);
    return false;
  }
  std::string ownName(name);
  // Names are UTF-8 and flagged so; bytes that are not UTF-8 (names of older archives) go in as
  // they are, since libzip refuses them under the flag.
  const zip_flags_t encoding = IsValidUtf8(ownName) ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_RAW;
  zip_int64_t index = zip_file_add(state_->archive, ownName.c_str(), member, encoding);
  if (index < 0) {
    zip_source_free(member);
    error_ = zip_strerror(state_->archive);
    return false;
  }
  // The member is in the archive already; a refused setting fails the whole archive, so that a
  // project is never stored other than as it should be.
  if (zip_set_file_compression(state_->archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6) < 0 ||
      zip_file_set_external_attributes(state_->archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_DOS,
                                       kDosArchiveAttribute) < 0) {
    error_ = zip_strerror(state_->archive);
    return false;
  }
  return true;
}

std::optional<std::string> ZipWriter::Finish() {
  if (!state_->archive) return std::nullopt;
  if (zip_close(state_->archive) < 0) {
    error_ = zip_strerror(state_->archive);
    return std::nullopt;
  }
  state_->archive = nullptr;
  zip_source_t* source = state_->source;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(source, &st) < 0 || zip_source_open(source) < 0) {
    error_ = ZipErrorText(zip_source_error(source));
    return std::nullopt;
  }
  std::string out;
  out.resize(static_cast<size_t>(st.size));
  zip_int64_t got = out.empty() ? 0 : zip_source_read(source, out.data(), out.size());
  zip_source_close(source);
  if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
    error_ = "unable to read the archive back from memory";
    return std::nullopt;
  }
  return out;
}

// ----- Reader -----

namespace {

// Inflates a member's stored bytes into exactly `size` bytes and checks them against the stored
// checksum. Touches nothing but its arguments, so that it may run on another thread.
bool InflateStored(libdeflate_decompressor* inflater, const std::string& raw, size_t size, uint32_t crc,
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
    std::string raw;  // the stored bytes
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
  std::string bytes;
  zip_t* archive = nullptr;
  std::unique_ptr<Inflater> inflater;  // made on first use
  std::deque<int64_t> waiting;         // to inflate ahead, in order
  std::optional<Ahead> ahead;          // being inflated ahead (dropped, it waits for work begun)
  ~State() {
    ahead.reset();
    if (archive) zip_discard(archive);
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
  zip_error_t error;
  zip_error_init(&error);
  // An empty buffer is not a ZIP archive; libzip would otherwise treat it as a new one.
  if (state_->bytes.empty()) return false;
  zip_source_t* source = zip_source_buffer_create(state_->bytes.data(), state_->bytes.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return false;
  }
  state_->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!state_->archive) zip_source_free(source);
  zip_error_fini(&error);
  return state_->archive != nullptr;
}

int64_t ZipReader::Count() const {
  if (!state_->archive) return 0;
  zip_int64_t n = zip_get_num_entries(state_->archive, 0);
  return n < 0 ? 0 : n;
}

std::string ZipReader::RawName(int64_t index) const {
  if (!state_->archive || index < 0 || index >= Count()) return {};
  const char* name = zip_get_name(state_->archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
  return name ? std::string(name) : std::string();
}

int64_t ZipReader::Find(std::string_view utf8Name) const {
  const int64_t n = Count();
  for (int64_t i = 0; i < n; ++i)
    if (RawName(i) == utf8Name) return i;
  std::string ansi = Utf16ToCp1251(Utf8ToUtf16(utf8Name));
  for (int64_t i = 0; i < n; ++i)
    if (RawName(i) == ansi) return i;
  return -1;
}

int64_t ZipReader::FindSuffix(std::string_view suffix) const {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  const int64_t n = Count();
  for (int64_t i = 0; i < n; ++i) {
    std::string name = RawName(i);
    if (name.size() < suffix.size()) continue;
    bool same = true;
    for (size_t k = 0; k < suffix.size() && same; ++k)
      same = lower(name[name.size() - suffix.size() + k]) == lower(suffix[k]);
    if (same) return i;
  }
  return -1;
}

namespace {

// Deflate cannot make more than this many bytes of one byte of its stream (258 bytes from two bits),
// so a declared size beyond it is a lie the member's bytes cannot back.
constexpr uint64_t kMostInflatedPerByte = 1032;
constexpr zip_uint64_t kWholeStat =
    ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;

}  // namespace

namespace {

// A plain deflated member, the kind every project holds, is inflated in one go from its stored
// bytes, which is several times quicker than libzip's inflating through zlib piece by piece.
bool InflatesWhole(const zip_stat_t& st) {
  return (st.valid & kWholeStat) == kWholeStat && st.comp_method == ZIP_CM_DEFLATE &&
         st.encryption_method == ZIP_EM_NONE && st.comp_size > 0;
}

// Sizes the archive's bytes cannot back; refused before any room is made for them.
bool SizesImpossible(const zip_stat_t& st, size_t archiveSize) {
  return st.comp_size > archiveSize || st.size > st.comp_size * kMostInflatedPerByte + kMostInflatedPerByte;
}

}  // namespace

bool ZipReader::ReadStored(int64_t index, const zip_stat_t& st, std::string& raw) const {
  zip_file_t* file = zip_fopen_index(state_->archive, static_cast<zip_uint64_t>(index), ZIP_FL_COMPRESSED);
  if (!file) return false;
  raw.reserve(static_cast<size_t>(st.comp_size));
  MakePresent(raw.data(), static_cast<size_t>(st.comp_size));  // filled whole next
  raw.assign(static_cast<size_t>(st.comp_size), '\0');
  const zip_int64_t got = raw.empty() ? 0 : zip_fread(file, raw.data(), raw.size());
  zip_fclose(file);
  return got >= 0 && static_cast<zip_uint64_t>(got) == st.comp_size;
}

bool ZipReader::ExtractStart(int64_t index, size_t count, std::string& out) const {
  out.clear();
  if (!state_->archive || index < 0 || index >= Count()) return false;
  zip_file_t* file = zip_fopen_index(state_->archive, static_cast<zip_uint64_t>(index), 0);
  if (!file) return false;
  out.resize(count);
  // libzip inflates piece by piece: only about as much as asked for is inflated.
  const zip_int64_t got = count == 0 ? 0 : zip_fread(file, out.data(), count);
  zip_fclose(file);
  if (got < 0) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(got));
  return true;
}

void ZipReader::InflateAhead(std::vector<int64_t> indexes) {
  state_->waiting.assign(indexes.begin(), indexes.end());
  StartAhead();
}

void ZipReader::StartAhead() const {
  State& s = *state_;
  while (!s.ahead && !s.waiting.empty() && s.archive) {
    const int64_t index = s.waiting.front();
    s.waiting.pop_front();
    // Only what Extract would inflate in one go; the rest is left to it. libzip is used here only,
    // on this thread: the other thread has the stored bytes and an inflater of its own. Whatever
    // memory the inflating takes is made here too: a thread that allocates gets a heap of its own,
    // which is new memory to make present and is never reused by this thread.
    zip_stat_t st;
    zip_stat_init(&st);
    if (index < 0 || index >= Count() ||
        zip_stat_index(s.archive, static_cast<zip_uint64_t>(index), 0, &st) < 0 || !InflatesWhole(st) ||
        st.size > kMaxMemberSize || SizesImpossible(st, s.bytes.size()))
      continue;
    std::string raw;
    if (!ReadStored(index, st, raw)) continue;
    const size_t size = static_cast<size_t>(st.size);
    const uint32_t crc = st.crc;
    Ahead ahead;
    ahead.index = index;
    ahead.size = size;
    Ahead::Work* work = ahead.work.get();
    work->raw = std::move(raw);
    work->inflater = std::make_unique<Inflater>();
    work->bytes.reserve(size);
    // Whoever comes first inflates it: a thread slow to start never holds the reader up.
    ahead.task = TaskAhead([work, size, crc] {
      work->ok = InflateStored(work->inflater->state, work->raw, size, crc, work->bytes);
      work->raw = std::string();  // the stored bytes are held only while they are inflated
    });
    s.ahead = std::move(ahead);
  }
}

bool ZipReader::Extract(int64_t index, std::string& out, size_t maxSize) const {
  out.clear();
  if (!state_->archive || index < 0 || index >= Count()) return false;
  State& s = *state_;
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
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(state_->archive, static_cast<zip_uint64_t>(index), 0, &st) < 0) return false;
  if ((st.valid & ZIP_STAT_SIZE) && st.size > maxSize) return false;
  if (InflatesWhole(st)) {
    if (SizesImpossible(st, s.bytes.size())) return false;
    // The stored bytes are held only while they are inflated.
    std::string raw;
    if (!ReadStored(index, st, raw)) return false;
    if (!s.inflater) s.inflater = std::make_unique<Inflater>();
    return InflateStored(s.inflater->state, raw, static_cast<size_t>(st.size), st.crc, out);
  }
  zip_file_t* file = zip_fopen_index(state_->archive, static_cast<zip_uint64_t>(index), 0);
  if (!file) return false;
  // Room for the declared size is made once (a large member would otherwise be copied as it
  // grows); it is read in pieces and stops at the cap, since the declared size may lie.
  if (st.valid & ZIP_STAT_SIZE) out.reserve(static_cast<size_t>(st.size));
  char buffer[65536];
  bool ok = true;
  for (;;) {
    zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0) break;
    if (out.size() + static_cast<size_t>(got) > maxSize) {
      ok = false;
      break;
    }
    out.append(buffer, static_cast<size_t>(got));
  }
  zip_fclose(file);
  // A member that inflates to another size than its headers declare is damaged.
  if (ok && (st.valid & ZIP_STAT_SIZE) && out.size() != st.size) ok = false;
  if (!ok) out.clear();
  return ok;
}

}  // namespace mv
