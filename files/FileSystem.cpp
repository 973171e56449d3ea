#include "FileSystem.h"

namespace {

FileSystem* installed = nullptr;

}  // namespace

FileSystem& Files() { return installed ? *installed : SystemFiles(); }

void UseFileSystem(FileSystem* files) { installed = files; }
