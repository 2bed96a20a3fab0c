// The encoding side of a console load: the strings of a group encoded on a thread of their own,
// from orders the loading thread hands over while the plug-in cuts the next strings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "project/member_text.h"
#include "records/project_model.h"
#include "rom/insertion_work.h"

namespace mv {

// How the strings of a console load are encoded where that seldom changes: handed to the encoding
// side only when it does (see EncodingSide).
struct PieceSettings {
  const TTable* input = nullptr;
  const TTable* output = nullptr;
  int32_t align = 0;
  int32_t width = 0;      // of the list; 0: none, and the two below are not needed
  uint32_t table = 0;     // the list in the group's work
  int32_t position = 0;   // the pointer's
  int32_t listIndex = 0;  // the place in its list of the next string
  bool operator==(const PieceSettings&) const = default;
};

// Orders handed to the encoding side together: a word for each string, settings where they change,
// and the originals that are needed. A chunk keeps cache lines of its own, paired lines included (a
// processor may fetch both of a pair): one is filled while another is read.
struct alignas(128) OrderChunk {
  // The kinds of word. A string with an original in `raw` has one word more, the original's size:
  // kOriginal for an untranslated string (decoded, or as it is without an output table), and
  // kOriginalForTranslated where the pointer has no output table (the original stands, and its
  // translation is passed over). A skip has one word more, the translations passed over. Settings
  // are taken from `settings` in turn.
  enum Word : uint32_t { kTranslated, kOriginal, kOriginalForTranslated, kSkip, kSettings };
  std::vector<uint32_t> words;
  std::vector<PieceSettings> settings;
  std::string raw;  // the originals end to end
};

// For a console load, the strings are encoded on a thread of their own while the plug-in cuts the
// next ones (the plug-in is called from the loading thread only). Orders go over in chunks through a
// ring. Besides the tables and the translations it reads, the encoding thread touches only this,
// and writes only to lines of its own. An order is a word where it can be: a line the other side
// has read costs dear to write again. The group's strings go into its work once the group is read.
struct EncodingSide {
  static constexpr size_t kRing = 16, kChunkWords = 1024;
  std::array<OrderChunk, kRing> chunks;
  alignas(128) bool autoLineBreak = false;
  std::optional<TranslationReader> text;  // the group's translations
  GroupWork pieces;                       // only its bytes, piece lengths and long lines
  PieceSettings current;                  // as the last settings in the chunks gave them
  Bytes encoded;
  Wide decoded;

  void EncodeChunks(size_t from, size_t to);
  // One string as the insertion hands it to the plug-in. A translated one takes the group's next
  // translation; else the original stands for itself, decoded.
  void Encode(const PieceSettings& s, bool translated, std::string_view original);
};

}  // namespace mv
