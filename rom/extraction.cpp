/*
 * Fills pointer tables by walking address ranges over the loaded ROM, where the plug-in cuts the
 * strings at each place and the input table decodes them into first translations; it can also
 * reset or recut those texts later. Adding and importing share one sequence: preconditions, then
 * the range or file, LoadRom, a BlockScanner, SetVariables, Scan and FreeRom. The scanner picks
 * one of four walks from the table's settings and remembers whether anything fell outside the
 * image, which becomes a single warning at the end. The image is there only between LoadRom and
 * FreeRom, so no span of it may be used later.
 */
#include "rom/extraction.h"

#include <cstdio>
#include <span>
#include <unordered_set>

#include "rom/plugin_strings.h"
#include "rom/pointers.h"
#include "seam/report.h"
#include "support/files.h"
#include "support/lines.h"
#include "support/text.h"
#include "tables/codec.h"

namespace mv {
namespace {

const char16_t kTextFileFilter[] = u"Текстовый файл (*.txt)|*.txt|Все файл (*.*)|*.*";

void ReportError(const Wide& text) {
  Report(ReportKind::Error, "", -1, text);
}

Wide Quoted(const char16_t* before, std::string_view name, const char16_t* after) {
  return Wide(before) + Utf8ToUtf16(name) + after;
}

Wide HexMessage(const char* format, int64_t position) {
  // Cyrillic letters take two bytes each in UTF-8: the longest message passed here needs 71 bytes
  // with eight digits and the terminator.
  char text[96];
  std::snprintf(text, sizeof text, format, static_cast<unsigned>(static_cast<uint32_t>(position)));
  return Utf8ToUtf16(text);
}

// The first position of the sequence p, p + step, ... that is not negative.
int64_t FirstInImage(int64_t p, int64_t step) {
  if (p >= 0) return p;
  // Rounds the distance to zero up to whole steps, so the positions keep their phase: p = -10 with
  // step 4 moves by 12 to 2. The step must be at least 1.
  return p + (-p + step - 1) / step * step;
}

// A pointer's Variables as the model captures them. A damaged Interval wider than the whole image
// holds nothing worth keeping and would cost gigabytes per pointer: such a pointer keeps none.
Bytes CapturedVariables(const TPointerTable& table, std::span<const uint8_t> image, int32_t position) {
  // Split pointers keep no Variables at all. The comparison is made in 64 bits, as the image size
  // may not be narrowed first.
  if (table.PunType || table.Interval > static_cast<int64_t>(image.size())) return {};
  return CaptureVariables(table, image, position);
}

// Add reports each duplicate it meets and rounds the size of variable text up to Multiply; Import
// does neither.
enum class ScanMode { Add, Import };

// One block of positions cut from the loaded input ROM into a pointer table.
class BlockScanner {
 public:
  // Construct it only after LoadRom, because image_ is a view into the project's RomImage. The
  // positions already in the table are gathered once here, and NewPointer keeps the set up to
  // date, so a duplicate check does not walk the list.
  BlockScanner(TMorvaskProject& project, TPointerTable& table, TDLL& plugin, ScanMode mode)
      : project_(project), table_(table), plugin_(plugin), mode_(mode), image_(RomSpan(project)) {
    existing_.reserve(static_cast<size_t>(table.Pointers.Count()));
    for (const TPointer& pointer : table.Pointers) existing_.insert(pointer.Position);
  }

  // SetVariables as adding or importing a block of the table's kind asks for.
  void SetVariables() {
    // Only in-place text of a set length passes a null table; a pointer table passes its input
    // table even when StringLength is set.
    const bool fixedText = table_.PointerSize == 0 && table_.StringLength > 0;
    PluginSetVariables(plugin_, project_, fixedText ? nullptr : table_.InputTable, table_.Align);
  }

  void Scan(AddressRange range) {
    // PunType counts only together with a PointerSize above 0; with size 0 the table holds
    // in-place text, and StringLength decides how it is walked.
    if (table_.PointerSize > 0 && table_.PunType)
      ScanSplit(range);
    else if (table_.PointerSize > 0)
      ScanContiguous(range);
    else if (table_.StringLength > 0)
      ScanFixedText(range);
    else
      ScanVariableText(range);
  }

  bool Outside() const { return outside_; }

 private:
  int64_t ImageSize() const { return static_cast<int64_t>(image_.size()); }

  // The first position of the block inside the image (positions only grow from there).
  int64_t Start(int64_t first, int64_t step) {
    if (first >= 0) return first;
    outside_ = true;
    return FirstInImage(first, step);
  }

  bool PastEnd(int64_t p) {
    // The loops test p against range.Last before calling this, so a block that ends exactly on the
    // last byte of the image raises no warning: with 0x100 bytes and Last 0xFF, p = 0x100 stops
    // the loop first.
    if (p < ImageSize()) return false;
    outside_ = true;
    return true;
  }

  bool Duplicate(int64_t p, const char* format) {
    // The cast loses nothing: p has passed Start and PastEnd, so it lies inside an image whose
    // size fits 32 signed bits.
    if (!existing_.contains(static_cast<int32_t>(p))) return false;
    if (mode_ == ScanMode::Add) Report(ReportKind::Notice, "", -1, HexMessage(format, p));
    return true;
  }

  TPointer& NewPointer(int64_t p, int32_t stringOffset, int32_t reference) {
    TPointer& pointer = *AddPointer(table_);
    pointer.Position = static_cast<int32_t>(p);
    pointer.StringOffset = stringOffset;
    pointer.Reference = reference;
    pointer.InputTable = table_.InputTable;
    pointer.OutputTable = table_.OutputTable;
    // Recorded at once, so that overlapping ranges of one import see the pointers made by earlier
    // lines.
    existing_.insert(pointer.Position);
    return pointer;
  }

  // Cuts the strings at `offset` into the pointer and decodes them; the number of strings found.
  int Cut(TPointer& pointer, int32_t offset, int32_t length) {
    // The cut must leave Strings present, since it is dereferenced right after. The input table is
    // known to be set from CheckExtractionPreconditions.
    PluginCutInto(plugin_, offset, length, pointer);
    for (TString& s : *pointer.Strings)
      s.Translation = DecodeString(*table_.InputTable, s.Original, table_.Align, project_.AutoLineBreak());
    return pointer.Strings->Count();
  }

  void ScanContiguous(AddressRange range) {
    // Interval is the gap after each pointer: size 2 and Interval 2 over 0x100-0x107 visit 0x100
    // and 0x104. The floor of 1 keeps the loop moving when a negative Interval cancels the size,
    // and 64-bit positions cannot wrap past a Last near the 32-bit limit.
    const int64_t step = std::max<int64_t>(static_cast<int64_t>(table_.PointerSize) + table_.Interval, 1);
    for (int64_t p = Start(range.First, step); p <= range.Last && !PastEnd(p); p += step) {
      if (Duplicate(p, "Пойнтер по адресу %X уже существует.")) continue;
      const std::optional<PointerTarget> target =
          ReadPointer(table_, image_, static_cast<int32_t>(p), range.First);
      std::optional<PointerTarget> inner = target;
      // With PtrToPtr the first target is itself the place of a pointer, so it is read a second
      // time. The strings are cut at the inner address, while StringOffset and Reference keep the
      // outer result.
      if (target && table_.PtrToPtr) inner = ReadPointer(table_, image_, target->Address, range.First);
      // A bad target drops only this position; later pointers of the block may still lead inside
      // the image.
      if (!inner) {
        outside_ = true;
        continue;
      }
      TPointer& pointer = NewPointer(p, target->Address, target->Reference);
      pointer.Variables = CapturedVariables(table_, image_, pointer.Position);
      Cut(pointer, inner->Address, table_.StringLength);
    }
  }

  void ScanSplit(AddressRange range) {
    table_.CurrentString = 0;
    // Moves one byte at a time whatever PointerSize and Interval say; range.First is passed along
    // with each position for reading the split planes.
    for (int64_t p = Start(range.First, 1); p <= range.Last && !PastEnd(p); ++p) {
      if (Duplicate(p, "Пойнтер по адресу %X уже существует.")) continue;
      const std::optional<PointerTarget> target =
          ReadSplitPointer(table_, image_, static_cast<int32_t>(p), range.First);
      if (!target) {
        outside_ = true;
        continue;
      }
      TPointer& pointer = NewPointer(p, target->Address, target->Reference);
      Cut(pointer, pointer.StringOffset, table_.StringLength);
    }
  }

  void ScanFixedText(AddressRange range) {
    // Here the stride is the text length plus the gap: length 8 and Interval 2 give a string every
    // 10 bytes. Position and StringOffset are the same address, as there is no pointer to follow.
    const int64_t step = std::max<int64_t>(static_cast<int64_t>(table_.StringLength) + table_.Interval, 1);
    for (int64_t p = Start(range.First, step); p <= range.Last && !PastEnd(p); p += step) {
      if (Duplicate(p, "Строка по адресу %X уже существует.")) continue;
      TPointer& pointer = NewPointer(p, static_cast<int32_t>(p), 0);
      Cut(pointer, pointer.Position, table_.StringLength);
    }
  }

  void ScanVariableText(AddressRange range) {
    // Asked once before the walk. Import does not consult the plug-in's method and advances by the
    // cut bytes.
    const bool consumedByPlugin = mode_ == ScanMode::Add && PluginGetMethod(plugin_) == MVM_METHOD_OTHER;
    const int64_t multiply = std::max(table_.Multiply, 1);
    for (int64_t p = Start(range.First, 1); p <= range.Last && !PastEnd(p);) {
      TPointer& pointer = NewPointer(p, static_cast<int32_t>(p), 0);
      if (Cut(pointer, pointer.Position, 0) == 0) {
        ++p;
        continue;
      }
      for (const TString& s : *pointer.Strings) {
        // The next string is searched behind this one, so p advances by what was consumed: the
        // plug-in's own count for such a method, otherwise the size of the original bytes.
        int64_t size = consumedByPlugin ? static_cast<int32_t>(PluginNeedEnd(plugin_))
                                        : static_cast<int64_t>(s.Original.size());
        // Rounds up to a multiple of Multiply: 5 bytes with Multiply 4 advance by 8. Multiply was
        // raised to at least 1, so the division is defined.
        if (mode_ == ScanMode::Add) size = (size + multiply - 1) / multiply * multiply;
        p += size < 1 ? 1 : size;  // the scan always moves on
      }
    }
  }

  TMorvaskProject& project_;
  TPointerTable& table_;
  TDLL& plugin_;
  ScanMode mode_;
  std::span<const uint8_t> image_;
  std::unordered_set<int32_t> existing_;
  bool outside_ = false;
};

void ReportOutside(bool outside) {
  if (outside)
    Report(ReportKind::Warning, "", -1, u"Часть адресов лежит за пределами ROM: по ним ничего не добавлено.",
           true);
}

}  // namespace

TDLL* CheckExtractionPreconditions(const TMorvaskProject& project, const TGroup& group,
                                   const TPointerTable& table, const PluginList& plugins) {
  if (!FileExists(project.InputRom)) {
    ReportError(Quoted(u"Файл \"", project.InputRom, u"\" не найден."));
    return nullptr;
  }
  if (!table.InputTable) {
    ReportError(u"Таблица не указана.");
    return nullptr;
  }
  TDLL* plugin = FindPlugin(plugins, group.Library);
  if (!plugin) {
    ReportError(Quoted(u"Библиотека \"", group.Library, u"\" не найдена."));
    return nullptr;
  }
  // Comes last because it needs both the plug-in and the input table found above.
  if (LacksNeededEndCode(*plugin, table, table.InputTable)) {
    ReportError(Quoted(u"В таблице \"", table.InputTable->Name, u"\" нет символа окончания строки."));
    return nullptr;
  }
  return plugin;
}

bool AddPointerBlock(TMorvaskProject& project, TGroup& group, TPointerTable& table, const PluginList& plugins,
                     const AskAddressRange& askRange) {
  TDLL* plugin = CheckExtractionPreconditions(project, group, table, plugins);
  if (!plugin) return false;
  // An empty callback counts as a cancelled dialog. Asking before LoadRom means a cancel leaves
  // the table and the project untouched.
  const std::optional<AddressRange> range = askRange ? askRange(AddBlockDialogTexts(table)) : std::nullopt;
  if (!range) return false;
  table.CurrentString = 0;
  if (!LoadRom(project)) return false;
  BlockScanner scanner(project, table, *plugin, ScanMode::Add);
  scanner.SetVariables();
  scanner.Scan(*range);
  // The scanner's image view ends here; only its outside flag is read afterwards.
  FreeRom(project);
  project.Saved = false;
  ReportOutside(scanner.Outside());
  return true;
}

bool ImportPointers(TMorvaskProject& project, TGroup& group, TPointerTable& table, const PluginList& plugins,
                    UserInterface& ui, std::optional<std::string> fileName) {
  TDLL* plugin = CheckExtractionPreconditions(project, group, table, plugins);
  if (!plugin) return false;
  if (!fileName) fileName = ui.ChooseOpenFile(kTextFileFilter, {});
  if (!fileName) return false;
  std::string text;
  if (!ReadWholeFile(*fileName, text)) {
    ReportError(Quoted(u"Не удалось загрузить файл \"", *fileName, u"\"."));
    return false;
  }
  table.CurrentString = 0;
  if (!LoadRom(project)) return false;
  // One scanner serves the whole file, so its lines share the set of known positions and lead to
  // at most one warning.
  BlockScanner scanner(project, table, *plugin, ScanMode::Import);
  scanner.SetVariables();
  for (std::string_view line : SplitLines(text)) {
    const std::optional<AddressRange> range = ParseRangeLine(line);
    if (range) scanner.Scan(*range);
  }
  FreeRom(project);
  project.Saved = false;
  ReportOutside(scanner.Outside());
  return true;
}

void ReturnOriginalText(const TMorvaskProject& project, TGroup& group, TPointerTable* table) {
  auto restore = [&](TPointerTable& list) {
    for (TPointer& pointer : list.Pointers) {
      if (!pointer.Strings) continue;
      for (TString& s : *pointer.Strings)
        s.Translation = pointer.InputTable ? DecodeString(*pointer.InputTable, s.Original, list.Align,
                                                          project.AutoLineBreak())
                                           : HexString(s.Original);
    }
  };
  if (table) return restore(*table);
  for (TPointerTable& list : group.PointerTables) restore(list);
}

bool ReloadOriginalText(TMorvaskProject& project, TGroup& group, TPointerTable* table,
                        const PluginList& plugins) {
  if (!FileExists(project.InputRom)) {
    ReportError(Quoted(u"Файл \"", project.InputRom, u"\" не найден."));
    return false;
  }
  TDLL* plugin = FindPlugin(plugins, group.Library);
  if (!plugin) {
    ReportError(Quoted(u"Библиотека \"", group.Library, u"\" не найдена."));
    return false;
  }
  if (!LoadRom(project)) return false;
  const std::span<const uint8_t> image = RomSpan(project);
  bool outside = false;
  auto reload = [&](TPointerTable& list) {
    for (TPointer& pointer : list.Pointers) {
      if (!pointer.InputTable) continue;
      // Set again for each pointer, before its cut, because pointers of one list may have
      // different input tables.
      PluginSetVariables(*plugin, project, pointer.InputTable, list.Align);
      // In-place text starts at Position itself; a list with pointers follows the pointer again,
      // using the Reference stored in it.
      std::optional<PointerTarget> target = PointerTarget{pointer.Position, 0};
      if (list.PointerSize >= 1) target = ReadStringTarget(list, image, pointer.Position, pointer.Reference);
      if (!target) {
        // The pointer no longer lies inside the ROM: its strings are kept as they are.
        outside = true;
        continue;
      }
      // Taken out before the cut fills Strings anew, so the old translations can still be read
      // below.
      std::optional<OwnedList<TString>> old = std::move(pointer.Strings);
      PluginCutInto(*plugin, target->Address, list.StringLength, pointer);
      int i = 0;
      for (TString& s : *pointer.Strings) {
        // Old and new strings are matched by index: with 3 old and 5 new ones, the first three
        // keep their translations and the last two are decoded. If fewer come back, the surplus
        // translations are dropped.
        const TString* before = old ? old->At(i) : nullptr;
        s.Translation =
            before ? before->Translation
                   : DecodeString(*pointer.InputTable, s.Original, list.Align, project.AutoLineBreak());
        ++i;
      }
      pointer.Variables = CapturedVariables(list, image, pointer.Position);
    }
  };
  if (table)
    reload(*table);
  else
    for (TPointerTable& list : group.PointerTables) reload(list);
  FreeRom(project);
  ReportOutside(outside);
  return true;
}

void ClearPointerTable(TMorvaskProject& project, TPointerTable& table) {
  // Any TPointer* into this table is invalid from here on; the table's settings stay as they are.
  table.Pointers.Clear();
  project.Saved = false;
}

}  // namespace mv
