// The table proposal dialog ("Таблица по находке"): the letter blocks a hit places (and those the user
// places by the code of their first letter), the space, single entries, and a live preview of the
// ROM's text decoded through the table as it stands; it is saved as a table file or added to the
// project.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "support/files.h"
#include "tools/table_proposal.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace mv::ui {

class ProposalEntryModel;
class ProposalRangeModel;

class TableProposalDialog : public QDialog {
  Q_OBJECT
 public:
  TableProposalDialog(std::shared_ptr<const ByteImage> image, const RelativeHit& hit, const QString& query,
                      QWidget* parent = nullptr);
  ~TableProposalDialog() override;

  // Messages about what was typed; a message box unless replaced (tests).
  std::function<void(const QString&)> showMessage;
  // The path to save the table to; nullopt when the user cancelled.
  std::function<std::optional<std::string>()> chooseSavePath;
  // The coding the table file is preferably written in (the project's).
  uint8_t preferredCoding = codingAnsi;
  // Adds the table to the project; the new table's name, or nullopt when nothing was added.
  std::function<std::optional<QString>(const TableProposal&)> addToProject;

  const TableProposal& Proposal() const { return proposal_; }
  ProposalRangeModel& Ranges() const { return *ranges_; }
  ProposalEntryModel& Entries() const { return *entries_; }
  QString Preview() const;
  QString Status() const;
  QCheckBox* SpaceBox() const { return space_; }
  QLineEdit* SpaceCodeBox() const { return spaceCode_; }
  QLineEdit* EntryCodeBox() const { return entryCode_; }
  QLineEdit* EntryTextBox() const { return entryText_; }
  QLineEdit* PreviewFromBox() const { return previewFrom_; }
  QSpinBox* PreviewLengthBox() const { return previewLength_; }

  // "Задать": the entry of the code and text boxes (an empty text removes the code's entry).
  bool SetEntry();
  // "Сохранить в файл...": true when written.
  bool Save();
  // "Добавить в проект": true when added.
  bool AddToProject();

 private:
  void Changed();
  void SpaceChanged();
  void UpdatePreview();

  std::shared_ptr<const ByteImage> image_;
  RelativeHit hit_;
  TableProposal proposal_;
  ProposalRangeModel* ranges_;
  ProposalEntryModel* entries_;
  QTableView* rangeView_;
  QTableView* entryView_;
  QCheckBox* space_;
  QLineEdit* spaceCode_;
  QLabel* spaceNote_;
  QLineEdit* entryCode_;
  QLineEdit* entryText_;
  QLineEdit* previewFrom_;
  QSpinBox* previewLength_;
  QPlainTextEdit* preview_;
  QLabel* status_;
};

}  // namespace mv::ui
