// The loader: which files become plug-ins, in which order, and how they are found and listed.
#include <gtest/gtest.h>

#include <filesystem>

#include "plugin_fixture.h"
#include "tests/common/scripted_ui.h"

namespace mv::test {
namespace {

namespace fs = std::filesystem;

std::vector<Bytes> Names(const PluginList& list) {
  std::vector<Bytes> names;
  for (const TDLL& plugin : list) names.push_back(plugin.Name);
  return names;
}

// A program folder with a Lib/ of the given module files (copied from the real and the test modules)
// and whatever else a test puts there.
class ProgramFolder {
 public:
  ProgramFolder() { fs::create_directories(temp_.path() + "Lib"); }
  const std::string& path() const { return temp_.path(); }
  void CopyReal(const std::string& name, const std::string& as = {}) {
    fs::copy_file(ModuleProgramFolder() + "Lib/" + name, temp_.path() + "Lib/" + (as.empty() ? name : as));
  }
  void CopyTest(const std::string& name) {
    fs::copy_file(std::string(MORVASK_TEST_MODULE_DIR) + "/" + name, temp_.path() + "Lib/" + name);
  }
  void Write(const std::string& name, const std::string& bytes) { temp_.Write("Lib/" + name, bytes); }

 private:
  TempFolder temp_;
};

// One test module alone in a program folder of its own, loaded.
struct OneTestPlugin {
  explicit OneTestPlugin(const std::string& name) {
    folder.CopyTest(name);
    loaded = LoadPlugins(list, folder.path());
  }
  ProgramFolder folder;
  PluginList list;
  int loaded = 0;
};

TEST(LoaderTest, LoadsTheEightModulesInFileNameOrder) {
  PluginList list;
  EXPECT_EQ(LoadPlugins(list, ModuleProgramFolder()), 8);
  EXPECT_EQ(Names(list),
            (std::vector<Bytes>{"ByteLength.mvm", "ByteLengthPlus.mvm", "ColumnWrap.mvm", "NULL.mvm",
                                "SizedEscape.mvm", "Standard.mvm", "TreeCoded.mvm", "TwinLength.mvm"}));
  EXPECT_EQ(ListPluginNames(list),
            (std::vector<Bytes>{"Standard.mvm", "ByteLength.mvm", "ByteLengthPlus.mvm", "TwinLength.mvm",
                                "ColumnWrap.mvm", "NULL.mvm", "SizedEscape.mvm", "TreeCoded.mvm"}));
  UnloadPlugins(list);
  EXPECT_TRUE(list.Empty());
}

TEST(LoaderTest, SkipsWhatIsNotAPluginTellingWhyAModuleDidNotLoad) {
  ProgramFolder folder;
  folder.CopyTest("CReference.mvm");
  folder.CopyTest("CQuiet.mvm");   // no Description: still a plug-in
  folder.CopyTest("CBroken.mvm");  // no GetData: dropped
  folder.CopyReal("TwinLength.mvm");
  folder.CopyReal("Standard.mvm");
  folder.CopyReal("NULL.mvm", ".Hidden.mvm");
  folder.CopyReal("NULL.mvm", "NULL.mvm.bak");
  folder.Write("Junk.mvm", "this is not a module");
  folder.Write("Empty.mvm", "");
  fs::create_directories(folder.path() + "Lib/Folder.mvm");
  ReportCapture reports;

  PluginList list;
  EXPECT_EQ(LoadPlugins(list, folder.path()), 4);
  EXPECT_EQ(Names(list),
            (std::vector<Bytes>{"CQuiet.mvm", "CReference.mvm", "Standard.mvm", "TwinLength.mvm"}));
  // What does not load at all is told with the system's reason; a module without the exports is not
  // told (it may be a helper library of another plug-in).
  ASSERT_EQ(reports.reports().size(), 2u);
  const char* sources[] = {"Empty.mvm", "Junk.mvm"};
  for (size_t i = 0; i < 2; ++i) {
    const ReportRecord& r = reports.reports()[i];
    EXPECT_EQ(r.kind, ReportKind::Warning);
    EXPECT_EQ(r.source, sources[i]);
    EXPECT_NE(r.text.find(u"Библиотека не загружена: "), std::u16string::npos);
    EXPECT_NE(r.text.find(Utf8ToUtf16(folder.path() + "Lib/" + sources[i])), std::u16string::npos)
        << "dlerror names the file and the reason";
  }
  // Two of method 0: the first loaded takes the place of method 0, the other follows in load order.
  EXPECT_EQ(ListPluginNames(list),
            (std::vector<Bytes>{"CQuiet.mvm", "TwinLength.mvm", "CReference.mvm", "Standard.mvm"}));
  EXPECT_EQ(PluginDescription(*FindPlugin(list, "CQuiet.mvm")), "Нет описания");
  EXPECT_EQ(PluginDescription(*FindPlugin(list, "CReference.mvm")), "C reference plug-in");
  EXPECT_EQ(FindPluginByMethod(list, 0), FindPlugin(list, "CQuiet.mvm"));
  EXPECT_EQ(FindPluginByMethod(list, 3), FindPlugin(list, "TwinLength.mvm"));
  EXPECT_EQ(FindPluginByMethod(list, 8), nullptr);
  EXPECT_EQ(FindPlugin(list, "standard.mvm"), nullptr);
  EXPECT_EQ(FindPlugin(list, "Standard"), nullptr);
}

TEST(LoaderTest, LoadPluginRefusesMissingFilesAndPaths) {
  ProgramFolder folder;
  folder.CopyReal("NULL.mvm");
  PluginList list;
  EXPECT_EQ(LoadPlugin(list, folder.path(), "Missing.mvm"), nullptr);
  EXPECT_EQ(LoadPlugin(list, folder.path(), "../Lib/NULL.mvm"), nullptr);
  EXPECT_EQ(LoadPlugin(list, folder.path(), ""), nullptr);
  // A program folder given without its trailing slash still finds Lib/.
  std::string bare = folder.path().substr(0, folder.path().size() - 1);
  TDLL* plugin = LoadPlugin(list, bare, "NULL.mvm");
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(plugin->Name, "NULL.mvm");
  EXPECT_EQ(list.Count(), 1);
}

TEST(LoaderTest, MissingOrEmptyLibLeavesTheListEmpty) {
  TempFolder noLib;
  PluginList list;
  EXPECT_EQ(LoadPlugins(list, noLib.path()), 0);
  ProgramFolder emptyLib;
  EXPECT_EQ(LoadPlugins(list, emptyLib.path()), 0);
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(ListPluginNames(list).empty());
}

TEST(LoaderTest, NamesAreListedByMethodThenLoadOrder) {
  PluginList list;
  for (const char* name : {"TreeCoded.mvm", "TwinLength.mvm", "Standard.mvm", "ByteLength.mvm"})
    ASSERT_NE(LoadPlugin(list, ModuleProgramFolder(), name), nullptr) << name;
  EXPECT_EQ(ListPluginNames(list),
            (std::vector<Bytes>{"Standard.mvm", "ByteLength.mvm", "TwinLength.mvm", "TreeCoded.mvm"}));
}

struct ModuleFacts {
  std::string name;
  uint8_t method;
  uint32_t needEnd;
  std::string description;
};

void PrintTo(const ModuleFacts& c, std::ostream* os) {
  *os << c.name;
}

class ModuleFactsTest : public ::testing::TestWithParam<ModuleFacts> {};

TEST_P(ModuleFactsTest, MethodNeedEndAndDescription) {
  const ModuleFacts& c = GetParam();
  TDLL& plugin = RealPlugin(c.name + ".mvm");
  EXPECT_EQ(PluginGetMethod(plugin), c.method);
  if (c.name != "ColumnWrap") {
    EXPECT_EQ(PluginNeedEnd(plugin), c.needEnd);
  }
  EXPECT_EQ(PluginDescription(plugin), c.description);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, ModuleFactsTest,
    ::testing::ValuesIn(std::vector<ModuleFacts>{
        {"Standard", 0, 1, "Библиотека для работы со строками, заканчивающимися символом конца строки."},
        {"ByteLength", 1, 0,
         "Библиотека для работы со строками формата:\r\nДлина строки $Len - один байт;\r\nСтрока длиной $Len "
         "байт."},
        {"ByteLengthPlus", 2, 0,
         "Библиотека для работы со строками формата:\r\nДлина строки $Len - один байт;\r\nСтрока длиной "
         "($Len + "
         "1) байт."},
        {"TwinLength", 3, 0,
         "Библиотека для работы со строками формата:\r\nДлина строки $Len - один байт;\r\nСтрока длиной $Len "
         "байт;\r\nДлина строки $Len - один байт;\r\nСтрока длиной $Len байт."},
        {"TreeCoded", 8, 0,
         "Библиотека для работы с текстом, сжатым методом Хаффмана, использующимся в играх от Amaze "
         "Entertainment."},
        {"SizedEscape", 8, 0, "The Legend of Zelda for GC"},
        {"ColumnWrap", 8, 0,
         "ColumnWrap\r\nБиблиотека для работы со строками, заканчивающимися нулевым байтом, с автоматическим "
         "переносом через каждые 16 символов строки."},
        {"NULL", 8, 1, "NULL"},
    }),
    [](const auto& info) { return info.param.name; });

// The plug-in written in C reads the end-code list by address and writes through the shared heap.
TEST(HostLayerTest, ThirdPartyPluginInCReadsTheEndCodes) {
  OneTestPlugin one("CReference.mvm");
  ASSERT_EQ(one.loaded, 1);
  TDLL& plugin = *one.list.First();
  EXPECT_EQ(Describe(Cut(plugin, {B({0x41, 0x42, 0xFF, 0x43}), {B({0xFF})}})),
            Describe(std::vector<Bytes>{"AB"}));
  EXPECT_EQ(Describe(Cut(plugin, {B({0x41, 0x00, 0x43}), {}})), Describe(std::vector<Bytes>{"A"}));
  TTable table;
  AddEnd(table, B({0xFE}));
  UpdateLengths(table);
  PluginSetVariables(plugin, nullptr, 0, &table, 1);
  std::vector<Bytes> strings{"AB", "", "C"};
  EXPECT_EQ(Hex(PluginGetData(plugin, &strings)), Hex(B({0x41, 0x42, 0xFE, 0xFE, 0x43, 0xFE})));
}

// A careless module's list may claim more items than it links, and a string's length field may be
// negative: the program walks the items it finds and reads such a string as empty, without throwing.
TEST(HostLayerTest, FaultyListsAndStringsOfAModuleAreReadSafely) {
  OneTestPlugin one("CDamaged.mvm");
  ASSERT_EQ(one.loaded, 1);
  TDLL& plugin = *one.list.First();
  std::optional<std::vector<Bytes>> strings;
  EXPECT_NO_THROW(strings = Cut(plugin, {B({0x41, 0x42, 0x00})}));
  EXPECT_EQ(Describe(strings), Describe(std::vector<Bytes>{"AB", ""}));
  EXPECT_EQ(PluginDescription(plugin), "");
  std::vector<Bytes> pieces{"AB"};
  Bytes data = "unchanged";
  EXPECT_NO_THROW(data = PluginGetData(plugin, &pieces));
  EXPECT_EQ(data, "");
}

// A plug-in may keep a string of the list it was given: the program fills that block no more, and the
// string stays as it was while later calls go on with blocks of their own.
TEST(HostLayerTest, AStringThePluginKeepsIsNotFilledAgain) {
  OneTestPlugin one("CKeeping.mvm");
  ASSERT_EQ(one.loaded, 1);
  TDLL& plugin = *one.list.First();
  PluginSetVariables(plugin, nullptr, 0, nullptr, 1);
  const std::vector<std::vector<std::string_view>> calls = {{"AAAA"}, {"BB"}, {"CCCCCC", "D"}, {"E"}, {}};
  const std::vector<Bytes> expected = {B({'A', 'A', 'A', 'A', 0}), B({'A', 'A', 'A', 'A', 'B', 'B', 0}),
                                       B({'B', 'B', 'C', 'C', 'C', 'C', 'C', 'C', 0, 'D', 0}),
                                       B({'C', 'C', 'C', 'C', 'C', 'C', 'E', 0}), B({'E'})};
  for (size_t i = 0; i < calls.size(); ++i)
    EXPECT_EQ(Hex(Bytes(PluginGetData(plugin, calls[i]))), Hex(expected[i])) << "call " << i;
}

TEST(HostLayerTest, CutIntoReplacesThePointersStrings) {
  TDLL& plugin = RealPlugin("TwinLength.mvm");
  std::vector<uint8_t> image{0x02, 0x41, 0x42, 0x01, 0x43};
  PluginSetVariables(plugin, image.data(), static_cast<int32_t>(image.size()), nullptr, 1);
  TPointer pointer;
  AddString(pointer)->Original = "old";
  ASSERT_TRUE(PluginCutInto(plugin, 0, 0, pointer));
  ASSERT_TRUE(pointer.Strings);
  ASSERT_EQ(pointer.Strings->Count(), 2);
  EXPECT_EQ(pointer.Strings->At(0)->Original, "AB");
  EXPECT_EQ(pointer.Strings->At(1)->Original, "C");
  EXPECT_TRUE(pointer.Strings->At(0)->Translation.empty());
  EXPECT_FALSE(PluginCutInto(plugin, 5, 0, pointer));
  ASSERT_TRUE(pointer.Strings);
  EXPECT_TRUE(pointer.Strings->Empty());
  PluginSetVariables(plugin, nullptr, 0, nullptr, 1);
}

TEST(HostLayerTest, EndCodesFollowEveryCall) {
  TDLL& plugin = RealPlugin("Standard.mvm");
  // No table: nothing to end a string with, so nothing is cut.
  EXPECT_FALSE(Cut(plugin, {B({0x41, 0x00}), {}}));
  // The list built for one call is replaced by the next; the plug-in sees the new codes only.
  EXPECT_EQ(Describe(Cut(plugin, {B({0x41, 0xFF, 0x00}), {B({0xFF})}})),
            Describe(std::vector<Bytes>{B({0x41, 0xFF})}));
  EXPECT_EQ(Describe(Cut(plugin, {B({0x41, 0xFF, 0x00}), {B({0x00})}})),
            Describe(std::vector<Bytes>{B({0x41, 0xFF, 0x00})}));
}

}  // namespace
}  // namespace mv::test
