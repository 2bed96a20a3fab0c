// The pointer finder ("Поиск пойнтеров"): what to look for (the string shown in the editors, a
// range of addresses or a text block of the group, cut into strings at a table's end codes), in
// which pointer format (a given one, or the common ones tried all at once), and what was found:
// per format how many strings it explains, the tables it found and its single hits. A table found
// can be handed on as a new block of pointers.
//
// The dialog works on its own copy of the input ROM, taken when it was opened; it changes nothing
// in the project itself, it only asks `addBlock` to.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "records/project_model.h"
#include "support/files.h"
#include "tools/pointer_finder.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTabWidget;

namespace mv::ui {

class FinderFormatModel;
class FinderHitModel;
class FinderRunModel;

class PointerFinderDialog : public QDialog {
  Q_OBJECT
 public:
  // `group` (may be null) offers its text blocks and receives found tables; `defaultTable` (may be
  // null) is the table proposed for cutting the text.
  PointerFinderDialog(const TMorvaskProject& project, const TGroup* group, ByteImage image,
                      const TTable* defaultTable, QWidget* parent = nullptr);
  ~PointerFinderDialog() override;

  // The string shown in the editors, located in the ROM; without one its choice is disabled.
  void SetSelectedString(std::optional<FinderString> string);
  // Fills the fields of the given format (the format of the pointer table being worked on).
  void SetGivenFormat(const PointerFormat& format);

  // Looks for the pointers with what the fields say. A field that cannot be used is named through
  // showMessage, and the previous result stays.
  void Find();
  // Hands the table selected in the list on to addBlock.
  void AddSelectedRun();

  // Adds a table found as a block of pointers: the format, the table found and the table to decode
  // the strings with. Returns what to tell the user (empty: nothing was added).
  std::function<QString(const FinderFormat&, const PointerRun&, const TTable*)> addBlock;
  // Shows a message about the fields; a message box unless replaced (tests).
  std::function<void(const QString&)> showMessage;

  const FinderResult& Result() const { return result_; }
  QString Summary() const;

  QRadioButton* SelectedOption() const { return selectedOption_; }
  QRadioButton* RangeOption() const { return rangeOption_; }
  QRadioButton* BlockOption() const { return blockOption_; }
  QLineEdit* FirstEdit() const { return first_; }
  QLineEdit* LastEdit() const { return last_; }
  QComboBox* BlocksBox() const { return blocks_; }
  QComboBox* TablesBox() const { return tables_; }
  QRadioButton* CommonOption() const { return commonOption_; }
  QRadioButton* GivenOption() const { return givenOption_; }
  QComboBox* SizeBox() const { return size_; }
  QCheckBox* MotorolaBox() const { return motorola_; }
  QSpinBox* ShiftBox() const { return shift_; }
  QLineEdit* ReferenceEdit() const { return reference_; }
  QCheckBox* SignedBox() const { return signed_; }
  QCheckBox* SplitBox() const { return split_; }
  QSpinBox* IntervalBox() const { return interval_; }
  QPushButton* FindButton() const { return find_; }
  QPushButton* AddButton() const { return add_; }
  QTableView* FormatsView() const { return formatsView_; }
  QTableView* RunsView() const { return runsView_; }
  QTableView* HitsView() const { return hitsView_; }
  QLabel* StatusLabel() const { return status_; }

 private:
  QWidget* BuildWhat();
  QWidget* BuildFormat();
  QWidget* BuildResults();
  void UpdateFields();
  void UpdateAddButton();
  void ShowFormat(int row);
  // The strings to look for, or nullopt after a message.
  std::optional<std::vector<FinderString>> CollectStrings();
  // The formats to try, or nullopt after a message.
  std::optional<std::vector<FinderFormat>> CollectFormats(const std::vector<FinderString>& strings);
  const TTable* ChosenTable() const;
  const FormatResult* ShownFormat() const;

  const TMorvaskProject& project_;
  const TGroup* group_;
  ByteImage image_;
  std::optional<FinderString> selected_;
  FinderResult result_;
  bool searched_ = false;

  QRadioButton* selectedOption_;
  QLabel* selectedCaption_;
  QRadioButton* rangeOption_;
  QLineEdit* first_;
  QLineEdit* last_;
  QRadioButton* blockOption_;
  QComboBox* blocks_;
  QComboBox* tables_;
  QRadioButton* commonOption_;
  QRadioButton* givenOption_;
  QComboBox* size_;
  QCheckBox* motorola_;
  QSpinBox* shift_;
  QLineEdit* reference_;
  QCheckBox* signed_;
  QCheckBox* split_;
  QSpinBox* interval_;
  QPushButton* find_;
  QLabel* summary_;
  QTableView* formatsView_;
  QTabWidget* tabs_;
  QTableView* runsView_;
  QTableView* hitsView_;
  QPushButton* add_;
  QLabel* status_;
  FinderFormatModel* formats_;
  FinderRunModel* runs_;
  FinderHitModel* hits_;
};

}  // namespace mv::ui
