// The life of open projects: new, open (with the reload question), save, save as, save all, close
// and close all. The questions go through the user seam, so the workspace asks with dialogs and the
// tests with scripted answers; the tree and the views are the caller's business.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "plugins/host/plugin.h"
#include "records/project_model.h"
#include "seam/user_interface.h"

namespace mv {

// File filters of the open and save dialogs, in the "Caption|*.ext|..." form.
std::u16string OpenProjectFilter();
std::u16string SaveProjectFilter();
inline constexpr const char* kProjectExtension = ".mvz";

// Folder followed by FileName.
std::string ProjectPath(const TMorvaskProject& project);
// The tree caption: the path of a named project, else its FileName; "* " in front while unsaved.
Wide ProjectCaption(const TMorvaskProject& project);
// The name the close question names: the path when named, else the FileName.
std::string ProjectDisplayName(const TMorvaskProject& project);

// "Без имени %u" with the smallest n from 1 that no unnamed open project bears.
Bytes NewProjectName(const ProjectList& projects);
// Appends an unnamed, saved, empty project in the program folder.
TMorvaskProject* NewProject(ProjectList& projects, const std::string& programFolder);

struct OpenResult {
  TMorvaskProject* LastLoaded = nullptr;  // the last project of the batch that loaded
  int Loaded = 0;
  bool ReloadFailed = false;  // a reloaded project failed and was removed
};

// Opens the paths in order. A path that an open project already has (exact comparison) asks the
// reload question; Yes resets that project in place (beforeReset is called first, so that the
// caller can drop what it shows of it) and loads it again. A project that fails to load is removed
// and "Не удалось загрузить файл \"%s\"." is shown.
OpenResult OpenFiles(ProjectList& projects, const std::vector<std::string>& paths, const PluginList& plugins,
                     UserInterface& ui, const std::function<void(TMorvaskProject&)>& beforeReset = {});

// The path the save dialog proposes: the project's path with its extension made ".mvz".
std::string ProposedSavePath(const TMorvaskProject& project);
// Writes the project, asking for a name first when it has none. True when it was written; a failed
// write is shown ("Не удалось сохранить файл \"%s\"." with the system's reason) and leaves the
// project unsaved.
bool SaveProject(TMorvaskProject& project, UserInterface& ui);
// Always asks for a name; a cancelled dialog changes nothing.
bool SaveProjectAs(TMorvaskProject& project, UserInterface& ui);
// SaveProject for every project in order, unchanged ones included; a project that is not written
// (a cancelled name, a failed write) does not stop the others. True when every one was written.
bool SaveAllProjects(ProjectList& projects, UserInterface& ui);

// Asks "Сохранить проект \"%s\" перед закрытием?" when the project is unsaved. True when the close
// may go ahead (Yes and saved, or No); false on Cancel or a save that did not happen.
bool ConfirmClose(TMorvaskProject& project, UserInterface& ui);
// The same for every project in order; false at the first refusal. Nothing is closed here.
bool ConfirmCloseAll(ProjectList& projects, UserInterface& ui);
// The project that becomes current when `closing` is closed: the next one if it is the first,
// else the previous one; nullptr when it is the only one.
TMorvaskProject* ProjectAfterClose(const ProjectList& projects, const TMorvaskProject* closing);

}  // namespace mv
