#include "InputFile.h"

#include <cerrno>

#include "BinaryFile.h"
#include "FileKindText.h"
#include "SystemReason.h"
#include "Translate.h"

namespace {

std::string Reason(int error) { return SystemReason(error != 0 ? error : EIO); }

std::string KindProblem(FileKind kind, int code) {
  switch (kind) {
    case FileKind::Missing: return Translate("InputFile", "no such file");
    case FileKind::Regular: break;
    case FileKind::Other:
      if (!code) return NotAFileText(kind);
      break;
    default: return NotAFileText(kind);
  }
  return FillIn(Translate("InputFile", "cannot be read: %1"), {Reason(code)});
}

}  // namespace

std::optional<InputBytes> ReadInputFile(const std::string& path, std::size_t maxBytes, std::string& error) {
  InputBytes input;
  FileKind kind = FileKind::Missing;
  int code = 0;
  if (!ReadRegularFile(path, maxBytes, input.bytes, kind, code, input.fileSize)) {
    error = KindProblem(kind, code);
    return std::nullopt;
  }
  return input;
}

bool ReadInputFileInPieces(const std::string& path, const std::function<bool(std::string_view piece)>& take,
                           std::string& error) {
  FileKind kind = FileKind::Missing;
  int code = 0;
  const auto takePiece = [&](const uint8_t* data, std::size_t count) {
    return take(std::string_view(reinterpret_cast<const char*>(data), count));
  };
  if (ReadRegularFileInPieces(path, takePiece, kind, code)) return true;
  error = KindProblem(kind, code);
  return false;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
