// The legacy importer reads the file from top to bottom as one state machine: header, groups
// with their sections (settings, table pairs, blocks, text blocks) and the string texts.
#include "project/legacy_import.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "project/archive.h"
#include "project/legacy_lines.h"
#include "project/project_paths.h"
#include "project/rom_budget.h"
#include "rom/plugin_strings.h"
#include "rom/pointers.h"
#include "seam/report.h"
#include "support/files.h"
#include "support/hex_text.h"
#include "support/hexunit.h"
#include "support/text.h"
#include "support/uniconv.h"
#include "tables/table_file.h"

namespace mv {

namespace {

// Legacy files are small text files; anything larger is not one.
constexpr size_t kMaxLegacyFile = size_t{256} << 20;

// Method numbers of the legacy format name the plug-in that reads a group's strings (its
// GetMethod number); three of them also change how the file is read. Numbers from kMethodLimit up
// name no method.
constexpr uint8_t kMethodTerminated = MVM_METHOD_TERMINATED;
constexpr uint8_t kMethodTwinLength = MVM_METHOD_TWIN_LENGTH;  // "^" ends each string in the text
constexpr uint8_t kMethodStringsCount = 4;      // a "[StringsCount]" key may follow each pointer
constexpr uint8_t kMethodPointerToPointer = 7;  // the terminated method, through pointers to pointers
constexpr uint8_t kMethodLimit = 8;
constexpr uint8_t kNoMethod = MVM_METHOD_OTHER;

// Pointer sizes a legacy file may give.
constexpr int32_t kMinLegacyPointerSize = 2;
constexpr int32_t kMaxLegacyPointerSize = 4;

// The "[CharSet]" of the file: how its text and table files are to be read.
enum class CharSet { Plain, Unicode, ShiftJis };

bool IsTrue(std::u16string_view value) {
  return AsciiUpper(value) == u"TRUE";
}

// Number texts are ASCII; anything else fails the number checks anyway.
std::string Narrow(std::u16string_view text) {
  return Utf16ToUtf8(text);
}

bool IsUnsignedDecimal(std::u16string_view value) {
  std::string v = Narrow(value);
  return IsUnsignedNumber(v) && v[0] != 'h' && v[0] != 'H';
}

bool IsDecimal(std::u16string_view value) {
  std::string v = Narrow(value);
  return IsNumber(v) && v[0] != 'h' && v[0] != 'H';
}

int32_t Number(std::u16string_view value) {
  return ParseNumber(Narrow(value)).Value;
}

// Addresses are 32-bit and wrap, as the ROM offsets they stand for do; a wrapped address simply
// lies outside the image.
void Advance(int32_t& cursor, int64_t by) {
  cursor = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(cursor) + by));
}

struct GroupSettings {
  int32_t PointerSize = 0, Interval = 0, Division = 1, Shift = 0, Difference = 0, StringLength = 0;
  bool Motorola = false, Signed = false, Split = false, PerPointerStart = false, PtrToPtr = false;
};

class LegacyImporter {
 public:
  LegacyImporter(TMorvaskProject& project, const PluginList& plugins, UserInterface& ui, LegacyLines& lines)
      : project_(project), plugins_(plugins), ui_(ui), in_(lines) {}

  bool Run();
  // True when the failure was already told (a missing file, an unreadable ROM) or was the user's
  // choice; any other failure is the file's own, at the line last read.
  bool FailureTold() const { return told_; }

 private:
  bool Header();
  bool Group(const std::u16string& name);
  bool Settings(GroupSettings& s, TGroup& group);
  bool TableList(std::vector<std::pair<TTable*, TTable*>>& pairs, bool shiftJis);
  bool Blocks(TGroup& group);
  bool TextBlock(const std::u16string& name, GroupSettings& s, TGroup& group,
                 const std::vector<std::pair<TTable*, TTable*>>& pairs);
  bool StringTexts(TPointer& pointer, const std::vector<Bytes>& strings);
  bool SkipText();
  bool MissingFile(std::string& path, MissingFileRole role, const std::u16string& filter);
  TTable* TableFor(const std::string& path, bool shiftJis);
  void Finish();

  std::span<const uint8_t> Image() const { return RomSpan(project_); }

  TMorvaskProject& project_;
  const PluginList& plugins_;
  UserInterface& ui_;
  LegacyLines& in_;
  KeyLine key_;
  TDLL* plugin_ = nullptr;
  uint8_t method_ = kNoMethod;
  CharSet charSet_ = CharSet::Plain;
  RomBudget budget_{0};
  bool told_ = false;
};

// A missing ROM or table file: the user may choose another one, or the import fails.
bool LegacyImporter::MissingFile(std::string& path, MissingFileRole role, const std::u16string& filter) {
  if (FileExists(path)) return true;
  MissingFileAnswer answer = ui_.FileMissing(path, role, filter);
  if (answer.kind != MissingFileAnswer::Kind::Replace) {
    told_ = true;
    return false;
  }
  path = std::move(answer.path);
  return true;
}

bool LegacyImporter::Header() {
  key_ = in_.ReadKeyLine();
  if (key_.Key != u"[MORVASKPROJECT]") return false;
  std::optional<std::string> input, output;
  for (int i = 0; i < 2; ++i) {
    key_ = in_.ReadKeyLine();
    std::string path = ResolveStoredPath(project_.Folder, Utf16ToUtf8(key_.Value));
    if (key_.Key == u"[INPUTROM]" && !input)
      input = path;
    else if (key_.Key == u"[OUTPUTROM]" && !output)
      output = path;
    else
      return false;
  }
  if (!MissingFile(*input, MissingFileRole::LegacyRom, RomFileFilter()) ||
      !MissingFile(*output, MissingFileRole::LegacyRom, RomFileFilter()))
    return false;
  project_.InputRom = *input;
  project_.OutputRom = *output;
  if (!LoadRom(project_)) {
    told_ = true;  // LoadRom reported it
    return false;
  }
  budget_ = RomBudget(project_.RomSize);
  key_ = in_.ReadKeyLine();
  if (key_.Key == u"[EMULATOR]") {
    project_.Emulator = Utf16ToUtf8(key_.Value);
    key_ = in_.ReadKeyLine();
  }
  return true;
}

bool LegacyImporter::Run() {
  if (!Header()) return false;
  for (;;) {
    if (key_.Key.empty() || key_.Key == u"[PROJECTEND]") break;
    if (key_.Key == u"[DEFINEGROUP]") {
      if (!Group(key_.Value)) return false;
      continue;  // Group leaves the key that follows its end in key_
    }
    key_ = in_.ReadKeyLine();
  }
  Finish();
  return true;
}

bool LegacyImporter::Settings(GroupSettings& s, TGroup& group) {
  for (;;) {
    key_ = in_.ReadKeyLine();
    const std::u16string& k = key_.Key;
    const std::u16string& v = key_.Value;
    if (k.empty()) return false;
    if (k == u"[TABLESSTART]") return true;
    if (k == u"[POINTERSIZE]") {
      if (v.empty() || v[0] < u'0' + kMinLegacyPointerSize || v[0] > u'0' + kMaxLegacyPointerSize)
        return false;
      s.PointerSize = v[0] - u'0';
    } else if (k == u"[INTERVAL]") {
      s.Interval = IsUnsignedNumber(Narrow(v)) ? Number(v) : 0;
    } else if (k == u"[DIVISION]") {
      if (!IsDecimal(v)) return false;
      s.Division = Number(v);
    } else if (k == u"[TYPE]") {
      if (v.empty() || v[0] < u'0' || v[0] > u'2') return false;
      s.Split = v[0] == u'1';
      s.PerPointerStart = v[0] == u'2';
    } else if (k == u"[MOTOROLA]") {
      s.Motorola = IsTrue(v);
    } else if (k == u"[SIGNED]") {
      s.Signed = IsTrue(v);
    } else if (k == u"[SHL1]") {
      s.Shift = IsTrue(v) ? 1 : 0;
    } else if (k == u"[METHOD]") {
      if (!IsDecimal(v)) return false;
      uint8_t n = static_cast<uint8_t>(Number(v) & 0xFF);
      if (n >= kMethodLimit) return false;
      if (n == kMethodPointerToPointer) s.PtrToPtr = true;
      plugin_ = FindPluginByMethod(plugins_, n == kMethodPointerToPointer ? kMethodTerminated : n);
      if (!plugin_) return false;
      group.Library = plugin_->Name;
      method_ = n;
    } else if (k == u"[DIFFERENCE]") {
      if (IsNumber(Narrow(v))) s.Difference = Number(v);
    } else if (k == u"[CHARSET]") {
      charSet_ = v == u"UNICODE" ? CharSet::Unicode : v == u"SHIFT-JIS" ? CharSet::ShiftJis : CharSet::Plain;
      if (charSet_ != CharSet::Plain) project_.Coding = codingUnicode;
    } else if (k == u"[STRINGLENGTH]") {
      if (!IsUnsignedNumber(Narrow(v))) return false;
      s.StringLength = Number(v);
    }
  }
}

TTable* LegacyImporter::TableFor(const std::string& path, bool shiftJis) {
  if (TTable* existing = FindTable(project_, path)) return existing;
  TTable* table = AddTable(project_);
  table->Name = path;
  int32_t bad = 0, firstBad = -1;
  if (!ReadTableFile(*table, path, shiftJis, false, &bad, &firstBad)) return nullptr;
  if (bad > 0) ui_.TableLinesSkipped(path, bad, firstBad);
  return table;
}

bool LegacyImporter::TableList(std::vector<std::pair<TTable*, TTable*>>& pairs, bool shiftJis) {
  static const std::u16string kTableFilter = u"Таблицы (*.tbl)|*.tbl|Все файлы (*.*)|*.*";
  bool any = false;
  for (;;) {
    std::optional<std::u16string> first = in_.ReadRawLine();
    if (!first) return false;
    if (AsciiUpper(*first) == u"[TABLESEND]") return any;
    std::optional<std::u16string> second = in_.ReadRawLine();
    if (!second || AsciiUpper(*second) == u"[TABLESEND]") return false;
    std::string paths[2] = {ResolveStoredPath(project_.Folder, Utf16ToUtf8(*first)),
                            ResolveStoredPath(project_.Folder, Utf16ToUtf8(*second))};
    TTable* tables[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
      if (!MissingFile(paths[i], MissingFileRole::LegacyTable, kTableFilter)) return false;
      tables[i] = TableFor(paths[i], shiftJis);
      if (!tables[i]) return false;
    }
    pairs.emplace_back(tables[0], tables[1]);
    any = true;
  }
}

bool LegacyImporter::Blocks(TGroup& group) {
  for (;;) {
    std::optional<std::u16string> first = in_.ReadRawLine();
    if (!first) return false;
    if (AsciiUpper(*first) == u"[BLOCKSEND]") return true;
    std::optional<std::u16string> second = in_.ReadRawLine();
    if (!second) return false;
    if (!IsNumber(Narrow(*first)) || !IsNumber(Narrow(*second))) return false;
    TTextBlock* block = AddBlock(group);
    block->Start = Number(*first);
    block->Length = static_cast<int32_t>(static_cast<uint32_t>(Number(*second)) -
                                         static_cast<uint32_t>(block->Start) + 1u);
  }
}

bool LegacyImporter::Group(const std::u16string& name) {
  TGroup* group = AddGroup(project_);
  group->Name = Utf16ToUtf8(name);
  GroupSettings s;
  std::vector<std::pair<TTable*, TTable*>> pairs;
  key_ = in_.ReadKeyLine();
  for (;;) {
    // Section start.
    if (key_.Key != u"[POINTERUSE]") return false;
    if (!IsTrue(key_.Value)) {
      s.PointerSize = 0;
      plugin_ = FindPluginByMethod(plugins_, kMethodTerminated);
      if (!plugin_) return false;
      group->Library = plugin_->Name;
    }
    if (!Settings(s, *group)) return false;
    if (!TableList(pairs, charSet_ == CharSet::ShiftJis)) return false;
    key_ = in_.ReadKeyLine();
    if (key_.Key == u"[BLOCKSSTART]") {
      if (!Blocks(*group)) return false;
      key_ = in_.ReadKeyLine();
    }
    while (key_.Key == u"[DEFINETEXTBLOCK]")
      if (!TextBlock(key_.Value, s, *group, pairs)) return false;
    if (key_.Key.empty() || key_.Key == u"[GROUPEND]") {
      key_ = in_.ReadKeyLine();
      return true;
    }
    // Another section of the same group: settings and table pairs carry over. The key that ends
    // the previous section may itself open the next one.
    if (key_.Key != u"[POINTERUSE]") key_ = in_.ReadKeyLine();
  }
}

bool LegacyImporter::TextBlock(const std::u16string& name, GroupSettings& s, TGroup& group,
                               const std::vector<std::pair<TTable*, TTable*>>& pairs) {
  if (s.PointerSize != 0 && (s.PointerSize < kMinLegacyPointerSize || s.PointerSize > kMaxLegacyPointerSize))
    return false;
  TPointerTable* t = AddPointerTable(group);
  t->Name = name;
  t->StringLength = s.StringLength;
  t->Reference = s.Difference;
  t->PointerSize = s.PointerSize;
  t->Multiply = s.Division;
  t->Interval = s.Interval;
  t->ShiftLeft = s.Shift;
  t->Motorola = s.Motorola;
  t->Signed = s.Signed;
  t->PunType = s.Split;
  t->AutoStart = s.PerPointerStart;
  t->PtrToPtr = s.PtrToPtr;
  t->Align = 1;
  t->SeekSame = true;
  t->CurrentString = 0;
  RepairPointerTable(*t);

  key_ = in_.ReadKeyLine();
  if (key_.Key != u"[USEDTABLESET]" || !IsUnsignedDecimal(key_.Value)) return false;
  uint32_t pairIndex = static_cast<uint32_t>(Number(key_.Value));
  if (pairIndex >= pairs.size()) return false;
  key_ = in_.ReadKeyLine();
  if (key_.Key != (s.PointerSize >= 1 ? u"[PTRTABLESTART]" : u"[BLOCKSTART]") ||
      !IsUnsignedNumber(Narrow(key_.Value)))
    return false;
  const int32_t start = Number(key_.Value);
  // The bytes around each pointer are kept as its variables; a gap between pointers wider than
  // the whole ROM is no pointer table but a damaged file.
  if (t->Interval < 0 || t->Interval > project_.RomSize) return false;
  int32_t cursor = start;
  t->InputTable = pairs[pairIndex].first;
  t->OutputTable = pairs[pairIndex].second;
  if (!plugin_) return false;
  PluginSetVariables(*plugin_, project_, t->InputTable, t->Align);
  // Nothing can be cut through this table, so the block's translations find no strings.
  if (LacksNeededEndCode(*plugin_, *t, t->InputTable)) ui_.EndCodeMissing(t->Name, t->InputTable->Name);

  key_ = in_.ReadKeyLine();
  if (s.Split) {
    // The number of split pointers is not in the file; only the user can say it.
    std::optional<int32_t> count = ui_.EnterNumber(u"Morvask 7", u"Количество пойнтеров", 1);
    if (!count || *count < 0) {
      told_ = true;
      return false;
    }
    t->Interval = *count;
  }
  if (key_.Key == u"[BLOCKLENGTH]") key_ = in_.ReadKeyLine();

  while (key_.Key == u"[STRINGPOINTER]" && IsUnsignedNumber(Narrow(key_.Value))) {
    const int32_t entry = Number(key_.Value);
    TPointer* p = AddPointer(*t);
    p->Position = cursor;
    p->InputTable = t->InputTable;
    p->OutputTable = t->OutputTable;
    std::optional<int32_t> address;
    if (t->PointerSize >= 1) {
      std::optional<PointerTarget> target;
      if (t->PunType) {
        target = ReadSplitPointer(*t, Image(), cursor, start);
        Advance(cursor, 1);
      } else {
        if (!budget_.Take(static_cast<uint64_t>(std::max(t->Interval, 0)))) return false;
        p->Variables = CaptureVariables(*t, Image(), cursor);
        target = ReadPointer(*t, Image(), cursor, start);
        Advance(cursor, int64_t{t->PointerSize} + t->Interval);
      }
      p->StringOffset = entry;
      p->Fixed = false;
      if (target) {
        p->Reference = target->Reference;
        address = target->Address;
        if (t->PtrToPtr && !t->PunType) {
          std::optional<PointerTarget> inner = mv::ReadPointer(*t, Image(), *address, start);
          address = inner ? std::optional<int32_t>(inner->Address) : std::nullopt;
        }
      }
    } else {
      p->StringOffset = cursor;
      p->Fixed = true;
      p->Reference = 0;
      address = cursor;
    }

    std::optional<std::vector<Bytes>> strings;
    if (address) strings = PluginGetStrings(*plugin_, *address, t->StringLength);
    if (strings) {
      uint64_t taken = 0;
      for (const Bytes& raw : *strings) taken += raw.size();
      if (!budget_.Take(taken)) return false;
    }
    if (strings && !strings->empty()) {
      TString* first = AddString(*p);
      first->Original = (*strings)[0];
      if (t->StringLength > 0)
        Advance(cursor, int64_t{t->StringLength} + t->Interval);
      else if (t->PointerSize < 1)
        Advance(cursor, static_cast<int64_t>((*strings)[0].size()));
      key_ = in_.ReadKeyLine();
      if (method_ == kMethodStringsCount && key_.Key == u"[STRINGSCOUNT]") key_ = in_.ReadKeyLine();
      if (key_.Key != u"[STRINGSTART]") return false;
      if (!StringTexts(*p, *strings)) return false;
    } else {
      // Nothing found here (for example a pointer that leads outside the ROM): the text the file
      // holds for it has no string to go to, so it is passed over instead of derailing the import.
      key_ = in_.ReadKeyLine();
      if (key_.Key != u"[STRINGSTART]") continue;
      if (!SkipText()) return false;
    }
    key_ = in_.ReadKeyLine();
  }
  // The key line after the last entry closes the text block; what it says does not matter.
  key_ = in_.ReadKeyLine();
  return true;
}

bool LegacyImporter::StringTexts(TPointer& pointer, const std::vector<Bytes>& strings) {
  const TTable* out = pointer.OutputTable;
  const bool convert = charSet_ == CharSet::ShiftJis && !in_.Unicode();
  TString* current = pointer.Strings->Last();
  size_t stringCursor = 0;
  std::u16string working = u"-";  // non-empty: the first line continues the first string
  auto append = [&](std::u16string& piece) {
    if (convert && !piece.empty()) piece = ShiftJisToWide(Utf16ToCp1251(piece));
    current->Translation += piece;
    piece.clear();
  };
  for (;;) {
    std::optional<std::u16string> line = in_.ReadRawLine();
    if (!line) return false;
    if (AsciiUpper(*line) == u"[STRINGEND]") return true;
    if (working.empty() && stringCursor < strings.size()) {
      current = AddString(pointer);
      current->Original = strings[stringCursor];
    }
    working.clear();
    const std::u16string& l = *line;
    for (size_t i = 0; i < l.size(); ++i) {
      char16_t c = l[i];
      if (c == u'[' && i + 4 < l.size()) {
        if (l[i + 1] == u'#' && IsHexDigit(l[i + 2]) && IsHexDigit(l[i + 3]) && l[i + 4] == u']') {
          AppendEscape(working, HexPairValue(l[i + 2], l[i + 3]));
          i += 4;
        } else {
          working += c;  // with room for an escape after it, "[" is never a label
        }
        continue;
      }
      if (method_ == kMethodTwinLength) {
        if (c == u'^') {
          append(working);
          ++stringCursor;
        } else if (c != u'\r' && c != u'\n') {
          working += c;
        }
        continue;
      }
      if (const TTableItem* end = out ? FindEndByLabel(*out, c) : nullptr) {
        working += Escaped(end->Code);
        append(working);
        ++stringCursor;
      } else if (const TTableItem* brk = out ? FindBreakByLabel(*out, c) : nullptr) {
        if (brk != out->Breaks.First()) working += Escaped(brk->Code);
        working += u"\r\n";
      } else {
        working += c;
      }
    }
    std::u16string rest = working;
    append(rest);
  }
}

bool LegacyImporter::SkipText() {
  for (;;) {
    std::optional<std::u16string> line = in_.ReadRawLine();
    if (!line) return false;
    if (AsciiUpper(*line) == u"[STRINGEND]") return true;
  }
}

void LegacyImporter::Finish() {
  // Tables were named after their paths while the pairs were matched; name them after their files.
  for (TTable& table : project_.Tables) {
    std::string base = ExtractBaseName(table.Name);
    auto taken = [&](const std::string& name) {
      for (const TTable& other : project_.Tables)
        if (&other != &table && other.Name == name) return true;
      return false;
    };
    std::string name = base;
    for (int n = 1; taken(name); ++n) name = base + std::to_string(n);
    table.Name = name;
  }
  project_.Named = false;
  project_.Saved = false;
}

}  // namespace

bool ImportLegacy(TMorvaskProject& project, const std::string& path, const PluginList& plugins,
                  UserInterface& ui) {
  project.Flags = flagAutoLineBreak;
  ProjectPathParts parts = SplitProjectPath(path);
  project.Folder = parts.Folder;
  project.FileName = parts.FileName;
  std::string bytes;
  if (!ReadWholeFile(path, bytes, kMaxLegacyFile)) {
    ui.LoadFailed(LoadFailure::FileMissing, path, {});
    return false;
  }
  LegacyLines lines(bytes);
  bytes.clear();
  LegacyImporter importer(project, plugins, ui, lines);
  bool ok = importer.Run();
  FreeRom(project);
  if (!ok && !importer.FailureTold())
    ui.LoadFailed(
        LoadFailure::LegacyMalformed, path,
        lines.LineNumber() > 0 ? LoadPlace::Line(static_cast<int64_t>(lines.LineNumber())) : LoadPlace{});
  return ok;
}

}  // namespace mv
