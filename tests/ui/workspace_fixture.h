// A workspace window over a fresh copy of the demo project, with every modal thing answered by a
// script.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QTest>
#include <cstdlib>

#include "project/archive.h"
#include "support/files.h"
#include "tests/common/scripted_ui.h"
#include "tests/ui/scripted_workspace_ui.h"
#include "ui/code_editor.h"
#include "ui/main_window.h"
#include "ui/project_tree.h"
#include "ui/string_area.h"
#include "ui/translation_editors.h"

namespace mv::test {

// The folder whose Lib/ holds the plug-ins, from the build.
inline std::string PluginFolder() {
  std::string dir = std::getenv("MORVASK_PLUGIN_DIR") ? std::getenv("MORVASK_PLUGIN_DIR") : "";
  while (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir.substr(0, dir.rfind('/') + 1);
}

// Copies the demo project, its ROMs and table into the folder; the archive's ROM paths are relative,
// so the copy refers to the copied ROMs.
inline std::string CopyDemo(const TempFolder& dir) {
  const std::string demo = MORVASK_DEMO_DIR;
  for (const char* name : {"lantern.mvz", "lantern.gba", "lantern_de.gba", "lantern.tbl"}) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(demo + "/" + name, bytes)) << demo << "/" << name;
    dir.Write(name, bytes);
  }
  return dir.File("lantern.mvz");
}

// Loads an archive with nobody to ask.
inline bool LoadQuietly(TMorvaskProject& project, const std::string& path, const std::string& programFolder) {
  PluginList plugins;
  LoadPlugins(plugins, programFolder);
  QuietUserInterface quiet;
  const bool ok = LoadArchive(project, path, plugins, quiet);
  UnloadPlugins(plugins);
  return ok;
}

class WorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = CopyDemo(dir);
    window = std::make_unique<ui::MainWindow>(PluginFolder(), &ui);
    window->resize(1200, 800);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    window.reset();
    EXPECT_TRUE(ui.script.ScriptDone());
  }

  void OpenDemo() { window->OpenArguments({QString::fromStdString(path)}); }
  ui::StringArea& Strings() { return window->Strings(); }
  ui::CodeEditor* Translation() { return window->Editors().Translation(); }
  QString RootCaption() { return window->Tree().topLevelItem(0)->text(0); }
  // Clicks the list line of the string.
  void ClickString(int row) {
    QListView* list = Strings().List();
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }

  TempFolder dir;
  std::string path;
  ScriptedWorkspaceUI ui;
  std::unique_ptr<ui::MainWindow> window;
};

}  // namespace mv::test
