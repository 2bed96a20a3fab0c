// Saving a project archive: the data stream field by field, with the table and text members
// added right after their table or group.
#include <cerrno>
#include <cstring>

#include "project/archive.h"
#include "project/archive_format.h"
#include "project/data_stream.h"
#include "project/member_text.h"
#include "project/project_paths.h"
#include "project/zip_file.h"
#include "support/files.h"
#include "support/uniconv.h"
#include "tables/table_file.h"

namespace mv {

namespace {

using namespace archive_format;

// Starts from the mark, so a table with no options set still gives a nonzero-looking word of its
// own, kOptionWordMark. SeekSame is stored inverted: its bit is set when the field is false.
uint32_t OptionWord(const TPointerTable& t) {
  uint32_t word = kOptionWordMark;
  if (t.Motorola) word |= kOptionMotorola;
  if (t.Signed) word |= kOptionSigned;
  if (t.PunType) word |= kOptionPunType;
  if (t.AutoStart) word |= kOptionAutoStart;
  if (t.PtrToPtr) word |= kOptionPtrToPtr;
  if (!t.SeekSame) word |= kOptionSeekOther;
  return word;
}

// Feeds two outputs in one pass. The stream gets the fields in a fixed order, while translations
// go to the text writer, pointer by pointer and string by string. The stream keeps only the number
// of strings for a pointer, so both must be walked in the same order.
void WritePointerTable(StreamWriter& s, const TMorvaskProject& project, const TPointerTable& t,
                       TranslationWriter& text) {
  s.Z16(t.Name);
  s.I32(IndexOfTable(project, t.InputTable));
  s.I32(IndexOfTable(project, t.OutputTable));
  s.I32(IndexOfGroup(project, t.Dictionary));
  s.I32(t.CurrentString);
  for (int32_t v : {t.StringLength, t.Reference, t.PointerSize, t.Multiply, t.Align, t.Interval, t.ShiftLeft})
    s.I32(v);
  s.U32(OptionWord(t));
  // Three more fields stand between this count and the parameter records it announces.
  s.U32(static_cast<uint32_t>(t.Parameters.Items.Count()));
  s.I32(t.Parameters.BeforeBytes);
  s.I32(t.Parameters.AfterUsed);
  s.I32(t.Parameters.BeforeUsed);
  for (const TParameter& p : t.Parameters.Items) {
    s.Z8(p.Name);
    s.Bool32(p.Before);
    s.U32(p.VarType);
    s.U32(p.Options);
  }
  s.U32(static_cast<uint32_t>(t.Pointers.Count()));
  for (const TPointer& p : t.Pointers) {
    s.I32(p.Position);
    s.I32(p.StringOffset);
    s.I32(p.Reference);
    s.Bool32(p.Fixed);
    s.I32(IndexOfTable(project, p.InputTable));
    s.I32(IndexOfTable(project, p.OutputTable));
    s.C8(p.Variables);
    // A missing string list and an empty one both store 0, so the stream does not tell them apart.
    s.U32(p.Strings ? static_cast<uint32_t>(p.Strings->Count()) : 0u);
    if (p.Strings)
      for (const TString& str : *p.Strings) text.Add(str.Translation);
  }
}

}  // namespace

// Builds the whole archive in memory. The stream grows while table and group members are added to
// the zip, so it can become a member itself only after both loops. On failure the result is empty
// and the reason goes to error, if given.
std::optional<std::string> BuildArchive(const TMorvaskProject& project, std::string* error) {
  // Without the converter every table text and translation would be stored empty.
  if (std::string why; project.Coding == codingShiftJis && !ShiftJisAvailable(&why)) {
    if (error) *error = "Shift-JIS: " + why;
    return std::nullopt;
  }
  ZipWriter zip;
  // Reads the zip error when called, so it reports the step that has just failed.
  auto failed = [&]() -> std::optional<std::string> {
    if (error) *error = zip.Error();
    return std::nullopt;
  };
  StreamWriter s;
  s.Raw(archive_format::kMagic);
  s.Z8(RelativeRomPath(project.Folder, project.InputRom));
  s.Z8(RelativeRomPath(project.Folder, project.OutputRom));
  s.U32(project.Coding | archive_format::kCodingWordMark);
  s.U32(project.Flags);

  s.U32(static_cast<uint32_t>(project.Tables.Count()));
  for (const TTable& table : project.Tables) {
    s.Z8(table.Name);
    if (!zip.Add(table.Name + archive_format::kTableExtension, TableFileBytes(table, project.Coding)))
      return failed();
  }

  s.U32(static_cast<uint32_t>(project.Groups.Count()));
  for (const TGroup& g : project.Groups) {
    s.Z8(g.Name);
    s.Z8(g.Library);
    s.Bool32(g.IsDictionary);
    // These fields exist only for a dictionary; in other groups the block count follows the flag
    // directly.
    if (g.IsDictionary) {
      s.U32(static_cast<uint32_t>(g.MaxWordSize));
      s.I32(IndexOfTable(project, g.DictTable));
      s.Bool32(g.DictMotorola);
      s.I32(g.DictFirstCode);
      s.U32(g.DictCodeSize);
      s.C8(g.DictPrefix);
    }
    s.U32(static_cast<uint32_t>(g.Blocks.Count()));
    for (const TTextBlock& b : g.Blocks) {
      s.I32(b.Start);
      s.I32(b.Length);
    }
    // One writer serves all pointer tables of a group, joining their translations in table order
    // into one member. Declared inside the loop, it starts afresh for the next group.
    TranslationWriter text;
    s.U32(static_cast<uint32_t>(g.PointerTables.Count()));
    for (const TPointerTable& t : g.PointerTables) WritePointerTable(s, project, t, text);
    if (!zip.Add(g.Name + archive_format::kTextExtension, EncodeMemberText(text.Text(), project.Coding)))
      return failed();
  }

  // Take moves the buffer out, so nothing may be written to the stream after this.
  if (!zip.Add(StripExtension(project.FileName) + archive_format::kStreamExtension, s.Take()))
    return failed();
  if (!zip.Add(archive_format::kEmulatorMember, project.Emulator)) return failed();
  std::optional<std::string> bytes = zip.Finish();
  if (!bytes) return failed();
  return bytes;
}

// Building comes first, so a failed build never reaches the file write. Folder and FileName are
// joined as they are, so Folder must already end with a separator.
bool SaveArchive(const TMorvaskProject& project, std::string* error) {
  std::optional<std::string> bytes = BuildArchive(project, error);
  if (!bytes) return false;
  return WriteFileSafely(project.Folder + project.FileName, *bytes, error);
}

}  // namespace mv
