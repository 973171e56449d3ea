#pragma once
// The search window: shown while the recorder is searched for, it logs every
// step of the search and shows the attempts on the current port.
#include <QWidget>

#include "FindRecorder.h"

class QPlainTextEdit;
class QProgressBar;

class TFind_Form : public QWidget, public FindListener {
  Q_OBJECT
 public:
  explicit TFind_Form(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;
  QProgressBar* ProgressBar1;

  // The log as shown, one entry per line.
  QStringList Lines() const;

  // FindListener. The search calls ShowFindWindow as it begins: the window
  // shows (not modal) with an empty log and the bar at 0.
  void ShowFindWindow() override;
  void FindLog(const std::string& line) override;
  void FindProgress(int attemptsLeft) override;

 signals:
  void Logged(const QString& line);
};
