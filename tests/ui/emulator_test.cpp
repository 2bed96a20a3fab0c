// Choosing the emulator and starting it on the input or the output ROM, with a small script that
// stands in for an emulator and writes down how it was started.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "tests/ui/workspace_fixture.h"
#include "ui/action_set.h"

namespace mv::test {
namespace {

using ui::ActionId;

class EmulatorTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    folder = dir.path() + "emu dir/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    emulator = folder + "fake emu";
    // The number of arguments, the first one, and the working folder, written at once when done.
    dir.Write("emu dir/fake emu",
              "#!/bin/sh\n"
              "{ printf '%s\\n' \"$#\" \"$1\"; pwd -P; } > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
    ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(emulator),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }

  // What the fake emulator wrote, once it has run (empty after ten seconds without it).
  std::string Record() {
    const std::string path = emulator + ".args";
    for (int i = 0; i < 200 && !QFileInfo::exists(QString::fromStdString(path)); ++i) QTest::qWait(50);
    std::string text;
    if (!ReadWholeFile(path, text)) return {};
    std::remove(path.c_str());
    return text;
  }

  std::string Physical(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).canonicalFilePath().toStdString();
  }

  std::string folder;
  std::string emulator;
};

TEST_F(EmulatorTest, TheActionsNeedASelectedProject) {
  for (ActionId id : {ActionId::EmulatorOptions, ActionId::RunRom1, ActionId::RunRom2})
    EXPECT_FALSE(window->Action(id)->isEnabled());
  window->Action(ActionId::FileNew)->trigger();
  for (ActionId id : {ActionId::EmulatorOptions, ActionId::RunRom1, ActionId::RunRom2})
    EXPECT_TRUE(window->Action(id)->isEnabled());
}

TEST_F(EmulatorTest, WithoutAnEmulatorF11AsksForOneAndStartsItOnTheInputRom) {
  window->Action(ActionId::FileNew)->trigger();
  TMorvaskProject* project = window->State().projects.Last();
  // Spaces and quotes reach the emulator as one argument: no shell is in between.
  project->InputRom = dir.path() + "my \"first\" rom's copy.gba";
  project->OutputRom = dir.path() + "out $(touch pwned) rom.gba";
  project->Saved = true;
  window->Tree().UpdateProjectCaption(project);
  ui.script.Expect(OpenFile(emulator));
  QTest::keyClick(window.get(), Qt::Key_F11);
  EXPECT_EQ(project->Emulator, emulator);
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));
  EXPECT_EQ(Record(), "1\n" + project->InputRom + "\n" + Physical(folder) + "\n");

  // Now the emulator is known: F12 starts it on the output ROM without asking.
  QTest::keyClick(window.get(), Qt::Key_F12);
  EXPECT_EQ(Record(), "1\n" + project->OutputRom + "\n" + Physical(folder) + "\n");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "pwned")));
}

TEST_F(EmulatorTest, ChoosingTheEmulatorMarksTheProjectAndCancelChangesNothing) {
  OpenDemo();
  ASSERT_NE(RootCaption().left(2), QStringLiteral("* "));
  ui.script.Expect(OpenFile(std::nullopt));
  window->Action(ActionId::EmulatorOptions)->trigger();
  EXPECT_NE(RootCaption().left(2), QStringLiteral("* "));
  ui.script.Expect(OpenFile(emulator));
  window->Action(ActionId::EmulatorOptions)->trigger();
  EXPECT_EQ(window->State().projects.First()->Emulator, emulator);
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));
}

TEST_F(EmulatorTest, AStartThatFailsIsSilent) {
  window->Action(ActionId::FileNew)->trigger();
  TMorvaskProject* project = window->State().projects.Last();
  // The choice is cancelled: nothing can be started, and nothing is said.
  ui.script.Expect(OpenFile(std::nullopt));
  window->Action(ActionId::RunRom2)->trigger();
  EXPECT_TRUE(project->Emulator.empty());
  // An emulator that is not there any more is asked for again.
  project->Emulator = folder + "gone";
  ui.script.Expect(OpenFile(std::nullopt));
  window->Action(ActionId::RunRom1)->trigger();
  EXPECT_EQ(project->Emulator, folder + "gone");
}

}  // namespace
}  // namespace mv::test
