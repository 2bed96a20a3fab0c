// Line widths: a game draws its text into boxes a fixed number of characters wide, so a pointer
// table may carry the longest line its box takes. The checker here lists the lines of a
// translation that pass it; the editor, the insertion report and the group listing all use it, so
// that they agree on what a line and a character are.
//
// A line is the text between two line breaks of the translation. A line break is
//  - a typed line end: LF, with CR ignored (CR LF is one break). It counts even where the encoder
//    writes no code for it (a table without line-break codes, automatic breaks off): the
//    translator laid the lines out so, and a plug-in such as the column wrapper breaks them itself;
//  - a run of /XX escapes that ends in one of the output table's line-break codes, as the encoder
//    sees it. A typed line end that follows such a code with nothing drawn between (the decoder
//    writes "/FE" CR LF) shows that break and is not a second one.
// A character is what the game draws: one Unicode character of the text (a surrogate pair counts
// once). Control codes count nothing: /XX escapes, CR, and a "/" the encoder drops (one followed by
// something that is not two hexadecimal digits). A character entry of several letters ("th" as one
// code) counts as the letters typed, since that is what the translator sees and counts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/project_model.h"

namespace mv {

struct LongLine {
  int32_t Row = 0;     // the editor's line (from 0) on which it starts: line ends typed before it
  int32_t Start = 0;   // its first UTF-16 unit in the text
  int32_t End = 0;     // one past its last, the break not included
  int32_t Cut = 0;     // the first unit past the width: from here the line runs off its box
  int32_t Length = 0;  // its characters

  bool operator==(const LongLine&) const = default;
};

// The lines of `text` longer than `width` characters, in text order; none when width <= 0.
// `breaks` (may be null) is the output table whose line-break codes also end lines.
std::vector<LongLine> FindLongLines(std::u16string_view text, int32_t width, const TTable* breaks);

// The widths of a project's pointer tables by group name and pointer-table name, as the tools'
// settings file beside the project keeps them; a table without an entry has no limit.
struct LineWidths {
  std::map<std::pair<Bytes, Wide>, int> byTable;

  // 0 when the table has no limit.
  int32_t Of(std::string_view group, std::u16string_view pointerTable) const;
  bool Empty() const { return byTable.empty(); }
};

// A line too long in a group's records, for the listing of a group's long lines.
struct GroupLongLine {
  const TPointerTable* Table = nullptr;
  int32_t TableIndex = 0;  // the list's place in the group, from 0
  const TPointer* Pointer = nullptr;
  const TString* String = nullptr;
  int32_t ListIndex = 0;  // the string's place in its list, from 0
  int32_t Width = 0;
  LongLine Line;  // offsets into String->Translation
};

// Every line of the group's translations longer than its list's width, in list order: the strings
// insertion puts in through an output table, checked as insertion checks them.
std::vector<GroupLongLine> FindGroupLongLines(const TGroup& group, const LineWidths& widths);

// A line too long, found while a group's insertion work was made.
struct LongLineFound {
  uint32_t Table = 0;     // the pointer table: its index in the work's tables
  int32_t Position = 0;   // the address of the string's pointer
  int32_t ListIndex = 0;  // the string's place in its table's list, from 0
  int32_t Row = 0;        // the editor's line, from 0
  int32_t Length = 0;
  int32_t Width = 0;
  Wide Text;  // the line, cut short when very long
};

// Appends a LongLineFound for every line of the translation that passes `width` (> 0).
void NoteLongLines(std::vector<LongLineFound>& out, uint32_t table, int32_t position, int32_t listIndex,
                   std::u16string_view translation, int32_t width, const TTable* breaks);

}  // namespace mv
