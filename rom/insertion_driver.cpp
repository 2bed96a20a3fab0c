#include "rom/insertion_driver.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "rom/plugin_strings.h"
#include "support/files.h"

namespace mv {
namespace {

// The caller's seam, with every shortage also kept for the result.
class Collecting : public UserInterface {
 public:
  Collecting(UserInterface& ui, InsertRunResult& result) : ui_(ui), result_(result) {}

  bool AskYesNo(std::u16string_view text) override { return ui_.AskYesNo(text); }
  Answer AskYesNoCancel(std::u16string_view text) override { return ui_.AskYesNoCancel(text); }
  void Inform(std::u16string_view text) override { ui_.Inform(text); }
  std::optional<std::string> ChooseOpenFile(std::u16string_view filter,
                                            std::string_view initialPath) override {
    return ui_.ChooseOpenFile(filter, initialPath);
  }
  std::optional<std::string> ChooseSaveFile(std::u16string_view filter, std::string_view initialPath,
                                            std::string_view defaultExt) override {
    return ui_.ChooseSaveFile(filter, initialPath, defaultExt);
  }
  std::optional<int32_t> EnterNumber(std::u16string_view caption, std::u16string_view prompt,
                                     int32_t initial) override {
    return ui_.EnterNumber(caption, prompt, initial);
  }
  bool Progress(int64_t position, int64_t maximum, std::u16string_view caption) override {
    return ui_.Progress(position, maximum, caption);
  }
  void OnGroupStart(std::u16string_view name, int32_t tables) override { ui_.OnGroupStart(name, tables); }
  void OnTableStart(std::u16string_view name, int32_t steps) override { ui_.OnTableStart(name, steps); }
  void OnStep(int32_t count) override { ui_.OnStep(count); }
  void OnTableDone(int32_t count) override { ui_.OnTableDone(count); }
  void OnNotFitted(std::u16string_view group, int32_t bytes) override {
    result_.Shortages.push_back({Wide(group), bytes});
    ui_.OnNotFitted(group, bytes);
  }
  void GroupPluginMissing(std::string_view group, std::string_view library) override {
    ui_.GroupPluginMissing(group, library);
  }
  void OnPointerOverflow(const PointerOverflow& overflow) override {
    ++result_.PointerOverflows;
    ui_.OnPointerOverflow(overflow);
  }
  void OnPointerOverflowsMore(std::string_view group, std::u16string_view list, int32_t count) override {
    result_.PointerOverflows += count;
    ui_.OnPointerOverflowsMore(group, list, count);
  }
  void OnLongLine(const LongLineNote& line) override {
    ++result_.LongLines;
    ui_.OnLongLine(line);
  }
  void EndCodeMissing(std::u16string_view list, std::string_view table) override {
    ui_.EndCodeMissing(list, table);
  }
  void TableLinesSkipped(std::string_view table, int32_t count, int32_t firstLine) override {
    ui_.TableLinesSkipped(table, count, firstLine);
  }

 private:
  UserInterface& ui_;
  InsertRunResult& result_;
};

// The lists of the group whose strings could not be cut without an end code: their originals are
// unknown and the plug-in has no end code to join them with.
void NoteListsWithoutEndCode(const GroupWork& work, TDLL& plugin, InsertRunResult& result) {
  // The answer depends only on the list and the input table, and a list's pointers share a few
  // tables: each is asked about once, not once per pointer.
  std::vector<const TTable*> asked;
  for (const WorkTable& t : work.tables) {
    asked.clear();
    uint32_t lastPair = UINT32_MAX;
    for (const WorkPointer& pointer : std::span(work.pointers).subspan(t.FirstPointer, t.PointerCount)) {
      if (pointer.Tables == lastPair) continue;
      lastPair = pointer.Tables;
      const TTable* input = work.InputTableOf(pointer);
      if (std::find(asked.begin(), asked.end(), input) != asked.end()) continue;
      asked.push_back(input);
      if (LacksNeededEndCode(plugin, *t.Table, input)) {
        result.ListsWithoutEndCode.push_back(t.Table->Name);
        break;
      }
    }
  }
}

// Inserts one group of a run; a group without its plug-in is told and noted, not counted as a
// shortage. `prepared` is the group's work when it was made already, else it is made here.
void InsertOne(TGroup& group, GroupWork* prepared, TMorvaskProject& project, const PluginList& plugins,
               UserInterface& ui, OccupiedSpace* occupied, const LineWidths* widths,
               InsertRunResult& result) {
  TDLL* plugin = FindPlugin(plugins, group.Library);
  if (!plugin) {
    ui.GroupPluginMissing(group.Name, group.Library);
    result.GroupsWithoutPlugin.push_back(group.Name);
    return;
  }
  GroupWork made;
  if (!prepared) made = PrepareGroupWork(group, project.AutoLineBreak(), widths);
  GroupWork& work = prepared ? *prepared : made;
  NoteListsWithoutEndCode(work, *plugin, result);
  if (!InsertGroupWork(group, work, project, *plugin, ui, occupied)) result.AllFitted = false;
}

// The output ROM's replacement begins as soon as its bytes are read: most of them stay as they are,
// and they go to the disk while the groups are inserted. An empty OutputRom gets none (saving refuses it).
std::optional<FileReplacement> BeginOutput(const TMorvaskProject& project) {
  std::optional<FileReplacement> output;
  if (!project.OutputRom.empty()) output.emplace(project.OutputRom);
  return output;
}

void Finish(TMorvaskProject& project, std::optional<FileReplacement>& output, InsertRunResult& result) {
  result.Written = SaveOutputRom(project, output ? &*output : nullptr, &result.WriteError);
  FreeRom(project);
  project.Saved = false;
}

}  // namespace

int32_t MaxBlockEnd(const TGroup& group) {
  int64_t end = 0;
  for (const TTextBlock& block : group.Blocks)
    end = std::max(end, static_cast<int64_t>(block.Start) + block.Length);
  return static_cast<int32_t>(std::min<int64_t>(end, INT32_MAX));
}

int32_t MaxBlockEnd(const TMorvaskProject& project) {
  int32_t end = 0;
  for (const TGroup& group : project.Groups) end = std::max(end, MaxBlockEnd(group));
  return end;
}

void ZeroFillBlocks(TMorvaskProject& project, const TGroup& group) {
  const std::span<uint8_t> image = RomSpan(project);
  const int64_t size = static_cast<int64_t>(image.size());
  for (const TTextBlock& block : group.Blocks) {
    const int64_t from = std::clamp<int64_t>(block.Start, 0, size);
    const int64_t to = std::clamp<int64_t>(static_cast<int64_t>(block.Start) + block.Length, 0, size);
    if (to > from) std::fill(image.begin() + from, image.begin() + to, uint8_t{0});
  }
}

bool SaveOutputRom(const TMorvaskProject& project, std::string* error) {
  return SaveOutputRom(project, nullptr, error);
}

bool SaveOutputRom(const TMorvaskProject& project, FileReplacement* begun, std::string* error) {
  // An empty OutputRom loads the input ROM, but the input ROM is never overwritten.
  if (project.OutputRom.empty()) {
    if (error) *error = std::strerror(ENOENT);
    return false;
  }
  const std::span<const uint8_t> image = RomSpan(project);
  if (begun) return begun->Commit(image.data(), image.size(), error);
  return WriteFileSafely(project.OutputRom, image.data(), image.size(), error);
}

InsertRunResult InsertCurrentGroup(TMorvaskProject& project, TGroup& group, const PluginList& plugins,
                                   UserInterface& ui, const LineWidths* widths) {
  InsertRunResult result;
  if (!FindPlugin(plugins, group.Library)) {
    ui.GroupPluginMissing(group.Name, group.Library);
    result.GroupsWithoutPlugin.push_back(group.Name);
    return result;
  }
  if (!LoadRom(project, project.OutputRom, MaxBlockEnd(group))) return result;
  result.Ran = true;
  std::optional<FileReplacement> output = BeginOutput(project);
  ZeroFillBlocks(project, group);
  Collecting collecting(ui, result);
  InsertOne(group, nullptr, project, plugins, collecting, nullptr, widths, result);
  Finish(project, output, result);
  return result;
}

InsertRunResult InsertAllGroups(TMorvaskProject& project, const PluginList& plugins, UserInterface& ui,
                                const std::function<void()>& afterGroup, const LineWidths* widths) {
  return InsertAllGroups(project, nullptr, plugins, ui, afterGroup, widths);
}

InsertRunResult InsertAllGroups(TMorvaskProject& project, PreparedInsertion* prepared,
                                const PluginList& plugins, UserInterface& ui,
                                const std::function<void()>& afterGroup, const LineWidths* widths) {
  InsertRunResult result;
  // The output ROM's replacement begun while loading belongs to this run and ends with it.
  std::optional<FileReplacement> begun;
  if (prepared) begun = std::exchange(prepared->output, std::nullopt);
  if (project.Groups.Empty()) return result;
  bool anyPlugin = false;
  for (const TGroup& group : project.Groups) anyPlugin = anyPlugin || FindPlugin(plugins, group.Library);
  if (!anyPlugin) {
    // Nothing could be inserted: the output ROM is left as it is.
    for (const TGroup& group : project.Groups) {
      ui.GroupPluginMissing(group.Name, group.Library);
      result.GroupsWithoutPlugin.push_back(group.Name);
    }
    return result;
  }
  if (!LoadRom(project, project.OutputRom, MaxBlockEnd(project))) return result;
  result.Ran = true;
  std::optional<FileReplacement> output = begun ? std::move(begun) : BeginOutput(project);
  for (const TGroup& group : project.Groups) ZeroFillBlocks(project, group);
  Collecting collecting(ui, result);
  // What one group placed is no longer free for the groups after it.
  OccupiedSpace occupied;
  size_t index = 0;
  for (TGroup& group : project.Groups) {
    GroupWork* work = prepared && index < prepared->groups.size() ? &prepared->groups[index] : nullptr;
    ++index;
    InsertOne(group, work, project, plugins, collecting, &occupied, widths, result);
    if (afterGroup) afterGroup();
  }
  Finish(project, output, result);
  return result;
}

}  // namespace mv
