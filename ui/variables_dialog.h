// TVariablesDialog ("Переменные"): the variables a pointer table keeps beside each pointer, in two
// tabs (after and before the pointer), with the two linked byte counts of the interval. It edits a
// working copy (VariablesCopy) and writes it into the pointer table on "Применить" or "OK".
#pragma once

#include <QDialog>
#include <functional>

#include "seam/user_interface.h"
#include "ui/variables_copy.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace mv::ui {

class VariablesDialog : public QDialog {
  Q_OBJECT
 public:
  // `ui` asks the question before unapplied edits are thrown away.
  explicit VariablesDialog(UserInterface& ui, QWidget* parent = nullptr);

  // Fills the dialog from the list without showing it. `applied` runs after every apply (the
  // project is then unsaved). The list must outlive the dialog's use of it.
  void Open(TParameterList& list, int32_t interval, std::function<void()> applied);
  // Open, then modal; true when anything was edited while it was open.
  bool Edit(TParameterList& list, int32_t interval, std::function<void()> applied);
  bool Changed() const { return copy_.Changed(); }
  const VariablesCopy& Copy() const { return copy_; }

  // The parts of the dialog, for tests.
  QTabWidget* Tabs() const { return tabs_; }
  QListWidget* List(VariablePart part) const { return Of(part).list; }
  QComboBox* Types(VariablePart part) const { return Of(part).types; }
  QCheckBox* Motorola(VariablePart part) const { return Of(part).motorola; }
  QCheckBox* StringSize(VariablePart part) const { return Of(part).stringSize; }
  QLabel* UsedLabel(VariablePart part) const { return Of(part).used; }
  QAbstractButton* AddButton(VariablePart part) const { return Of(part).add; }
  QAbstractButton* UpButton(VariablePart part) const { return Of(part).up; }
  QAbstractButton* DownButton(VariablePart part) const { return Of(part).down; }
  QAbstractButton* DeleteButton(VariablePart part) const { return Of(part).remove; }
  QLineEdit* SizeField(VariablePart part) const;
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CloseButton() const { return close_; }
  QPushButton* ApplyButton() const { return apply_; }

  void accept() override;
  void reject() override;

 private:
  struct Page {
    QListWidget* list = nullptr;
    QAbstractButton* add = nullptr;
    QAbstractButton* up = nullptr;
    QAbstractButton* down = nullptr;
    QAbstractButton* remove = nullptr;
    QComboBox* types = nullptr;
    QCheckBox* motorola = nullptr;
    QCheckBox* stringSize = nullptr;
    QLabel* used = nullptr;
  };
  friend class VariableNameDelegate;

  const Page& Of(VariablePart part) const { return pages_[static_cast<size_t>(part)]; }
  VariablePart Visible() const;
  QWidget* MakePage(VariablePart part);
  void FillList(VariablePart part, int select);
  void ShowSelected(VariablePart part);
  void ShowCounts();
  void UpdateButtons();
  void Apply();

  void AddVariable(VariablePart part);
  void MoveVariable(VariablePart part, int delta);
  void DeleteVariable(VariablePart part);
  void TypeChosen(VariablePart part, int type);
  void OptionToggled(VariablePart part, uint32_t bit, bool on);
  void PartSizeTyped(VariablePart part);
  void NameEditing(bool editing);
  void NameEdited(VariablePart part, int index, const QString& name);

  UserInterface& ui_;
  VariablesCopy copy_;
  TParameterList* list_ = nullptr;
  std::function<void()> applied_;
  Page pages_[2];
  QTabWidget* tabs_;
  QLineEdit* afterBytes_;
  QLineEdit* beforeBytes_;
  QPushButton* ok_;
  QPushButton* close_;
  QPushButton* apply_;
  bool editingName_ = false;
  bool showing_ = false;  // the program sets the controls: their signals are not edits
};

}  // namespace mv::ui
