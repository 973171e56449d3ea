#pragma once
// The progress window of the long transfers: the caller's caption, a blinking
// "ЖДИТЕ !" and a bar the caller moves. It is the installed ProgressSink.
#include <QWidget>

#include "Progress.h"

class QLabel;
class QProgressBar;
class QTimer;

class TProgress_Form : public QWidget, public ProgressSink {
  Q_OBJECT
 public:
  explicit TProgress_Form(QWidget* parent = nullptr);

  QLabel* Label1;
  QProgressBar* ProgressBar1;
  QTimer* Timer1;
  int32_t Timer1Tag = 0;  // ticks over the whole run, never reset

  void Timer1Timer();

  // ProgressSink
  void SetCaption(const std::string& caption) override;
  void Show() override;
  void SetPosition(int percent) override;
  void Close() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};
