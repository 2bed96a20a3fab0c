/*
 * Turns events of the core into Russian messages and, for missing files, into a dialogue with the
 * user. Most events that say anything go through Report, where the source and number name the
 * place and the last argument keeps the message out of a modal box. Questions and plain notices go
 * through AskYesNo, Inform and ChooseOpenFile instead, and FileMissing folds their answers into
 * one result.
 */
#include "seam/user_interface.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "seam/report.h"
#include "support/text.h"

namespace mv {

// Progress events have empty bodies, so here they produce no message.
void UserInterface::OnGroupStart(std::u16string_view, int32_t) {}
void UserInterface::OnTableStart(std::u16string_view, int32_t) {}
void UserInterface::OnStep(int32_t) {}
void UserInterface::OnTableDone(int32_t) {}
void UserInterface::OnNotFitted(std::u16string_view, int32_t) {}
void UserInterface::TableLinesSkipped(std::string_view, int32_t, int32_t) {}

void UserInterface::GroupPluginMissing(std::string_view groupName, std::string_view library) {
  Report(ReportKind::Error, groupName, -1, u"Библиотека \"" + Utf8ToUtf16(library) + u"\" не найдена.");
}

namespace {

std::u16string Hex(int64_t value) {
  // The sign is written by hand because %llX takes an unsigned value: -16 gives "-10". Sixteen
  // digits, a sign and the terminator fit in the buffer.
  char text[24];
  std::snprintf(text, sizeof text, value < 0 ? "-%llX" : "%llX",
                static_cast<unsigned long long>(value < 0 ? -value : value));
  return AsciiToUtf16(text);
}

std::u16string Number(int64_t value) {
  return AsciiToUtf16(std::to_string(value));
}

std::u16string ListPrefix(std::u16string_view list) {
  return u"Список \"" + std::u16string(list) + u"\"";
}

}  // namespace

// The address read back is cast to unsigned, so a wrapped one prints as FFFFFFF0 and not as -10,
// while a negative stored value keeps its minus.
void UserInterface::OnPointerOverflow(const PointerOverflow& o) {
  Report(ReportKind::Error, o.group, -1,
         ListPrefix(o.list) + u": " + Number(o.size) + u"-байтовый пойнтер по адресу " + Hex(o.position) +
             u" не вмещает значение " + Hex(o.value) + u": вместо строки по адресу " + Hex(o.address) +
             u" игра прочтёт адрес " + Hex(static_cast<uint32_t>(o.readBack)) + u".",
         true);
}

void UserInterface::OnPointerOverflowsMore(std::string_view groupName, std::u16string_view list,
                                           int32_t count) {
  Report(ReportKind::Error, groupName, -1,
         ListPrefix(list) + u": ещё пойнтеров, не вместивших значение: " + Number(count) + u".", true);
}

void UserInterface::OnLongLine(const LongLineNote& l) {
  Report(ReportKind::Warning, l.group, -1,
         ListPrefix(l.list) + u", строка " + Number(l.string) + u" (пойнтер по адресу " + Hex(l.position) +
             u"), линия " + Number(l.row) + u": длина " + Number(l.length) + u" при ширине " +
             Number(l.width) + u": \"" + std::u16string(l.text) + u"\"",
         true);
}

void UserInterface::EndCodeMissing(std::u16string_view listName, std::string_view tableName) {
  // Report expects its source in UTF-8, hence the conversion of the list name.
  Report(ReportKind::Error, Utf16ToUtf8(listName), -1,
         u"В таблице \"" + Utf8ToUtf16(tableName) + u"\" нет символа окончания строки.", true);
}

void UserInterface::LoadFailed(LoadFailure what, std::string_view name, LoadPlace where) {
  const std::u16string quoted = u"\"" + Utf8ToUtf16(name) + u"\"";
  // The place, when known, rides in the report's source and number, so that the message itself
  // reads as it always has.
  const std::string_view source = where.Known() ? name : std::string_view();
  // A known place must not become negative, since that means "no number" and would drop it from
  // the line: -5 becomes 0, and 3000000000 becomes 2147483647.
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
    // These two leave out the place even when it is known, as the text already says that the
    // project file is what lacks the entry.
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
  // For a ROM the user may decline: a missing output ROM is then kept as it is, while a missing
  // input ROM fails. Other roles offer no such choice and go straight from the notice to the file
  // dialogue.
  if (role == MissingFileRole::InputRom || role == MissingFileRole::OutputRom) {
    if (!AskYesNo(u"Файл " + quoted + u" не найден. Загрузить другой?"))
      return {role == MissingFileRole::OutputRom ? Kind::Keep : Kind::Fail, {}};
  } else {
    Inform(u"Файл " + quoted + u" не найден. Загрузите другой.");
  }
  std::optional<std::string> chosen = ChooseOpenFile(filter, path);
  // Cancelling the dialogue fails for each role, even for the output ROM, where answering "no" to
  // the question before it would have given Keep.
  if (!chosen) return {Kind::Fail, {}};
  return {Kind::Replace, std::move(*chosen)};
}

}  // namespace mv
