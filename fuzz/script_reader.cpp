// Scripts of any bytes: reading never fails as a whole, and every translation read survives being
// written into a script and read again, unit for unit, with the list's name.
#include <algorithm>

#include "fuzz_common.h"
#include "tools/script_exchange.h"

// The input is parsed as a script, its entries are rebuilt as a pointer list in a new project, and
// that list is written out and parsed again. The second parse must report no problems and match
// the first in names, addresses and translations.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mv::fuzz::Silence();
  const mv::ParsedScript parsed =
      mv::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  // Problems must come in line order; several on one line are allowed.
  for (size_t i = 1; i < parsed.problems.size(); ++i)
    if (parsed.problems[i].line < parsed.problems[i - 1].line) __builtin_trap();

  mv::ProjectList projects;
  mv::TMorvaskProject* project = mv::AddProject(projects);
  mv::TGroup* group = mv::AddGroup(*project);
  group->Name = parsed.group ? mv::Utf16ToUtf8(*parsed.group) : "group";
  mv::TPointerTable* list = mv::AddPointerTable(*group);
  list->Name = parsed.list.value_or(u"list");
  // An odd input size gives pointer size 2, an even one 0, so both kinds of list get written.
  list->PointerSize = size & 1 ? 2 : 0;
  const size_t count = std::min<size_t>(parsed.entries.size(), 256);
  for (size_t i = 0; i < count; ++i) {
    mv::TPointer* pointer = mv::AddPointer(*list);
    pointer->Position = parsed.entries[i].address;
    pointer->Strings.emplace();
    mv::TString* string = mv::AddString(*pointer);
    string->Original = mv::Utf16ToUtf8(parsed.entries[i].translation);
    string->Translation = parsed.entries[i].translation;
  }
  const mv::ParsedScript again = mv::ParseScript(mv::WriteScript(*project, *group, *list));
  if (!again.problems.empty() || again.entries.size() != count) __builtin_trap();
  // A list name missing from the second parse also traps, as an empty optional never equals a
  // string.
  if (again.list != list->Name || again.group != mv::Utf8ToUtf16(group->Name)) __builtin_trap();
  // Each entry got its own pointer with one string, so the string number must be 1.
  for (size_t i = 0; i < count; ++i)
    if (again.entries[i].translation != parsed.entries[i].translation ||
        again.entries[i].address != parsed.entries[i].address || again.entries[i].stringNumber != 1)
      __builtin_trap();
  return 0;
}
