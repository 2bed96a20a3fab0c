/*
 * Two flags steer everything here: Named decides whether a save must first ask for a path, and
 * Saved decides whether closing asks a question and whether the caption carries a star. Every save
 * ends in WriteNamed, the one place that writes the archive and sets both flags on success; a
 * "Yes" to the close question takes the same route. Opening works on the shared project list,
 * reusing the record of a path that is already open and removing a record whose load fails.
 */
#include "project/lifecycle.h"

#include "project/archive.h"
#include "project/project_paths.h"
#include "support/files.h"
#include "support/text.h"
#include "tools/settings_carry.h"

namespace mv {

namespace {

std::u16string Quoted(std::string_view utf8) {
  return u"\"" + Utf8ToUtf16(utf8) + u"\"";
}

// Writes a named project; the failure is shown with the system's reason.
bool WriteNamed(TMorvaskProject& project, UserInterface& ui) {
  std::string error;
  if (!SaveArchive(project, &error)) {
    // Cleared even if the project had no changes before, so closing it will ask again.
    project.Saved = false;
    std::u16string text = u"Не удалось сохранить файл " + Quoted(ProjectPath(project)) + u".";
    if (!error.empty()) text += u"\r\n" + Utf8ToUtf16(error);
    ui.Inform(text);
    return false;
  }
  project.Named = true;
  project.Saved = true;
  return true;
}

bool AskNameAndWrite(TMorvaskProject& project, UserInterface& ui) {
  std::optional<std::string> chosen =
      ui.ChooseSaveFile(SaveProjectFilter(), ProposedSavePath(project), kProjectExtension);
  // Leaves before any field is touched, which is what makes a cancelled dialog harmless.
  if (!chosen || chosen->empty()) return false;
  // Must be taken before Folder and FileName are overwritten below. It stays empty for a project
  // that had no name yet.
  const std::string previous = project.Named ? ProjectPath(project) : std::string();
  ProjectPathParts parts = SplitProjectPath(*chosen);
  project.Folder = parts.Folder;
  project.FileName = parts.FileName;
  // Set ahead of the write, so after a failed write the project keeps the chosen path and the next
  // SaveProject tries it without asking.
  project.Named = true;
  if (!WriteNamed(project, ui)) return false;
  // The tool settings follow the project to its new name; the project itself is saved either way.
  SettingsCarryFailure failure;
  if (!CarryToolSettings(previous, ProjectPath(project), &failure)) {
    std::u16string text;
    if (failure.reading)
      text = u"Не удалось загрузить файл " + Quoted(failure.path) + u". " + Utf8ToUtf16(failure.error);
    else
      text = u"Не удалось сохранить файл " + Quoted(failure.path) + u".\r\n" + Utf8ToUtf16(failure.error);
    ui.Inform(text);
  }
  return true;
}

}  // namespace

std::u16string OpenProjectFilter() {
  return u"Все форматы (*.mvz;*.mvl)|*.mvz;*.mvl|Проект Morvask (*.mvz)|*.mvz|Проект Morvask 6 (*.mvl)|*.mvl";
}

std::u16string SaveProjectFilter() {
  return u"Проект Morvask (*.mvz)|*.mvz";
}

std::string ProjectPath(const TMorvaskProject& project) {
  // No separator is inserted, so Folder has to end with its own.
  return project.Folder + project.FileName;
}

std::string ProjectDisplayName(const TMorvaskProject& project) {
  return project.Named ? ProjectPath(project) : project.FileName;
}

Wide ProjectCaption(const TMorvaskProject& project) {
  Wide caption = Utf8ToUtf16(ProjectDisplayName(project));
  return project.Saved ? caption : u"* " + caption;
}

Bytes NewProjectName(const ProjectList& projects) {
  // With unnamed "Без имени 1" and "Без имени 3" open, 1 is taken and 2 is returned. Named
  // projects don't block a number, even with the same FileName.
  for (unsigned n = 1;; ++n) {
    const Bytes name = "Без имени " + std::to_string(n);
    bool taken = false;
    for (const TMorvaskProject& p : projects)
      if (!p.Named && p.FileName == name) taken = true;
    if (!taken) return name;
  }
}

TMorvaskProject* NewProject(ProjectList& projects, const std::string& programFolder) {
  const Bytes name = NewProjectName(projects);
  TMorvaskProject* p = AddProject(projects);
  p->Named = false;
  // Counts as saved, so an untouched new project closes without a question.
  p->Saved = true;
  p->InputRom.clear();
  p->OutputRom.clear();
  p->FileName = name;
  p->Folder = programFolder;
  p->Coding = codingAnsi;
  return p;
}

OpenResult OpenFiles(ProjectList& projects, const std::vector<std::string>& paths, const PluginList& plugins,
                     UserInterface& ui, const std::function<void(TMorvaskProject&)>& beforeReset) {
  OpenResult result;
  for (const std::string& path : paths) {
    TMorvaskProject* project = nullptr;
    bool reloaded = false;
    // The list is searched again for each path, so a path given twice in one batch finds the
    // project its first occurrence loaded.
    for (TMorvaskProject& open : projects)
      if (ProjectPath(open) == path) project = &open;
    if (project) {
      if (!ui.AskYesNo(u"Проект " + Quoted(path) +
                       u" уже загружен. Перезагрузить?\r\nВсе изменённые данные будут потеряны!"))
        continue;
      // Runs while the old contents are still in place; the assignment below wipes them but keeps
      // the record's address.
      if (beforeReset) beforeReset(*project);
      // This project may have been loaded earlier in the same batch; it counts as the last loaded
      // again only if the new load succeeds.
      if (result.LastLoaded == project) result.LastLoaded = nullptr;
      *project = TMorvaskProject{};
      reloaded = true;
    } else {
      project = AddProject(projects);
    }
    if (LoadArchive(*project, path, plugins, ui)) {
      result.LastLoaded = project;
      // Counts successful loads, not projects: a path loaded and then reloaded in one batch adds
      // two.
      ++result.Loaded;
      continue;
    }
    if (result.LastLoaded == project) result.LastLoaded = nullptr;
    RemoveProject(projects, project);
    ui.Inform(u"Не удалось загрузить файл " + Quoted(path) + u".");
    if (reloaded) result.ReloadFailed = true;
  }
  return result;
}

std::string ProposedSavePath(const TMorvaskProject& project) {
  const std::string path = ProjectPath(project);
  const std::string ext = ExtractFileExt(project.FileName);
  if (AsciiUpper(ext) == ".MVZ") return path;
  // "D:\work\game.mvl" loses its 4-character extension and becomes "D:\work\game.mvz"; a name
  // without an extension just gets ".mvz" appended.
  return path.substr(0, path.size() - ext.size()) + kProjectExtension;
}

bool SaveProject(TMorvaskProject& project, UserInterface& ui) {
  if (!project.Named) return AskNameAndWrite(project, ui);
  return WriteNamed(project, ui);
}

bool SaveProjectAs(TMorvaskProject& project, UserInterface& ui) {
  return AskNameAndWrite(project, ui);
}

bool SaveAllProjects(ProjectList& projects, UserInterface& ui) {
  bool all = true;
  for (TMorvaskProject& p : projects)
    if (!SaveProject(p, ui)) all = false;
  return all;
}

bool ConfirmClose(TMorvaskProject& project, UserInterface& ui) {
  if (project.Saved) return true;
  switch (
      ui.AskYesNoCancel(u"Сохранить проект " + Quoted(ProjectDisplayName(project)) + u" перед закрытием?")) {
    case Answer::Yes:
      return SaveProject(project, ui);
    case Answer::No:
      return true;
    case Answer::Cancel:
      return false;
  }
  // Reached only by a value outside the three answers, which then counts as a refusal.
  return false;
}

bool ConfirmCloseAll(ProjectList& projects, UserInterface& ui) {
  // Projects saved before a refusal stay saved, while those answered with No remain unsaved and
  // are asked about again next time.
  for (TMorvaskProject& p : projects)
    if (!ConfirmClose(p, ui)) return false;
  return true;
}

TMorvaskProject* ProjectAfterClose(const ProjectList& projects, const TMorvaskProject* closing) {
  // Call this while the closing project is still in the list, because its neighbour is found by
  // index; a project not found gives nullptr. Of A, B and C, closing A gives B and closing C also
  // gives B.
  const int i = projects.IndexOf(closing);
  if (i < 0 || projects.Count() < 2) return nullptr;
  return i == 0 ? projects.At(1) : projects.At(i - 1);
}

}  // namespace mv
