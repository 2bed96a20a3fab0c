// The patch options of the Tools menu, kept in the project's tool settings, and the patches written
// after an insertion, told in the message pane.
#include <sys/stat.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "tests/tools/patch_appliers.h"
#include "tests/ui/workspace_fixture.h"
#include "tools/tool_settings.h"
#include "ui/action_set.h"
#include "ui/message_pane.h"

namespace mv::test {
namespace {

// The iterator range copies every byte, zeros included, so a whole ROM or patch read as a string
// can go to the patch appliers.
ByteVector Vector(const std::string& text) {
  return ByteVector(text.begin(), text.end());
}

// The patch options live in a settings file whose path is derived from the project's archive path.
// The helpers therefore give two views to compare: the check marks of the menu actions and the
// file read back from disk.
class PatchOptionTest : public WorkspaceTest {
 protected:
  QAction* Ips() { return window->Action(ui::ActionId::ToolsWriteIps); }
  QAction* Bps() { return window->Action(ui::ActionId::ToolsWriteBps); }
  // Loads the file afresh on each call, so a check sees what was really saved and not the state of
  // the menu. A failed load is recorded as a test failure but does not stop the test, because
  // EXPECT_TRUE lets the call return.
  ToolSettings Stored(const std::string& archive) {
    ToolSettings settings;
    EXPECT_TRUE(LoadToolSettings(ToolSettingsPath(archive), settings));
    return settings;
  }
  // Looks the menu up by its visible caption, passing over top-level actions that open no menu,
  // and gives nullptr when none matches.
  QMenu* ToolsMenu() {
    for (QAction* a : window->menuBar()->actions())
      if (a->menu() && a->text() == QStringLiteral("Инструменты")) return a->menu();
    return nullptr;
  }
  QString Pane() { return window->Messages().toPlainText(); }
};

TEST_F(PatchOptionTest, TheOptionsAreKeptInTheProjectsSettingsAndShownWhenTheMenuOpens) {
  EXPECT_FALSE(Ips()->isEnabled());
  OpenDemo();
  ASSERT_TRUE(Ips()->isEnabled());
  EXPECT_TRUE(Ips()->isCheckable());
  // Opening a project does not create the settings file; the first toggle below does.
  EXPECT_FALSE(FileExists(ToolSettingsPath(path)));

  Ips()->trigger();
  EXPECT_TRUE(Ips()->isChecked());
  EXPECT_TRUE(Stored(path).writeIps);
  EXPECT_FALSE(Stored(path).writeBps);
  Bps()->trigger();
  // The second trigger turns IPS off again while BPS stays on, which shows that writing one option
  // leaves the other as it was.
  Ips()->trigger();
  EXPECT_FALSE(Ips()->isChecked());
  EXPECT_TRUE(Bps()->isChecked());
  EXPECT_FALSE(Stored(path).writeIps);
  EXPECT_TRUE(Stored(path).writeBps);

  // Line widths kept in the same file stay as they were.
  ToolSettings settings = Stored(path);
  // The file is changed behind the window's back: it now says IPS on and BPS off, the reverse of
  // the current check marks.
  SetLineWidth(settings, "Dialogue", u"Script", 28);
  settings.writeIps = true;
  settings.writeBps = false;
  ASSERT_TRUE(SaveToolSettings(ToolSettingsPath(path), settings));
  QMenu* tools = ToolsMenu();
  ASSERT_NE(tools, nullptr);
  // The signal is sent by hand in place of opening the menu. The actions take their marks from the
  // file at this point; before it they still show IPS off and BPS on.
  Q_EMIT tools->aboutToShow();
  EXPECT_TRUE(Ips()->isChecked());
  EXPECT_FALSE(Bps()->isChecked());
  // This toggle has to add to what the file holds, so the width of 28 saved above must survive it.
  Bps()->trigger();
  EXPECT_EQ(LineWidthOf(Stored(path), "Dialogue", u"Script"), 28);
  EXPECT_TRUE(Stored(path).writeBps);
}

TEST_F(PatchOptionTest, AProjectWithoutAFileIsSavedFirstOrTheOptionStaysOff) {
  window->Action(ui::ActionId::FileNew)->trigger();
  // The answer is queued before the trigger, because the question is asked while trigger() is
  // still running.
  ui.script.Expect(No(u"проект ещё не сохранён"));
  Ips()->trigger();
  EXPECT_FALSE(Ips()->isChecked());

  ui.script.Expect(Yes(u"проект ещё не сохранён"));
  ui.script.Expect(SaveFile(std::nullopt));  // the name is not given after all
  Ips()->trigger();
  EXPECT_FALSE(Ips()->isChecked());
  EXPECT_FALSE(window->State().projects.First()->Named);

  const std::string named = dir.File("new.mvz");
  ui.script.Expect(Yes(u"проект ещё не сохранён"));
  ui.script.Expect(SaveFile(named));
  Ips()->trigger();
  EXPECT_TRUE(Ips()->isChecked());
  EXPECT_TRUE(FileExists(named));
  EXPECT_TRUE(Stored(named).writeIps);
  // The marks are read again from the settings beside the newly named archive, so the option must
  // come from the file and not merely from the click.
  Q_EMIT ToolsMenu()->aboutToShow();
  EXPECT_TRUE(Ips()->isChecked());
  EXPECT_FALSE(Bps()->isChecked());

  // A second project without a file becomes the current one, so the question about saving comes up
  // again.
  window->Action(ui::ActionId::FileNew)->trigger();
  // A save that fails leaves no archive for the settings to sit beside.
  const std::string failed = dir.File("failed.mvz");
  ui.script.Expect(Yes(u"проект ещё не сохранён"));
  ui.script.Expect(SaveFile(failed));
  ui.script.Expect(InformOk(u"Не удалось сохранить файл"));
  // The write fault is armed for this one trigger and lifted right after it, so that later writes
  // are not hit as well.
  SetWriteFaultAfter(4);
  Ips()->trigger();
  SetWriteFaultAfter(std::nullopt);
  EXPECT_FALSE(Ips()->isChecked());
  EXPECT_FALSE(FileExists(ToolSettingsPath(failed)));
}

TEST_F(PatchOptionTest, InsertionWritesTheAskedPatchesAndTellsThemInThePane) {
  OpenDemo();
  Ips()->trigger();
  Bps()->trigger();
  QTest::keyClick(window.get(), Qt::Key_F9);
  EXPECT_TRUE(ui.results.empty());
  const ByteVector input = Vector(dir.Read("lantern.gba")), output = Vector(dir.Read("lantern_de.gba"));
  // Guards the checks below: if insertion changed nothing, a patch that does nothing would pass
  // them too.
  ASSERT_NE(input, output);
  std::string why;
  // Each patch is applied to the input ROM and must rebuild the output ROM byte for byte. The
  // reason in why is printed only if the comparison fails.
  EXPECT_EQ(ApplyIps(input, Vector(dir.Read("lantern_de.ips")), &why), output) << why;
  EXPECT_EQ(ApplyBps(input, Vector(dir.Read("lantern_de.bps")), &why), output) << why;
  EXPECT_TRUE(Pane().contains(
      QStringLiteral("IPS-патч записан: \"%1\".").arg(QString::fromStdString(dir.File("lantern_de.ips")))))
      << Pane().toStdString();
  EXPECT_TRUE(Pane().contains(
      QStringLiteral("BPS-патч записан: \"%1\".").arg(QString::fromStdString(dir.File("lantern_de.bps")))))
      << Pane().toStdString();
}

TEST_F(PatchOptionTest, APatchThatCannotBeWrittenIsToldAsAnError) {
  OpenDemo();
  Bps()->trigger();
  // A directory under the patch's name makes the write fail whatever the user's rights are. It
  // must exist before the insertion, hence the ASSERT.
  ASSERT_EQ(::mkdir(dir.File("lantern_de.bps").c_str(), 0755), 0);
  window->Action(ui::ActionId::RecalcInsertAll)->trigger();
  EXPECT_TRUE(
      Pane().contains(QStringLiteral("[Ошибка] BPS-патч не записан: не удалось сохранить файл \"%1\".")
                          .arg(QString::fromStdString(dir.File("lantern_de.bps")))))
      << Pane().toStdString();
  // Only BPS was switched on, so IPS may appear neither in the pane nor on disk.
  EXPECT_FALSE(Pane().contains(QStringLiteral("IPS")));
  EXPECT_FALSE(FileExists(dir.File("lantern_de.ips")));
}

TEST_F(PatchOptionTest, NoOptionNoPatch) {
  OpenDemo();
  QTest::keyClick(window.get(), Qt::Key_F9);
  EXPECT_FALSE(FileExists(dir.File("lantern_de.ips")));
  EXPECT_FALSE(FileExists(dir.File("lantern_de.bps")));
  // This word is part of both the success and the failure messages, so one search rules out all of
  // them.
  EXPECT_FALSE(Pane().contains(QStringLiteral("патч")));
}

TEST_F(PatchOptionTest, SaveAsTakesTheOptionsToTheNewName) {
  OpenDemo();
  Ips()->trigger();
  const std::string copy = dir.File("copy.mvz");
  ui.script.Expect(SaveFile(copy));
  window->Action(ui::ActionId::FileSaveAs)->trigger();
  // The copy has its own settings path, so this passes only if saving under the new name also
  // wrote the options there.
  EXPECT_TRUE(Stored(copy).writeIps);
  Q_EMIT ToolsMenu()->aboutToShow();
  EXPECT_TRUE(Ips()->isChecked());
}

}  // namespace
}  // namespace mv::test
