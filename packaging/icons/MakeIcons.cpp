// kameya7-icons: the packages' icon files, drawn by the program's own
// pictures.
//   kameya7-icons --windows DIR   kameya7.ico, kameya7-krn.ico, kameya7-nkp.ico
//   kameya7-icons --linux DIR     DIR/NxN/apps/kameya7.png and
//                                 DIR/NxN/mimetypes/application-x-kameya7-*.png
//                                 (the hicolor theme's folders)
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <iostream>

#include "IconFile.h"
#include "Pictures.h"

namespace {

struct Kind {
  const char* ico;
  const char* linuxName;
  const char* linuxFolder;
  QImage (*draw)(int side);
};

const Kind Kinds[] = {
    {"kameya7.ico", "kameya7.png", "apps", &ProgramIconImage},
    {"kameya7-krn.ico", "application-x-kameya7-settings.png", "mimetypes",
     [](int side) { return FileIconImage(side, SettingsFileBand); }},
    {"kameya7-nkp.ico", "application-x-kameya7-storage.png", "mimetypes",
     [](int side) { return FileIconImage(side, StorageFileBand); }},
};

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) return true;
  std::cerr << "kameya7-icons: cannot write " << path.toStdString() << std::endl;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList words = QCoreApplication::arguments();
  if (words.size() != 3 || (words[1] != "--windows" && words[1] != "--linux")) {
    std::cerr << "usage: kameya7-icons --windows DIR | --linux DIR" << std::endl;
    return 2;
  }
  const QDir out(words[2]);
  for (const Kind& kind : Kinds) {
    if (words[1] == "--windows") {
      std::vector<QImage> images;
      for (int side : IconSides) images.push_back(kind.draw(side));
      if (!out.mkpath(".") || !Write(out.filePath(kind.ico), IconFile(images))) return 1;
      continue;
    }
    for (int side : IconSides) {
      const QString folder = QStringLiteral("%1x%1/%2").arg(side).arg(kind.linuxFolder);
      if (!out.mkpath(folder) || !kind.draw(side).save(out.filePath(folder + "/" + kind.linuxName), "PNG")) {
        std::cerr << "kameya7-icons: cannot write into " << out.filePath(folder).toStdString() << std::endl;
        return 1;
      }
    }
  }
  return 0;
}
