/*
 * Carries out the file actions by calling the project lifecycle functions and then bringing the
 * workspace's views in line with the result. Tree nodes and the current item point at project
 * records, so the views are cleared before a record is removed or reset. Only then is a new
 * current item set, the tree rebuilt and the actions updated.
 */
#include "ui/file_commands.h"

#include "project/lifecycle.h"
#include "ui/project_tree.h"
#include "ui/string_area.h"
#include "ui/workspace_ui.h"

namespace mv::ui {

namespace {

// Drops every view of the projects before records go away or are reset.
void ForgetViews(WorkspaceContext& ctx) {
  ctx.Strings().ClearAll();
  ctx.Tree().ClearAll();
  ctx.State().currentItem = nullptr;
  ctx.State().currentGroup = nullptr;
}

// Does not ask how the save ended: the caption is refreshed from the project as the dialogs left
// it.
void AfterSave(WorkspaceContext& ctx, const TMorvaskProject& project) {
  ctx.Tree().UpdateProjectCaption(&project);
  ctx.UpdateActions();
}

}  // namespace

void NewProjectCommand(WorkspaceContext& ctx) {
  TMorvaskProject* project = NewProject(ctx.State().projects, ctx.State().programFolder);
  ctx.State().currentItem = project;
  ctx.Tree().RebuildTree();
  ctx.UpdateActions();
}

void OpenProjectCommand(WorkspaceContext& ctx) {
  const TMorvaskProject* current = ctx.CurrentProject();
  const std::string folder = current ? current->Folder : std::string();
  const std::vector<std::string> paths = ctx.Ui().ChooseOpenFiles(OpenProjectFilter(), folder);
  if (!paths.empty()) OpenPaths(ctx, paths);
}

void OpenPaths(WorkspaceContext& ctx, const std::vector<std::string>& paths) {
  WorkspaceState& state = ctx.State();
  bool forgotten = false;
  // The callback clears the views while the old records still exist. The flag remembers that the
  // tree is now empty and needs a rebuild even if no project gets loaded afterwards.
  const OpenResult result = OpenFiles(state.projects, paths, state.plugins, ctx.Ui(), [&](TMorvaskProject&) {
    ForgetViews(ctx);
    forgotten = true;
  });
  if (result.LastLoaded) {
    state.currentItem = result.LastLoaded;
  } else if (forgotten || result.ReloadFailed) {
    state.currentItem = state.projects.First();
  } else {
    // Nothing was loaded or dropped, so the views still match the projects.
    return;
  }
  ctx.Tree().RebuildTree();
  ctx.UpdateActions();
}

void SaveCommand(WorkspaceContext& ctx) {
  if (TMorvaskProject* project = ctx.CurrentProject()) {
    SaveProject(*project, ctx.Ui());
    AfterSave(ctx, *project);
  }
}

void SaveAsCommand(WorkspaceContext& ctx) {
  if (TMorvaskProject* project = ctx.CurrentProject()) {
    SaveProjectAs(*project, ctx.Ui());
    AfterSave(ctx, *project);
  }
}

void SaveAllCommand(WorkspaceContext& ctx) {
  SaveAllProjects(ctx.State().projects, ctx.Ui());
  for (const TMorvaskProject& p : ctx.State().projects) ctx.Tree().UpdateProjectCaption(&p);
  ctx.UpdateActions();
}

void CloseCommand(WorkspaceContext& ctx) {
  TMorvaskProject* project = ctx.CurrentProject();
  if (!project) return;
  const bool wasSaved = project->Saved;
  if (!ConfirmClose(*project, ctx.Ui())) {
    // A refused close may still have changed the project while the questions were answered, so its
    // caption is refreshed.
    if (project->Saved != wasSaved || project->Named) ctx.Tree().UpdateProjectCaption(project);
    ctx.UpdateActions();
    return;
  }
  // Asked before RemoveProject, while the closing project is still in the list to be looked up.
  TMorvaskProject* next = ProjectAfterClose(ctx.State().projects, project);
  ForgetViews(ctx);
  RemoveProject(ctx.State().projects, project);
  ctx.State().currentItem = next;
  ctx.Tree().RebuildTree();
  ctx.UpdateActions();
}

// Projects are removed only after the whole confirmation, so one refusal keeps them all open. No
// rebuild follows the clearing, since ForgetViews has already emptied the tree.
bool CloseAllCommand(WorkspaceContext& ctx) {
  const bool confirmed = ConfirmCloseAll(ctx.State().projects, ctx.Ui());
  if (!confirmed) {
    for (const TMorvaskProject& p : ctx.State().projects) ctx.Tree().UpdateProjectCaption(&p);
    ctx.UpdateActions();
    return false;
  }
  ForgetViews(ctx);
  ctx.State().projects.Clear();
  ctx.UpdateActions();
  return true;
}

}  // namespace mv::ui
