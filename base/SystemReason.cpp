#include "SystemReason.h"

#include <cerrno>
#include <system_error>

#include "Translate.h"

std::string SystemReason(int error) {
  // The English source texts are the C library's own, so an untranslated
  // line reads as the system's.
  switch (error) {
    case 0: return {};
    case ENOENT: return Translate("SystemReason", "No such file or directory");
    case EACCES: return Translate("SystemReason", "Permission denied");
    case EPERM: return Translate("SystemReason", "Operation not permitted");
    case ENOSPC: return Translate("SystemReason", "No space left on device");
    case EROFS: return Translate("SystemReason", "Read-only file system");
    case EISDIR: return Translate("SystemReason", "Is a directory");
    case ENOTDIR: return Translate("SystemReason", "Not a directory");
    case EBUSY: return Translate("SystemReason", "Device or resource busy");
    case EEXIST: return Translate("SystemReason", "File exists");
    // What a device given to --port, a link loop or a failing disk gives.
    case ENOTTY: return Translate("SystemReason", "Inappropriate ioctl for device");
    case ENXIO: return Translate("SystemReason", "No such device or address");
    case ENODEV: return Translate("SystemReason", "No such device");
    case EIO: return Translate("SystemReason", "Input/output error");
    case ELOOP: return Translate("SystemReason", "Too many levels of symbolic links");
    case ENAMETOOLONG: return Translate("SystemReason", "File name too long");
    default: return std::generic_category().message(error);
  }
}

std::string SystemReason(const std::error_code& error) {
  if (!error) return {};
#ifdef _WIN32
  const bool errnoValue = error.category() == std::generic_category();
#else
  const bool errnoValue = error.category() == std::generic_category() || error.category() == std::system_category();
#endif
  return errnoValue ? SystemReason(error.value()) : error.message();
}
