// The life of open projects: names of new projects, the reload question, saving with and without a
// name, failed writes, and the close questions, all answered by a script.
#include "project/lifecycle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "project/archive.h"
#include "support/files.h"
#include "tests/project/project_fixture.h"

namespace mv::test {
namespace {

// Runs the creating, opening, saving and closing of projects on files in a temporary folder, with
// a ScriptedUserInterface giving the user's answers. A test queues the questions it expects, in
// the constructor or through Expect, makes the call, then checks the Named and Saved flags, the
// list and the files on disk. Where ScriptDone is checked, a question that was queued but not
// asked fails the test. The folder and the project list are built anew for each test, so no
// project carries over from one to the next.
class LifecycleTest : public ::testing::Test {
 protected:
  // Saves a fixture project as dir/name and returns its path.
  std::string SavedProject(const std::string& name) {
    // This project is gone when the helper returns; only the file stays, and a test gets the
    // project into its list by passing the path to OpenFiles.
    TMorvaskProject p;
    MakeFixtureProject(p, dir, {"HELLO", "WORLD"});
    dir.Write("out.gba", FixtureRom({"HELLO", "WORLD"}));
    p.FileName = name;
    std::string error;
    // A failed save is recorded and the path is returned all the same, because the ASSERT forms
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(SaveArchive(p, &error)) << error;
    return dir.File(name);
  }

  // Declared first and so destroyed last, after the projects that were opened from it.
  TempFolder dir;
  LoadedPlugins plugins;
  ProjectList projects;
};

TEST_F(LifecycleTest, NewProjectsTakeTheSmallestFreeNumberAmongUnnamedOnes) {
  TMorvaskProject* first = NewProject(projects, dir.path());
  TMorvaskProject* second = NewProject(projects, dir.path());
  EXPECT_EQ(first->FileName, "Без имени 1");
  EXPECT_EQ(second->FileName, "Без имени 2");
  EXPECT_FALSE(first->Named);
  // A new project counts as saved although it has no file yet; that is why closing it untouched
  // asks nothing.
  EXPECT_TRUE(first->Saved);
  EXPECT_EQ(first->Folder, dir.path());
  EXPECT_EQ(first->Flags, flagAutoLineBreak);

  ScriptedUserInterface ui({SaveFile(dir.File("a.mvz"))});
  ASSERT_TRUE(SaveProject(*first, ui));
  EXPECT_TRUE(FileExists(dir.File("a.mvz")));
  EXPECT_TRUE(first->Named);
  EXPECT_EQ(first->FileName, "a.mvz");
  // Saving turned "Без имени 1" into a.mvz, so number 1 is free again while 2 is still taken: the
  // third project gets 1, not 3.
  EXPECT_EQ(NewProject(projects, dir.path())->FileName, "Без имени 1");
}

TEST_F(LifecycleTest, CaptionsShowThePathOfNamedProjectsAndMarkUnsavedOnes) {
  TMorvaskProject* p = NewProject(projects, dir.path());
  EXPECT_EQ(ProjectCaption(*p), u"Без имени 1");
  p->Saved = false;
  EXPECT_EQ(ProjectCaption(*p), u"* Без имени 1");
  p->Named = true;
  // Named alone switches the caption to the path form. Folder and name are joined with nothing
  // added between them, which fits folders that end in a slash, such as "/games/" in the save-as
  // test.
  EXPECT_EQ(ProjectCaption(*p), u"* " + Utf8ToUtf16(dir.path()) + u"Без имени 1");
}

TEST_F(LifecycleTest, ClosingAnUntouchedNewProjectAsksNothing) {
  TMorvaskProject* p = NewProject(projects, dir.path());
  ScriptedUserInterface ui;
  EXPECT_TRUE(ConfirmClose(*p, ui));
  EXPECT_TRUE(ui.Asked().empty());
}

TEST_F(LifecycleTest, OpeningAnOpenProjectAgainAsksAndNoKeepsItsChanges) {
  const std::string path = SavedProject("a.mvz");
  ScriptedUserInterface ui;
  OpenResult first = OpenFiles(projects, {path}, plugins.list, ui);
  ASSERT_EQ(first.Loaded, 1);
  TMorvaskProject* p = first.LastLoaded;
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->Named);
  EXPECT_TRUE(p->Saved);
  // The change is made in memory only, and the file still holds the old group name. A reload would
  // bring that name back, so finding "Changed" afterwards shows that answering No left the project
  // alone.
  p->Groups.First()->Name = "Changed";
  p->Saved = false;

  // Only a piece of the question is given. The reload test below gives a different piece of the
  // same question, so the script does not need the full text.
  ui.Expect(No(u"уже загружен. Перезагрузить?"));
  OpenResult again = OpenFiles(projects, {path}, plugins.list, ui);
  EXPECT_EQ(again.Loaded, 0);
  EXPECT_EQ(projects.Count(), 1);
  EXPECT_EQ(p->Groups.First()->Name, "Changed");
  EXPECT_FALSE(p->Saved);
  EXPECT_TRUE(ui.ScriptDone());
}

TEST_F(LifecycleTest, ReloadingResetsTheProjectInItsPlace) {
  const std::string a = SavedProject("a.mvz");
  const std::string b = SavedProject("b.mvz");
  ScriptedUserInterface ui;
  OpenFiles(projects, {a, b}, plugins.list, ui);
  ASSERT_EQ(projects.Count(), 2);
  TMorvaskProject* first = projects.First();
  first->Groups.First()->Name = "Changed";
  first->Saved = false;

  ui.Expect(Yes(u"Проект \"" + Utf8ToUtf16(a) + u"\" уже загружен."));
  int resets = 0;
  // The last argument is called with the project being reset: once, and with the record already in
  // the list. Loading into a fresh record and swapping it in would fail the address check.
  OpenResult r = OpenFiles(projects, {a}, plugins.list, ui, [&](TMorvaskProject& p) {
    EXPECT_EQ(&p, first);
    ++resets;
  });
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(r.LastLoaded, first);
  EXPECT_EQ(projects.First(), first);  // same record, same place
  // The group is fetched again through the project, since a reload may replace the group objects
  // and leave an older pointer dangling.
  EXPECT_EQ(first->Groups.First()->Name, "Main");
  EXPECT_TRUE(first->Saved);
}

TEST_F(LifecycleTest, AFileThatFailsIsDroppedAndTheOthersStayOpen) {
  const std::string a = SavedProject("a.mvz");
  const std::string b = SavedProject("b.mvz");
  dir.Write("broken.mvz", "not an archive");
  ScriptedUserInterface ui(
      {InformOk(u"Не удалось загрузить файл \"" + Utf8ToUtf16(dir.File("broken.mvz")) + u"\".")});
  ReportCapture reports;
  OpenResult r = OpenFiles(projects, {a, b, dir.File("broken.mvz")}, plugins.list, ui);
  EXPECT_EQ(r.Loaded, 2);
  ASSERT_EQ(projects.Count(), 2);
  // The broken file is last in the request, so LastLoaded has to stay on the last project that did
  // load, not on the dropped one.
  EXPECT_EQ(r.LastLoaded, projects.At(1));
  EXPECT_EQ(ProjectPath(*projects.At(1)), b);
  EXPECT_TRUE(ui.ScriptDone());
}

TEST_F(LifecycleTest, SaveAsProposesTheMvzNameOfALegacyProject) {
  TMorvaskProject p;
  p.Folder = "/games/";
  p.FileName = "old.mvl";
  // Three cases: a legacy .mvl extension is replaced, a name without an extension gets .mvz
  // appended, and an .MVZ in capitals is accepted as it stands.
  EXPECT_EQ(ProposedSavePath(p), "/games/old.mvz");
  p.FileName = "Без имени 3";
  EXPECT_EQ(ProposedSavePath(p), "/games/Без имени 3.mvz");
  p.FileName = "done.MVZ";
  EXPECT_EQ(ProposedSavePath(p), "/games/done.MVZ");
}

TEST_F(LifecycleTest, CancellingTheNameCancelsTheSaveAndTheClose) {
  TMorvaskProject* p = NewProject(projects, dir.path());
  p->Saved = false;
  // Answering Yes for an unnamed project leads on to the file name question, and nullopt there
  // means the user cancelled. ConfirmClose must then return false, or the unsaved changes would be
  // lost.
  ScriptedUserInterface ui({YesNoCancel(Answer::Yes, u"Сохранить проект \"Без имени 1\" перед закрытием?"),
                            SaveFile(std::nullopt)});
  EXPECT_FALSE(ConfirmClose(*p, ui));
  EXPECT_FALSE(p->Named);
  EXPECT_FALSE(p->Saved);
  EXPECT_TRUE(ui.ScriptDone());
}

TEST_F(LifecycleTest, SaveAsWritesANamedProjectUnderTheNewName) {
  const std::string a = SavedProject("a.mvz");
  ScriptedUserInterface ui({SaveFile(dir.File("copy.mvz"))});
  OpenFiles(projects, {a}, plugins.list, ui);
  ASSERT_EQ(projects.Count(), 1);
  TMorvaskProject& p = *projects.First();
  // Cleared so that the later check on Saved shows SaveProjectAs setting it, not a value left over
  // from opening.
  p.Saved = false;
  ASSERT_TRUE(SaveProjectAs(p, ui));
  EXPECT_EQ(ProjectPath(p), dir.File("copy.mvz"));
  EXPECT_TRUE(p.Saved);
  EXPECT_TRUE(FileExists(dir.File("copy.mvz")));
}

TEST_F(LifecycleTest, SaveAsTakesTheToolSettingsToTheNewName) {
  const std::string a = SavedProject("a.mvz");
  const std::string settings = "[Morvask 7 tools]\nips=1\nbps=1\nwidth=24\tMain\tList\n";
  dir.Write("a.mvtools", settings);
  ScriptedUserInterface ui({SaveFile(dir.File("copy.mvz"))});
  OpenFiles(projects, {a}, plugins.list, ui);
  ASSERT_EQ(projects.Count(), 1);
  ASSERT_TRUE(SaveProjectAs(*projects.First(), ui));
  EXPECT_EQ(dir.Read("copy.mvtools"), settings);
  EXPECT_EQ(dir.Read("a.mvtools"), settings);  // the old project keeps its own

  // A settings file that cannot be written is told; the project is saved all the same.
  ASSERT_EQ(::mkdir(dir.File("third.mvtools").c_str(), 0755), 0);
  // The folder made above occupies the name of the settings file, so no file can be written there,
  // whatever the user's rights. The project's own file is not affected, hence the message and a
  // true result together.
  ui.Expect(SaveFile(dir.File("third.mvz")));
  ui.Expect(InformOk(u"Не удалось сохранить файл \"" + Utf8ToUtf16(dir.File("third.mvtools")) + u"\"."));
  EXPECT_TRUE(SaveProjectAs(*projects.First(), ui));
  EXPECT_TRUE(projects.First()->Saved);
  EXPECT_TRUE(FileExists(dir.File("third.mvz")));
  EXPECT_TRUE(ui.ScriptDone());
}

TEST_F(LifecycleTest, AFailedWriteLeavesTheProjectUnsavedAndClosingAsksAgain) {
  const std::string a = SavedProject("a.mvz");
  ScriptedUserInterface ui;
  OpenFiles(projects, {a}, plugins.list, ui);
  TMorvaskProject& p = *projects.First();
  p.Saved = false;
  const std::string before = dir.Read("a.mvz");

  // The fault is set by a free function and does not belong to the fixture, so it is lifted right
  // after the close. The check in between is an EXPECT, because an ASSERT could leave the test
  // with the fault still set.
  SetWriteFaultAfter(16);
  ui.Expect(YesNoCancel(Answer::Yes, u"перед закрытием?"));
  ui.Expect(InformOk(u"Не удалось сохранить файл \"" + Utf8ToUtf16(a) + u"\"."));
  EXPECT_FALSE(ConfirmClose(p, ui));
  SetWriteFaultAfter(std::nullopt);
  EXPECT_FALSE(p.Saved);
  // A save that breaks off must leave the previous file byte for byte as it was.
  EXPECT_EQ(dir.Read("a.mvz"), before);

  ui.Expect(YesNoCancel(Answer::No, u"перед закрытием?"));
  EXPECT_TRUE(ConfirmClose(p, ui));
  EXPECT_TRUE(ui.ScriptDone());
}

TEST_F(LifecycleTest, CloseAllWithNoThenCancelClosesNothing) {
  TMorvaskProject* a = NewProject(projects, dir.path());
  TMorvaskProject* b = NewProject(projects, dir.path());
  a->Saved = b->Saved = false;
  ScriptedUserInterface ui(
      {YesNoCancel(Answer::No, u"Без имени 1"), YesNoCancel(Answer::Cancel, u"Без имени 2")});
  // The No for the first project must not close it at once: the Cancel that follows applies to the
  // whole list, so both projects are still there.
  EXPECT_FALSE(ConfirmCloseAll(projects, ui));
  EXPECT_EQ(projects.Count(), 2);
  EXPECT_TRUE(ui.ScriptDone());
}

TEST_F(LifecycleTest, SaveAllWritesEveryProjectAndAsksNamesInTurn) {
  const std::string a = SavedProject("a.mvz");
  ScriptedUserInterface ui;
  OpenFiles(projects, {a}, plugins.list, ui);
  NewProject(projects, dir.path());
  NewProject(projects, dir.path());
  // The project is unchanged since opening, so its file reappears only if saving all does not skip
  // projects already marked as saved.
  std::remove(a.c_str());
  ui.Expect(SaveFile(std::nullopt));  // the first unnamed one is left unnamed
  ui.Expect(SaveFile(dir.File("two.mvz")));
  // The cancelled name makes the result false but does not end the run: the next unnamed project
  // is still asked about and written.
  EXPECT_FALSE(SaveAllProjects(projects, ui));
  EXPECT_TRUE(FileExists(a));  // written again although unchanged
  EXPECT_TRUE(FileExists(dir.File("two.mvz")));
  EXPECT_FALSE(projects.At(1)->Named);
  EXPECT_TRUE(projects.At(2)->Named);
  EXPECT_TRUE(ui.ScriptDone());
}

TEST_F(LifecycleTest, TheNeighbourBecomesCurrentAfterAClose) {
  TMorvaskProject* a = NewProject(projects, dir.path());
  TMorvaskProject* b = NewProject(projects, dir.path());
  TMorvaskProject* c = NewProject(projects, dir.path());
  // The project before the closed one is chosen, and the first, having none before it, gives way
  // to the next. With a, b, c: closing a gives b, c gives b, b gives a. The list keeps all three
  // throughout, so the function is asked while the closing project is still in it.
  EXPECT_EQ(ProjectAfterClose(projects, a), b);
  EXPECT_EQ(ProjectAfterClose(projects, c), b);
  EXPECT_EQ(ProjectAfterClose(projects, b), a);
  ProjectList single;
  TMorvaskProject* only = NewProject(single, dir.path());
  EXPECT_EQ(ProjectAfterClose(single, only), nullptr);
}

}  // namespace
}  // namespace mv::test
