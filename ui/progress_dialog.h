// TMyProgressDialog: the gauges of an insertion run (pointer table, group, project). It may only be
// closed once the run has finished; closing it tells the window to take input again.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace mv::ui {

class ProgressDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ProgressDialog(QWidget* parent = nullptr);

  // Prepares a run: the project row is shown only for a run over every group.
  void Prepare(bool withProject, const QString& projectLabel, int groupCount);
  void GroupStart(const QString& name, int tableCount);
  void TableStart(const QString& name, int steps);
  void Step(int count);
  void TableDone(int count);
  void ProjectStep();
  // Prepares a dictionary word search over the given number of slots, and shows how many words
  // were found (label: the core's "Слов найдено: N").
  void PrepareWordSearch(int slotCount);
  void WordsFound(const QString& label, int found);
  // A finished run's dialog takes the keyboard, so that Enter or Escape closes it at once.
  void SetFinished(bool finished);
  bool Finished() const { return finished_; }

 Q_SIGNALS:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  void ShowIfHidden();
  void Advance(QProgressBar* bar, int count);

  QLabel* tableLabel_;
  QProgressBar* tableGauge_;
  QLabel* groupLabel_;
  QProgressBar* groupGauge_;
  QLabel* projectLabel_;
  QProgressBar* projectGauge_;
  bool finished_ = true;
};

}  // namespace mv::ui
