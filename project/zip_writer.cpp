#include "project/zip_file.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>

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

}  // namespace mv
