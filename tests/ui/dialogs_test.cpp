// The workspace's own dialogs, driven without running them modally.
#include <gtest/gtest.h>

#include <QPushButton>

#include "tests/ui/workspace_fixture.h"
#include "ui/add_pointers_dialog.h"
#include "ui/progress_dialog.h"
#include "ui/result_dialogs.h"

namespace mv::test {
namespace {

// The dialog is opened with show(), so accept() returns to the test at once and isVisible() tells
// whether the input was taken.
TEST(AddPointersDialog, StaysOpenWithTheMessageUntilTheRangeIsValid) {
  ui::AddPointersDialog dialog;
  TPointerTable table;
  table.PointerSize = 2;
  dialog.SetTexts(AddBlockDialogTexts(table));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Добавить блок пойнтеров"));
  QStringList messages;
  // Set before the first accept(), so that the refusal lands in this list.
  dialog.showMessage = [&messages](const QString& text) { messages << text; };
  dialog.show();
  dialog.SetFields(QStringLiteral("h200"), QStringLiteral("h100"));
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("Второй адрес меньше первого."));
  // The prefix h marks a hexadecimal number: h10F comes back as 0x10F.
  dialog.SetFields(QStringLiteral("h100"), QStringLiteral("h10F"));
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  ASSERT_TRUE(dialog.Range().has_value());
  EXPECT_EQ(dialog.Range()->First, 0x100);
  EXPECT_EQ(dialog.Range()->Last, 0x10F);
}

// Step 1 of 4 leaves the run unfinished, so close() is refused and returns false. The final count
// of 1 shows that the refused attempt did not emit closed.
TEST(ProgressDialog, CannotBeClosedWhileTheRunIsGoing) {
  ui::ProgressDialog dialog;
  int closed = 0;
  QObject::connect(&dialog, &ui::ProgressDialog::closed, [&closed] { ++closed; });
  dialog.Prepare(false, {}, 1);
  dialog.GroupStart(QStringLiteral("Dialogue"), 1);
  dialog.TableStart(QStringLiteral("Script"), 4);
  dialog.Step(1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.close());
  EXPECT_TRUE(dialog.isVisible());
  dialog.SetFinished(true);
  EXPECT_TRUE(dialog.close());
  EXPECT_EQ(closed, 1);
}

TEST(LibraryDialog, ListsThePluginsInMethodOrderWithTheirDescriptions) {
  PluginList plugins;
  LoadPlugins(plugins, PluginFolder());
  {
    // The dialog works on the list of plugins, so this block ends its life before they are
    // unloaded.
    ui::LibraryDialog dialog(plugins, PluginFolder());
    dialog.show();
    const QStringList names = dialog.Names();
    ASSERT_EQ(names.size(), 8);
    EXPECT_EQ(names.first(), QStringLiteral("Standard.mvm"));
    EXPECT_FALSE(dialog.Description().isEmpty());
    dialog.Refresh();
    EXPECT_EQ(dialog.Names(), names);
    // Refreshing must not add the plugins a second time: the list holds 8, not 16.
    EXPECT_EQ(plugins.Count(), 8);
  }
  UnloadPlugins(plugins);
}

TEST(InsertResultDialog, HoldsTheLinesOfTheRun) {
  ui::InsertResultDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Весь текст не уместился!"));
  // The line is shown as given; 21 and $15 are one number in decimal and hexadecimal.
  dialog.SetLines({QStringLiteral("\"Dialogue\" - не хватает 21 ($15) байт.")});
  EXPECT_EQ(dialog.Text(), QStringLiteral("\"Dialogue\" - не хватает 21 ($15) байт."));
}

}  // namespace
}  // namespace mv::test
