// Property: any project saved and loaded again is equal field by field. Projects are generated
// with every field set at random, over a ROM laid out so that each pointer really points at its
// string, in all three codings.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "project/archive.h"
#include "project/zip_file.h"
#include "rom/pointers.h"
#include "tests/common/scripted_ui.h"
#include "tests/project/project_compare.h"
#include "tests/project/project_fixture.h"

namespace mv::test {
namespace {

// Builds a random project together with a ROM that really contains its strings, then checks that
// saving and loading give back an equal project. Make creates tables first, then all groups, then
// the pointer lists, because the later parts refer to the earlier ones by index. Each pointer
// takes the next free string address and the next free pointer slot, counters that Make resets and
// all lists share. The test repeats this for 40 seeds and also rebuilds the archives from both
// projects to compare them member by member.
class Generator {
 public:
  Generator(uint32_t seed, const TempFolder& dir) : rng_(seed), dir_(dir) {}

  void Make(TMorvaskProject& p) {
    p.Folder = dir_.path() + "proj/";
    p.FileName = Pick<std::string>({"game.mvz", "игра.mvz", "noext"});
    p.Coding = static_cast<uint8_t>(Int(0, 2));
    p.Flags = static_cast<uint32_t>(rng_());
    p.Emulator = Pick<std::string>({"", "/usr/games/mgba", "/opt/эмулятор/run"});
    p.InputRom = dir_.path() + "roms/game.gba";
    p.OutputRom = dir_.path() + "out.gba";
    p.Named = p.Saved = true;
    // The filler EE is no code of the generated tables, so it cannot end a string. Strings start
    // at 0x1000 and pointer slots lie below. At most 3 groups of 3 lists of 4 pointers make 36
    // pointers, with the last slot at 564 and at most 12 bytes of string and gap each, so the two
    // areas cannot meet and stay inside the image.
    rom_.assign(0x4000, 0xEE);
    nextString_ = 0x1000;
    nextSlot_ = 0;

    const int tables = Int(1, 3);
    for (int i = 0; i < tables; ++i) MakeTable(p, i);
    const int groups = Int(1, 3);
    for (int i = 0; i < groups; ++i) {
      TGroup* g = AddGroup(p);
      g->Name = "Group" + std::to_string(i) + Pick<std::string>({"", " Диалоги"});
      g->Library = "Standard.mvm";
      g->IsDictionary = Int(0, 1);
      g->MaxWordSize = Int(2, 40);
      g->DictTable = TableAt(p, Int(-1, tables - 1));
      g->DictMotorola = Int(0, 1);
      g->DictFirstCode = Int(-5, 0x10000);
      g->DictCodeSize = static_cast<uint8_t>(Int(0, 255));
      g->DictPrefix = RandomBytes(Int(0, 3), 0, 255);
      for (int b = Int(0, 3); b > 0; --b) {
        TTextBlock* block = AddBlock(*g);
        block->Start = Int(0, 0x3FFF);
        block->Length = Int(1, 0x100);
      }
    }
    // A separate loop after the groups are complete, so that a list in the first group can take
    // the last group as its dictionary.
    for (TGroup& g : p.Groups)
      for (int t = Int(0, 3); t > 0; --t) MakePointerTable(p, g, groups);
    std::string rom(rom_.begin(), rom_.end());
    std::filesystem::create_directories(dir_.path() + "roms");
    std::filesystem::create_directories(dir_.path() + "proj");
    // Both ROM files must exist when the project is loaded, or loading would ask for another or
    // fail. The output ROM may be empty.
    dir_.Write("roms/game.gba", rom);
    dir_.Write("out.gba", "");
  }

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  template <class T>
  T Pick(std::initializer_list<T> items) {
    return *(items.begin() + Int(0, static_cast<int>(items.size()) - 1));
  }
  std::string RandomBytes(int n, int lo, int hi) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(Int(lo, hi)));
    return s;
  }
  // Characters every coding can carry: ASCII, plus Cyrillic (ANSI, Unicode) or kana (932).
  char16_t Letter(uint8_t coding) {
    switch (Int(0, 3)) {
      case 0:
        return coding == 2 ? u'あ' : u'Ж';
      case 1:
        return coding == 1 ? u'€' : u'x';
      default:
        return static_cast<char16_t>(Int('a', 'z'));
    }
  }
  std::u16string Translation(uint8_t coding) {
    std::u16string t;
    for (int n = Int(0, 3); n > 0; --n) {
      for (int k = Int(0, 6); k > 0; --k) t += Letter(coding);
      if (Int(0, 1)) t += u"/0A";
      t += u"\r\n";
    }
    // Each line put its "\r\n" last, so cutting two characters removes exactly one break. About
    // half of the texts thus end in a line break and half do not, and both forms must survive.
    if (Int(0, 1) && !t.empty()) t.resize(t.size() - 2);
    return t;
  }

  void MakeTable(TMorvaskProject& p, int i) {
    TTable* t = AddTable(p);
    t->Name = "Table" + std::to_string(i) + Pick<std::string>({"", "ш"});
    // The letters are drawn independently, so several bytes may decode to the same character. That
    // does no harm here, as the strings are laid into the ROM as bytes and never encoded from
    // text.
    for (int c = 0x41; c <= 0x5A; ++c)
      AddChar(*t, std::string(1, static_cast<char>(c)), std::u16string(1, Letter(p.Coding)));
    AddChar(*t, B({0x80, 0x81}), u"ab");
    AddBreak(*t, B({0xFE}));
    AddEnd(*t, B({0x00}));
    if (Int(0, 1)) AddEnd(*t, B({0xFF}));
    // Has to follow the last added code, because the lengths are derived from the codes in the
    // table.
    UpdateLengths(*t);
  }

  void MakePointerTable(TMorvaskProject& p, TGroup& g, int groups) {
    TPointerTable* t = AddPointerTable(g);
    t->Name = u"List" + std::u16string(1, static_cast<char16_t>(u'0' + g.PointerTables.Count())) +
              (Int(0, 1) ? u" Меню" : u"");
    t->InputTable = TableAt(p, Int(0, p.Tables.Count() - 1));
    t->OutputTable = TableAt(p, Int(-1, p.Tables.Count() - 1));
    t->Dictionary = nullptr;
    pendingDictionary_ = Int(-1, groups - 1);
    t->CurrentString = Int(-1, 10);
    t->StringLength = 0;
    t->Reference = 0;
    t->PointerSize = Pick({0, 2, 4});
    t->Multiply = Int(1, 4);
    t->Align = 1;
    t->Motorola = Int(0, 1);
    // The split form goes with 2-byte pointers alone. It excludes Signed below and takes a fixed
    // interval of 8, so each generated list is a combination the pointer writer accepts.
    t->PunType = t->PointerSize == 2 && Int(0, 1);
    t->Signed = !t->PunType && Int(0, 1);
    t->AutoStart = Int(0, 1);
    t->PtrToPtr = false;
    t->SeekSame = Int(0, 1);
    t->Interval = t->PunType ? 8 : Int(0, 4);
    t->ShiftLeft = 0;
    t->Parameters.BeforeBytes = Int(0, 2);
    t->Parameters.AfterUsed = Int(0, 4);
    t->Parameters.BeforeUsed = Int(0, 4);
    for (int k = Int(0, 2); k > 0; --k) {
      TParameter* param = AddParameter(t->Parameters);
      param->Name = "var" + std::to_string(k);
      param->Before = Int(0, 1);
      param->VarType = static_cast<uint8_t>(Int(0, 4));
      param->Options = static_cast<uint32_t>(Int(0, 3));
    }
    // Dictionary links may point at any group, later ones included.
    t->Dictionary = GroupAt(p, pendingDictionary_);
    for (int n = Int(0, 4); n > 0; --n) MakePointer(p, *t);
  }

  void MakePointer(TMorvaskProject& p, TPointerTable& t) {
    TPointer* ptr = AddPointer(t);
    // The bytes 41 to 5A are all characters of the table and none is an end code, so the string
    // ends at the byte appended next and not earlier. FF is chosen there only if the table has it
    // as a second end code.
    std::string body = RandomBytes(Int(0, 8), 0x41, 0x5A);
    const bool twoEnds = t.InputTable->EndCount() > 1;
    body.push_back(twoEnds && Int(0, 1) ? '\xFF' : '\0');
    const int address = nextString_;
    nextString_ += static_cast<int>(body.size()) + Int(0, 3);
    std::copy(body.begin(), body.end(), rom_.begin() + address);
    ptr->InputTable = t.InputTable;
    ptr->OutputTable = TableAt(p, Int(-1, p.Tables.Count() - 1));
    ptr->Fixed = Int(0, 1);
    ptr->StringOffset = Int(-1, 0x10000);
    ptr->Variables = RandomBytes(Int(0, 4), 0, 255);
    // With pointer size 0 there is no stored pointer: the position is the string's own address.
    // Otherwise a pointer is written into a slot of its own, 16 bytes apart from 4 on.
    if (t.PointerSize == 0) {
      ptr->Position = address;
      ptr->Reference = Int(0, 5);
    } else {
      ptr->Position = 16 * nextSlot_++ + 4;
      // With AutoStart the reference is the address with its low byte cleared, for example 0x1100
      // for a string at 0x1123.
      ptr->Reference = t.AutoStart ? (address & 0x7F00) : 0;
      std::span<uint8_t> image(rom_.data(), rom_.size());
      if (t.PunType)
        ASSERT_TRUE(WriteSplitPointer(t, image, ptr->Position, address, ptr->Reference));
      else
        ASSERT_TRUE(WritePointer(t, image, ptr->Position, ptr->Position, address, ptr->Reference));
      // Reading the pointer back proves the ROM is sound before the archive is involved, so a
      // later difference comes from saving or loading.
      auto back = ReadStringTarget(t, image, ptr->Position, ptr->Reference);
      ASSERT_TRUE(back);
      ASSERT_EQ(back->Address, address);
    }
    TString* s = AddString(*ptr);
    s->Original = body;
    s->Translation = Translation(p.Coding);
  }

  std::mt19937 rng_;
  const TempFolder& dir_;
  std::vector<uint8_t> rom_;
  int nextString_ = 0;
  int nextSlot_ = 0;
  int pendingDictionary_ = -1;
};

TEST(ArchiveRoundTrip, GeneratedProjectsLoadEqual) {
  LoadedPlugins plugins;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder dir;
    TMorvaskProject p;
    Generator(seed, dir).Make(p);
    // An ASSERT in a helper leaves that helper alone. Without this check the test would go on with
    // a half-built project.
    if (::testing::Test::HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(SaveArchive(p, &error)) << error;
    TMorvaskProject q;
    ConsoleCapture console;
    ASSERT_TRUE(LoadArchive(q, p.Folder + p.FileName, plugins.list, console)) << console.text();
    ExpectProjectsEqual(p, q);
    // A second save of the loaded project gives the same members: nothing drifts.
    ZipReader a, b;
    ASSERT_TRUE(a.Open(*BuildArchive(p)));
    ASSERT_TRUE(b.Open(*BuildArchive(q)));
    ASSERT_EQ(a.Count(), b.Count());
    for (int64_t i = 0; i < a.Count(); ++i) {
      std::string x, y;
      EXPECT_EQ(a.RawName(i), b.RawName(i));
      ASSERT_TRUE(a.Extract(i, x));
      ASSERT_TRUE(b.Extract(i, y));
      EXPECT_EQ(x, y) << a.RawName(i);
    }
  }
}

}  // namespace
}  // namespace mv::test
