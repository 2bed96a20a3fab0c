// Pointers of one list that read through different input tables: each string is cut with its own
// table's end codes, whether the archive is loaded for the workspace or straight into a console
// run's insertion work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/archive.h"
#include "project_fixture.h"

namespace mv::test {
namespace {

// A..Y as themselves, and "Z" (5A) as the only end code.
std::string AltTableText() {
  std::string t;
  const char* hex = "0123456789ABCDEF";
  for (int c = 0x41; c <= 0x59; ++c)
    t += std::string{hex[c >> 4], hex[c & 15], '=', static_cast<char>(c)} + "\r\n";
  return t + "ends\r\n5A\r\n";
}

TEST(ArchiveCutTables, EachPointerIsCutThroughItsOwnInputTable) {
  TempFolder dir;
  TMorvaskProject p;
  MakeFixtureProject(p, dir, {"ABZCD", "ABZCD", "ABZCD", "ABZCD", "ABZCD"});
  TTable* alt = AddTable(p);
  alt->Name = "alt";
  ReadTableBytes(*alt, AltTableText(), "alt.tbl", false, true);
  TPointerTable& list = *p.Groups.First()->PointerTables.First();
  int i = 0;
  for (TPointer& ptr : list.Pointers) {
    if (i == 1 || i == 2 || i == 4) ptr.InputTable = alt;
    ptr.Strings.emplace();  // no stored translation: the decoded original stands for it
    ++i;
  }
  ASSERT_TRUE(SaveArchive(p));
  const std::string path = p.Folder + p.FileName;
  LoadedPlugins plugins;
  QuietUserInterface quiet;
  const std::vector<std::string> cut = {B({'A', 'B', 'Z', 'C', 'D', 0}), "ABZ", "ABZ",
                                        B({'A', 'B', 'Z', 'C', 'D', 0}), "ABZ"};

  TMorvaskProject workspace;
  ASSERT_TRUE(LoadArchive(workspace, path, plugins.list, quiet));
  std::vector<std::string> originals;
  for (const TPointer& ptr : workspace.Groups.First()->PointerTables.First()->Pointers)
    originals.push_back(ptr.Strings && ptr.Strings->Count() == 1 ? ptr.Strings->First()->Original : "?");
  EXPECT_EQ(originals, cut);

  // The console run hands on each decoded original encoded again through the output table: the
  // end code "Z" of the other table reads as an escape and encodes back to its byte.
  TMorvaskProject console;
  PreparedInsertion prepared;
  ASSERT_TRUE(LoadArchive(console, path, plugins.list, quiet, &prepared));
  ASSERT_EQ(prepared.groups.size(), 1u);
  std::vector<std::string> pieces;
  GroupWork::Pieces reader(prepared.groups[0]);
  for (size_t k = 0; k < prepared.groups[0].pointers.size(); ++k)
    for (std::string_view piece : reader.Of(k)) pieces.emplace_back(piece);
  EXPECT_EQ(pieces, cut);
}

}  // namespace
}  // namespace mv::test
