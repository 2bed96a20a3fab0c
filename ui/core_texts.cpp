/*
 * Translates finished messages by recognising which template produced them. CoreText cuts a text
 * into lines and passes each to TranslateLine, which tries the patterns from Templates in array
 * order and refills the translated template with the captured parts. The patterns are compiled
 * once, on first use, and shared by later calls. WorkspaceReportLine builds on CoreText and then
 * exchanges the title in brackets, while ReportTitleText looks titles up directly by kind.
 */
#include "ui/core_texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <vector>

#include "ui/language.h"
#include "ui/qt_text.h"

namespace mv::ui {

namespace {

// The messages, questions, captions and file filters of the core that reach the workspace, with
// %1, %2, ... where the core fills something in.
const char* const kTemplates[] = {
    // Loading projects, ROM images and tables.
    QT_TRANSLATE_NOOP("CoreMessages", "Файл \"%1\" не найден."),
    QT_TRANSLATE_NOOP("CoreMessages", "Файл \"%1\" повреждён."),
    QT_TRANSLATE_NOOP("CoreMessages", "Файл \"%1\" не найден в файле проекта."),
    QT_TRANSLATE_NOOP("CoreMessages", "Библиотека \"%1\" не найдена."),
    QT_TRANSLATE_NOOP("CoreMessages", "Файл \"%1\" не найден. Загрузить другой?"),
    QT_TRANSLATE_NOOP("CoreMessages", "Файл \"%1\" не найден. Загрузите другой."),
    QT_TRANSLATE_NOOP("CoreMessages", "Недостаточно памяти для файла \"%1\"."),
    QT_TRANSLATE_NOOP("CoreMessages", "Неверная строка таблицы."),
    QT_TRANSLATE_NOOP("CoreMessages", "Не удалось загрузить файл \"%1\"."),
    QT_TRANSLATE_NOOP("CoreMessages", "Не удалось загрузить файл \"%1\". %2"),
    QT_TRANSLATE_NOOP("CoreMessages", "Текст в кодировке Shift-JIS не прочитан: %1"),
    QT_TRANSLATE_NOOP("CoreMessages", "Библиотека не загружена: %1"),
    QT_TRANSLATE_NOOP("CoreMessages", "Не удалось сохранить файл \"%1\"."),
    QT_TRANSLATE_NOOP("CoreMessages", "Проект \"%1\" уже загружен. Перезагрузить?"),
    QT_TRANSLATE_NOOP("CoreMessages", "Все изменённые данные будут потеряны!"),
    QT_TRANSLATE_NOOP("CoreMessages", "Сохранить проект \"%1\" перед закрытием?"),
    QT_TRANSLATE_NOOP("CoreMessages", "Количество пойнтеров"),
    // Extraction and insertion.
    QT_TRANSLATE_NOOP("CoreMessages", "Пойнтер по адресу %1 уже существует."),
    QT_TRANSLATE_NOOP("CoreMessages", "Строка по адресу %1 уже существует."),
    QT_TRANSLATE_NOOP("CoreMessages", "Часть адресов лежит за пределами ROM: по ним ничего не добавлено."),
    QT_TRANSLATE_NOOP("CoreMessages", "Таблица не указана."),
    QT_TRANSLATE_NOOP("CoreMessages", "В таблице \"%1\" нет символа окончания строки."),
    QT_TRANSLATE_NOOP("CoreMessages", "Пойнтеры за пределами ROM не записаны: %1 (первый по адресу %2)."),
    QT_TRANSLATE_NOOP("CoreMessages",
                      "Список \"%1\": %2-байтовый пойнтер по адресу %3 не вмещает значение %4: вместо строки "
                      "по адресу %5 игра прочтёт адрес %6."),
    QT_TRANSLATE_NOOP("CoreMessages", "Список \"%1\": ещё пойнтеров, не вместивших значение: %2."),
    QT_TRANSLATE_NOOP(
        "CoreMessages",
        "Список \"%1\", строка %2 (пойнтер по адресу %3), линия %4: длина %5 при ширине %6: \"%7\""),
    QT_TRANSLATE_NOOP("CoreMessages", "\"%1\" - не хватает %2 байт."),
    QT_TRANSLATE_NOOP("CoreMessages", "\"%1\" - не хватает %2 байта."),
    // The add-block dialog.
    QT_TRANSLATE_NOOP("CoreMessages", "Добавить блок пойнтеров"),
    QT_TRANSLATE_NOOP("CoreMessages", "Адрес первого пойнтера"),
    QT_TRANSLATE_NOOP("CoreMessages", "Адрес последнего пойнтера"),
    QT_TRANSLATE_NOOP("CoreMessages", "Добавить блок текста"),
    QT_TRANSLATE_NOOP("CoreMessages", "Адрес первого символа"),
    QT_TRANSLATE_NOOP("CoreMessages", "Адрес последнего символа"),
    QT_TRANSLATE_NOOP("CoreMessages", "\"%1\" - неверное числовое значение."),
    QT_TRANSLATE_NOOP("CoreMessages", "Первый адрес меньше нуля."),
    QT_TRANSLATE_NOOP("CoreMessages", "Второй адрес меньше нуля."),
    QT_TRANSLATE_NOOP("CoreMessages", "Второй адрес меньше первого."),
    // Dictionaries.
    QT_TRANSLATE_NOOP("CoreMessages", "Слов найдено: %1"),
    QT_TRANSLATE_NOOP("CoreMessages", "Максимальное количество слов для таблицы найдено. Остановить?"),
    QT_TRANSLATE_NOOP("CoreMessages", "\"Начало отсчёта\" - неверное значение!"),
    // Script exchange.
    QT_TRANSLATE_NOOP("CoreMessages", "Строка не в кодировке UTF-8."),
    QT_TRANSLATE_NOOP("CoreMessages", "Текст вне записи."),
    QT_TRANSLATE_NOOP("CoreMessages", "Неверная последовательность после \"\\\"."),
    QT_TRANSLATE_NOOP("CoreMessages", "Неверная команда."),
    QT_TRANSLATE_NOOP("CoreMessages", "Неизвестная команда \"#%1\"."),
    QT_TRANSLATE_NOOP("CoreMessages", "Неверные аргументы команды \"#%1\"."),
    QT_TRANSLATE_NOOP("CoreMessages", "Команда \"#END\" вне записи."),
    QT_TRANSLATE_NOOP("CoreMessages", "Команда \"#%1\" внутри записи."),
    QT_TRANSLATE_NOOP("CoreMessages", "Запись по адресу %1 не перенесена: в ней есть ошибки."),
    QT_TRANSLATE_NOOP("CoreMessages", "Запись по адресу %1 не закрыта командой \"#END\"."),
    QT_TRANSLATE_NOOP("CoreMessages", "Нет пойнтера по адресу %1."),
    QT_TRANSLATE_NOOP("CoreMessages", "У пойнтера по адресу %1 нет строки %2."),
    QT_TRANSLATE_NOOP("CoreMessages", "Строка %1 пойнтера по адресу %2 уже задана выше (строка скрипта %3)."),
    QT_TRANSLATE_NOOP("CoreMessages", "Ещё ошибок в скрипте: %1."),
    QT_TRANSLATE_NOOP("CoreMessages",
                      "Скрипт записан для списка \"%1\" группы \"%2\". Перенести переводы в список \"%3\"?"),
    QT_TRANSLATE_NOOP("CoreMessages",
                      "Ошибок в скрипте: %1 (они перечислены в окне сообщений). Перенести переводы, прочитанные "
                      "без ошибок (%2)?"),
    QT_TRANSLATE_NOOP("CoreMessages", "Переводы в скрипте совпадают с текущими: ничего не изменено."),
    QT_TRANSLATE_NOOP("CoreMessages", "Не удалось сохранить прежние переводы в файл \"%1\". %2"),
    QT_TRANSLATE_NOOP("CoreMessages", "Перенести переводы без копии?"),
    // The longer form first: the shorter one would match it too.
    QT_TRANSLATE_NOOP("CoreMessages",
                      "Переводов перенесено из скрипта: %1, изменено: %2. Прежние переводы сохранены в файле "
                      "\"%3\"."),
    QT_TRANSLATE_NOOP("CoreMessages", "Переводов перенесено из скрипта: %1, изменено: %2."),
    QT_TRANSLATE_NOOP("CoreMessages", "Строк списка нет в скрипте: %1; их переводы не изменены."),
    QT_TRANSLATE_NOOP("CoreMessages", "В скрипте \"%1\" нет переводов для строк этого списка."),
    // File filters.
    QT_TRANSLATE_NOOP("CoreMessages",
                      "Все форматы (*.gba;*.gb;*.gbc;*.sgb;*.smd;*.bin;*.smc;*.fig;*.nes;*.sms;*.gg)|"
                      "*.gba;*.gb;*.gbc;*.sgb;*.smd;*.bin;*.smc;*.fig;*.nes;*.sms;*.gg|"
                      "GameBoy Advance (*.gba)|*.gba|GameBoy (*.gb;*.gbc;*.sgb)|*.gb;*.gbc;*.sgb|"
                      "Super Nintendo (*.smc;*.fig)|*.smc;*.fig|Nintendo (*.nes)|*.nes|"
                      "Sega Genesis (*.smd;*.bin)|*.smd;*.bin|Sega Master System (*.sms)|*.sms|"
                      "Sega Game Gear (*.gg)|*.gg|Все файлы (*.*)|*.*"),
    QT_TRANSLATE_NOOP(
        "CoreMessages",
        "Все форматы (*.mvz;*.mvl)|*.mvz;*.mvl|Проект Morvask (*.mvz)|*.mvz|Проект Morvask 6 (*.mvl)|*.mvl"),
    QT_TRANSLATE_NOOP("CoreMessages", "Проект Morvask (*.mvz)|*.mvz"),
    QT_TRANSLATE_NOOP("CoreMessages", "Таблицы (*.tbl)|*.tbl|Все файлы (*.*)|*.*"),
    QT_TRANSLATE_NOOP("CoreMessages", "Текстовый файл (*.txt)|*.txt|Все файл (*.*)|*.*"),
};

// Report titles, by kind.
const char* const kTitles[] = {
    "",
    QT_TRANSLATE_NOOP("CoreMessages", "Совет"),
    QT_TRANSLATE_NOOP("CoreMessages", "Предупреждение"),
    QT_TRANSLATE_NOOP("CoreMessages", "Ошибка"),
    QT_TRANSLATE_NOOP("CoreMessages", "Критическая ошибка"),
};

// One message template prepared for matching. The source pointer refers to a string literal, so it
// stays valid, and it doubles as the lookup key for the translation. Element k of order belongs to
// capture group k + 1, because group 0 is the whole match.
struct Template {
  const char* source;
  QRegularExpression pattern;
  std::vector<int> order;  // the number of each filled-in part, in the order they appear
};

// Compiles a pattern for each template on the first call and returns the same list afterwards. The
// list keeps the order of kTemplates, and that order matters: where two patterns fit a line, the
// earlier one is used.
const std::vector<Template>& Templates() {
  static const std::vector<Template> templates = [] {
    std::vector<Template> list;
    // Takes a single digit, so a template can number its parts up to %9; "%10" would be read as %1
    // followed by a literal 0.
    static const QRegularExpression slot(QStringLiteral("%(\\d)"));
    for (const char* source : kTemplates) {
      const QString text = QString::fromUtf8(source);
      // The pattern alternates escaped literal text and capture groups. For "Слов найдено: %1" it
      // becomes the start anchor, the escaped words, one group and the end anchor, with order
      // holding just 1.
      QString pattern = QStringLiteral("^");
      std::vector<int> order;
      qsizetype last = 0;
      for (auto it = slot.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Escaping is needed because the templates contain characters with a meaning in
        // expressions, such as the dots, stars, brackets and bars of the file filters.
        pattern += QRegularExpression::escape(text.mid(last, m.capturedStart() - last));
        // The lazy group stops at the first place where the rest of the template fits, so an early
        // part does not swallow the literal text that follows it.
        pattern += QStringLiteral("(.*?)");
        // Stores the number written in the template, not the position, so that a template may name
        // its parts in a different sequence.
        order.push_back(m.captured(1).toInt());
        last = m.capturedEnd();
      }
      // The end anchor forces a group at the very end to take the rest of the line; without it a
      // lazy group there would match nothing. It also stops a template from matching just the
      // beginning of a longer message.
      pattern += QRegularExpression::escape(text.mid(last)) + u'$';
      list.push_back(
          {source, QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption), order});
    }
    return list;
  }();
  return templates;
}

// Returns the translation of a single line, or the line itself when no template fits. If a
// template fits but has no translation installed, translate() gives back the source text, and the
// refill below restores the original line.
QString TranslateLine(const QString& line) {
  for (const Template& t : Templates()) {
    const QRegularExpressionMatch m = t.pattern.match(line);
    if (!m.hasMatch()) continue;
    const QString translated = QCoreApplication::translate("CoreMessages", t.source);
    // Fill %N in one pass, so that a filled-in part holding "%2" is left alone.
    QString out;
    for (qsizetype i = 0; i < translated.size(); ++i) {
      // A percent sign that no digit follows is ordinary text and is copied as it stands. A number
      // the template does not have adds nothing to the result.
      if (translated[i] == u'%' && i + 1 < translated.size() && translated[i + 1].isDigit()) {
        const int number = translated[i + 1].digitValue();
        // The part is searched by its number because a translation may place %2 before %1. For
        // "Строка %1 пойнтера по адресу %2 уже задана выше (строка скрипта %3)." order is 1, 2, 3,
        // so %2 takes group 2 wherever it stands in the translation.
        for (size_t k = 0; k < t.order.size(); ++k)
          if (t.order[k] == number) out += m.captured(static_cast<int>(k) + 1);
        // Skips the digit; the loop's own step then moves on to the character after it.
        ++i;
        continue;
      }
      out += translated[i];
    }
    return out;
  }
  return line;
}

}  // namespace

QString CoreText(std::u16string_view text) {
  QString whole = Q(text);
  // With no translation installed the text is returned at once, and the patterns are not even
  // compiled.
  if (!WorkspaceTranslated() || whole.isEmpty()) return whole;
  // Line by line: a message may carry a second line (a question, the system's error text).
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n"));
  QString out;
  // Start of the line not yet translated; each pass moves it past the line break just found.
  qsizetype last = 0;
  for (auto it = lineEnd.globalMatch(whole); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // The break is put back exactly as it was found, so CR LF and LF may be mixed in one text and
    // both survive.
    out += TranslateLine(whole.mid(last, m.capturedStart() - last)) + m.captured();
    last = m.capturedEnd();
  }
  // The text after the last break has no terminator, so the loop does not reach it. After a final
  // break this piece is empty; each template contains literal text, so none matches it and nothing
  // is added.
  out += TranslateLine(whole.mid(last));
  return out;
}

// Gives an empty string for a kind that has no title and for one outside the table.
QString ReportTitleText(ReportKind kind) {
  const auto index = static_cast<size_t>(kind);
  // The range test must come first, since it protects the array access after it. A negative kind
  // turns into a huge unsigned index and is caught here too.
  if (index >= std::size(kTitles) || !*kTitles[index]) return {};
  return QCoreApplication::translate("CoreMessages", kTitles[index]);
}

// Lets the shared builder lay out the line, then replaces only the title, so the layout is defined
// in one place.
QString WorkspaceReportLine(ReportKind kind, const std::string& source, int32_t number,
                            std::u16string_view text) {
  // The message is translated before the line is built: the patterns are anchored at the start,
  // and a title or source name in front would keep them from matching.
  const QString line = Q(BuildReportLine(kind, source, number, W(CoreText(text))));
  const QString title = Q(ReportTitle(kind));
  const QString prefix = u'[' + title + u']';
  // The title is replaced only when it really opens the line; otherwise the line is returned with
  // just its message translated.
  if (title.isEmpty() || !line.startsWith(prefix)) return line;
  // For the title "Ошибка" the prefix is 8 characters long, 6 letters and 2 brackets, and
  // everything after it is kept unchanged.
  return u'[' + ReportTitleText(kind) + u']' + line.mid(prefix.size());
}

}  // namespace mv::ui
