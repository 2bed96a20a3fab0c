// The in-memory project: plain records linked into ordered, owning lists.
// 8-bit strings (names, paths, raw string bytes) are std::string holding bytes; names and paths are
// UTF-8. Wide strings (pointer-table names, translations, table texts) are UTF-16.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/owned_list.h"
#include "support/files.h"
#include "support/text.h"

namespace mv {

// ----- Character tables -----

enum TableItemKind : uint8_t { kindChar = 0, kindBreak = 1, kindEnd = 2 };

struct TTableItem {
  Bytes Code;  // the byte sequence, at least one byte
  Wide Text;   // character text, or the optional one-character label of an end or break code
  uint8_t Kind = kindChar;
};

struct TableLookupIndex;  // built and owned by the codec

struct TTable {
  Bytes Name;
  OwnedList<TTableItem> Chars;
  OwnedList<TTableItem> Ends;
  OwnedList<TTableItem> Breaks;
  int32_t MaxCharCode = 0;
  int32_t MaxEndCode = 0;
  int32_t MaxBreakCode = 0;
  int32_t MaxCharText = 0;

  int32_t CharCount() const { return Chars.Count(); }
  int32_t EndCount() const { return Ends.Count(); }
  int32_t BreakCount() const { return Breaks.Count(); }

  // The newest revision among the three lists and the last UpdateLengths: it grows with every
  // change and never comes back, so that a lookup index built for one state is never used for
  // another. Asked for every string a project cuts: the maximum is taken in registers, where the
  // initializer-list form went through memory.
  uint64_t Revision() const {
    return std::max(std::max(Chars.Generation(), Ends.Generation()),
                    std::max(Breaks.Generation(), EditRevision));
  }

  uint64_t EditRevision = NextRevision();                 // taken anew by UpdateLengths
  mutable std::shared_ptr<const TableLookupIndex> Index;  // cache of the codec
  mutable uint64_t IndexRevision = 0;                     // the Revision() it was built for
};

TTableItem* AddChar(TTable& table, Bytes code, Wide text);
TTableItem* AddEnd(TTable& table, Bytes code, Wide label = {});
TTableItem* AddBreak(TTable& table, Bytes code, Wide label = {});
// Removes the item from whichever of the three lists holds it.
bool RemoveTableItem(TTable& table, const TTableItem* item);
// Recomputes the four maximum lengths; also call it after editing an item in place.
void UpdateLengths(TTable& table);
// First character whose code equals the bytes exactly.
TTableItem* FindChar(const TTable& table, std::string_view code);
// First end / line-break code whose label is exactly this one character.
TTableItem* FindEndByLabel(const TTable& table, char16_t label);
TTableItem* FindBreakByLabel(const TTable& table, char16_t label);

// ----- Groups, blocks, pointer tables -----

struct TGroup;

struct TTextBlock {
  int32_t Start = 0;
  int32_t Length = 1;
  bool Used = false;  // working mark of the insertion engine; not stored
};

enum VarTypeKind : uint8_t { varByte = 0, varWord = 1, varShortInt = 2, varSmallInt = 3, varLongInt = 4 };

struct TParameter {
  Bytes Name;
  bool Before = false;
  uint8_t VarType = varByte;
  uint32_t Options = 0;  // bit 0: Motorola byte order; bit 1: holds the string's size
};

// Size in bytes of a pointer variable of the given type (1 for an unknown type).
int32_t VarTypeSize(uint8_t varType);

struct TParameterList {
  OwnedList<TParameter> Items;
  int32_t BeforeBytes = 0;
  int32_t AfterUsed = 0;
  int32_t BeforeUsed = 0;
};

struct TString {
  Bytes Original;
  Wide Translation;
};

struct TPointer {
  int32_t Position = 0;
  int32_t StringOffset = 0;
  TTable* InputTable = nullptr;
  TTable* OutputTable = nullptr;
  int32_t Reference = 0;
  bool Fixed = false;
  Bytes Variables;
  std::optional<OwnedList<TString>> Strings;  // absent until the operation that made the pointer attaches one
};

// The widest Interval the property editor accepts.
constexpr int32_t kMaxInterval = 16384;

struct TPointerTable {
  Wide Name;
  TTable* InputTable = nullptr;
  TTable* OutputTable = nullptr;
  TGroup* Dictionary = nullptr;
  int32_t StringLength = 0;
  int32_t Reference = 0;
  int32_t PointerSize = 0;
  int32_t Multiply = 1;
  int32_t Align = 1;
  int32_t Interval = 0;
  int32_t ShiftLeft = 0;
  bool Motorola = false;
  bool Signed = false;
  bool PunType = false;
  bool PtrToPtr = false;
  bool AutoStart = false;
  bool SeekSame = true;
  TParameterList Parameters;
  OwnedList<TPointer> Pointers;
  int32_t CurrentString = -1;
};

struct TGroup {
  Bytes Name;
  Bytes Library;
  OwnedList<TTextBlock> Blocks;
  OwnedList<TPointerTable> PointerTables;
  TPointerTable* CurrentPointerTable = nullptr;
  bool IsDictionary = false;
  int32_t MaxWordSize = 2;
  TTable* DictTable = nullptr;
  bool DictMotorola = false;
  int32_t DictFirstCode = 0;
  uint8_t DictCodeSize = 1;
  Bytes DictPrefix;
};

// ----- Projects -----

enum ProjectCoding : uint8_t { codingAnsi = 0, codingUnicode = 1, codingShiftJis = 2 };
constexpr uint32_t flagAutoLineBreak = 1;
constexpr uint32_t flagDictionaryOption = 2;

struct TMorvaskProject {
  bool Named = false;
  bool Saved = false;
  Bytes InputRom;
  Bytes OutputRom;
  Bytes FileName;
  Bytes Emulator;
  Bytes Folder;  // ends in '/'
  OwnedList<TGroup> Groups;
  OwnedList<TTable> Tables;
  uint8_t Coding = codingAnsi;
  uint32_t Flags = flagAutoLineBreak;
  ByteImage RomImage;
  int32_t RomSize = 0;

  bool AutoLineBreak() const { return (Flags & flagAutoLineBreak) != 0; }
};

using ProjectList = OwnedList<TMorvaskProject>;

// ----- Property-editor rows -----

enum ValueKind : uint8_t {
  valByte = 0,
  valWord = 1,
  valShortInt = 2,
  valSmallInt = 3,
  valInteger = 4,
  valHex = 5,
  valLibrary = 6,
  valFile = 7,
  valTable = 8,
  valDictionary = 9,
};

struct TValue {
  Bytes Filter;
  uint8_t Kind = valByte;
  bool Editable = true;
  int32_t Minimum = 0;
  int32_t Maximum = 2147483647;
  bool CaseSensitive = false;
  void* Target = nullptr;
  const void* Owner = nullptr;
  const TGroup* Exclude = nullptr;
};

// ----- Constructors: append a record with its defaults and return it -----

TMorvaskProject* AddProject(ProjectList& projects);
TTable* AddTable(TMorvaskProject& project);
TGroup* AddGroup(TMorvaskProject& project);
TTextBlock* AddBlock(TGroup& group);
TPointerTable* AddPointerTable(TGroup& group);
TParameter* AddParameter(TParameterList& list);
TPointer* AddPointer(TPointerTable& table);
TString* AddString(TPointer& pointer);
TValue* AddValue(OwnedList<TValue>& rows);

// ----- Removal: unlink and destroy; a null record or a stranger is ignored -----

bool RemoveProject(ProjectList& projects, const TMorvaskProject* project);
// Also clears references to the table held by pointer tables, pointers and dictionary groups,
// so that nothing is left pointing at freed memory.
bool RemoveTable(TMorvaskProject& project, const TTable* table);
// Also clears the Dictionary references of other groups' pointer tables.
bool RemoveGroup(TMorvaskProject& project, const TGroup* group);
bool RemoveBlock(TGroup& group, const TTextBlock* block);
bool RemovePointerTable(TGroup& group, const TPointerTable* table);
bool RemoveParameter(TParameterList& list, const TParameter* parameter);
bool RemovePointer(TPointerTable& table, const TPointer* pointer);

// ----- Lookups -----

// Asked for every pointer a project loads: inline.
inline TTable* TableAt(const TMorvaskProject& project, int index) {
  return project.Tables.At(index);
}
TGroup* GroupAt(const TMorvaskProject& project, int index);
int IndexOfTable(const TMorvaskProject& project, const TTable* table);
int IndexOfGroup(const TMorvaskProject& project, const TGroup* group);
TTable* FindTable(const TMorvaskProject& project, std::string_view name);
TGroup* FindGroup(const TMorvaskProject& project, std::string_view name);
TPointerTable* FindPointerTable(const TGroup& group, std::u16string_view name);
TMorvaskProject* FindProject(const ProjectList& projects, std::string_view path);
TPointer* FindPointer(const TPointerTable& table, int32_t position);
TParameter* FindParameter(const TParameterList& list, std::string_view name);

// True when some pointer table or pointer of the project uses the table as input or output table;
// `where` receives the name of the first such pointer table.
bool TableInUse(const TMorvaskProject& project, const TTable* table, Wide* where = nullptr);

// Default names: the smallest number from 1 up that gives a name not yet used.
Bytes NewTableName(const TMorvaskProject& project);
Bytes NewGroupName(const TMorvaskProject& project);
Wide NewPointerTableName(const TGroup& group);

// ----- ROM image -----

// Loads the file (empty path: InputRom) into RomImage, at least minSize bytes, zero-filled beyond
// the file; the room of an image held before is used again. On failure reports "Файл \"%s\" не
// найден." (kind 3) and returns false with no image.
bool LoadRom(TMorvaskProject& project, std::string_view path = {}, int32_t minSize = 0);
// The largest file LoadRom reads: the image size is a 32-bit signed count.
constexpr size_t kMaxRomSize = 0x7FFFFFFF;
// Takes a file's bytes, read elsewhere (at most kMaxRomSize), as the loaded image.
void AdoptRom(TMorvaskProject& project, ByteImage bytes);
void FreeRom(TMorvaskProject& project);

// The loaded image: RomSize bytes, and never more than RomImage holds (empty when nothing is loaded).
inline std::span<uint8_t> RomSpan(TMorvaskProject& project) {
  return {project.RomImage.data(),
          std::min(project.RomImage.size(), static_cast<size_t>(std::max(project.RomSize, 0)))};
}
inline std::span<const uint8_t> RomSpan(const TMorvaskProject& project) {
  return {project.RomImage.data(),
          std::min(project.RomImage.size(), static_cast<size_t>(std::max(project.RomSize, 0)))};
}

// The bytes kept as a pointer's Variables: Interval - BeforeBytes bytes after the pointer, then the
// BeforeBytes bytes before it; bytes outside the image read as 0.
Bytes CaptureVariables(const TPointerTable& table, const uint8_t* image, int32_t imageSize, int32_t position);
Bytes CaptureVariables(const TPointerTable& table, std::span<const uint8_t> image, int32_t position);

}  // namespace mv
