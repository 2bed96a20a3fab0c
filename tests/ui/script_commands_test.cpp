// The script actions of the Tools menu over the demo project: exporting the selected list, and
// importing a script back with the file chosen through the seam, the questions answered by script.
#include <QListView>

#include "tests/ui/workspace_fixture.h"
#include "tools/script_exchange.h"
#include "ui/action_set.h"
#include "ui/core_texts.h"
#include "ui/language.h"
#include "ui/message_pane.h"

namespace mv::test {
namespace {

using ui::ActionId;

class ScriptCommandsTest : public WorkspaceTest {
 protected:
  // The base set-up has to run first, since it provides the window that OpenDemo() uses. If an
  // ASSERT here fails, GoogleTest skips the test body, so tests may use `project` and `list`
  // unchecked.
  void SetUp() override {
    WorkspaceTest::SetUp();
    OpenDemo();
    project = window->State().projects.First();
    ASSERT_NE(project, nullptr);
    list = project->Groups.First()->PointerTables.First();
    SelectList();
  }

  // Selects the list in the tree, which fills the string view. The tests use strings of pointers 0
  // and 1, hence the demand for more than one.
  void SelectList() {
    window->Tree().SelectNode(window->Tree().ItemFor(list));
    ASSERT_GT(Strings().Count(), 1);
  }
  // Gives a reference to the live text, which an import changes; a test that wants the old value
  // must copy it first.
  Wide& Translation(int pointer) { return list->Pointers.At(pointer)->Strings->At(0)->Translation; }
  QString Row(int row) { return Strings().List()->model()->index(row, 0).data().toString(); }
  QString Messages() { return window->Messages().toPlainText(); }
  // "#WRITE(Pointer, $XXXXXX)" of the list's pointer.
  std::string Header(int pointer) {
    // The longest result, with eight hex digits, takes 28 characters and the closing zero, so 48
    // is ample. Position 0x1A2 gives "$0001A2".
    char text[48];
    std::snprintf(text, sizeof text, "#WRITE(Pointer, $%06X)\r\n",
                  static_cast<unsigned>(list->Pointers.At(pointer)->Position));
    return text;
  }

  // Neither pointer owns its object: both point into the project held by the window.
  TMorvaskProject* project = nullptr;
  TPointerTable* list = nullptr;
};

TEST_F(ScriptCommandsTest, TheActionsFollowTheSelectedList) {
  EXPECT_TRUE(window->Action(ActionId::ScriptExport)->isEnabled());
  EXPECT_TRUE(window->Action(ActionId::ScriptImport)->isEnabled());
  // A pointer inside the list still counts as the list being selected, while the group above it,
  // tried next, does not.
  window->Tree().SelectNode(window->Tree().ItemFor(list->Pointers.At(1)));
  EXPECT_TRUE(window->Action(ActionId::ScriptImport)->isEnabled());
  window->Tree().SelectNode(window->Tree().ItemFor(project->Groups.First()));
  EXPECT_FALSE(window->Action(ActionId::ScriptExport)->isEnabled());
  EXPECT_FALSE(window->Action(ActionId::ScriptImport)->isEnabled());
}

TEST_F(ScriptCommandsTest, ExportWritesTheListAndLeavesTheProjectSaved) {
  const std::string path = dir.File("script.txt");
  ui.script.Expect(SaveFile(path));
  window->Action(ActionId::ScriptExport)->trigger();
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes, WriteScript(*project, *project->Groups.First(), *list));
  int strings = 0;
  // A pointer may have no string list and then adds nothing; the script has one entry for each
  // string, not for each pointer.
  for (const TPointer& p : list->Pointers) strings += p.Strings ? p.Strings->Count() : 0;
  EXPECT_EQ(ParseScript(bytes).entries.size(), static_cast<size_t>(strings));
  EXPECT_TRUE(
      Messages().contains(QStringLiteral("Скрипт списка \"Script\" сохранён в файле \"%1\", записей: %2.")
                              .arg(QString::fromStdString(path))
                              .arg(strings)));
  // Exporting just reads the project, so it must not mark it as changed.
  EXPECT_TRUE(project->Saved);

  // A cancelled file choice writes nothing.
  ui.script.Expect(SaveFile(std::nullopt));
  window->Action(ActionId::ScriptExport)->trigger();
}

TEST_F(ScriptCommandsTest, ImportReplacesTranslationsMarksTheProjectAndShowsThem) {
  // Opens the string in the editor beforehand, to show that the import refreshes a translation
  // already on screen.
  Strings().SelectString(0);
  const Wide before = Translation(0);
  const std::string path = dir.File("edited.txt");
  // The line break before #END() closes the entry and isn't part of the text, while the one
  // between the two lines is kept. The backslash in "\#2" lets a line of text begin with "#",
  // which would otherwise start a command.
  dir.Write("edited.txt",
            Header(0) + "Neuer Text\r\nzweite Zeile\r\n#END()\r\n" + Header(1) + "\\#2\r\n#END()\r\n");
  ui.script.Expect(OpenFile(path));
  window->Action(ActionId::ScriptImport)->trigger();

  EXPECT_EQ(Translation(0), u"Neuer Text\r\nzweite Zeile");
  EXPECT_EQ(Translation(1), u"#2");
  EXPECT_FALSE(project->Saved);
  EXPECT_EQ(RootCaption().left(2), QStringLiteral("* "));
  EXPECT_TRUE(Row(0).contains(QStringLiteral("Neuer Text")));
  // The editor gives line breaks as a plain "\n", whereas the project stores "\r\n".
  EXPECT_EQ(window->Editors().Translation()->toPlainText(), QStringLiteral("Neuer Text\nzweite Zeile"));
  // The backup is put beside the script, with ".previous" before the extension, and is itself a
  // script that can be imported.
  const std::string backup = dir.File("edited.previous.txt");
  EXPECT_TRUE(Messages().contains(
      QStringLiteral("Прежние переводы сохранены в файле \"%1\".").arg(QString::fromStdString(backup))));

  // The copy gives the old translation back.
  ui.script.Expect(OpenFile(backup));
  window->Action(ActionId::ScriptImport)->trigger();
  EXPECT_EQ(Translation(0), before);
  EXPECT_EQ(window->Editors().Translation()->toPlainText(),
            QString::fromStdU16String(before).replace(QStringLiteral("\r\n"), "\n"));
}

TEST_F(ScriptCommandsTest, AScriptWithProblemsIsListedAndNoChangesNothing) {
  const Wide before = Translation(0);
  const std::string path = dir.File("bad.txt");
  // The first block is good, the second names an address where the list has no pointer. Its #WRITE
  // is the fourth line, which is the number in the expected warning.
  dir.Write("bad.txt", Header(0) + "Neu\r\n#END()\r\n#WRITE(Pointer, $7FFFFF)\r\nx\r\n#END()\r\n");
  ui.script.Expect(OpenFile(path));
  ui.script.Expect(No(u"Ошибок в скрипте: 1"));
  window->Action(ActionId::ScriptImport)->trigger();
  // Answering No drops the good block too: the import is applied as a whole or not at all.
  EXPECT_EQ(Translation(0), before);
  EXPECT_TRUE(project->Saved);
  // The backup is written just for an import that goes ahead.
  EXPECT_FALSE(FileExists(dir.File("bad.previous.txt")));
  EXPECT_TRUE(Messages().contains(QStringLiteral("[Предупреждение] %1(4): Нет пойнтера по адресу $7FFFFF.")
                                      .arg(QString::fromStdString(path))));

  // A missing file is told in a box and changes nothing either.
  ui.script.Expect(OpenFile(dir.File("none.txt")));
  ui.script.Expect(InformOk(u"Не удалось загрузить файл"));
  window->Action(ActionId::ScriptImport)->trigger();
  EXPECT_TRUE(project->Saved);
  // A cancelled file choice asks nothing more.
  ui.script.Expect(OpenFile(std::nullopt));
  window->Action(ActionId::ScriptImport)->trigger();
}

bool HasCyrillic(const QString& text) {
  // The Cyrillic block U+0400 to U+04FF lies within single UTF-16 units, so looking at one QChar
  // at a time is enough.
  for (QChar c : text)
    if (c.unicode() >= 0x400 && c.unicode() <= 0x4FF) return true;
  return false;
}

// Every message and question of an import, each kind of problem included, comes out in English.
TEST(ScriptMessages, ComeOutInEnglish) {
  // The language is set for the whole process and taken away on the last line. The checks in
  // between are EXPECTs, which don't leave the function early, so that line is reached.
  ASSERT_TRUE(ui::InstallLanguage(QStringLiteral("en")));
  ProjectList projects;
  TMorvaskProject* project = AddProject(projects);
  TGroup* group = AddGroup(*project);
  group->Name = "Menus";
  TPointerTable* list = AddPointerTable(*group);
  list->Name = u"Items";
  list->PointerSize = 2;
  for (int32_t position : {0x10, 0x12}) {
    TPointer* pointer = AddPointer(*list);
    pointer->Position = position;
    pointer->Strings.emplace();
    AddString(*pointer)->Translation = u"old";
  }
  TempFolder dir;
  // Packs many mistakes into one script: the list named isn't "Items" of "Menus", $10 is written
  // twice, $99 has no pointer, and the last entry has no #END().
  dir.Write(
      "s.txt",
      "#LIST(\"Dialogue\", \"Script\")\n#WRITE(P, $10)\nnew\n#END()\n#WRITE(P, $10)\nx\n#END()\n"
      "#WRITE(P, $12, 2)\nx\n#END()\n#WRITE(P, $99)\nx\n#END()\n#JMP($1)\n#VAR(a, b)\n#END()\n"
      "#JMP($2)\nbad\\q\n#END()\n#JMP($3)\n#JMP(x)\n#END()\n#END()\n#HDR($0)\n#\nstray\n\xFF\n#JMP($4)\n");
  ReportCapture reports;
  ScriptedUserInterface ui({Yes(), Yes(), Yes()});
  // The backup path leads into a folder that doesn't exist, so the failure to save it is among the
  // messages tested.
  const ScriptImportResult result =
      ImportScript(*project, *group, *list, dir.File("s.txt"), dir.File("no folder/b.txt"), ui);
  EXPECT_EQ(result.outcome, ScriptImportOutcome::Applied);
  EXPECT_EQ(result.problems.size(), 15u);
  std::vector<std::u16string> texts = ui.Asked();
  for (const ReportRecord& r : reports.reports()) texts.push_back(r.text);
  // Three questions, fifteen problems and two further reports; a change in the count shows that a
  // message was added or lost.
  EXPECT_EQ(texts.size(), 3u + 15u + 2u);
  for (const std::u16string& text : texts)
    EXPECT_FALSE(HasCyrillic(ui::CoreText(text))) << ui::CoreText(text).toStdString();
  // The longer summary is not taken for the shorter one.
  EXPECT_EQ(
      ui::CoreText(u"Переводов перенесено из скрипта: 1, изменено: 1. Прежние переводы сохранены в файле "
                   u"\"b.txt\"."),
      QStringLiteral("Translations taken from the script: 1, changed: 1. The previous translations were "
                     "saved to \"b.txt\"."));
  ui::RemoveLanguage();
}

}  // namespace
}  // namespace mv::test
