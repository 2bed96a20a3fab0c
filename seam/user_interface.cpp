#include "seam/user_interface.h"

#include <algorithm>
#include <cstdint>

#include "seam/report.h"
#include "support/text.h"

namespace mv {

void UserInterface::OnGroupStart(std::u16string_view, int32_t) {}
void UserInterface::OnTableStart(std::u16string_view, int32_t) {}
void UserInterface::OnStep(int32_t) {}
void UserInterface::OnTableDone(int32_t) {}
void UserInterface::OnNotFitted(std::u16string_view, int32_t) {}
void UserInterface::TableLinesSkipped(std::string_view, int32_t, int32_t) {}

void UserInterface::GroupPluginMissing(std::string_view groupName, std::string_view library) {
  Report(ReportKind::Error, groupName, -1, u"Библиотека \"" + Utf8ToUtf16(library) + u"\" не найдена.");
}

void UserInterface::EndCodeMissing(std::u16string_view listName, std::string_view tableName) {
  Report(ReportKind::Error, Utf16ToUtf8(listName), -1,
         u"В таблице \"" + Utf8ToUtf16(tableName) + u"\" нет символа окончания строки.", true);
}

void UserInterface::LoadFailed(LoadFailure what, std::string_view name, LoadPlace where) {
  const std::u16string quoted = u"\"" + Utf8ToUtf16(name) + u"\"";
  // The place, when known, rides in the report's source and number, so that the message itself
  // reads as it always has.
  const std::string_view source = where.Known() ? name : std::string_view();
  const int32_t number =
      where.Known() ? static_cast<int32_t>(std::clamp<int64_t>(where.value, 0, INT32_MAX)) : -1;
  switch (what) {
    case LoadFailure::FileMissing:
      Report(ReportKind::Error, source, number, u"Файл " + quoted + u" не найден.");
      return;
    case LoadFailure::ArchiveDamaged:
      Report(ReportKind::Error, source, number, u"Файл " + quoted + u" повреждён.");
      return;
    case LoadFailure::LegacyMalformed:
      Report(ReportKind::Error, source, number, u"Файл " + quoted + u" повреждён.", true);
      return;
    case LoadFailure::MemberMissing:
    case LoadFailure::StreamMissing:
      Report(ReportKind::Error, "", -1, u"Файл " + quoted + u" не найден в файле проекта.");
      return;
    case LoadFailure::LibraryMissing:
      Inform(u"Библиотека " + quoted + u" не найдена.");
      return;
  }
}

MissingFileAnswer UserInterface::FileMissing(std::string_view path, MissingFileRole role,
                                             std::u16string_view filter) {
  using Kind = MissingFileAnswer::Kind;
  const std::u16string quoted = u"\"" + Utf8ToUtf16(path) + u"\"";
  if (role == MissingFileRole::InputRom || role == MissingFileRole::OutputRom) {
    if (!AskYesNo(u"Файл " + quoted + u" не найден. Загрузить другой?"))
      return {role == MissingFileRole::OutputRom ? Kind::Keep : Kind::Fail, {}};
  } else {
    Inform(u"Файл " + quoted + u" не найден. Загрузите другой.");
  }
  std::optional<std::string> chosen = ChooseOpenFile(filter, path);
  if (!chosen) return {Kind::Fail, {}};
  return {Kind::Replace, std::move(*chosen)};
}

}  // namespace mv
