<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CoreMessages</name>
    <message>
        <source>Файл &quot;%1&quot; не найден.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; повреждён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не найден в файле проекта.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Библиотека &quot;%1&quot; не найдена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не найден. Загрузить другой?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не найден. Загрузите другой.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Недостаточно памяти для файла &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неверная строка таблицы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось загрузить файл &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить файл &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проект &quot;%1&quot; уже загружен. Перезагрузить?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все изменённые данные будут потеряны!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить проект &quot;%1&quot; перед закрытием?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Количество пойнтеров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пойнтер по адресу %1 уже существует.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка по адресу %1 уже существует.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Часть адресов лежит за пределами ROM: по ним ничего не добавлено.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблица не указана.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В таблице &quot;%1&quot; нет символа окончания строки.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пойнтеры за пределами ROM не записаны: %1 (первый по адресу %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; - не хватает %2 байт.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; - не хватает %2 байта.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить блок пойнтеров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес первого пойнтера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес последнего пойнтера</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить блок текста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес первого символа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адрес последнего символа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; - неверное числовое значение.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Первый адрес меньше нуля.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Второй адрес меньше нуля.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Второй адрес меньше первого.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Слов найдено: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Максимальное количество слов для таблицы найдено. Остановить?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Начало отсчёта&quot; - неверное значение!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все форматы (*.gba;*.gb;*.gbc;*.sgb;*.smd;*.bin;*.smc;*.fig;*.nes;*.sms;*.gg)|*.gba;*.gb;*.gbc;*.sgb;*.smd;*.bin;*.smc;*.fig;*.nes;*.sms;*.gg|GameBoy Advance (*.gba)|*.gba|GameBoy (*.gb;*.gbc;*.sgb)|*.gb;*.gbc;*.sgb|Super Nintendo (*.smc;*.fig)|*.smc;*.fig|Nintendo (*.nes)|*.nes|Sega Genesis (*.smd;*.bin)|*.smd;*.bin|Sega Master System (*.sms)|*.sms|Sega Game Gear (*.gg)|*.gg|Все файлы (*.*)|*.*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Все форматы (*.mvz;*.mvl)|*.mvz;*.mvl|Проект Morvask (*.mvz)|*.mvz|Проект Morvask 6 (*.mvl)|*.mvl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проект Morvask (*.mvz)|*.mvz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблицы (*.tbl)|*.tbl|Все файлы (*.*)|*.*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текстовый файл (*.txt)|*.txt|Все файл (*.*)|*.*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Совет</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Предупреждение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Критическая ошибка</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Workspace</name>
    <message>
        <source>Не удалось сохранить файл &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Язык будет изменён при следующем запуске программы.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::AboutDialog</name>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Версия: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::ActionSet</name>
    <message>
        <source>Создать проект...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Создать проект</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть проект...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Открыть проект</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить текущий проект</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить выбранный проект как...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить всё</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить все проекты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть текущий проект</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть всё</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть все проекты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выйти из программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить таблицу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Создать таблицу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить из файла...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить таблицу из файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить в файл...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить таблицу в файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заполнить ANSI-символами</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить группу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить новую группу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить элемент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Передвинуть вверх</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Передвинуть элемент вверх</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Передвинуть вниз</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Передвинуть элемент вниз</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Удалить элемент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить блок пойнтеров...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Добавить блок пойнтеров</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Импорт пойнтеров из файла...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Импорт пойнтеров из файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Очистить список</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Перезагрузить оригинальный текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вернуть оригинальный текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить список адресов для вставки текста...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пересчитать пойнтеры и вставить текст в ROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пересчитать пойнтеры в текущей группе и вставить текст в ROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пересчитать пойнтеры во всех группах и вставить текст в ROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Очистить сообщения об ошибках</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показать информацию о программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Библиотеки...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметры словаря...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметры словаря</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Генерировать словарь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Словарь в таблицу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поместить словарь в таблицу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбрать эмулятор...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выбрать эмулятор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запустить входной ROM в эмуляторе...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запустить входной ROM в эмуляторе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запустить выходной ROM в эмуляторе...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запустить выходной ROM в эмуляторе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найти...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найти текст</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найти далее</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найти и заменить...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найти текст и заменить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проект</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблицы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Группы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Пойнтеры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поиск</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Справка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Язык</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Панель инструментов</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::AddPointersDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::CodeEditor</name>
    <message>
        <source>Верхняя строка: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::DictionaryDialog</name>
    <message>
        <source>Параметры словаря</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Нет]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Максимальная длина слова</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Размер кода</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Первые байты элемента</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начало отсчёта</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::InsertResultDialog</name>
    <message>
        <source>Весь текст не уместился!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::LibraryDialog</name>
    <message>
        <source>Библиотеки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Описание.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::MessagePane</name>
    <message>
        <source>Очистить окно сообщений</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::ProgressDialog</name>
    <message>
        <source>Вставка текста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Генерировать словарь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поиск слова</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::ReplaceDialog</name>
    <message>
        <source>Учитывать регистр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Подтверждать замену</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Замена текста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найти:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заменить на:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ОК</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Заменить всё</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введите строку для поиска.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::SearchDialog</name>
    <message>
        <source>Учитывать регистр</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Искать в оригинале</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Поиск текста</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Найти:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ОК</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Введите строку для поиска.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::StringArea</name>
    <message>
        <source>Строка %1 из %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::TranslationEditors</name>
    <message>
        <source>Размер: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Замена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вставка</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mv::ui::WordsDialog</name>
    <message>
        <source>Слово</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Количество повторов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
