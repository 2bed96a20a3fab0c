/*
 * Creates, finds and removes the records of a project, and loads the ROM image it works on.
 * Records live in owning lists and refer to one another by plain pointers, so the removal
 * functions clear references to a table, group or current pointer table before destroying it.
 * Values derived from a table's items are refreshed by a separate call after edits, while the
 * image and its stored size are set and reset together.
 */
#include "records/project_model.h"

#include <algorithm>
#include <new>
#include <string>

#include "seam/report.h"
#include "support/files.h"
#include "support/text.h"

namespace mv {

namespace {

// The table's stored maxima and EditRevision are not touched here; they stay as they were until
// UpdateLengths runs, so a batch of additions needs only one call at its end.
TTableItem* AddItem(OwnedList<TTableItem>& list, Bytes code, Wide text, uint8_t kind) {
  TTableItem* item = list.Add();
  item->Code = std::move(code);
  item->Text = std::move(text);
  item->Kind = kind;
  return item;
}

// Length is counted in bytes; an empty list gives 0.
int32_t LongestCode(const OwnedList<TTableItem>& list) {
  size_t longest = 0;
  for (const TTableItem& item : list) longest = std::max(longest, item.Code.size());
  return static_cast<int32_t>(longest);
}

// Only an item whose text is exactly one UTF-16 unit can match, so longer labels are passed over.
// With duplicates the earliest in the list wins.
TTableItem* FindByLabel(const OwnedList<TTableItem>& list, char16_t label) {
  for (TTableItem& item : list)
    if (item.Text.size() == 1 && item.Text[0] == label) return &item;
  return nullptr;
}

// Counts up from 1 and fills gaps: with Table1 and Table3 taken, the result is Table2. The loop
// ends only when the predicate turns a name down as not taken.
template <class Pred>
std::string SmallestFreeName(const char* prefix, Pred taken) {
  for (unsigned n = 1;; ++n) {
    std::string name = prefix + std::to_string(n);
    if (!taken(name)) return name;
  }
}

}  // namespace

TTableItem* AddChar(TTable& table, Bytes code, Wide text) {
  return AddItem(table.Chars, std::move(code), std::move(text), kindChar);
}
TTableItem* AddEnd(TTable& table, Bytes code, Wide label) {
  return AddItem(table.Ends, std::move(code), std::move(label), kindEnd);
}
TTableItem* AddBreak(TTable& table, Bytes code, Wide label) {
  return AddItem(table.Breaks, std::move(code), std::move(label), kindBreak);
}

// Remove returns false for a record that is not in its list, so the three lists are tried in turn
// until one destroys the item. UpdateLengths has to follow for the maxima to shrink.
bool RemoveTableItem(TTable& table, const TTableItem* item) {
  return table.Chars.Remove(item) || table.Ends.Remove(item) || table.Breaks.Remove(item);
}

// Scans everything afresh, since after a removal the old maxima may belong to an item that is
// gone. The new EditRevision marks the table as changed even when the lengths come out the same.
void UpdateLengths(TTable& table) {
  table.MaxCharCode = LongestCode(table.Chars);
  table.MaxEndCode = LongestCode(table.Ends);
  table.MaxBreakCode = LongestCode(table.Breaks);
  size_t longestText = 0;
  for (const TTableItem& item : table.Chars) longestText = std::max(longestText, item.Text.size());
  table.MaxCharText = static_cast<int32_t>(longestText);
  table.EditRevision = NextRevision();
}

// Compares the whole code, not a prefix, and returns the first match.
TTableItem* FindChar(const TTable& table, std::string_view code) {
  for (TTableItem& item : table.Chars)
    if (item.Code == code) return &item;
  return nullptr;
}
TTableItem* FindEndByLabel(const TTable& table, char16_t label) {
  return FindByLabel(table.Ends, label);
}
TTableItem* FindBreakByLabel(const TTable& table, char16_t label) {
  return FindByLabel(table.Breaks, label);
}

// Size in bytes; any type not listed counts as one byte.
int32_t VarTypeSize(uint8_t varType) {
  switch (varType) {
    case varWord:
    case varSmallInt:
      return 2;
    case varLongInt:
      return 4;
    default:
      return 1;
  }
}

TMorvaskProject* AddProject(ProjectList& projects) {
  return projects.Add();
}
TTable* AddTable(TMorvaskProject& project) {
  return project.Tables.Add();
}
TGroup* AddGroup(TMorvaskProject& project) {
  return project.Groups.Add();
}
TTextBlock* AddBlock(TGroup& group) {
  return group.Blocks.Add();
}
TPointerTable* AddPointerTable(TGroup& group) {
  return group.PointerTables.Add();
}
TParameter* AddParameter(TParameterList& list) {
  return list.Items.Add();
}
TPointer* AddPointer(TPointerTable& table) {
  return table.Pointers.Add();
}
TString* AddString(TPointer& pointer) {
  // The list is created with the first string. The check matters, because emplace on an existing
  // list would destroy the strings already in it.
  if (!pointer.Strings) pointer.Strings.emplace();
  return pointer.Strings->Add();
}
TValue* AddValue(OwnedList<TValue>& rows) {
  return rows.Add();
}

bool RemoveProject(ProjectList& projects, const TMorvaskProject* project) {
  return projects.Remove(project);
}

bool RemoveTable(TMorvaskProject& project, const TTable* table) {
  // A table of another project, or null, is turned away before any reference is altered.
  if (!project.Tables.Contains(table)) return false;
  for (TGroup& group : project.Groups) {
    if (group.DictTable == table) group.DictTable = nullptr;
    for (TPointerTable& list : group.PointerTables) {
      if (list.InputTable == table) list.InputTable = nullptr;
      if (list.OutputTable == table) list.OutputTable = nullptr;
      for (TPointer& pointer : list.Pointers) {
        if (pointer.InputTable == table) pointer.InputTable = nullptr;
        if (pointer.OutputTable == table) pointer.OutputTable = nullptr;
      }
    }
  }
  // Must come last: the loops above compare against this address, and any reference left standing
  // would dangle once the table is destroyed.
  return project.Tables.Remove(table);
}

bool RemoveGroup(TMorvaskProject& project, const TGroup* group) {
  if (!project.Groups.Contains(group)) return false;
  // Any group's pointer tables may use this group as their dictionary, so all groups are searched,
  // not just the one being removed.
  for (TGroup& other : project.Groups)
    for (TPointerTable& list : other.PointerTables)
      if (list.Dictionary == group) list.Dictionary = nullptr;
  return project.Groups.Remove(group);
}

bool RemoveBlock(TGroup& group, const TTextBlock* block) {
  return group.Blocks.Remove(block);
}

bool RemovePointerTable(TGroup& group, const TPointerTable* table) {
  if (group.CurrentPointerTable == table) group.CurrentPointerTable = nullptr;
  return group.PointerTables.Remove(table);
}

bool RemoveParameter(TParameterList& list, const TParameter* parameter) {
  return list.Items.Remove(parameter);
}

bool RemovePointer(TPointerTable& table, const TPointer* pointer) {
  return table.Pointers.Remove(pointer);
}

// Null when the index is negative or past the end.
TGroup* GroupAt(const TMorvaskProject& project, int index) {
  return project.Groups.At(index);
}
int IndexOfTable(const TMorvaskProject& project, const TTable* table) {
  return project.Tables.IndexOf(table);
}
int IndexOfGroup(const TMorvaskProject& project, const TGroup* group) {
  return project.Groups.IndexOf(group);
}

TTable* FindTable(const TMorvaskProject& project, std::string_view name) {
  for (TTable& table : project.Tables)
    if (table.Name == name) return &table;
  return nullptr;
}

TGroup* FindGroup(const TMorvaskProject& project, std::string_view name) {
  for (TGroup& group : project.Groups)
    if (group.Name == name) return &group;
  return nullptr;
}

TPointerTable* FindPointerTable(const TGroup& group, std::u16string_view name) {
  for (TPointerTable& table : group.PointerTables)
    if (table.Name == name) return &table;
  return nullptr;
}

// Folder and FileName are joined with nothing between them, so a match needs Folder to end in its
// own separator. The comparison is exact, including case.
TMorvaskProject* FindProject(const ProjectList& projects, std::string_view path) {
  for (TMorvaskProject& project : projects)
    if (project.Folder + project.FileName == path) return &project;
  return nullptr;
}

TPointer* FindPointer(const TPointerTable& table, int32_t position) {
  for (TPointer& pointer : table.Pointers)
    if (pointer.Position == position) return &pointer;
  return nullptr;
}

TParameter* FindParameter(const TParameterList& list, std::string_view name) {
  for (TParameter& parameter : list.Items)
    if (parameter.Name == name) return &parameter;
  return nullptr;
}

// Looks at the tables set on pointer lists and on their single pointers. The name of the first
// list found goes to where, which may be null and is left untouched when the result is false.
bool TableInUse(const TMorvaskProject& project, const TTable* table, Wide* where) {
  if (!table) return false;
  for (const TGroup& group : project.Groups)
    for (const TPointerTable& list : group.PointerTables) {
      bool used = list.InputTable == table || list.OutputTable == table;
      for (const TPointer& pointer : list.Pointers) {
        if (used) break;
        used = pointer.InputTable == table || pointer.OutputTable == table;
      }
      if (used) {
        if (where) *where = list.Name;
        return true;
      }
    }
  return false;
}

Bytes NewTableName(const TMorvaskProject& project) {
  return SmallestFreeName("Table", [&](const std::string& n) { return FindTable(project, n) != nullptr; });
}

Bytes NewGroupName(const TMorvaskProject& project) {
  return SmallestFreeName("Group", [&](const std::string& n) { return FindGroup(project, n) != nullptr; });
}

Wide NewPointerTableName(const TGroup& group) {
  return Utf8ToUtf16(SmallestFreeName(
      "List", [&](const std::string& n) { return FindPointerTable(group, Utf8ToUtf16(n)) != nullptr; }));
}

// An empty path means the project's InputRom. The old image is given up before reading, so after a
// failure the project holds no image. A file shorter than minSize is padded with zeros: 1000 bytes
// with a minSize of 1500 gain 500; a longer file is never cut.
bool LoadRom(TMorvaskProject& project, std::string_view path, int32_t minSize) {
  std::string file(path.empty() ? std::string_view(project.InputRom) : path);
  // The room of an image still held takes the new file: that memory is in use already, where new
  // room would have to be found and touched page by page.
  ByteImage bytes = std::move(project.RomImage);
  // The image has been moved out already; this brings RomSize to 0 to agree, in case a return
  // below leaves the project without one.
  FreeRom(project);
  std::string error;
  if (!ReadWholeFile(file, bytes, kMaxRomSize, &error)) {
    if (FileExists(file))
      Report(ReportKind::Error, "", -1,
             u"Не удалось загрузить файл \"" + Utf8ToUtf16(file) + u"\". " + Utf8ToUtf16(error));
    else
      Report(ReportKind::Error, "", -1, u"Файл \"" + Utf8ToUtf16(file) + u"\" не найден.");
    return false;
  }
  if (minSize > 0 && bytes.size() < static_cast<size_t>(minSize)) {
    // Free blocks of a damaged project can ask for an image of up to 2 GiB.
    try {
      bytes.resize(static_cast<size_t>(minSize), 0);
    } catch (const std::bad_alloc&) {
      Report(ReportKind::Error, "", -1, u"Недостаточно памяти для файла \"" + Utf8ToUtf16(file) + u"\".");
      return false;
    }
  }
  AdoptRom(project, std::move(bytes));
  return true;
}

void AdoptRom(TMorvaskProject& project, ByteImage bytes) {
  // RomSize is taken from the stored image after the move, since the parameter no longer holds the
  // bytes by then.
  project.RomImage = std::move(bytes);
  project.RomSize = static_cast<int32_t>(project.RomImage.size());
}

void FreeRom(TMorvaskProject& project) {
  project.RomImage.clear();
  project.RomImage.shrink_to_fit();
  project.RomSize = 0;
}

// Returns Interval bytes: first those following the pointer, then those preceding it. With
// PointerSize 2, Interval 6, BeforeBytes 2 and position 100, the result holds bytes 102 to 105,
// then 98 and 99.
Bytes CaptureVariables(const TPointerTable& table, const uint8_t* image, int32_t imageSize,
                       int32_t position) {
  // An interval beyond what the editor accepts comes from a damaged file; capturing it for every
  // pointer could take gigabytes.
  if (table.PointerSize == 0 || table.Interval <= 0 || table.Interval > kMaxInterval) return {};
  const int64_t interval = table.Interval;
  // Clamping keeps both parts within the result: a BeforeBytes of 9 with an interval of 6 gives 6
  // before and 0 after.
  const int64_t before = std::clamp<int64_t>(table.Parameters.BeforeBytes, 0, interval);
  const int64_t after = interval - before;
  Bytes result(static_cast<size_t>(interval), '\0');
  auto copy = [&](int64_t from, int64_t count, size_t to) {
    for (int64_t i = 0; i < count; ++i) {
      // Positions are 64-bit, so adding near the 32-bit limit cannot overflow. Those outside the
      // image are skipped and keep the initial zero: at position 1 with 2 bytes before, offset -1
      // stays 0 and offset 0 is read.
      int64_t at = from + i;
      if (image && at >= 0 && at < imageSize)
        result[to + static_cast<size_t>(i)] = static_cast<char>(image[at]);
    }
  };
  copy(static_cast<int64_t>(position) + table.PointerSize, after, 0);
  copy(static_cast<int64_t>(position) - before, before, static_cast<size_t>(after));
  return result;
}

Bytes CaptureVariables(const TPointerTable& table, std::span<const uint8_t> image, int32_t position) {
  // Bytes past the 32-bit count lie beyond any position and read as 0 anyway.
  const size_t size = std::min<size_t>(image.size(), INT32_MAX);
  return CaptureVariables(table, image.data(), static_cast<int32_t>(size), position);
}

}  // namespace mv
