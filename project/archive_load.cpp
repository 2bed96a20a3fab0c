// Loading a project archive: the data stream field by field (older forms included), the table and
// text members, the strings cut again from the input ROM, and every failure with its message.
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "project/archive.h"
#include "project/archive_format.h"
#include "project/data_stream.h"
#include "project/legacy_import.h"
#include "project/member_text.h"
#include "project/piece_encoding.h"
#include "project/project_paths.h"
#include "project/rom_budget.h"
#include "project/zip_file.h"
#include "rom/plugin_strings.h"
#include "rom/pointers.h"
#include "seam/report.h"
#include "support/files.h"
#include "support/hand_off.h"
#include "support/task_ahead.h"
#include "support/text.h"
#include "support/uniconv.h"
#include "tables/codec.h"
#include "tables/lookup_index.h"
#include "tables/table_file.h"

namespace mv {

namespace {

using namespace archive_format;

// Smallest sizes of the stream's records, used to refuse counts the stream cannot hold.
constexpr size_t kMinTableRecord = 1;
constexpr size_t kMinGroupRecord = 1 + 1 + 4 + 4 + 4;
constexpr size_t kMinBlockRecord = 4 + 4;
constexpr size_t kMinPointerTableRecord = 2 + 12 + 4 + 28 + 4 + 16 + 4;
constexpr size_t kMinParameterRecord = 1 + 12;
constexpr size_t kMinPointerRecord = 24 + 4 + 4;

template <class Vector>
void ReserveMore(Vector& v, size_t more) {
  if (v.size() + more > v.capacity()) v.reserve(std::max(v.size() + more, 2 * v.capacity()));
}

bool HasExtension(std::string_view path, std::string_view upperExt) {
  if (path.size() < upperExt.size()) return false;
  return AsciiUpper(path.substr(path.size() - upperExt.size())) == upperExt;
}

class ArchiveLoader {
 public:
  ArchiveLoader(TMorvaskProject& project, const PluginList& plugins, UserInterface& ui,
                PreparedInsertion* prepared, const LineWidths* widths)
      : project_(project), plugins_(plugins), ui_(ui), prepared_(prepared), widths_(widths) {}

  bool Load(const std::string& path) {
    bool ok = false;
    try {
      ok = Run(path);
    } catch (...) {
      DropOutput();
      throw;
    }
    if (!ok) DropOutput();
    // A run that inserts next keeps the image's room for the output ROM (see LoadRom).
    if (!ok || !prepared_) FreeRom(project_);
    return ok;
  }

 private:
  bool Run(const std::string& path);
  // Nothing will be written after a failed load: the output ROM's replacement begun while reading
  // is dropped, whether the load failed or an exception left it.
  void DropOutput() {
    if (prepared_) prepared_->output.reset();
  }
  bool ReadStream(StreamReader& s);
  bool ReadGroup(StreamReader& s);
  bool ReadPointerTable(StreamReader& s, TGroup& group, TDLL& plugin, TranslationReader& text);
  bool ReadPointer(StreamReader& s, TPointerTable& table, TDLL& plugin, TranslationReader& text);
  bool ResolveRom(const std::string& stored, bool output, std::string& result);
  // The input ROM as the image, taken from the read begun ahead when there is one.
  void LoadInputRom();
  // For a prepared insertion: begins reading the input ROM on a thread of its own.
  void ReadInputRomAhead(const std::string& path);
  // For a prepared insertion: the input ROM's reading and the output ROM's replacement begun from
  // the names at the start of the data stream, before the whole stream is inflated. Only for files
  // that exist: the names are checked again once the stream is read (see ReadStream).
  void BeginRomsAhead(int64_t streamIndex);
  // For a prepared insertion: the pointer just read (in scratch_) with the strings given to it.
  void AddWorkPointer(GroupWork& work, const TPointer& p, bool hasStrings, uint32_t firstPiece);
  // For a prepared insertion: one string as the insertion hands it to the plug-in, ordered here and
  // encoded on the encoding side.
  void OrderPiece(const TPointer& p, std::string_view original, bool translated, int32_t align);
  void OrderSkip(uint32_t translations);
  PieceSettings SettingsFor(const TPointer& p, int32_t align) const;
  // Hands the chunk being filled over and begins the next, once the encoding side is done with the
  // chunk that was last in its place.
  void HandOver();
  // Returns once every string ordered is encoded: the encoding side is then idle, and this thread
  // may use what it holds.
  void SettleEncoding();

  // Messages of the failures; each returns false so that callers can `return Fail...`.
  bool MemberMissing(const std::string& name) {
    ui_.LoadFailed(LoadFailure::MemberMissing, name, {});
    return false;
  }
  // The archive itself, or one of its members, cannot be read.
  bool Damaged() {
    ui_.LoadFailed(LoadFailure::ArchiveDamaged, path_, {});
    return false;
  }
  // The data stream cannot be read on from where `s` stopped.
  bool Damaged(const StreamReader& s) {
    const int64_t offset = static_cast<int64_t>(kMagic.size() + s.Position());
    ui_.LoadFailed(LoadFailure::ArchiveDamaged, path_, LoadPlace::StreamOffset(offset));
    return false;
  }
  bool FileMissing(const std::string& file) {
    ui_.LoadFailed(LoadFailure::FileMissing, file, {});
    return false;
  }
  bool ExtractMember(const std::string& name, std::string& out, bool& damaged) {
    damaged = false;
    int64_t index = zip_.Find(name);
    if (index < 0) return MemberMissing(name);
    if (!zip_.Extract(index, out)) {
      damaged = true;
      return Damaged();
    }
    return true;
  }

  TMorvaskProject& project_;
  const PluginList& plugins_;
  UserInterface& ui_;
  std::string path_;
  ZipReader zip_;
  std::vector<std::pair<TPointerTable*, int32_t>> dictionaryLinks_;
  std::unordered_set<const TPointerTable*> listsWithoutEndCode_;  // told once each
  std::optional<RomBudget> budget_;
  // Set for a console run: the strings go straight into each group's work for insertion, and the
  // pointers read are not kept as records (scratch_ holds the one being read).
  PreparedInsertion* prepared_;
  TPointer scratch_;
  // For a prepared insertion with widths: the list being read (its index in the group's work), its
  // width (0: none, nothing is checked) and the place in its list of the next string.
  const LineWidths* widths_;
  uint32_t workTable_ = 0;
  int32_t width_ = 0;
  int32_t listIndex_ = 0;
  // What the plug-in's variables were last set for while cutting.
  struct CutSetting {
    const TDLL* plugin = nullptr;
    const TPointerTable* list = nullptr;
    const TTable* input = nullptr;
    uint64_t revision = 0;
    bool operator==(const CutSetting&) const = default;
  };
  CutSetting lastCut_;
  bool lastNoEndCode_ = false;
  std::optional<PointerReader> reader_;  // of the list whose pointers are being read
  // For a prepared insertion: the input ROM, read on a thread of its own from the moment its name
  // is known, while the tables and the group's translations are read. The task goes first.
  struct RomRead {
    ByteImage bytes;
    bool ok = false;
  };
  RomRead romRead_;
  std::string romReadPath_;  // the file romRead_ is taken from
  TaskAhead romAhead_;
  std::string outputAhead_;  // the output ROM whose replacement BeginRomsAhead began

  // For a prepared insertion, the strings are encoded on a thread of their own (see EncodingSide).
  std::unique_ptr<EncodingSide> encoding_;
  size_t filling_ = 0;       // chunks handed over; chunks[filling_ % kRing] is being filled
  uint32_t pieceCount_ = 0;  // strings of the group ordered so far
  PieceSettings ordered_;    // the encoding side's settings once it reads the orders so far
  bool settingsOrdered_ = false;
  std::optional<HandOff> encoder_;  // last: stopped before what it uses is gone
};

void ArchiveLoader::ReadInputRomAhead(const std::string& path) {
  romAhead_ = TaskAhead();  // a read of another file is waited for first
  romRead_ = {};
  romReadPath_ = path;
  romAhead_ = TaskAhead([this, path] { romRead_.ok = ReadWholeFile(path, romRead_.bytes, kMaxRomSize); });
}

void ArchiveLoader::BeginRomsAhead(int64_t streamIndex) {
  // The two names lead the stream; a name is at most a few kilobytes.
  constexpr size_t kNamesAtMost = size_t{16} << 10;
  std::string start;
  if (!zip_.ExtractStart(streamIndex, kMagic.size() + kNamesAtMost, start) || !start.starts_with(kMagic))
    return;
  StreamReader s(std::string_view(start).substr(kMagic.size()));
  std::string inputRom, outputRom;
  if (!s.Z8(inputRom) || !s.Z8(outputRom)) return;
  const std::string input = ResolveStoredPath(project_.Folder, StoredNameToUtf8(inputRom));
  const std::string output = ResolveStoredPath(project_.Folder, StoredNameToUtf8(outputRom));
  if (!input.empty() && FileExists(input)) ReadInputRomAhead(input);
  if (!output.empty() && FileExists(output)) {
    prepared_->output.emplace(output);
    outputAhead_ = output;
  }
}

void ArchiveLoader::LoadInputRom() {
  romAhead_.Finish();
  if (romRead_.ok && romReadPath_ == project_.InputRom) {
    AdoptRom(project_, std::move(romRead_.bytes));
    romRead_ = {};
    return;
  }
  // Not read ahead, or that read failed: read again here, where what fails is told.
  romRead_ = {};
  LoadRom(project_);
}

void ArchiveLoader::AddWorkPointer(GroupWork& work, const TPointer& p, bool hasStrings, uint32_t firstPiece) {
  WorkPointer& w = work.AddPointer(p);
  w.HasStrings = hasStrings;
  w.FirstPiece = firstPiece;
}

PieceSettings ArchiveLoader::SettingsFor(const TPointer& p, int32_t align) const {
  PieceSettings s;
  s.input = p.InputTable;
  s.output = p.OutputTable;
  s.align = align;
  s.width = width_;
  s.table = workTable_;
  if (width_ > 0) {
    s.position = p.Position;
    s.listIndex = listIndex_;
  }
  return s;
}

void ArchiveLoader::OrderPiece(const TPointer& p, std::string_view original, bool translated, int32_t align) {
  OrderChunk& chunk = encoding_->chunks[filling_ % EncodingSide::kRing];
  // Without a width, a list's strings share their settings; with one, each pointer has its own.
  const PieceSettings settings = SettingsFor(p, align);
  if (!settingsOrdered_ || !(settings == ordered_)) {
    // The tables' look-up indexes are built on first use: here, so that the encoding side only
    // reads them.
    if (settings.input) LookupIndexOf(*settings.input);
    if (settings.output) LookupIndexOf(*settings.output);
    chunk.settings.push_back(settings);
    chunk.words.push_back(OrderChunk::kSettings);
    ordered_ = settings;
    settingsOrdered_ = true;
  }
  if (ordered_.width > 0) ++ordered_.listIndex;
  // The original is needed where it stands for the string, or is decoded for it.
  if (!p.OutputTable || !translated) {
    chunk.words.push_back(translated ? OrderChunk::kOriginalForTranslated : OrderChunk::kOriginal);
    chunk.words.push_back(static_cast<uint32_t>(original.size()));  // a ROM is under 2 GiB
    chunk.raw.append(original);
  } else {
    chunk.words.push_back(OrderChunk::kTranslated);
  }
  ++pieceCount_;
  if (chunk.words.size() >= EncodingSide::kChunkWords) HandOver();
}

void ArchiveLoader::OrderSkip(uint32_t translations) {
  OrderChunk& chunk = encoding_->chunks[filling_ % EncodingSide::kRing];
  chunk.words.push_back(OrderChunk::kSkip);
  chunk.words.push_back(translations);
  if (chunk.words.size() >= EncodingSide::kChunkWords) HandOver();
}

void ArchiveLoader::HandOver() {
  ++filling_;
  encoder_->Ready(filling_);
  if (filling_ >= EncodingSide::kRing) encoder_->UseUpTo(filling_ - EncodingSide::kRing + 1);
  OrderChunk& next = encoding_->chunks[filling_ % EncodingSide::kRing];
  next.words.clear();
  next.settings.clear();
  next.raw.clear();
}

void ArchiveLoader::SettleEncoding() {
  if (!encoding_->chunks[filling_ % EncodingSide::kRing].words.empty()) HandOver();
  encoder_->UseUpTo(filling_);
}

bool ArchiveLoader::ResolveRom(const std::string& stored, bool output, std::string& result) {
  result = ResolveStoredPath(project_.Folder, StoredNameToUtf8(stored));
  if (result.empty() || FileExists(result)) return true;
  MissingFileAnswer answer = ui_.FileMissing(
      result, output ? MissingFileRole::OutputRom : MissingFileRole::InputRom, RomFileFilter());
  switch (answer.kind) {
    case MissingFileAnswer::Kind::Fail:
      return false;
    case MissingFileAnswer::Kind::Keep:
      return true;  // a missing output ROM may stay as it is
    case MissingFileAnswer::Kind::Replace:
      break;
  }
  result = std::move(answer.path);
  project_.Saved = false;
  return true;
}

bool ArchiveLoader::Run(const std::string& path) {
  path_ = path;
  // Begun first, so that the thread has started by the time the first strings are cut.
  if (prepared_) {
    encoding_ = std::make_unique<EncodingSide>();
    encoder_.emplace([side = encoding_.get()](size_t from, size_t to) { side->EncodeChunks(from, to); }, 1);
  }
  ProjectPathParts parts = SplitProjectPath(path);
  project_.Folder = parts.Folder;
  project_.FileName = parts.FileName;

  std::string archive;
  if (!FileExists(path)) return FileMissing(path);
  if (!ReadWholeFile(path, archive, kMaxArchiveSize) || !zip_.Open(std::move(archive))) return Damaged();
  // Only insertion follows: the groups' translations are inflated beside the reading of the rest.
  if (prepared_) {
    const std::string textExtension = AsciiUpper(kTextExtension);
    std::vector<int64_t> texts;
    for (int64_t i = 0; i < zip_.Count(); ++i)
      if (HasExtension(zip_.RawName(i), textExtension)) texts.push_back(i);
    zip_.InflateAhead(std::move(texts));
  }

  int64_t streamIndex = zip_.Find(StripExtension(parts.FileName) + kStreamExtension);
  if (streamIndex < 0) streamIndex = zip_.FindSuffix(kStreamExtension);
  if (streamIndex < 0) {
    ui_.LoadFailed(LoadFailure::StreamMissing, std::string("*") + kStreamExtension, {});
    return false;
  }
  if (prepared_) BeginRomsAhead(streamIndex);
  std::string stream;
  if (!zip_.Extract(streamIndex, stream)) return Damaged();
  if (stream.size() > kMagic.size()) project_.Saved = true;
  if (stream.size() > kMagic.size() && std::string_view(stream).substr(0, kMagic.size()) == kMagic) {
    StreamReader s(std::string_view(stream).substr(kMagic.size()));
    if (!ReadStream(s)) return false;
  }

  int64_t emulator = zip_.Find(kEmulatorMember);
  if (emulator >= 0) {
    std::string bytes;
    if (!zip_.Extract(emulator, bytes)) return Damaged();
    project_.Emulator = StoredNameToUtf8(bytes);
  }
  project_.Named = true;
  for (auto& [table, index] : dictionaryLinks_) table->Dictionary = GroupAt(project_, index);
  return true;
}

bool ArchiveLoader::ReadStream(StreamReader& s) {
  std::string inputRom, outputRom;
  if (!s.Z8(inputRom) || !s.Z8(outputRom)) return Damaged(s);
  if (!ResolveRom(inputRom, false, project_.InputRom)) return false;
  if (!ResolveRom(outputRom, true, project_.OutputRom)) return false;
  // Only insertion follows: the input ROM is read and the output ROM's bytes go to the disk while
  // the rest is read, unless that began already for these very files.
  if (prepared_ && !project_.InputRom.empty() && romReadPath_ != project_.InputRom)
    ReadInputRomAhead(project_.InputRom);
  if (prepared_ && outputAhead_ != project_.OutputRom) {
    prepared_->output.reset();
    if (!project_.OutputRom.empty()) prepared_->output.emplace(project_.OutputRom);
  }

  uint32_t codingWord = 0;
  if (!s.U32(codingWord)) return Damaged(s);
  project_.Coding = static_cast<uint8_t>(codingWord & kCodingMask);
  project_.Flags = 0;  // an older stream carries no Flags word
  if ((codingWord >> kStreamVersionShift) == kStreamVersionWithFlags && !s.U32(project_.Flags))
    return Damaged(s);

  // Without the converter the texts of tables and groups read as empty; saving refuses such a
  // project, and the user is told here.
  if (std::string why; project_.Coding == codingShiftJis && !ShiftJisAvailable(&why))
    Report(ReportKind::Error, project_.FileName, -1,
           u"Текст в кодировке Shift-JIS не прочитан: " + Utf8ToUtf16(why));

  uint32_t tableCount = 0;
  if (!s.U32(tableCount) || !s.CountFits(tableCount, kMinTableRecord)) return Damaged(s);
  for (uint32_t i = 0; i < tableCount; ++i) {
    std::string name;
    if (!s.Z8(name)) return Damaged(s);
    TTable* table = AddTable(project_);
    table->Name = StoredNameToUtf8(name);
    std::string bytes;
    bool damaged = false;
    if (!ExtractMember(table->Name + kTableExtension, bytes, damaged)) return false;
    // Table members are read exactly like table files.
    int32_t firstBad = -1;
    const int32_t bad = ReadTableBytes(*table, bytes, table->Name + kTableExtension,
                                       project_.Coding == codingShiftJis, false, &firstBad);
    if (bad > 0) ui_.TableLinesSkipped(table->Name, bad, firstBad);
  }

  uint32_t groupCount = 0;
  if (!s.U32(groupCount) || !s.CountFits(groupCount, kMinGroupRecord)) return Damaged(s);
  for (uint32_t i = 0; i < groupCount; ++i)
    if (!ReadGroup(s)) return false;
  return true;
}

bool ArchiveLoader::ReadGroup(StreamReader& s) {
  std::string name, library;
  if (!s.Z8(name)) return Damaged(s);
  TGroup* group = AddGroup(project_);
  group->Name = StoredNameToUtf8(name);
  if (prepared_) prepared_->groups.emplace_back();

  std::string member;
  bool damaged = false;
  if (!ExtractMember(group->Name + kTextExtension, member, damaged)) return false;
  // For a prepared insertion the translations are read on the encoding side (the one before is
  // settled at its end).
  std::optional<TranslationReader> own;
  if (prepared_) encoding_->autoLineBreak = project_.AutoLineBreak();
  TranslationReader& text = prepared_ ? encoding_->text.emplace(std::move(member), project_.Coding)
                                      : own.emplace(std::move(member), project_.Coding);

  if (!s.Z8(library)) return Damaged(s);
  group->Library = StoredNameToUtf8(library);
  TDLL* plugin = FindPlugin(plugins_, group->Library);
  if (!plugin) {
    ui_.LoadFailed(LoadFailure::LibraryMissing, group->Library, {});
    return false;
  }

  if (!s.Bool32(group->IsDictionary)) return Damaged(s);
  if (group->IsDictionary) {
    uint32_t maxWord = 0, codeSize = 0;
    int32_t dictTable = -1;
    if (!s.U32(maxWord) || !s.I32(dictTable) || !s.Bool32(group->DictMotorola) ||
        !s.I32(group->DictFirstCode) || !s.U32(codeSize) || !s.C8(group->DictPrefix))
      return Damaged(s);
    group->MaxWordSize = static_cast<int32_t>(maxWord);
    group->DictTable = TableAt(project_, dictTable);
    group->DictCodeSize = static_cast<uint8_t>(codeSize & 0xFF);
  }

  uint32_t blockCount = 0;
  if (!s.U32(blockCount) || !s.CountFits(blockCount, kMinBlockRecord)) return Damaged(s);
  for (uint32_t i = 0; i < blockCount; ++i) {
    TTextBlock* block = AddBlock(*group);
    if (!s.I32(block->Start) || !s.I32(block->Length)) return Damaged(s);
  }

  uint32_t tableCount = 0;
  if (!s.U32(tableCount) || !s.CountFits(tableCount, kMinPointerTableRecord)) return Damaged(s);
  for (uint32_t i = 0; i < tableCount; ++i)
    if (!ReadPointerTable(s, *group, *plugin, text)) return false;
  if (prepared_) {
    SettleEncoding();
    GroupWork& work = prepared_->groups.back();
    GroupWork& pieces = encoding_->pieces;
    work.bytes = std::move(pieces.bytes);
    work.pieceLengths = std::move(pieces.pieceLengths);
    work.longLines = std::move(pieces.longLines);
    pieces = GroupWork();
    pieceCount_ = 0;
  }
  return true;
}

bool ArchiveLoader::ReadPointerTable(StreamReader& s, TGroup& group, TDLL& plugin, TranslationReader& text) {
  TPointerTable* t = AddPointerTable(group);
  int32_t input = -1, output = -1, dictionary = -1;
  if (!s.Z16(t->Name) || !s.I32(input) || !s.I32(output) || !s.I32(dictionary) || !s.I32(t->CurrentString))
    return Damaged(s);
  t->InputTable = TableAt(project_, input);
  t->OutputTable = TableAt(project_, output);
  // The group may come later in the stream; the link is made once every group exists.
  dictionaryLinks_.emplace_back(t, dictionary);
  for (int32_t* field : {&t->StringLength, &t->Reference, &t->PointerSize, &t->Multiply, &t->Align,
                         &t->Interval, &t->ShiftLeft})
    if (!s.I32(*field)) return Damaged(s);
  RepairPointerTable(*t);

  uint32_t options = 0;
  if (!s.U32(options)) return Damaged(s);
  if (options & kOptionWordMark) {
    t->Motorola = options & kOptionMotorola;
    t->Signed = options & kOptionSigned;
    t->PunType = options & kOptionPunType;
    t->AutoStart = options & kOptionAutoStart;
    t->PtrToPtr = options & kOptionPtrToPtr;
    t->SeekSame = !(options & kOptionSeekOther);
  } else {
    // The older form: Motorola in the low byte, then three words of their own.
    t->Motorola = (options & kOldOptionMotorolaMask) != 0;
    if (!s.Bool32(t->Signed) || !s.Bool32(t->PunType) || !s.Bool32(t->AutoStart)) return Damaged(s);
  }

  uint32_t paramCount = 0;
  TParameterList& params = t->Parameters;
  if (!s.U32(paramCount) || !s.I32(params.BeforeBytes) || !s.I32(params.AfterUsed) ||
      !s.I32(params.BeforeUsed) || !s.CountFits(paramCount, kMinParameterRecord))
    return Damaged(s);
  for (uint32_t i = 0; i < paramCount; ++i) {
    TParameter* p = AddParameter(params);
    std::string name;
    uint32_t varType = 0;
    if (!s.Z8(name) || !s.Bool32(p->Before) || !s.U32(varType) || !s.U32(p->Options)) return Damaged(s);
    p->Name = StoredNameToUtf8(name);
    p->VarType = static_cast<uint8_t>(varType & 0xFF);
  }

  if (project_.RomImage.empty()) LoadInputRom();
  uint32_t pointerCount = 0;
  if (!s.U32(pointerCount) || !s.CountFits(pointerCount, kMinPointerRecord)) return Damaged(s);
  WorkTable* work = nullptr;
  if (prepared_) {
    GroupWork& w = prepared_->groups.back();
    workTable_ = static_cast<uint32_t>(w.tables.size());
    width_ = widths_ ? widths_->Of(group.Name, t->Name) : 0;
    listIndex_ = 0;
    work = &w.tables.emplace_back();
    work->Table = t;
    work->FirstPointer = static_cast<uint32_t>(w.pointers.size());
    // Most pointers have one string. Room grows at least twofold, so that a group of many small
    // lists is not copied list after list.
    ReserveMore(w.pointers, pointerCount);
  } else {
    t->Pointers.Reserve(pointerCount);
  }
  reader_.emplace(*t);
  for (uint32_t i = 0; i < pointerCount; ++i) {
    if (!ReadPointer(s, *t, plugin, text)) return false;
    if (work) ++work->PointerCount;
  }
  return true;
}

bool ArchiveLoader::ReadPointer(StreamReader& s, TPointerTable& t, TDLL& plugin, TranslationReader& text) {
  GroupWork* work = prepared_ ? &prepared_->groups.back() : nullptr;
  TPointer* p = work ? &scratch_ : AddPointer(t);
  if (work) scratch_.Strings.reset();
  // No image: the input ROM could not be read; its loader has reported that.
  if (project_.RomImage.empty()) return false;
  int32_t input = -1, output = -1;
  uint32_t stored = 0;
  // The record's six fixed words in one step where the stream holds them, with the count of stored
  // translations too when it has no Variables (most have none); near its end, word by word, so
  // that a damaged stream is reported where it stops.
  const auto fixedWords = [&](const unsigned char* r) {
    p->Position = static_cast<int32_t>(StreamReader::U32At(r));
    p->StringOffset = static_cast<int32_t>(StreamReader::U32At(r + 4));
    p->Reference = static_cast<int32_t>(StreamReader::U32At(r + 8));
    p->Fixed = r[12] != 0;  // only the low byte of the word counts
    input = static_cast<int32_t>(StreamReader::U32At(r + 16));
    output = static_cast<int32_t>(StreamReader::U32At(r + 20));
  };
  bool storedRead = false;
  if (const unsigned char* r = s.PeekIfThere(32); r && StreamReader::U32At(r + 24) == 0) {
    fixedWords(r);
    p->Variables.clear();
    stored = StreamReader::U32At(r + 28);
    storedRead = true;
    s.Skip(32);
  } else if (const unsigned char* r = s.TakeIfThere(24)) {
    fixedWords(r);
    if (!s.C8(p->Variables)) return Damaged(s);
  } else if (!s.I32(p->Position) || !s.I32(p->StringOffset) || !s.I32(p->Reference) || !s.Bool32(p->Fixed) ||
             !s.I32(input) || !s.I32(output) || !s.C8(p->Variables)) {
    return Damaged(s);
  }
  p->InputTable = TableAt(project_, input);
  p->OutputTable = TableAt(project_, output);
  if (!p->InputTable) return false;
  if (!storedRead && !s.U32(stored)) return Damaged(s);

  const std::span<const uint8_t> image = RomSpan(project_);
  // Pointers of a list nearly always share their input table: the plug-in's variables and the
  // end-code check are asked again only when list, table or table contents differ from the last.
  const CutSetting setting{&plugin, &t, p->InputTable, p->InputTable->Revision()};
  if (!(setting == lastCut_)) {
    PluginSetVariables(plugin, project_, p->InputTable, t.Align);
    lastNoEndCode_ = LacksNeededEndCode(plugin, t, p->InputTable);
    lastCut_ = setting;
  }
  // Nothing can be cut through this table; the list's stored translations are kept below.
  const bool noEndCode = lastNoEndCode_;
  if (noEndCode && listsWithoutEndCode_.insert(&t).second) ui_.EndCodeMissing(t.Name, p->InputTable->Name);
  std::optional<int32_t> address;
  if (t.PointerSize < 1) {
    address = p->Position;
  } else if (PointerTarget target; reader_->Read(image, p->Position, p->Reference, target)) {
    address = target.Address;
  }

  uint32_t used = 0;
  bool hasStrings = false;
  const uint32_t firstPiece = pieceCount_;
  if (address && !noEndCode) {
    const PluginCut strings(plugin, *address, t.StringLength);
    if (strings.Found()) {
      uint64_t taken = 0;
      strings.ForEach([&](std::string_view raw) { taken += raw.size(); });
      if (!budget_) budget_.emplace(project_.RomSize);
      if (!budget_->Take(taken)) return Damaged(s);
      strings.ForEach([&](std::string_view raw) {
        hasStrings = true;
        const bool translated = used < stored;
        if (work) {
          OrderPiece(*p, raw, translated, t.Align);
          ++listIndex_;
        } else {
          TString* str = AddString(*p);
          str->Original.assign(raw);
          if (translated)
            str->Translation.assign(text.NextView());
          else
            str->Translation = DecodeString(*p->InputTable, str->Original, t.Align, project_.AutoLineBreak());
        }
        if (translated) ++used;
      });
    }
  } else {
    // The pointer's bytes lie outside the image, or its table has no end code for the plug-in:
    // nothing can be cut, but the stored translations are kept (with no original) rather than
    // silently lost at the next save. How many there are left shows only once the strings ordered
    // so far are encoded; these are then encoded here.
    if (work && used < stored) SettleEncoding();
    for (; used < stored && !text.AtEnd(); ++used) {
      hasStrings = true;
      if (work) {
        encoding_->Encode(SettingsFor(*p, t.Align), true, {});
        ++pieceCount_;
        ++listIndex_;
      } else {
        AddString(*p)->Translation.assign(text.NextView());
      }
    }
  }
  // Translations stored for strings the plug-in no longer finds are dropped.
  if (work) {
    if (used < stored) OrderSkip(stored - used);
  } else {
    for (; used < stored && !text.AtEnd(); ++used) text.NextView();
  }
  if (work) AddWorkPointer(*work, *p, hasStrings, firstPiece);
  return true;
}

}  // namespace

bool LoadArchive(TMorvaskProject& project, const std::string& path, const PluginList& plugins,
                 UserInterface& ui, PreparedInsertion* prepared, const LineWidths* widths) {
  if (HasExtension(path, ".MVL")) return ImportLegacy(project, path, plugins, ui);
  ArchiveLoader loader(project, plugins, ui, prepared, widths);
  return loader.Load(path);
}

}  // namespace mv
