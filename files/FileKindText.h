#pragma once
// Why a path that is no regular file is not read or written, in the words
// every message uses after the path ("…: it is a named pipe, not a file").
#include <string>

#include "FileSystem.h"

std::string NotAFileText(FileKind kind);
