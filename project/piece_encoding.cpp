#include "project/piece_encoding.h"

#include "tables/codec.h"

namespace mv {

void EncodingSide::EncodeChunks(size_t from, size_t to) {
  for (size_t c = from; c < to; ++c) {
    const OrderChunk& chunk = chunks[c % kRing];
    const std::string_view raw = chunk.raw;
    size_t rawAt = 0, nextSettings = 0;
    for (auto w = chunk.words.begin(); w != chunk.words.end(); ++w) {
      switch (*w) {
        case OrderChunk::kTranslated:
          Encode(current, true, {});
          if (current.width > 0) ++current.listIndex;
          break;
        case OrderChunk::kOriginal:
        case OrderChunk::kOriginalForTranslated: {
          const bool translated = *w == OrderChunk::kOriginalForTranslated;
          const size_t size = *++w;
          Encode(current, translated, raw.substr(rawAt, size));
          rawAt += size;
          if (current.width > 0) ++current.listIndex;
          break;
        }
        case OrderChunk::kSkip:
          for (uint32_t k = *++w; k > 0 && !text->AtEnd(); --k) text->NextView();
          break;
        default:
          current = chunk.settings[nextSettings++];
          break;
      }
    }
  }
}

void EncodingSide::Encode(const PieceSettings& s, bool translated, std::string_view original) {
  GroupWork& work = pieces;
  TranslationReader* translation = translated ? &*text : nullptr;
  // As the records would give it: the translation encoded through the output table, or without
  // one the original as it is (its decoding is then never needed).
  if (!s.output) {
    if (translation) translation->NextBytes();
    work.AddPiece(original);
    return;
  }
  encoded.clear();
  // With no width to check, a Windows-1251 translation needs no text at all: its bytes are encoded,
  // where they can be straight into the group's store (read back at once, a copy would also wait
  // for the encoder's narrow stores).
  if (translation && translation->Bytewise() && s.width <= 0) {
    const std::string_view bytes = translation->NextBytes();
    size_t written = 0;
    if (char* room = work.PieceRoom(bytes.size());
        room && EncodeCp1251Into(*s.output, bytes, autoLineBreak, room, written)) {
      work.KeepPiece(written);
      return;
    }
    AppendEncodedCp1251(*s.output, bytes, autoLineBreak, encoded);
    work.AddPiece(encoded);
    return;
  }
  std::u16string_view wide;
  if (translation) {
    wide = translation->NextView();
  } else {
    decoded = DecodeString(*s.input, original, s.align, autoLineBreak);
    wide = decoded;
  }
  if (s.width > 0) NoteLongLines(work.longLines, s.table, s.position, s.listIndex, wide, s.width, s.output);
  AppendEncodedText(*s.output, wide, autoLineBreak, encoded);
  work.AddPiece(encoded);
}

}  // namespace mv
