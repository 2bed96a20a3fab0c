// Texts that parts of the workspace translate through a small helper of their own, Tr(text), which
// calls QCoreApplication::translate with a fixed context. lupdate sees only literal arguments of
// the translation functions, so the helpers' texts are listed here under their contexts; a test
// checks that every Tr("...") of the workspace is listed and translated.
#include <QtGlobal>

namespace mv::ui {

namespace {

[[maybe_unused]] const char* const kProjectTreeTexts[] = {
    QT_TRANSLATE_NOOP("ProjectTree", "Таблицы"),
    QT_TRANSLATE_NOOP("ProjectTree", "Группы"),
    QT_TRANSLATE_NOOP("ProjectTree", "Блоки для текста"),
    QT_TRANSLATE_NOOP("ProjectTree", "Пойнтеры"),
    QT_TRANSLATE_NOOP("ProjectTree", "Коды окончания строки"),
    QT_TRANSLATE_NOOP("ProjectTree", "Коды разрыва строки"),
    QT_TRANSLATE_NOOP("ProjectTree", "Символы"),
    QT_TRANSLATE_NOOP("ProjectTree", "Эта таблица используется в [%1]."),
    QT_TRANSLATE_NOOP("ProjectTree", "Всё содержимое группы будет потеряно. Удалить?"),
    QT_TRANSLATE_NOOP("ProjectTree", "Всё содержимое таблицы будет потеряно. Удалить?"),
    QT_TRANSLATE_NOOP("ProjectTree", "Всё содержимое списка будет потеряно. Удалить?"),
    QT_TRANSLATE_NOOP("ProjectTree", "Группа с таким именем уже существует."),
    QT_TRANSLATE_NOOP("ProjectTree", "Таблица с таким именем уже существует."),
    QT_TRANSLATE_NOOP("ProjectTree", "Список с таким именем уже существует."),
    QT_TRANSLATE_NOOP("ProjectTree", "Неверный ввод. Шаблон \"[HexCode]-[HexCode]\"."),
    QT_TRANSLATE_NOOP("ProjectTree", "\"%1\" - неверное шеснадцатиричное значение."),
    QT_TRANSLATE_NOOP("ProjectTree", "Неверное шеснадцатиричное значение."),
    QT_TRANSLATE_NOOP("ProjectTree", "Неверная строка таблицы."),
};

[[maybe_unused]] const char* const kPropertyEditorTexts[] = {
    QT_TRANSLATE_NOOP("PropertyEditor", "[Нет]"),
    QT_TRANSLATE_NOOP("PropertyEditor", "Неверное шеснадцатиричное значение."),
    QT_TRANSLATE_NOOP("PropertyEditor", "Неверное числовое значение."),
    QT_TRANSLATE_NOOP("PropertyEditor", "Число вне диапазона %1..%2."),
    QT_TRANSLATE_NOOP("PropertyEditor", "Файл \"%1\" не найден."),
    QT_TRANSLATE_NOOP("PropertyEditor", "Строки \"%1\" нет в списке."),
};

[[maybe_unused]] const char* const kWorkspaceTexts[] = {
    QT_TRANSLATE_NOOP("Workspace", "Таблицы (*.tbl)|*.tbl|Все файлы (*.*)|*.*"),
    QT_TRANSLATE_NOOP("Workspace", "Текстовый файл (*.txt)|*.txt|Все файл (*.*)|*.*"),
    QT_TRANSLATE_NOOP("Workspace", "Не удалось загрузить файл \"%1\"."),
    QT_TRANSLATE_NOOP("Workspace", "Не удалось сохранить файл \"%1\"."),
};

}  // namespace

}  // namespace mv::ui
