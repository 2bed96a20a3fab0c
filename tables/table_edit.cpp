/*
 * Changes a project's tables in place and picks names no other table bears. Loading and adding
 * clear the project's Saved flag; filling does not touch it.
 */
#include "tables/table_edit.h"

#include "support/files.h"
#include "support/text.h"
#include "tables/table_file.h"

namespace mv {

namespace {

constexpr size_t kMaxTableFileSize = size_t{256} << 20;

// Skips `self` by address, so pass the element of project.Tables itself: a copy would find its
// original's name taken.
bool NameTakenByOther(const TMorvaskProject& project, const TTable& self, std::string_view name) {
  for (const TTable& other : project.Tables)
    if (&other != &self && other.Name == name) return true;
  return false;
}

}  // namespace

void FillAnsi(TTable& table) {
  table.Chars.Clear();
  table.Chars.Reserve(224);
  // An int counter, since an 8-bit one could never pass 255 to end the loop.
  for (int b = 32; b <= 255; ++b) {
    const Bytes code(1, static_cast<char>(b));
    AddChar(table, code, Cp1251ToUtf16(code));
  }
  UpdateLengths(table);
}

Bytes TableNameForFile(const TMorvaskProject& project, const TTable& table, std::string_view path) {
  const Bytes base = ExtractBaseName(path);
  if (!NameTakenByOther(project, table, base)) return base;
  // If others bear "main" and "main1", a file named main gives "main2".
  for (uint64_t n = 1;; ++n) {
    Bytes candidate = base + std::to_string(n);
    if (!NameTakenByOther(project, table, candidate)) return candidate;
  }
}

bool LoadTableFromFile(TMorvaskProject& project, TTable& table, const std::string& path) {
  // Read first, so that a file that cannot be opened leaves the table as it was.
  std::string bytes;
  if (!ReadWholeFile(path, bytes, kMaxTableFileSize)) return false;
  table.Chars.Clear();
  table.Ends.Clear();
  table.Breaks.Clear();
  // ReadTableBytes does not empty the lists itself, hence the clearing above; bad lines are
  // reported but do not fail the load.
  ReadTableBytes(table, bytes, path, project.Coding == codingShiftJis, false);
  table.Name = TableNameForFile(project, table, path);
  project.Saved = false;
  return true;
}

TTable* AddNewTable(TMorvaskProject& project) {
  Bytes name = NewTableName(project);
  TTable* table = AddTable(project);
  table->Name = std::move(name);
  project.Saved = false;
  return table;
}

}  // namespace mv
