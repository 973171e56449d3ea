/*
 * Installs a Qt message handler for the object's lifetime that swallows one warning and forwards
 * the rest to the handler it replaced, which the destructor puts back.
 */
#include "QuietLocaleFallback.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler previousHandler = nullptr;

void DropLocaleFallbackWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Both fragments must match, so other warnings about locales still get through.
  if (type == QtWarningMsg && message.startsWith(QLatin1String("Detected locale \"")) &&
      message.contains(QLatin1String("which is not UTF-8"))) {
    return;
  }
  if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

QuietLocaleFallback::QuietLocaleFallback() { previousHandler = qInstallMessageHandler(DropLocaleFallbackWarning); }

QuietLocaleFallback::~QuietLocaleFallback() { qInstallMessageHandler(previousHandler); }
