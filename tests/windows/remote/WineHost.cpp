/*
 * Translates paths between their Windows and Linux forms with functions that Wine adds to the
 * system libraries. They are looked up at run time, because Windows itself does not export them
 * and a direct import would keep the program from loading there. When a lookup finds nothing,
 * UnixPathOf returns its input and WindowsPathOf an empty string.
 */
#include "WineHost.h"

#include <windows.h>

namespace {

template <class Function>
Function WineExport(const char* module, const char* name) {
  // Finds only a module that is already loaded, and takes no reference to it.
  const HMODULE handle = GetModuleHandleA(module);
  return handle ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name))) : nullptr;
}

std::wstring Widen(const std::string& text) {
  // With -1 as input length the result counts the terminating null: "ab" gives 3, and the resize
  // below trims the string to 2.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
  wide.resize(static_cast<size_t>(length - 1));
  return wide;
}

std::string Narrow(const WCHAR* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
  text.resize(static_cast<size_t>(length - 1));
  return text;
}

}  // namespace

bool RunningUnderWine() { return WineExport<const char* (*)()>("ntdll.dll", "wine_get_version") != nullptr; }

// Wine maps only paths that exist; a path still to be made is its
// folder's path and its own name.
std::string UnixPathOf(const std::string& windowsPath) {
  using ToUnix = char* (*)(const WCHAR*);
  const auto toUnix = WineExport<ToUnix>("kernel32.dll", "wine_get_unix_file_name");
  if (windowsPath.empty() || !toUnix) return windowsPath;
  if (char* unixPath = toUnix(Widen(windowsPath).c_str())) {
    std::string result(unixPath);
    // Wine hands over a buffer from the process heap, which the caller must free.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
  }
  const size_t separator = windowsPath.find_last_of("\\/");
  if (separator == std::string::npos || separator + 1 == windowsPath.size()) return windowsPath;
  const std::string folder = windowsPath.substr(0, separator);
  // Climbs until a folder maps: if only C:\a exists, C:\a\b\c first resolves C:\a, then appends b,
  // then c.
  const std::string unixFolder = UnixPathOf(folder);
  // An unchanged folder could not be mapped, so the whole path is returned as it came rather than
  // half translated.
  if (unixFolder == folder) return windowsPath;
  // A root folder already ends in a slash and gets no second one.
  return unixFolder + (unixFolder.back() == '/' ? "" : "/") + windowsPath.substr(separator + 1);
}

std::string WindowsPathOf(const std::string& unixPath) {
  using ToDos = WCHAR* (*)(const char*);
  const auto toDos = WineExport<ToDos>("kernel32.dll", "wine_get_dos_file_name");
  if (unixPath.empty() || !toDos) return std::string();
  WCHAR* dosPath = toDos(unixPath.c_str());
  if (!dosPath) return std::string();
  std::string result = Narrow(dosPath);
  HeapFree(GetProcessHeap(), 0, dosPath);
  return result;
}
