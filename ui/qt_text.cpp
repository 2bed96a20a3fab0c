/*
 * Turns the core's file filters and message texts into the forms Qt's dialogs expect.
 */
#include "ui/qt_text.h"

#include <QStringList>

namespace mv::ui {

QString QtFileFilter(std::u16string_view filter) {
  const QStringList parts = Q(filter).split(u'|');
  QStringList filters;
  // Parts go in caption and pattern pairs; an odd last part is dropped. The caption loses its own
  // bracketed patterns, which are added back below.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString caption = parts[i];
    const qsizetype paren = caption.indexOf(u'(');
    if (paren >= 0) caption = caption.left(paren).trimmed();
    QString patterns = parts[i + 1];
    patterns.replace(u';', u' ');
    filters << caption + QStringLiteral(" (") + patterns + u')';
  }
  return filters.join(QStringLiteral(";;"));
}

QString MessageText(std::u16string_view text) {
  QString s = Q(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

}  // namespace mv::ui
