<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CoreMessages</name>
    <message>
        <source>Файл &quot;%1&quot; не найден.</source>
        <translation>File &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; повреждён.</source>
        <translation>File &quot;%1&quot; is damaged.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не найден в файле проекта.</source>
        <translation>File &quot;%1&quot; not found in the project file.</translation>
    </message>
    <message>
        <source>Библиотека &quot;%1&quot; не найдена.</source>
        <translation>Library &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не найден. Загрузить другой?</source>
        <translation>File &quot;%1&quot; not found. Load another one?</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не найден. Загрузите другой.</source>
        <translation>File &quot;%1&quot; not found. Please load another one.</translation>
    </message>
    <message>
        <source>Недостаточно памяти для файла &quot;%1&quot;.</source>
        <translation>Not enough memory for file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Неверная строка таблицы.</source>
        <translation>Invalid table line.</translation>
    </message>
    <message>
        <source>Не удалось загрузить файл &quot;%1&quot;.</source>
        <translation>Unable to load &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл &quot;%1&quot;.</source>
        <translation>Unable to save &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Проект &quot;%1&quot; уже загружен. Перезагрузить?</source>
        <translation>Project &quot;%1&quot; is already loaded. Reload it?</translation>
    </message>
    <message>
        <source>Все изменённые данные будут потеряны!</source>
        <translation>All changes will be lost!</translation>
    </message>
    <message>
        <source>Сохранить проект &quot;%1&quot; перед закрытием?</source>
        <translation>Save project &quot;%1&quot; before closing?</translation>
    </message>
    <message>
        <source>Количество пойнтеров</source>
        <translation>Number of pointers</translation>
    </message>
    <message>
        <source>Пойнтер по адресу %1 уже существует.</source>
        <translation>A pointer at address %1 already exists.</translation>
    </message>
    <message>
        <source>Строка по адресу %1 уже существует.</source>
        <translation>A string at address %1 already exists.</translation>
    </message>
    <message>
        <source>Часть адресов лежит за пределами ROM: по ним ничего не добавлено.</source>
        <translation>Some addresses lie outside the ROM: nothing was added for them.</translation>
    </message>
    <message>
        <source>Таблица не указана.</source>
        <translation>No table is set.</translation>
    </message>
    <message>
        <source>В таблице &quot;%1&quot; нет символа окончания строки.</source>
        <translation>Table &quot;%1&quot; has no end-of-string code.</translation>
    </message>
    <message>
        <source>Пойнтеры за пределами ROM не записаны: %1 (первый по адресу %2).</source>
        <translation>Pointers outside the ROM were not written: %1 (the first at address %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - не хватает %2 байт.</source>
        <translation>&quot;%1&quot; - %2 bytes short.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - не хватает %2 байта.</source>
        <translation>&quot;%1&quot; - %2 bytes short.</translation>
    </message>
    <message>
        <source>Добавить блок пойнтеров</source>
        <translation>Add a block of pointers</translation>
    </message>
    <message>
        <source>Адрес первого пойнтера</source>
        <translation>Address of the first pointer</translation>
    </message>
    <message>
        <source>Адрес последнего пойнтера</source>
        <translation>Address of the last pointer</translation>
    </message>
    <message>
        <source>Добавить блок текста</source>
        <translation>Add a block of text</translation>
    </message>
    <message>
        <source>Адрес первого символа</source>
        <translation>Address of the first character</translation>
    </message>
    <message>
        <source>Адрес последнего символа</source>
        <translation>Address of the last character</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - неверное числовое значение.</source>
        <translation>&quot;%1&quot; - invalid number.</translation>
    </message>
    <message>
        <source>Первый адрес меньше нуля.</source>
        <translation>The first address is below zero.</translation>
    </message>
    <message>
        <source>Второй адрес меньше нуля.</source>
        <translation>The second address is below zero.</translation>
    </message>
    <message>
        <source>Второй адрес меньше первого.</source>
        <translation>The second address is below the first.</translation>
    </message>
    <message>
        <source>Слов найдено: %1</source>
        <translation>Words found: %1</translation>
    </message>
    <message>
        <source>Максимальное количество слов для таблицы найдено. Остановить?</source>
        <translation>The table has as many words as it can hold. Stop?</translation>
    </message>
    <message>
        <source>&quot;Начало отсчёта&quot; - неверное значение!</source>
        <translation>&quot;Counting start&quot; - invalid value!</translation>
    </message>
    <message>
        <source>Все форматы (*.gba;*.gb;*.gbc;*.sgb;*.smd;*.bin;*.smc;*.fig;*.nes;*.sms;*.gg)|*.gba;*.gb;*.gbc;*.sgb;*.smd;*.bin;*.smc;*.fig;*.nes;*.sms;*.gg|GameBoy Advance (*.gba)|*.gba|GameBoy (*.gb;*.gbc;*.sgb)|*.gb;*.gbc;*.sgb|Super Nintendo (*.smc;*.fig)|*.smc;*.fig|Nintendo (*.nes)|*.nes|Sega Genesis (*.smd;*.bin)|*.smd;*.bin|Sega Master System (*.sms)|*.sms|Sega Game Gear (*.gg)|*.gg|Все файлы (*.*)|*.*</source>
        <translation>All formats (*.gba;*.gb;*.gbc;*.sgb;*.smd;*.bin;*.smc;*.fig;*.nes;*.sms;*.gg)|*.gba;*.gb;*.gbc;*.sgb;*.smd;*.bin;*.smc;*.fig;*.nes;*.sms;*.gg|GameBoy Advance (*.gba)|*.gba|GameBoy (*.gb;*.gbc;*.sgb)|*.gb;*.gbc;*.sgb|Super Nintendo (*.smc;*.fig)|*.smc;*.fig|Nintendo (*.nes)|*.nes|Sega Genesis (*.smd;*.bin)|*.smd;*.bin|Sega Master System (*.sms)|*.sms|Sega Game Gear (*.gg)|*.gg|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Все форматы (*.mvz;*.mvl)|*.mvz;*.mvl|Проект Morvask (*.mvz)|*.mvz|Проект Morvask 6 (*.mvl)|*.mvl</source>
        <translation>All formats (*.mvz;*.mvl)|*.mvz;*.mvl|Morvask project (*.mvz)|*.mvz|Morvask 6 project (*.mvl)|*.mvl</translation>
    </message>
    <message>
        <source>Проект Morvask (*.mvz)|*.mvz</source>
        <translation>Morvask project (*.mvz)|*.mvz</translation>
    </message>
    <message>
        <source>Таблицы (*.tbl)|*.tbl|Все файлы (*.*)|*.*</source>
        <translation>Tables (*.tbl)|*.tbl|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Текстовый файл (*.txt)|*.txt|Все файл (*.*)|*.*</source>
        <translation>Text files (*.txt)|*.txt|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Совет</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Критическая ошибка</source>
        <translation>Critical error</translation>
    </message>
    <message>
        <source>Не удалось загрузить файл &quot;%1&quot;. %2</source>
        <translation>Unable to load &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Текст в кодировке Shift-JIS не прочитан: %1</source>
        <translation>Shift-JIS text was not read: %1</translation>
    </message>
    <message>
        <source>Библиотека не загружена: %1</source>
        <translation>Library not loaded: %1</translation>
    </message>
    <message>
        <source>Строка не в кодировке UTF-8.</source>
        <translation>The line is not UTF-8 text.</translation>
    </message>
    <message>
        <source>Текст вне записи.</source>
        <translation>Text outside an entry.</translation>
    </message>
    <message>
        <source>Неверная последовательность после &quot;\&quot;.</source>
        <translation>Invalid sequence after &quot;\&quot;.</translation>
    </message>
    <message>
        <source>Неверная команда.</source>
        <translation>Invalid command.</translation>
    </message>
    <message>
        <source>Неизвестная команда &quot;#%1&quot;.</source>
        <translation>Unknown command &quot;#%1&quot;.</translation>
    </message>
    <message>
        <source>Неверные аргументы команды &quot;#%1&quot;.</source>
        <translation>Invalid arguments of the command &quot;#%1&quot;.</translation>
    </message>
    <message>
        <source>Команда &quot;#END&quot; вне записи.</source>
        <translation>The command &quot;#END&quot; is outside an entry.</translation>
    </message>
    <message>
        <source>Команда &quot;#%1&quot; внутри записи.</source>
        <translation>The command &quot;#%1&quot; is inside an entry.</translation>
    </message>
    <message>
        <source>Запись по адресу %1 не перенесена: в ней есть ошибки.</source>
        <translation>The entry at %1 was not taken: it has errors.</translation>
    </message>
    <message>
        <source>Запись по адресу %1 не закрыта командой &quot;#END&quot;.</source>
        <translation>The entry at %1 is not closed by the command &quot;#END&quot;.</translation>
    </message>
    <message>
        <source>Нет пойнтера по адресу %1.</source>
        <translation>There is no pointer at %1.</translation>
    </message>
    <message>
        <source>У пойнтера по адресу %1 нет строки %2.</source>
        <translation>The pointer at %1 has no string %2.</translation>
    </message>
    <message>
        <source>Строка %1 пойнтера по адресу %2 уже задана выше (строка скрипта %3).</source>
        <translation>String %1 of the pointer at %2 is already given above (script line %3).</translation>
    </message>
    <message>
        <source>Ещё ошибок в скрипте: %1.</source>
        <translation>More errors in the script: %1.</translation>
    </message>
    <message>
        <source>Скрипт записан для списка &quot;%1&quot; группы &quot;%2&quot;. Перенести переводы в список &quot;%3&quot;?</source>
        <translation>The script was written for the list &quot;%1&quot; of the group &quot;%2&quot;. Take its translations into the list &quot;%3&quot;?</translation>
    </message>
    <message>
        <source>Ошибок в скрипте: %1 (они перечислены в окне сообщений). Перенести переводы, прочитанные без ошибок (%2)?</source>
        <translation>Errors in the script: %1 (they are listed in the message pane). Take the translations that were read without errors (%2)?</translation>
    </message>
    <message>
        <source>Переводы в скрипте совпадают с текущими: ничего не изменено.</source>
        <translation>The translations in the script are the same as the current ones: nothing was changed.</translation>
    </message>
    <message>
        <source>Не удалось сохранить прежние переводы в файл &quot;%1&quot;. %2</source>
        <translation>Unable to save the previous translations to &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Перенести переводы без копии?</source>
        <translation>Take the translations without a copy?</translation>
    </message>
    <message>
        <source>Переводов перенесено из скрипта: %1, изменено: %2. Прежние переводы сохранены в файле &quot;%3&quot;.</source>
        <translation>Translations taken from the script: %1, changed: %2. The previous translations were saved to &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Переводов перенесено из скрипта: %1, изменено: %2.</source>
        <translation>Translations taken from the script: %1, changed: %2.</translation>
    </message>
    <message>
        <source>Строк списка нет в скрипте: %1; их переводы не изменены.</source>
        <translation>Strings of the list not in the script: %1; their translations were not changed.</translation>
    </message>
    <message>
        <source>В скрипте &quot;%1&quot; нет переводов для строк этого списка.</source>
        <translation>The script &quot;%1&quot; holds no translations for the strings of this list.</translation>
    </message>
    <message>
        <source>Список &quot;%1&quot;: %2-байтовый пойнтер по адресу %3 не вмещает значение %4: вместо строки по адресу %5 игра прочтёт адрес %6.</source>
        <translation>List &quot;%1&quot;: the %2-byte pointer at %3 cannot hold the value %4: the game will read %6 instead of the string at %5.</translation>
    </message>
    <message>
        <source>Список &quot;%1&quot;: ещё пойнтеров, не вместивших значение: %2.</source>
        <translation>List &quot;%1&quot;: more pointers that cannot hold their value: %2.</translation>
    </message>
    <message>
        <source>Список &quot;%1&quot;, строка %2 (пойнтер по адресу %3), линия %4: длина %5 при ширине %6: &quot;%7&quot;</source>
        <translation>List &quot;%1&quot;, string %2 (pointer at %3), line %4: length %5, width %6: &quot;%7&quot;</translation>
    </message>
</context>
<context>
    <name>GuardedAction</name>
    <message>
        <source>Недостаточно памяти. Действие прервано.</source>
        <translation>Out of memory. The action was stopped.</translation>
    </message>
    <message>
        <source>Ошибка: %1. Действие прервано.</source>
        <translation>Error: %1. The action was stopped.</translation>
    </message>
</context>
<context>
    <name>PatchCommands</name>
    <message>
        <source>входной и выходной ROM — один и тот же файл, исходного ROM для сравнения нет.</source>
        <translation>the input ROM and the output ROM are one file: the original to compare with is gone.</translation>
    </message>
    <message>
        <source>имя патча &quot;%1&quot; совпадает с именем ROM проекта.</source>
        <translation>the patch&apos;s name &quot;%1&quot; is the name of a ROM of the project.</translation>
    </message>
    <message>
        <source>не удалось прочитать файл &quot;%1&quot;.</source>
        <translation>unable to read &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>изменение по адресу %1 лежит за пределом 16 МиБ, до которого доходят адреса IPS; используйте BPS-патч.</source>
        <translation>the output ROM changes at %1, past the 16 MiB that IPS offsets can reach; use a BPS patch.</translation>
    </message>
    <message>
        <source>выходной ROM короче входного, а IPS не может обрезать его до %1 байт (16 МиБ и больше); используйте BPS-патч.</source>
        <translation>the output ROM is shorter than the input ROM, and IPS cannot cut it to %1 bytes (16 MiB or more); use a BPS patch.</translation>
    </message>
    <message>
        <source>не удалось сохранить файл &quot;%1&quot;.</source>
        <translation>unable to save &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Настройки инструментов хранятся в файле рядом с проектом, а проект ещё не сохранён. Сохранить проект сейчас?</source>
        <translation>The tool settings are kept in a file beside the project, and the project has not been saved yet. Save the project now?</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл &quot;%1&quot;.</source>
        <translation>Unable to read &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл &quot;%1&quot;.</source>
        <translation>Unable to save &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл &quot;%1&quot;: патчи не записаны.</source>
        <translation>Unable to read &quot;%1&quot;: no patch was written.</translation>
    </message>
    <message>
        <source>%1-патч записан: &quot;%2&quot;.</source>
        <translation>%1 patch written: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1-патч не записан: %2</source>
        <translation>%1 patch not written: %2</translation>
    </message>
</context>
<context>
    <name>PointerFinder</name>
    <message>
        <source>В список &quot;%1&quot; добавлено пойнтеров: %2.</source>
        <translation>Pointers added to the list &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>размер %1</source>
        <translation>size %1</translation>
    </message>
    <message>
        <source>база %1</source>
        <translation>base %1</translation>
    </message>
    <message>
        <source>сдвиг %1</source>
        <translation>shift %1</translation>
    </message>
    <message>
        <source>от адреса пойнтера</source>
        <translation>from the pointer&apos;s address</translation>
    </message>
    <message>
        <source>раздельный, части через %1</source>
        <translation>split, planes %1 apart</translation>
    </message>
    <message>
        <source>интервал %1</source>
        <translation>interval %1</translation>
    </message>
    <message>
        <source>NES, банк %1 с $8000: %2</source>
        <translation>NES, bank %1 at $8000: %2</translation>
    </message>
    <message>
        <source>GBA: %1</source>
        <translation>GBA: %1</translation>
    </message>
    <message>
        <source>Смещения в ROM: %1</source>
        <translation>Offsets into the ROM: %1</translation>
    </message>
    <message>
        <source>Совпадений слишком много: этот формат не отличает строки от случайных байтов, таблицы в нём не искались.</source>
        <translation>Too many matches: this format does not tell the strings from chance bytes, so no tables were looked for in it.</translation>
    </message>
    <message>
        <source>Значения этого формата указывают на строки где угодно: таблицы в нём ничего не значат.</source>
        <translation>The values of this format point at strings wherever they are: tables in it mean nothing.</translation>
    </message>
    <message>
        <source>Таблица в этом формате - от %1 пойнтеров на начала строк подряд: короче встречаются случайно.</source>
        <translation>A table in this format takes %1 or more pointers to string starts in a row: shorter ones occur by chance.</translation>
    </message>
    <message>
        <source>%1 (слишком много)</source>
        <translation>%1 (too many)</translation>
    </message>
    <message>
        <source>Формат</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Строк в таблицах</source>
        <translation>Strings in tables</translation>
    </message>
    <message>
        <source>Строк найдено</source>
        <translation>Strings found</translation>
    </message>
    <message>
        <source>Совпадений</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>Таблиц</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>Первый пойнтер</source>
        <translation>First pointer</translation>
    </message>
    <message>
        <source>Последний пойнтер</source>
        <translation>Last pointer</translation>
    </message>
    <message>
        <source>Пойнтеров</source>
        <translation>Pointers</translation>
    </message>
    <message>
        <source>На начала строк</source>
        <translation>To string starts</translation>
    </message>
    <message>
        <source>Разных строк</source>
        <translation>Different strings</translation>
    </message>
    <message>
        <source>Пойнтер</source>
        <translation>Pointer</translation>
    </message>
    <message>
        <source>Строка по адресу</source>
        <translation>String at</translation>
    </message>
    <message>
        <source>Номер строки</source>
        <translation>String number</translation>
    </message>
</context>
<context>
    <name>ProjectTree</name>
    <message>
        <source>Таблицы</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>Группы</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Блоки для текста</source>
        <translation>Blocks for text</translation>
    </message>
    <message>
        <source>Пойнтеры</source>
        <translation>Pointers</translation>
    </message>
    <message>
        <source>Коды окончания строки</source>
        <translation>End-of-string codes</translation>
    </message>
    <message>
        <source>Коды разрыва строки</source>
        <translation>Line-break codes</translation>
    </message>
    <message>
        <source>Символы</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>Эта таблица используется в [%1].</source>
        <translation>This table is used in [%1].</translation>
    </message>
    <message>
        <source>Всё содержимое группы будет потеряно. Удалить?</source>
        <translation>Everything in the group will be lost. Delete it?</translation>
    </message>
    <message>
        <source>Всё содержимое таблицы будет потеряно. Удалить?</source>
        <translation>Everything in the table will be lost. Delete it?</translation>
    </message>
    <message>
        <source>Всё содержимое списка будет потеряно. Удалить?</source>
        <translation>Everything in the list will be lost. Delete it?</translation>
    </message>
    <message>
        <source>Группа с таким именем уже существует.</source>
        <translation>A group of that name already exists.</translation>
    </message>
    <message>
        <source>Таблица с таким именем уже существует.</source>
        <translation>A table of that name already exists.</translation>
    </message>
    <message>
        <source>Список с таким именем уже существует.</source>
        <translation>A list of that name already exists.</translation>
    </message>
    <message>
        <source>Неверный ввод. Шаблон &quot;[HexCode]-[HexCode]&quot;.</source>
        <translation>Invalid input. Pattern &quot;[HexCode]-[HexCode]&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - неверное шеснадцатиричное значение.</source>
        <translation>&quot;%1&quot; - invalid hexadecimal value.</translation>
    </message>
    <message>
        <source>Неверное шеснадцатиричное значение.</source>
        <translation>Invalid hexadecimal value.</translation>
    </message>
    <message>
        <source>Неверная строка таблицы.</source>
        <translation>Invalid table line.</translation>
    </message>
</context>
<context>
    <name>PropertyEditor</name>
    <message>
        <source>[Нет]</source>
        <translation>[None]</translation>
    </message>
    <message>
        <source>Неверное шеснадцатиричное значение.</source>
        <translation>Invalid hexadecimal value.</translation>
    </message>
    <message>
        <source>Неверное числовое значение.</source>
        <translation>Invalid numeric value.</translation>
    </message>
    <message>
        <source>Число вне диапазона %1..%2.</source>
        <translation>Number out of range %1..%2.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не найден.</source>
        <translation>File &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>Строки &quot;%1&quot; нет в списке.</source>
        <translation>&quot;%1&quot; is not in the list.</translation>
    </message>
</context>
<context>
    <name>RelativeSearch</name>
    <message>
        <source>Проект, в котором шёл поиск, уже закрыт.</source>
        <translation>The project that was searched has been closed.</translation>
    </message>
    <message>
        <source>В кодировке проекта нет некоторых знаков этой таблицы: при сохранении проекта они пропали бы. Перевести проект в Юникод?</source>
        <translation>The project&apos;s coding cannot hold some characters of this table: they would be lost when the project is saved. Switch the project to Unicode?</translation>
    </message>
    <message>
        <source>В проекте не указан входной ROM: искать негде.</source>
        <translation>The project names no input ROM: there is nothing to search.</translation>
    </message>
    <message>
        <source>Прописные A–Z</source>
        <translation>Upper case A–Z</translation>
    </message>
    <message>
        <source>Строчные a–z</source>
        <translation>Lower case a–z</translation>
    </message>
    <message>
        <source>Латиница в любом регистре</source>
        <translation>Latin in either case</translation>
    </message>
    <message>
        <source>Цифры 0–9</source>
        <translation>Digits 0–9</translation>
    </message>
    <message>
        <source>Прописные А–Я</source>
        <translation>Cyrillic upper case А–Я</translation>
    </message>
    <message>
        <source>Строчные а–я</source>
        <translation>Cyrillic lower case а–я</translation>
    </message>
    <message>
        <source>Кириллица в любом регистре</source>
        <translation>Cyrillic in either case</translation>
    </message>
    <message>
        <source>1 байт</source>
        <translation>1 byte</translation>
    </message>
    <message>
        <source>2 байта, старший первым</source>
        <translation>2 bytes, high byte first</translation>
    </message>
    <message>
        <source>2 байта, младший первым</source>
        <translation>2 bytes, low byte first</translation>
    </message>
    <message>
        <source>Хирагана: основные あ–ん</source>
        <translation>Hiragana: plain あ–ん</translation>
    </message>
    <message>
        <source>Хирагана: звонкие が–ぽ</source>
        <translation>Hiragana: voiced が–ぽ</translation>
    </message>
    <message>
        <source>Хирагана: маленькие ぁ–ゎ</source>
        <translation>Hiragana: small ぁ–ゎ</translation>
    </message>
    <message>
        <source>Катакана: основные ア–ン</source>
        <translation>Katakana: plain ア–ン</translation>
    </message>
    <message>
        <source>Катакана: звонкие ガ–ヴ</source>
        <translation>Katakana: voiced ガ–ヴ</translation>
    </message>
    <message>
        <source>Катакана: маленькие ァ–ヮ</source>
        <translation>Katakana: small ァ–ヮ</translation>
    </message>
    <message>
        <source>Хирагана ぁ–ん, порядок JIS</source>
        <translation>Hiragana ぁ–ん, JIS order</translation>
    </message>
    <message>
        <source>Катакана ァ–ヶ, порядок JIS</source>
        <translation>Katakana ァ–ヶ, JIS order</translation>
    </message>
</context>
<context>
    <name>ScriptCommands</name>
    <message>
        <source>Скрипты (*.txt)|*.txt|Все файлы (*.*)|*.*</source>
        <translation>Scripts (*.txt)|*.txt|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл &quot;%1&quot;.</source>
        <translation>Unable to save &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Скрипт списка &quot;%1&quot; сохранён в файле &quot;%2&quot;, записей: %3.</source>
        <translation>The script of the list &quot;%1&quot; was saved to &quot;%2&quot;, entries: %3.</translation>
    </message>
</context>
<context>
    <name>VariablesDialog</name>
    <message>
        <source>Интервал равен нулю.</source>
        <translation>The interval is zero.</translation>
    </message>
    <message>
        <source>Переменная с таким именем уже существует.</source>
        <translation>A variable with this name already exists.</translation>
    </message>
</context>
<context>
    <name>Workspace</name>
    <message>
        <source>Не удалось сохранить файл &quot;%1&quot;.</source>
        <translation>Unable to save &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Язык будет изменён при следующем запуске программы.</source>
        <translation>The language will change the next time the program starts.</translation>
    </message>
    <message>
        <source>Таблицы (*.tbl)|*.tbl|Все файлы (*.*)|*.*</source>
        <translation>Tables (*.tbl)|*.tbl|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Текстовый файл (*.txt)|*.txt|Все файл (*.*)|*.*</source>
        <translation>Text files (*.txt)|*.txt|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Не удалось загрузить файл &quot;%1&quot;.</source>
        <translation>Unable to load &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Исполняемые файлы (*)|*</source>
        <translation>Programs (*)|*</translation>
    </message>
    <message>
        <source>Ширина строк не прочитана из файла &quot;%1&quot;: %2</source>
        <translation>Line widths not read from &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>mv::ui::AboutDialog</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Версия: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>mv::ui::ActionSet</name>
    <message>
        <source>Создать проект...</source>
        <translation>New project...</translation>
    </message>
    <message>
        <source>Создать проект</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Открыть проект...</source>
        <translation>Open project...</translation>
    </message>
    <message>
        <source>Открыть проект</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить текущий проект</source>
        <translation>Save the current project</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Сохранить выбранный проект как...</source>
        <translation>Save the selected project as...</translation>
    </message>
    <message>
        <source>Сохранить всё</source>
        <translation>Save all</translation>
    </message>
    <message>
        <source>Сохранить все проекты</source>
        <translation>Save all projects</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Закрыть текущий проект</source>
        <translation>Close the current project</translation>
    </message>
    <message>
        <source>Закрыть всё</source>
        <translation>Close all</translation>
    </message>
    <message>
        <source>Закрыть все проекты</source>
        <translation>Close all projects</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Выйти из программы</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>Добавить таблицу</source>
        <translation>Add table</translation>
    </message>
    <message>
        <source>Создать таблицу</source>
        <translation>Create a table</translation>
    </message>
    <message>
        <source>Загрузить из файла...</source>
        <translation>Load from file...</translation>
    </message>
    <message>
        <source>Загрузить таблицу из файла</source>
        <translation>Load a table from a file</translation>
    </message>
    <message>
        <source>Сохранить в файл...</source>
        <translation>Save to file...</translation>
    </message>
    <message>
        <source>Сохранить таблицу в файл</source>
        <translation>Save the table to a file</translation>
    </message>
    <message>
        <source>Заполнить ANSI-символами</source>
        <translation>Fill with ANSI characters</translation>
    </message>
    <message>
        <source>Добавить группу</source>
        <translation>Add group</translation>
    </message>
    <message>
        <source>Добавить новую группу</source>
        <translation>Add a new group</translation>
    </message>
    <message>
        <source>Добавить элемент</source>
        <translation>Add item</translation>
    </message>
    <message>
        <source>Передвинуть вверх</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Передвинуть элемент вверх</source>
        <translation>Move item up</translation>
    </message>
    <message>
        <source>Передвинуть вниз</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Передвинуть элемент вниз</source>
        <translation>Move item down</translation>
    </message>
    <message>
        <source>Удалить элемент</source>
        <translation>Delete item</translation>
    </message>
    <message>
        <source>Добавить блок пойнтеров...</source>
        <translation>Add block of pointers...</translation>
    </message>
    <message>
        <source>Добавить блок пойнтеров</source>
        <translation>Add a block of pointers</translation>
    </message>
    <message>
        <source>Импорт пойнтеров из файла...</source>
        <translation>Import pointers from file...</translation>
    </message>
    <message>
        <source>Импорт пойнтеров из файла</source>
        <translation>Import pointers from a file</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Очистить список</source>
        <translation>Clear the list</translation>
    </message>
    <message>
        <source>Перезагрузить оригинальный текст</source>
        <translation>Reload the original text</translation>
    </message>
    <message>
        <source>Вернуть оригинальный текст</source>
        <translation>Restore the original text</translation>
    </message>
    <message>
        <source>Загрузить список адресов для вставки текста...</source>
        <translation>Load a list of addresses for inserting text...</translation>
    </message>
    <message>
        <source>Пересчитать пойнтеры и вставить текст в ROM</source>
        <translation>Recalculate pointers and insert text into the ROM</translation>
    </message>
    <message>
        <source>Пересчитать пойнтеры в текущей группе и вставить текст в ROM</source>
        <translation>Recalculate the pointers of the current group and insert the text into the ROM</translation>
    </message>
    <message>
        <source>Пересчитать пойнтеры во всех группах и вставить текст в ROM</source>
        <translation>Recalculate the pointers of all groups and insert the text into the ROM</translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Очистить сообщения об ошибках</source>
        <translation>Clear the error messages</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Показать информацию о программе</source>
        <translation>Show information about the program</translation>
    </message>
    <message>
        <source>Библиотеки...</source>
        <translation>Libraries...</translation>
    </message>
    <message>
        <source>Параметры словаря...</source>
        <translation>Dictionary parameters...</translation>
    </message>
    <message>
        <source>Параметры словаря</source>
        <translation>Dictionary parameters</translation>
    </message>
    <message>
        <source>Генерировать словарь</source>
        <translation>Generate dictionary</translation>
    </message>
    <message>
        <source>Словарь в таблицу</source>
        <translation>Dictionary to table</translation>
    </message>
    <message>
        <source>Поместить словарь в таблицу</source>
        <translation>Put the dictionary into its table</translation>
    </message>
    <message>
        <source>Выбрать эмулятор...</source>
        <translation>Choose emulator...</translation>
    </message>
    <message>
        <source>Выбрать эмулятор</source>
        <translation>Choose the emulator</translation>
    </message>
    <message>
        <source>Запустить входной ROM в эмуляторе...</source>
        <translation>Run input ROM in emulator...</translation>
    </message>
    <message>
        <source>Запустить входной ROM в эмуляторе</source>
        <translation>Run the input ROM in the emulator</translation>
    </message>
    <message>
        <source>Запустить выходной ROM в эмуляторе...</source>
        <translation>Run output ROM in emulator...</translation>
    </message>
    <message>
        <source>Запустить выходной ROM в эмуляторе</source>
        <translation>Run the output ROM in the emulator</translation>
    </message>
    <message>
        <source>Найти...</source>
        <translation>Find...</translation>
    </message>
    <message>
        <source>Найти текст</source>
        <translation>Find text</translation>
    </message>
    <message>
        <source>Найти далее</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Найти и заменить...</source>
        <translation>Find and replace...</translation>
    </message>
    <message>
        <source>Найти текст и заменить</source>
        <translation>Find text and replace it</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Проект</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Таблицы</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>Группы</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Пойнтеры</source>
        <translation>Pointers</translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Язык</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Панель инструментов</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Вернуть таблицы списка</source>
        <translation>Restore the list&apos;s tables</translation>
    </message>
    <message>
        <source>Переменные...</source>
        <translation>Variables...</translation>
    </message>
    <message>
        <source>Переменные списка</source>
        <translation>Variables of the list</translation>
    </message>
    <message>
        <source>Относительный поиск...</source>
        <translation>Relative search...</translation>
    </message>
    <message>
        <source>Найти слово во входном ROM по разнице кодов букв и составить по находке таблицу</source>
        <translation>Find a word in the input ROM by the differences of its letters&apos; codes and make a table from a hit</translation>
    </message>
    <message>
        <source>Инструменты</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Экспорт скрипта...</source>
        <translation>Export script...</translation>
    </message>
    <message>
        <source>Записать оригиналы и переводы списка в файл скрипта</source>
        <translation>Write the list&apos;s originals and translations to a script file</translation>
    </message>
    <message>
        <source>Импорт скрипта...</source>
        <translation>Import script...</translation>
    </message>
    <message>
        <source>Перенести переводы в список из файла скрипта</source>
        <translation>Take translations into the list from a script file</translation>
    </message>
    <message>
        <source>Поиск пойнтеров...</source>
        <translation>Find pointers...</translation>
    </message>
    <message>
        <source>Найти в ROM пойнтеры на строку, диапазон текста или блок текста</source>
        <translation>Find the pointers in the ROM to a string, a range of text or a text block</translation>
    </message>
    <message>
        <source>Создавать IPS-патч при вставке</source>
        <translation>Write an IPS patch on insertion</translation>
    </message>
    <message>
        <source>После вставки текста записывать рядом с выходным ROM IPS-патч от входного ROM к выходному</source>
        <translation>After inserting the text, write an IPS patch from the input ROM to the output ROM beside the output ROM</translation>
    </message>
    <message>
        <source>Создавать BPS-патч при вставке</source>
        <translation>Write a BPS patch on insertion</translation>
    </message>
    <message>
        <source>После вставки текста записывать рядом с выходным ROM BPS-патч от входного ROM к выходному</source>
        <translation>After inserting the text, write a BPS patch from the input ROM to the output ROM beside the output ROM</translation>
    </message>
    <message>
        <source>Ширина строки...</source>
        <translation>Line width...</translation>
    </message>
    <message>
        <source>Наибольшая длина строки списка (хранится рядом с проектом, не в нём)</source>
        <translation>The longest line of the list (kept beside the project, not in it)</translation>
    </message>
    <message>
        <source>Длинные строки группы...</source>
        <translation>Long lines of the group...</translation>
    </message>
    <message>
        <source>Строки группы длиннее ширины их списка</source>
        <translation>The group&apos;s lines longer than their list&apos;s width</translation>
    </message>
</context>
<context>
    <name>mv::ui::AddPointersDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>mv::ui::CodeEditor</name>
    <message>
        <source>Верхняя строка: %1</source>
        <translation>Top line: %1</translation>
    </message>
</context>
<context>
    <name>mv::ui::DictionaryDialog</name>
    <message>
        <source>Параметры словаря</source>
        <translation>Dictionary parameters</translation>
    </message>
    <message>
        <source>[Нет]</source>
        <translation>[None]</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Максимальная длина слова</source>
        <translation>Longest word</translation>
    </message>
    <message>
        <source>Размер кода</source>
        <translation>Code size</translation>
    </message>
    <message>
        <source>Первые байты элемента</source>
        <translation>First bytes of an entry</translation>
    </message>
    <message>
        <source>Начало отсчёта</source>
        <translation>Counting start</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>mv::ui::HitListModel</name>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Места букв</source>
        <translation>Letter places</translation>
    </message>
    <message>
        <source>Байты</source>
        <translation>Bytes</translation>
    </message>
</context>
<context>
    <name>mv::ui::InsertResultDialog</name>
    <message>
        <source>Весь текст не уместился!</source>
        <translation>Not all the text fitted!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>mv::ui::LibraryDialog</name>
    <message>
        <source>Библиотеки</source>
        <translation>Libraries</translation>
    </message>
    <message>
        <source>Описание.</source>
        <translation>Description.</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>mv::ui::LineWidthCommands</name>
    <message>
        <source>Проект ещё не сохранён. Ширина строки хранится в файле рядом с проектом: сохраните проект, затем задайте ширину.</source>
        <translation>The project has not been saved yet. The line width is kept in a file beside the project: save the project, then set the width.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл &quot;%1&quot;.
%2</source>
        <translation>Unable to read &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>Ширина строки</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>Наибольшее число символов в строке списка &quot;%1&quot; (0 — без ограничения).
Хранится не в проекте, а рядом с ним, в файле &quot;%2&quot;.</source>
        <translation>The most characters in a line of the list &quot;%1&quot; (0: no limit).
Kept beside the project, not in it, in the file &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Ширина строки должна быть от 0 до %1.</source>
        <translation>The line width must be from 0 to %1.</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл &quot;%1&quot;.
%2</source>
        <translation>Unable to save &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>Проект ещё не сохранён: ширина строк для него не задана.</source>
        <translation>The project has not been saved yet: it has no line widths.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл &quot;%1&quot;: %2</source>
        <translation>Unable to read &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Ни у одного списка группы не задана ширина строки (Инструменты → Ширина строки...).</source>
        <translation>No list of the group has a line width (Tools → Line width...).</translation>
    </message>
    <message>
        <source>Строк длиннее ширины нет.</source>
        <translation>No line is longer than its width.</translation>
    </message>
    <message>
        <source>Строк длиннее ширины: %1.</source>
        <translation>Lines longer than their width: %1.</translation>
    </message>
    <message>
        <source>Этой строки больше нет на прежнем месте. Обновите список.</source>
        <translation>This string is no longer where it was. Refresh the list.</translation>
    </message>
</context>
<context>
    <name>mv::ui::LongLinesDialog</name>
    <message>
        <source>Список</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>String</translation>
    </message>
    <message>
        <source>Линия</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Ширина</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Перейти</source>
        <translation>Go to</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Длинные строки группы &quot;%1&quot;</source>
        <translation>Long lines of the group &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>mv::ui::MessagePane</name>
    <message>
        <source>Очистить окно сообщений</source>
        <translation>Clear the message pane</translation>
    </message>
</context>
<context>
    <name>mv::ui::PointerFinderDialog</name>
    <message>
        <source>Поиск пойнтеров</source>
        <translation>Find pointers</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Добавить блок пойнтеров...</source>
        <translation>Add block of pointers...</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Что искать</source>
        <translation>What to find</translation>
    </message>
    <message>
        <source>Строку в редакторе:</source>
        <translation>The string in the editor:</translation>
    </message>
    <message>
        <source>Диапазон:</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>Блок текста группы:</source>
        <translation>Text block of the group:</translation>
    </message>
    <message>
        <source>[Нет]</source>
        <translation>[None]</translation>
    </message>
    <message>
        <source>с</source>
        <translation>from</translation>
    </message>
    <message>
        <source>по</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Таблица (концы строк):</source>
        <translation>Table (string ends):</translation>
    </message>
    <message>
        <source>Диапазон и блок делятся на строки по кодам окончания строки этой таблицы.</source>
        <translation>A range or a block is cut into strings at the end-of-string codes of this table.</translation>
    </message>
    <message>
        <source>Формат пойнтеров</source>
        <translation>Pointer format</translation>
    </message>
    <message>
        <source>Пробовать распространённые форматы</source>
        <translation>Try the common formats</translation>
    </message>
    <message>
        <source>NES (2 байта, банки по 16 КБ с $8000), GBA (4 байта, база h08000000), 2, 3 и 4 байта big-endian и little-endian как смещения в ROM.</source>
        <translation>NES (2 bytes, 16 KiB banks at $8000), GBA (4 bytes, base h08000000), 2, 3 and 4 bytes big-endian and little-endian as offsets into the ROM.</translation>
    </message>
    <message>
        <source>Заданный формат:</source>
        <translation>This format:</translation>
    </message>
    <message>
        <source>Motorola (big-endian)</source>
        <translation>Motorola (big-endian)</translation>
    </message>
    <message>
        <source>Прибавляется к значению пойнтера: десятичное число или h и шестнадцатеричное.</source>
        <translation>Added to the value of a pointer: a decimal number, or h and a hexadecimal one.</translation>
    </message>
    <message>
        <source>От адреса пойнтера</source>
        <translation>From the pointer&apos;s address</translation>
    </message>
    <message>
        <source>Раздельный</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>Байты пойнтера лежат в разных плоскостях, через интервал.</source>
        <translation>The bytes of a pointer lie in separate planes, the interval apart.</translation>
    </message>
    <message>
        <source>Байты между пойнтерами таблицы (у раздельной: расстояние между плоскостями).</source>
        <translation>Bytes between the pointers of a table (for a split table: the distance between the planes).</translation>
    </message>
    <message>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Сдвиг</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>База</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Интервал</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>Таблицы</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>Совпадения</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>%1, длина %2</source>
        <translation>%1, length %2</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Добавить выбранную таблицу в группу &quot;%1&quot; как блок пойнтеров.</source>
        <translation>Add the selected table to the group &quot;%1&quot; as a block of pointers.</translation>
    </message>
    <message>
        <source>Откройте группу в списке строк, чтобы добавлять в неё пойнтеры.</source>
        <translation>Open a group in the string list to add pointers to it.</translation>
    </message>
    <message>
        <source>Адрес %1 лежит за концом ROM (размер ROM %2).</source>
        <translation>Address %1 lies past the end of the ROM (ROM size %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - неверное числовое значение.</source>
        <translation>&quot;%1&quot; - invalid number.</translation>
    </message>
    <message>
        <source>Таблицы (%1)</source>
        <translation>Tables (%1)</translation>
    </message>
    <message>
        <source>Совпадения (%1)</source>
        <translation>Matches (%1)</translation>
    </message>
    <message>
        <source>Строк: %1.</source>
        <translation>Strings: %1.</translation>
    </message>
    <message>
        <source>Ни один формат не указывает на эти строки.</source>
        <translation>No format points at these strings.</translation>
    </message>
    <message>
        <source>Больше всего строк объясняет формат &quot;%1&quot;: %2 в таблицах, %3 всего.</source>
        <translation>The format explaining the most strings is &quot;%1&quot;: %2 in tables, %3 in all.</translation>
    </message>
</context>
<context>
    <name>mv::ui::ProgressDialog</name>
    <message>
        <source>Вставка текста</source>
        <translation>Inserting text</translation>
    </message>
    <message>
        <source>Генерировать словарь</source>
        <translation>Generate dictionary</translation>
    </message>
    <message>
        <source>Поиск слова</source>
        <translation>Searching words</translation>
    </message>
</context>
<context>
    <name>mv::ui::ProposalEntryModel</name>
    <message>
        <source>по находке</source>
        <translation>from the hit</translation>
    </message>
    <message>
        <source>набор, заданный вручную</source>
        <translation>block set by hand</translation>
    </message>
    <message>
        <source>пробел</source>
        <translation>space</translation>
    </message>
    <message>
        <source>задан вручную</source>
        <translation>set by hand</translation>
    </message>
    <message>
        <source>Код</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Знак</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>Откуда</source>
        <translation>Source</translation>
    </message>
</context>
<context>
    <name>mv::ui::ProposalRangeModel</name>
    <message>
        <source>не помещён</source>
        <translation>not placed</translation>
    </message>
    <message>
        <source>задан вручную</source>
        <translation>set by hand</translation>
    </message>
    <message>
        <source>по находке, регистр предположен</source>
        <translation>from the hit, case assumed</translation>
    </message>
    <message>
        <source>по находке</source>
        <translation>from the hit</translation>
    </message>
    <message>
        <source>Набор знаков</source>
        <translation>Character block</translation>
    </message>
    <message>
        <source>Первый код</source>
        <translation>First code</translation>
    </message>
    <message>
        <source>Место</source>
        <translation>Placed by</translation>
    </message>
</context>
<context>
    <name>mv::ui::RelativeSearchDialog</name>
    <message>
        <source>1 байт</source>
        <translation>1 byte</translation>
    </message>
    <message>
        <source>2 байта, старший первым</source>
        <translation>2 bytes, high byte first</translation>
    </message>
    <message>
        <source>2 байта, младший первым</source>
        <translation>2 bytes, low byte first</translation>
    </message>
    <message>
        <source>Без учёта регистра (маленькие каны — как большие)</source>
        <translation>Ignore case (small kana count as big ones)</translation>
    </message>
    <message>
        <source>Найти</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Составить таблицу...</source>
        <translation>Make a table...</translation>
    </message>
    <message>
        <source>Относительный поиск</source>
        <translation>Relative search</translation>
    </message>
    <message>
        <source>слово, как оно видно на экране: Help, ようこそ</source>
        <translation>a word as it appears on screen: Help, ようこそ</translation>
    </message>
    <message>
        <source>Годзюон: あいうえお…, звонкие и маленькие отдельно</source>
        <translation>Gojūon: あいうえお…, voiced and small kana apart</translation>
    </message>
    <message>
        <source>JIS / Юникод: ぁあぃい…</source>
        <translation>JIS / Unicode: ぁあぃい…</translation>
    </message>
    <message>
        <source>Оба порядка</source>
        <translation>Both orders</translation>
    </message>
    <message>
        <source>Слово:</source>
        <translation>Word:</translation>
    </message>
    <message>
        <source>С адреса:</source>
        <translation>From address:</translation>
    </message>
    <message>
        <source>по адрес:</source>
        <translation>to address:</translation>
    </message>
    <message>
        <source>ROM: %1, размер h%2</source>
        <translation>ROM: %1, size h%2</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Размер кода:</source>
        <translation>Code size:</translation>
    </message>
    <message>
        <source>Порядок кан:</source>
        <translation>Kana order:</translation>
    </message>
    <message>
        <source>Пробел в слове обозначает любой код. Прописные, строчные, цифры и каждый блок кан ищутся каждый со своим сдвигом.</source>
        <translation>A space in the word stands for any code. Upper case, lower case, digits and each block of kana are searched each with an offset of its own.</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Неверный адрес начала: нужен адрес внутри ROM (десятичный или шестнадцатеричный с «h» впереди).</source>
        <translation>Invalid start address: an address inside the ROM is needed (decimal, or hexadecimal with “h” in front).</translation>
    </message>
    <message>
        <source>Неверный адрес конца: нужен адрес внутри ROM (десятичный или шестнадцатеричный с «h» впереди).</source>
        <translation>Invalid end address: an address inside the ROM is needed (decimal, or hexadecimal with “h” in front).</translation>
    </message>
    <message>
        <source>Второй адрес меньше первого.</source>
        <translation>The second address is below the first.</translation>
    </message>
    <message>
        <source>Выберите хотя бы один размер кода.</source>
        <translation>Choose at least one code size.</translation>
    </message>
    <message>
        <source>Знак «%1» не входит ни в один известный алфавит. Поставьте вместо него пробел: пробел обозначает любой код.</source>
        <translation>The character “%1” belongs to no known alphabet. Put a space in its place: a space stands for any code.</translation>
    </message>
    <message>
        <source>Нужны хотя бы две разные буквы одного алфавита: по разнице их кодов и идёт поиск.</source>
        <translation>At least two different letters of one alphabet are needed: the search goes by the difference of their codes.</translation>
    </message>
    <message>
        <source>Слово слишком длинное: не больше %1 знаков.</source>
        <translation>The word is too long: %1 characters at most.</translation>
    </message>
    <message>
        <source>Ничего не найдено.</source>
        <translation>Nothing found.</translation>
    </message>
    <message>
        <source>Найдено больше %1; показаны первые %1. Сузьте диапазон или удлините слово.</source>
        <translation>More than %1 found; the first %1 are shown. Narrow the range or lengthen the word.</translation>
    </message>
    <message>
        <source>Найдено: %1.</source>
        <translation>Found: %1.</translation>
    </message>
</context>
<context>
    <name>mv::ui::ReplaceDialog</name>
    <message>
        <source>Учитывать регистр</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Подтверждать замену</source>
        <translation>Confirm each replacement</translation>
    </message>
    <message>
        <source>Замена текста</source>
        <translation>Replace text</translation>
    </message>
    <message>
        <source>Найти:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Заменить на:</source>
        <translation>Replace with:</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Заменить всё</source>
        <translation>Replace all</translation>
    </message>
    <message>
        <source>Введите строку для поиска.</source>
        <translation>Enter the text to search for.</translation>
    </message>
</context>
<context>
    <name>mv::ui::SearchCommands</name>
    <message>
        <source>Строка не найдена.</source>
        <translation>Text not found.</translation>
    </message>
    <message>
        <source>Заменить?</source>
        <translation>Replace?</translation>
    </message>
</context>
<context>
    <name>mv::ui::SearchDialog</name>
    <message>
        <source>Учитывать регистр</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>Искать в оригинале</source>
        <translation>Search in the original</translation>
    </message>
    <message>
        <source>Поиск текста</source>
        <translation>Find text</translation>
    </message>
    <message>
        <source>Найти:</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Введите строку для поиска.</source>
        <translation>Enter the text to search for.</translation>
    </message>
</context>
<context>
    <name>mv::ui::StringArea</name>
    <message>
        <source>Строка %1 из %2</source>
        <translation>String %1 of %2</translation>
    </message>
</context>
<context>
    <name>mv::ui::TableProposalDialog</name>
    <message>
        <source>Пробел, код:</source>
        <translation>Space, code:</translation>
    </message>
    <message>
        <source>Таблица по находке</source>
        <translation>Table from a hit</translation>
    </message>
    <message>
        <source>Находка «%1» по адресу h%2, код: %3; %4.</source>
        <translation>Hit “%1” at address h%2, code: %3; %4.</translation>
    </message>
    <message>
        <source>Наборы «по находке» помещены по кодам найденного слова; «задан вручную» — по коду первого знака, который указали вы. Где стоят наборы, которых в слове не было, находка не говорит: отметьте такой набор и впишите код его первого знака.</source>
        <translation>Blocks “from the hit” are placed by the codes of the word found; “set by hand” by the code of the first character you gave. The hit does not tell where blocks that were not in the word lie: check such a block and type the code of its first character.</translation>
    </message>
    <message>
        <source>код взят из находки, с места пробела в слове</source>
        <translation>code taken from the hit, where the word has its space</translation>
    </message>
    <message>
        <source>Задать</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Код:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Знак:</source>
        <translation>Character:</translation>
    </message>
    <message>
        <source>Наборы знаков</source>
        <translation>Character blocks</translation>
    </message>
    <message>
        <source>Записи таблицы (знак можно изменить; пустой знак убирает запись)</source>
        <translation>Table entries (the character can be changed; an empty one removes the entry)</translation>
    </message>
    <message>
        <source>Текст ROM через эту таблицу</source>
        <translation>ROM text through this table</translation>
    </message>
    <message>
        <source>С адреса:</source>
        <translation>From address:</translation>
    </message>
    <message>
        <source>байт:</source>
        <translation>bytes:</translation>
    </message>
    <message>
        <source>Сохранить в файл...</source>
        <translation>Save to file...</translation>
    </message>
    <message>
        <source>Добавить в проект</source>
        <translation>Add to project</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>неверный код: пробел не помещён</source>
        <translation>invalid code: no space placed</translation>
    </message>
    <message>
        <source>Неверный код: нужно шестнадцатеричное число от 0 до %1.</source>
        <translation>Invalid code: a hexadecimal number from 0 to %1 is needed.</translation>
    </message>
    <message>
        <source>Неверный адрес.</source>
        <translation>Invalid address.</translation>
    </message>
    <message>
        <source>В таблице нет ни одного знака.</source>
        <translation>The table has no characters.</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл &quot;%1&quot;.</source>
        <translation>Unable to save &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Таблица сохранена в файл «%1».</source>
        <translation>The table was saved to “%1”.</translation>
    </message>
    <message>
        <source>Таблица «%1» добавлена в проект.</source>
        <translation>Table “%1” was added to the project.</translation>
    </message>
</context>
<context>
    <name>mv::ui::TranslationEditors</name>
    <message>
        <source>Размер: %1</source>
        <translation>Size: %1</translation>
    </message>
    <message>
        <source>Замена</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Вставка</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Ширина: %1</source>
        <translation>Width: %1</translation>
    </message>
    <message>
        <source>Ширина: %1, длиннее: %2</source>
        <translation>Width: %1, longer: %2</translation>
    </message>
    <message>
        <source>Наибольшая длина строки списка; строк длиннее неё: %1</source>
        <translation>The longest line of the list; lines longer than that: %1</translation>
    </message>
</context>
<context>
    <name>mv::ui::VariablesDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Переменные</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>После пойнтера</source>
        <translation>After the pointer</translation>
    </message>
    <message>
        <source>Перед пойнтером</source>
        <translation>Before the pointer</translation>
    </message>
    <message>
        <source>Байты после пойнтера:</source>
        <translation>Bytes after the pointer:</translation>
    </message>
    <message>
        <source>Байты перед пойнтером:</source>
        <translation>Bytes before the pointer:</translation>
    </message>
    <message>
        <source>Добавить переменную</source>
        <translation>Add variable</translation>
    </message>
    <message>
        <source>Передвинуть вверх</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Передвинуть вниз</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Удалить переменную</source>
        <translation>Delete variable</translation>
    </message>
    <message>
        <source>Байт занято: %1</source>
        <translation>Bytes used: %1</translation>
    </message>
    <message>
        <source>Все изменённые данные будут потеряны. Закрыть?</source>
        <translation>All changes will be lost. Close?</translation>
    </message>
</context>
<context>
    <name>mv::ui::WordsDialog</name>
    <message>
        <source>Слово</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Количество повторов</source>
        <translation>Occurrences</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message numerus="yes">
        <source>%n слов</source>
        <translation>
            <numerusform>%n word</numerusform>
            <numerusform>%n words</numerusform>
        </translation>
    </message>
</context>
</TS>
