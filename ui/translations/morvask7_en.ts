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
    <message>
        <source>Инструменты</source>
        <translation>Tools</translation>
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
