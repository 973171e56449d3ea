#include "FileKindText.h"

#include "Translate.h"

std::string NotAFileText(FileKind kind) {
  switch (kind) {
    case FileKind::Directory: return Translate("FileKind", "it is a directory, not a file");
    case FileKind::Fifo: return Translate("FileKind", "it is a named pipe, not a file");
    case FileKind::Device: return Translate("FileKind", "it is a device, not a file");
    case FileKind::Socket: return Translate("FileKind", "it is a socket, not a file");
    case FileKind::Missing:
    case FileKind::Regular:
    case FileKind::Other: break;
  }
  return Translate("FileKind", "it is not a regular file");
}
