// The project tree makes the nodes of a branch only when the branch is opened or a node inside it
// must be shown; these tests hold it to the behaviour of a tree that has every node: captions,
// selection of CurrentItem across rebuilds, open nodes staying open, and commands on branches that
// were never opened.
#include <QAction>
#include <QTabBar>

#include "tests/ui/workspace_fixture.h"
#include "ui/tree_shape.h"

namespace mv::test {
namespace {

using ui::ProjectTree;

// The wanted group, pointer table and pointer are each the second of their kind, so a path that
// wrongly gave index 0 at one of these levels would be noticed.
TEST(TreePath, LeadsFromTheProjectToAnyObject) {
  TMorvaskProject project;
  TTable* table = AddTable(project);
  AddEnd(*table, "\xFF");
  AddChar(*table, "A", u"A");
  TTableItem* b = AddChar(*table, "B", u"B");
  AddGroup(project);
  TGroup* group = AddGroup(project);
  AddBlock(*group);
  AddPointerTable(*group);
  TPointerTable* list = AddPointerTable(*group);
  AddPointer(*list);
  TPointer* pointer = AddPointer(*list);

  // Reduces the steps to pairs of kind and index, so that a whole path can be compared at once and
  // a missing or extra step fails too.
  auto kinds = [](const std::vector<ui::PathStep>& path) {
    std::vector<std::pair<ui::NodeKind, int>> out;
    for (const ui::PathStep& step : path) out.emplace_back(step.kind, step.index);
    return out;
  };
  using P = std::vector<std::pair<ui::NodeKind, int>>;
  // An index is the position below the parent, folders included: the groups folder is 1 under the
  // project and the pointers folder 1 under a group. The project itself has no position and gets
  // -1.
  EXPECT_EQ(kinds(ui::PathTo(project, pointer)), (P{{ui::nodeProject, -1},
                                                    {ui::nodeGroupsFolder, 1},
                                                    {ui::nodeGroup, 1},
                                                    {ui::nodePointersFolder, 1},
                                                    {ui::nodePointerTable, 1},
                                                    {ui::nodePointer, 1}}));
  // The end entry was added to the table first, yet the character B has index 1: positions count
  // within the characters folder, where just A stands before it.
  EXPECT_EQ(kinds(ui::PathTo(project, b)), (P{{ui::nodeProject, -1},
                                              {ui::nodeTablesFolder, 0},
                                              {ui::nodeTable, 0},
                                              {ui::nodeCharactersFolder, 2},
                                              {ui::nodeTableEntry, 1}}));
  // A folder has no object of its own; the address of the list it shows stands for it.
  EXPECT_EQ(kinds(ui::PathTo(project, &group->Blocks)), (P{{ui::nodeProject, -1},
                                                           {ui::nodeGroupsFolder, 1},
                                                           {ui::nodeGroup, 1},
                                                           {ui::nodeTextBlocksFolder, 0}}));
  EXPECT_EQ(ui::PathTo(project, &project).size(), 1u);
  // An address that belongs to nothing in the project gives an empty path, which differs from the
  // one-step path of the project itself.
  int elsewhere = 0;
  EXPECT_TRUE(ui::PathTo(project, &elsewhere).empty());
}

TEST_F(WorkspaceTest, APointerTableMakesItsPointerNodesWhenOpened) {
  OpenDemo();
  ProjectTree& tree = window->Tree();
  const TPointerTable* list = window->State().projects.First()->Groups.First()->PointerTables.First();
  // Asking for the table's node makes the nodes leading to it but not the pointers below it, as
  // the child count of 0 shows.
  QTreeWidgetItem* node = tree.ItemFor(list);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->text(0), QStringLiteral("Script"));
  EXPECT_EQ(node->childCount(), 0);
  // Qt draws no expand mark for an item without children unless this policy is set; without it the
  // user could not open the branch.
  EXPECT_EQ(node->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
  // Expanding is what fills the branch: the child count goes from 0 to the number of pointers.
  node->setExpanded(true);
  ASSERT_EQ(node->childCount(), list->Pointers.Count());
  // Child 3 must stand for pointer 3 in both caption and data, which shows that the nodes follow
  // the order of the list.
  EXPECT_EQ(node->child(3)->text(0), ui::PointerCaption(*list->Pointers.At(3)));
  EXPECT_EQ(ProjectTree::DataOf(node->child(3)), list->Pointers.At(3));
}

TEST_F(WorkspaceTest, TheSelectedPointerStaysSelectedAcrossARebuild) {
  OpenDemo();
  ProjectTree& tree = window->Tree();
  TPointer* pointer = window->State().projects.First()->Groups.First()->PointerTables.First()->Pointers.At(5);
  // The pointer's table was not opened before, so ItemFor has to make the nodes on the way to it.
  tree.SelectNode(tree.ItemFor(pointer));
  ASSERT_EQ(window->State().currentItem, pointer);
  tree.RebuildTree();
  // The selection is read anew and compared by the object behind it, because a rebuild makes new
  // items and pointers to the old ones must not be used.
  QTreeWidgetItem* selected = tree.currentItem();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(ProjectTree::DataOf(selected), pointer);
  EXPECT_EQ(ProjectTree::KindOf(selected), ui::nodePointer);
  // A selected node inside a closed branch would be hidden, so all its ancestors have to be open
  // again.
  for (QTreeWidgetItem* p = selected->parent(); p; p = p->parent()) EXPECT_TRUE(p->isExpanded());
  // The commands must see the restored selection too, not just the tree.
  EXPECT_TRUE(window->Action(ui::ActionId::ItemDelete)->isEnabled());
}

TEST_F(WorkspaceTest, OpenNodesStayOpenWhenTheirBranchIsFilledAgain) {
  OpenDemo();
  ProjectTree& tree = window->Tree();
  TMorvaskProject* project = window->State().projects.First();
  // The characters of the table open, the table itself closed again.
  QTreeWidgetItem* chars = tree.ItemFor(&project->Tables.First()->Chars);
  // Opens the characters folder and all nodes above it; the next line closes the table alone. The
  // folder is then open inside a closed parent, a state that is easily lost on refilling.
  for (QTreeWidgetItem* p = chars; p; p = p->parent()) p->setExpanded(true);
  chars->parent()->setExpanded(false);
  tree.FillProjectNode(tree.RootFor(project), false);
  // The refill replaces the nodes below the project, so the folder's item is looked up again
  // before it is used.
  chars = tree.ItemFor(&project->Tables.First()->Chars);
  // The folder has to come back open and already filled, although its closed parent hides it at
  // the moment.
  EXPECT_TRUE(chars->isExpanded());
  EXPECT_EQ(chars->childCount(), project->Tables.First()->CharCount());
  EXPECT_FALSE(chars->parent()->isExpanded());
  EXPECT_TRUE(chars->parent()->parent()->isExpanded());
}

TEST_F(WorkspaceTest, AMovedNodeKeepsItsOpenBranch) {
  OpenDemo();
  ProjectTree& tree = window->Tree();
  TGroup* group = window->State().projects.First()->Groups.First();
  TPointerTable* script = group->PointerTables.First();
  // The demo's group has one pointer table. Adding through the selected pointers folder makes a
  // second, which gives the first somewhere to move.
  tree.SelectNode(tree.ItemFor(&group->PointerTables));
  window->Action(ui::ActionId::AddItem)->trigger();
  ASSERT_EQ(group->PointerTables.Count(), 2);
  QTreeWidgetItem* node = tree.ItemFor(script);
  node->setExpanded(true);
  tree.SelectNode(node);
  window->Action(ui::ActionId::ItemDown)->trigger();
  EXPECT_EQ(group->PointerTables.At(1), script);
  // The item is looked up again after the move rather than trusting the earlier pointer.
  node = tree.ItemFor(script);
  EXPECT_EQ(node->parent()->indexOfChild(node), 1);
  EXPECT_EQ(tree.currentItem(), node);
  EXPECT_TRUE(node->isExpanded());
  EXPECT_EQ(node->childCount(), script->Pointers.Count());
  // The table tabs follow the new order as well: Script goes from tab 0 to tab 1.
  EXPECT_EQ(Strings().TableTabs()->tabText(1), QStringLiteral("Script"));
}

TEST_F(WorkspaceTest, DeletingAnotherGroupKeepsTheShownOne) {
  OpenDemo();
  ProjectTree& tree = window->Tree();
  TMorvaskProject* project = window->State().projects.First();
  // With the demo's own group at 0, the new ones are Group1 at 1 and Group2 at 2. Group2 is shown
  // and Group1 deleted, so the shown group moves from index 2 to 1 while staying the same object.
  window->Action(ui::ActionId::AddGroup)->trigger();
  window->Action(ui::ActionId::AddGroup)->trigger();
  ASSERT_EQ(project->Groups.Count(), 3);
  TGroup* shown = project->Groups.At(2);
  Strings().SelectGroup(shown);
  ASSERT_EQ(window->State().currentGroup, shown);
  tree.SelectNode(tree.ItemFor(project->Groups.At(1)));
  // The answer has to be queued before the command, which asks its question while trigger runs.
  ui.script.Expect(Yes(u"Всё содержимое группы будет потеряно. Удалить?"));
  window->Action(ui::ActionId::ItemDelete)->trigger();
  ASSERT_EQ(project->Groups.Count(), 2);
  EXPECT_EQ(window->State().currentGroup, shown);
  EXPECT_EQ(Strings().GroupTabs()->currentIndex(), 1);
  EXPECT_EQ(Strings().GroupTabs()->tabText(1), QStringLiteral("Group2"));
}

TEST_F(WorkspaceTest, CommandsWorkOnBranchesThatWereNeverOpened) {
  OpenDemo();
  window->Action(ui::ActionId::FileNew)->trigger();
  ProjectTree& tree = window->Tree();
  TMorvaskProject* demo = window->State().projects.First();
  // The demo's branch was made anew by the rebuild and is closed: select its node only.
  QTreeWidgetItem* root = tree.RootFor(demo);
  // Guards the point of the test: if the branch were already filled, the commands below would not
  // show that they manage without its nodes.
  ASSERT_EQ(root->childCount(), 0);
  tree.SelectNode(root);
  window->Action(ui::ActionId::AddGroup)->trigger();
  ASSERT_EQ(demo->Groups.Count(), 2);
  // The command changes the project first and then has to make the nodes leading to the new group
  // so that it can be selected.
  EXPECT_EQ(ProjectTree::DataOf(tree.currentItem()), demo->Groups.At(1));
  EXPECT_EQ(tree.currentItem()->text(0), QStringLiteral("Group1"));
  EXPECT_EQ(Strings().GroupTabs()->count(), 2);

  // Adding the group moved the selection to it, so the project's node is selected again before the
  // next command.
  tree.SelectNode(root);
  window->Action(ui::ActionId::TablesAdd)->trigger();
  ASSERT_EQ(demo->Tables.Count(), 2);
  EXPECT_EQ(ProjectTree::DataOf(tree.currentItem()), demo->Tables.At(1));
}

}  // namespace
}  // namespace mv::test
