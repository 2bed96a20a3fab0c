// The relative-search dialog ("Относительный поиск"): a word as it appears on screen, the range of
// the ROM searched, the code layouts and kana orders tried and whether case counts; the hits in a
// list; "Составить таблицу..." hands the selected hit on to the table proposal.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "support/files.h"
#include "tools/relative_search.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace mv::ui {

class HitListModel;

class RelativeSearchDialog : public QDialog {
  Q_OBJECT
 public:
  // The image searched, shared with the proposals made from it; `romName` is shown.
  RelativeSearchDialog(std::shared_ptr<const ByteImage> image, const QString& romName,
                       QWidget* parent = nullptr);
  ~RelativeSearchDialog() override;

  // Shows a message about the query or the range; a message box unless replaced (tests).
  std::function<void(const QString&)> showMessage;
  // "Составить таблицу..." on a hit, with the query that found it.
  std::function<void(const RelativeHit&, const QString& query)> makeTable;

  QLineEdit* QueryBox() const { return query_; }
  QLineEdit* FromBox() const { return from_; }
  QLineEdit* ToBox() const { return to_; }
  QCheckBox* OneByteBox() const { return oneByte_; }
  QCheckBox* BigEndianBox() const { return bigEndian_; }
  QCheckBox* LittleEndianBox() const { return littleEndian_; }
  QCheckBox* IgnoreCaseBox() const { return ignoreCase_; }
  QComboBox* KanaOrderBox() const { return kanaOrder_; }
  QTableView* HitView() const { return hitView_; }
  const HitListModel& Hits() const { return *model_; }
  QString Status() const;

  // "Найти": false when the query or the range was refused (the message says why).
  bool Search();
  // "Составить таблицу..." on the selected hit; false without one.
  bool MakeTable();

 private:
  void UpdateButtons();
  // The address in the box, or nullopt after showing the message.
  std::optional<size_t> Address(QLineEdit* box, const QString& message);

  std::shared_ptr<const ByteImage> image_;
  QString searchedQuery_;  // the query of the hits listed
  QLineEdit* query_;
  QLineEdit* from_;
  QLineEdit* to_;
  QCheckBox* oneByte_;
  QCheckBox* bigEndian_;
  QCheckBox* littleEndian_;
  QCheckBox* ignoreCase_;
  QComboBox* kanaOrder_;
  QPushButton* searchButton_;
  QPushButton* makeTable_;
  QTableView* hitView_;
  HitListModel* model_;
  QLabel* status_;
};

}  // namespace mv::ui
