#include "rom/insertion_driver.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "support/files.h"

namespace mv {
namespace {

// The installed callbacks, with every shortage also kept for the caller.
InsertCallbacks Collecting(std::vector<Shortage>& shortages) {
  InsertCallbacks callbacks = CurrentInsertCallbacks();
  std::function<void(const Wide&, int32_t)> forward = callbacks.OnNotFitted;
  callbacks.OnNotFitted = [&shortages, forward](const Wide& group, int32_t bytes) {
    shortages.push_back({group, bytes});
    if (forward) forward(group, bytes);
  };
  return callbacks;
}

void Finish(TMorvaskProject& project, InsertRunResult& result) {
  result.Written = SaveOutputRom(project, &result.WriteError);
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
  const int64_t size = std::min<int64_t>(static_cast<int64_t>(project.RomImage.size()), project.RomSize);
  for (const TTextBlock& block : group.Blocks) {
    const int64_t from = std::clamp<int64_t>(block.Start, 0, size);
    const int64_t to = std::clamp<int64_t>(static_cast<int64_t>(block.Start) + block.Length, 0, size);
    if (to > from) std::fill(project.RomImage.begin() + from, project.RomImage.begin() + to, uint8_t{0});
  }
}

bool SaveOutputRom(const TMorvaskProject& project, std::string* error) {
  // An empty OutputRom loads the input ROM, but the input ROM is never overwritten.
  if (project.OutputRom.empty()) {
    if (error) *error = std::strerror(ENOENT);
    return false;
  }
  const size_t size = std::min(project.RomImage.size(), static_cast<size_t>(std::max(project.RomSize, 0)));
  return WriteFileSafely(project.OutputRom, project.RomImage.data(), size, error);
}

InsertRunResult InsertCurrentGroup(TMorvaskProject& project, TGroup& group, const PluginList& plugins) {
  InsertRunResult result;
  if (!LoadRom(project, project.OutputRom, MaxBlockEnd(group))) return result;
  result.Ran = true;
  ZeroFillBlocks(project, group);
  result.AllFitted = InsertGroup(group, project, plugins, Collecting(result.Shortages));
  Finish(project, result);
  return result;
}

InsertRunResult InsertAllGroups(TMorvaskProject& project, const PluginList& plugins,
                                const std::function<void()>& afterGroup) {
  InsertRunResult result;
  if (project.Groups.Empty()) return result;
  if (!LoadRom(project, project.OutputRom, MaxBlockEnd(project))) return result;
  result.Ran = true;
  for (const TGroup& group : project.Groups) ZeroFillBlocks(project, group);
  const InsertCallbacks callbacks = Collecting(result.Shortages);
  for (TGroup& group : project.Groups) {
    if (!InsertGroup(group, project, plugins, callbacks)) result.AllFitted = false;
    if (afterGroup) afterGroup();
  }
  Finish(project, result);
  return result;
}

}  // namespace mv
