// kameya7-wine-input: plays a technician's clicks and keys into a window
// program running in the same Wine prefix, as the system's input does
// (SendInput), so the program reads them as it reads a real keyboard and
// mouse. scripts/test-windows drives kameya7.exe with it. Each argument is
// one step, run in order:
//   window:TITLE        waits for a visible top-level window with exactly
//                       this title and makes it the current window
//   click:X,Y           a left click at X,Y of the current window's client area
//   click-until:X,Y,TITLE  clicks there every second until a window TITLE shows
//   text:CHARACTERS     types the characters
//   key:NAME            return, escape, tab, down or ctrl+a
//   close               asks the current window to close, as its close box does
//   gone:TITLE          waits until no window has this title
//   centred:GAP         the current window's outer rectangle is at
//                       left = (screen width - width) div 2,
//                       top = (screen height - height - GAP) div 2
// Every wait ends after 60 s; the program then says which step failed and
// exits 1.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTimeoutMs = 60000;
constexpr DWORD kPollMs = 100;

struct Search {
  const std::wstring* title;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (!IsWindowVisible(window)) return TRUE;
  wchar_t text[512];
  GetWindowTextW(window, text, 512);
  if (*search->title != text) return TRUE;
  search->found = window;
  return FALSE;
}

HWND FindTopLevel(const std::wstring& title) {
  Search search{&title, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForWindow(const std::wstring& title) {
  for (DWORD waited = 0; waited < kTimeoutMs; waited += kPollMs) {
    if (HWND window = FindTopLevel(title)) {
      SetForegroundWindow(window);
      Sleep(300);  // let it take the focus and paint
      return window;
    }
    Sleep(kPollMs);
  }
  return nullptr;
}

void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

void TypeText(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT input[2]{};
    for (int i = 0; i < 2; ++i) {
      input[i].type = INPUT_KEYBOARD;
      input[i].ki.wScan = c;
      input[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
    }
    SendInput(2, input, sizeof input[0]);
    Sleep(20);
  }
}

bool PressNamedKey(const std::wstring& name) {
  if (name == L"ctrl+a") {
    SendKey(VK_CONTROL, false);
    SendKey('A', false);
    SendKey('A', true);
    SendKey(VK_CONTROL, true);
    return true;
  }
  WORD key = 0;
  if (name == L"return") key = VK_RETURN;
  else if (name == L"escape") key = VK_ESCAPE;
  else if (name == L"tab") key = VK_TAB;
  else if (name == L"down") key = VK_DOWN;
  else return false;
  SendKey(key, false);
  SendKey(key, true);
  return true;
}

void Click(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
  Sleep(50);
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof input[0]);
}

bool ParsePoint(const std::wstring& text, int& x, int& y, std::wstring* rest) {
  wchar_t* end = nullptr;
  x = static_cast<int>(std::wcstol(text.c_str(), &end, 10));
  if (*end != L',') return false;
  y = static_cast<int>(std::wcstol(end + 1, &end, 10));
  if (rest) {
    if (*end != L',') return false;
    *rest = end + 1;
    return true;
  }
  return *end == L'\0';
}

// Where the centring rule puts the window, against where it is.
bool Centred(HWND window, int gap) {
  RECT r;
  if (!GetWindowRect(window, &r)) return false;
  const int width = r.right - r.left, height = r.bottom - r.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height - gap) / 2;
  if (r.left == left && r.top == top) return true;
  std::fprintf(stderr, "kameya7-wine-input: a %dx%d window at %ld,%ld, not %d,%d\n", width, height, r.left, r.top, left,
               top);
  return false;
}

// Runs one step; false when it failed.
bool RunStep(const std::wstring& step, HWND& current) {
  const std::size_t colon = step.find(L':');
  const std::wstring verb = step.substr(0, colon);
  const std::wstring value = colon == std::wstring::npos ? std::wstring() : step.substr(colon + 1);
  int x = 0, y = 0;
  if (verb == L"window") return (current = WaitForWindow(value)) != nullptr;
  if (verb == L"click" && current && ParsePoint(value, x, y, nullptr)) {
    Click(current, x, y);
    Sleep(300);
    return true;
  }
  std::wstring title;
  if (verb == L"click-until" && current && ParsePoint(value, x, y, &title)) {
    for (DWORD waited = 0; waited < kTimeoutMs; waited += 1000) {
      Click(current, x, y);
      for (int i = 0; i < 10; ++i) {
        if (FindTopLevel(title)) return true;
        Sleep(kPollMs);
      }
    }
    return false;
  }
  if (verb == L"text") {
    TypeText(value);
    return true;
  }
  if (verb == L"key") return PressNamedKey(value);
  if (verb == L"close" && current) return PostMessageW(current, WM_CLOSE, 0, 0) != 0;
  if (verb == L"centred" && current) return Centred(current, static_cast<int>(std::wcstol(value.c_str(), nullptr, 10)));
  if (verb == L"gone") {
    for (DWORD waited = 0; waited < kTimeoutMs; waited += kPollMs) {
      if (!FindTopLevel(value)) return true;
      Sleep(kPollMs);
    }
  }
  return false;
}

// In UTF-8 whatever the console's code page: the log is read on Linux.
std::string Utf8(const std::wstring& text) {
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  HWND current = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!RunStep(argv[i], current)) {
      std::fprintf(stderr, "kameya7-wine-input: step %d failed: %s\n", i, Utf8(argv[i]).c_str());
      return 1;
    }
  }
  return 0;
}
