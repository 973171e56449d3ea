#include "DemoScreenshots.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <cstdio>
#include <memory>

#include "About_.h"
#include "Find_.h"
#include "Unit1.h"
#include "Windows.h"

namespace {

void Save(QWidget* window, const QString& folder, const QString& name) {
  const QString path = QDir(folder).filePath(name);
  if (window->grab().save(path))
    std::printf("%s\n", QDir::toNativeSeparators(path).toLocal8Bit().constData());
  else
    std::fprintf(stderr, "cannot save %s\n", path.toLocal8Bit().constData());
  std::fflush(stdout);
}

// Saves and answers any message box that would otherwise wait for a user.
void AnswerMessageBoxes(const QString& folder) {
  auto* watch = new QTimer(qApp);
  auto count = std::make_shared<int>(0);
  QObject::connect(watch, &QTimer::timeout, [folder, count] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    Save(box, folder, QStringLiteral("message-%1.png").arg(++*count));
    std::printf("message: %s\n", box->text().toLocal8Bit().constData());
    if (QAbstractButton* button = box->defaultButton()) button->click();
    else box->reject();
  });
  watch->start(1000);
}

void ShowAbout(const QString& folder) {
  QTimer::singleShot(500, About_Form, [folder] {
    Save(About_Form, folder, QStringLiteral("about.png"));
    About_Form->accept();
    QCoreApplication::exit(0);
  });
  Form1->About1Click();
}

}  // namespace

void InstallDemoScreenshots(const QString& folder) {
  QDir().mkpath(folder);
  AnswerMessageBoxes(folder);
  QObject::connect(Find_Form, &TFind_Form::Logged, Find_Form, [folder](const QString& line) {
    if (line.contains(QStringLiteral("ПРИБОР ПОДКЛЮЧЕН"))) Save(Find_Form, folder, QStringLiteral("search.png"));
  });
  QObject::connect(Form1, &TForm1::PanelUnfolded, Form1, [folder] {
    // One clock tick later the panel shows the recorder's time.
    QTimer::singleShot(1500, Form1, [folder] {
      Save(Form1, folder, QStringLiteral("main.png"));
      ShowAbout(folder);
    });
  });
}
