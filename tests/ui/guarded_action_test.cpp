// An exception escaping a workspace action ends that action with a message, not the program.
#include "ui/guarded_action.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "tests/ui/scripted_workspace_ui.h"

namespace mv::test {
namespace {

// Counts the AbortRun calls, by which RunGuarded closes a run that an exception cut short.
struct AbortCountingUI : ScriptedWorkspaceUI {
  int aborted = 0;
  void AbortRun() override { ++aborted; }
};

// std::bad_alloc is a std::exception too, so it must be told apart before the general case to get
// its own message. For other errors the what() text goes into the middle of the message.
TEST(GuardedAction, AnEscapingExceptionIsToldAndTheRunIsClosed) {
  struct Case {
    const char* name;
    std::function<void()> action;
    std::u16string message;
  } cases[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, u"Недостаточно памяти. Действие прервано."},
      {"error", [] { throw std::runtime_error("bad block list"); },
       u"Ошибка: bad block list. Действие прервано."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh UI for each row keeps the count at one and the scripted answers apart.
    AbortCountingUI ui;
    ui.script.Expect(InformOk(c.message));
    ui::RunGuarded(ui, c.action);
    EXPECT_EQ(ui.aborted, 1);
  }
}

// No message is scripted here, and the action must run exactly once, with no AbortRun after it.
TEST(GuardedAction, AnActionThatEndsNormallyIsLeftAlone) {
  AbortCountingUI ui;
  int runs = 0;
  ui::RunGuarded(ui, [&runs] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ui.aborted, 0);
}

}  // namespace
}  // namespace mv::test
