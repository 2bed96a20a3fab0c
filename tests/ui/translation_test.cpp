// The English translation of the workspace: the language chosen from the locale and the setting,
// the compiled-in translation loaded, captions and the core's messages in English, and the
// translation file complete for every text of the workspace's sources.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "ui/action_set.h"
#include "ui/core_texts.h"
#include "ui/dictionary_dialogs.h"
#include "ui/language.h"

namespace mv::test {
namespace {

// One row of the choice: the remembered setting (empty when there is none), the locale, and the
// language code that must come out.
struct LanguageCase {
  const char* remembered;
  const char* locale;
  const char* expected;
};

// A known remembered code beats the locale: "ru" on en_GB stays "ru". An empty or unknown one
// leaves the choice to the locale, so "xx" on ru_RU gives "ru". The locale's language counts and
// not its country, as ru_UA shows; German and the neutral "C" locale both get English.
TEST(ChooseLanguage, RussianLocalesKeepTheTextsAndTheSettingWins) {
  for (const LanguageCase& c :
       {LanguageCase{"", "ru_RU", "ru"}, LanguageCase{"", "ru_UA", "ru"}, LanguageCase{"", "en_US", "en"},
        LanguageCase{"", "de_DE", "en"}, LanguageCase{"", "C", "en"}, LanguageCase{"ru", "en_GB", "ru"},
        LanguageCase{"en", "ru_RU", "en"}, LanguageCase{"xx", "ru_RU", "ru"}}) {
    // Names the failing row in the output, since all rows share one EXPECT line.
    SCOPED_TRACE(std::string(c.remembered) + " " + c.locale);
    EXPECT_EQ(ui::ChooseLanguage(QString::fromLatin1(c.remembered), QLocale(QString::fromLatin1(c.locale))),
              QString::fromLatin1(c.expected));
  }
}

// Installs English for one test and takes it away again.
class English : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so no test compares English texts without English
  // installed; TearDown still runs.
  void SetUp() override { ASSERT_TRUE(ui::InstallLanguage(QStringLiteral("en"))); }
  void TearDown() override {
    // The installed language is shared by the whole process, not owned by the fixture. Left in
    // place, it would change the texts of later tests that expect Russian.
    ui::RemoveLanguage();
    EXPECT_FALSE(ui::WorkspaceTranslated());
  }
};

TEST_F(English, CaptionsHintsAndMenusComeOutInEnglish) {
  EXPECT_TRUE(ui::WorkspaceTranslated());
  QObject owner;
  // The action set is made after SetUp has installed English, so its texts are looked up with the
  // translation already in place.
  ui::ActionSet actions(&owner);
  EXPECT_EQ(actions[ui::ActionId::SearchFind]->text(), QStringLiteral("Find..."));
  EXPECT_EQ(actions[ui::ActionId::RunRom2]->statusTip(),
            QStringLiteral("Run the output ROM in the emulator"));
  EXPECT_EQ(actions[ui::ActionId::GenerateDict]->text(), QStringLiteral("Generate dictionary"));
  // One and twenty-two cover both English plural forms. In Russian 22 takes the same form as 2, so
  // the count must be resolved by the rules of the installed language.
  EXPECT_EQ(ui::WordsDialog::Caption(1), QStringLiteral("1 word"));
  EXPECT_EQ(ui::WordsDialog::Caption(22), QStringLiteral("22 words"));
}

// The core hands over finished Russian sentences with names and numbers already filled in.
// CoreText has to recognise the sentence, take those parts out and put them into the English one:
// my game.gba passes through unchanged.
TEST_F(English, TheCoresMessagesAreMatchedAndRebuilt) {
  EXPECT_EQ(ui::CoreText(u"Файл \"my game.gba\" не найден."),
            QStringLiteral("File \"my game.gba\" not found."));
  EXPECT_EQ(
      ui::CoreText(u"Проект \"a.mvz\" уже загружен. Перезагрузить?\r\nВсе изменённые данные будут потеряны!"),
      QStringLiteral("Project \"a.mvz\" is already loaded. Reload it?\r\nAll changes will be lost!"));
  // Three parts are carried over here: the name, the decimal count and the same count in
  // hexadecimal, $15 being 21.
  EXPECT_EQ(ui::CoreText(u"\"Dialogue\" - не хватает 21 ($15) байт."),
            QStringLiteral("\"Dialogue\" - 21 ($15) bytes short."));
  EXPECT_EQ(ui::CoreText(u"Слов найдено: 7"), QStringLiteral("Words found: 7"));
  // The system's own reason after the message stays as it is.
  EXPECT_EQ(ui::CoreText(u"Не удалось загрузить файл \"x.gba\". Permission denied"),
            QStringLiteral("Unable to load \"x.gba\". Permission denied"));
  // The same message without a reason behind it must match too, with nothing added after the full
  // stop.
  EXPECT_EQ(ui::CoreText(u"Не удалось загрузить файл \"x.gba\"."), QStringLiteral("Unable to load \"x.gba\"."));
  // A filled-in part that looks like a placeholder stays as it is.
  EXPECT_EQ(ui::CoreText(u"Файл \"%2\" не найден."), QStringLiteral("File \"%2\" not found."));
  // Text the core did not write stays as it is.
  EXPECT_EQ(ui::CoreText(u"Spiel gespeichert."), QStringLiteral("Spiel gespeichert."));
  // The line is put together from the kind in brackets, the file, the line number in parentheses
  // and the translated message.
  EXPECT_EQ(ui::WorkspaceReportLine(ReportKind::Warning, "menu.tbl", 12, u"Неверная строка таблицы."),
            QStringLiteral("[Warning] menu.tbl(12): Invalid table line."));
  // A notice gets no kind in front, and an empty file name with line -1 leaves out the place, so
  // the bare message remains.
  EXPECT_EQ(ui::WorkspaceReportLine(ReportKind::Notice, "", -1, u"Таблица не указана."),
            QStringLiteral("No table is set."));
}

TEST(Russian, TheTextsStayAsWritten) {
  // Choosing Russian succeeds although no translation is active afterwards: the sources already
  // hold the Russian texts.
  ASSERT_TRUE(ui::InstallLanguage(QStringLiteral("ru")));
  EXPECT_FALSE(ui::WorkspaceTranslated());
  EXPECT_EQ(ui::CoreText(u"Файл \"a\" не найден."), QStringLiteral("Файл \"a\" не найден."));
  EXPECT_EQ(ui::WorkspaceReportLine(ReportKind::Error, "", -1, u"Таблица не указана."),
            QStringLiteral("[Ошибка] Таблица не указана."));
  // There is no fixture here to clean up. The checks above are EXPECTs, which do not leave the
  // test on failure, so this call is still reached.
  ui::RemoveLanguage();
}

// context -> source -> translated
using Catalogue = std::map<QString, std::map<QString, bool>>;

// Walks the XML once and notes for each message whether it has a finished translation. If a source
// occurs twice in one context, the later entry replaces the earlier one.
Catalogue ReadCatalogue() {
  QFile file(QStringLiteral(MORVASK_SOURCE_DIR "/ui/translations/morvask7_en.ts"));
  // ASSERT needs a function returning void, so a file that does not open is recorded as a failure
  // here and the reading goes on.
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  Catalogue catalogue;
  QXmlStreamReader xml(&file);
  // These outlive the loop's steps: a context's name comes before its messages and a source before
  // its translation, so both are known when the translation element is reached.
  QString context, source;
  bool translated = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("name")) context = xml.readElementText();
    if (xml.name() == QLatin1String("source")) source = xml.readElementText();
    if (xml.name() == QLatin1String("translation")) {
      const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
      // Plural messages keep their forms in child elements. Without this mode readElementText
      // would raise an error at the first of them.
      const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      translated = !unfinished && !text.trimmed().isEmpty();
      catalogue[context][source] = translated;
    }
  }
  // The loop also ends at a parse error, so a damaged file would otherwise look like a short but
  // complete catalogue.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return catalogue;
}

TEST(TranslationFile, EveryTextIsTranslated) {
  const Catalogue catalogue = ReadCatalogue();
  // With an empty or nearly empty catalogue the loops below would pass without checking much.
  ASSERT_GT(catalogue.size(), 10u);
  for (const auto& [context, messages] : catalogue)
    for (const auto& [source, translated] : messages)
      EXPECT_TRUE(translated) << context.toStdString() << ": " << source.toStdString();
}

// Texts that go through a file's own Tr(text) helper are listed for lupdate under the helper's
// context; every one of them must be in the translation.
TEST(TranslationFile, EveryHelperTextIsListed) {
  const Catalogue catalogue = ReadCatalogue();
  const QDir ui(QStringLiteral(MORVASK_SOURCE_DIR "/ui"));
  // Finds the definition of the helper in a source file and captures the context name it passes to
  // translate; the body may start on a new line.
  static const QRegularExpression helper(
      QStringLiteral("QString Tr\\(const char\\* text\\) \\{\\s*return "
                     "QCoreApplication::translate\\(\"([^\"]+)\", text\\)"));
  // Captures the literal of a Tr call whose whole argument is one string. A backslash is taken
  // together with the character after it, so an escaped quote inside the text does not end the
  // match.
  static const QRegularExpression call(QStringLiteral("\\bTr\\(\"((?:[^\"\\\\]|\\\\.)*)\"\\)"));
  int checked = 0;
  for (const QString& name : ui.entryList({QStringLiteral("*.cpp")})) {
    QFile file(ui.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString code = QString::fromUtf8(file.readAll());
    const QRegularExpressionMatch context = helper.match(code);
    // Files without such a helper are skipped.
    if (!context.hasMatch()) continue;
    for (auto it = call.globalMatch(code); it.hasNext();) {
      QString text = it.next().captured(1);
      // The C++ source spells a quote as \", while the parsed translation file holds a plain one;
      // the lookup needs the same spelling.
      text.replace(QStringLiteral("\\\""), QStringLiteral("\""));
      const auto found = catalogue.find(context.captured(1));
      // Presence is enough here; whether the entry is translated is checked by
      // EveryTextIsTranslated.
      const bool listed = found != catalogue.end() && found->second.count(text) > 0;
      EXPECT_TRUE(listed) << name.toStdString() << ": " << text.toStdString();
      ++checked;
    }
  }
  // If either pattern stopped matching the sources, no text would be checked and the test would
  // pass silently; this count prevents that.
  EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace mv::test
