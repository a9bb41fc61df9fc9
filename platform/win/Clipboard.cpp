#include "platform/win/Clipboard.h"

#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend/Backend.h"
#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/sys/GlobalMemory.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::win {
namespace {

struct ClipboardState {
  std::mutex lock;
  bool bOpen = false;
  std::thread::id opener;
  // The block SetClipboardData handed over, and the clipboard's own
  // terminated copy of its text that GetClipboardData hands out (a given
  // block need not end with a NUL); both go when the text changes.
  HGLOBAL hGiven = nullptr;
  HGLOBAL hText = nullptr;
  // EmptyClipboard ran and no text followed: the machine's clipboard is
  // emptied as it closes. A copy so sets the machine's clipboard once, and
  // no other program reads it empty in between.
  bool bEmptied = false;
};

ClipboardState& TheClipboard() {
  static NeverDestroyed<ClipboardState> s;  // used until the process ends
  return *s;
}

// Whether the calling thread has the clipboard open; ERROR_CLIPBOARD_NOT_OPEN if not.
bool OpenHere(const ClipboardState& s) {
  if (s.bOpen && s.opener == std::this_thread::get_id()) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

void DropText(ClipboardState& s) {
  for (HGLOBAL* p : {&s.hGiven, &s.hText}) {
    if (*p) GlobalFree(*p);
    *p = nullptr;
  }
}

}  // namespace
}  // namespace kiv::platform::win

BOOL OpenClipboard(HWND hWndNewOwner) {
  if (hWndNewOwner && !IsWindow(hWndNewOwner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  auto& s = kiv::platform::win::TheClipboard();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.bOpen && s.opener != std::this_thread::get_id()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  s.bOpen = true;
  s.opener = std::this_thread::get_id();
  return TRUE;
}

BOOL CloseClipboard() {
  auto& s = kiv::platform::win::TheClipboard();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!kiv::platform::win::OpenHere(s)) return FALSE;
  // Closing never fails: a machine's clipboard that refuses to be emptied
  // keeps what it had, as when another program takes it over.
  if (s.bEmptied) (void)kiv::platform::backend::CurrentBackend().SetClipboardText(u"");
  s.bEmptied = false;
  s.bOpen = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  auto& s = kiv::platform::win::TheClipboard();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!kiv::platform::win::OpenHere(s)) return FALSE;
  kiv::platform::win::DropText(s);
  s.bEmptied = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  auto& s = kiv::platform::win::TheClipboard();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!kiv::platform::win::OpenHere(s)) return nullptr;
  if (uFormat != CF_UNICODETEXT || !hMem) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  std::optional<std::u16string> text = kiv::platform::GlobalText(hMem);
  if (!text) return nullptr;
  if (!kiv::platform::backend::CurrentBackend().SetClipboardText(*text)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // The block handed over may be one the clipboard already holds: it is
  // kept, not freed.
  if (s.hGiven == hMem) s.hGiven = nullptr;
  if (s.hText == hMem) s.hText = nullptr;
  kiv::platform::win::DropText(s);
  s.hGiven = hMem;
  s.bEmptied = false;
  return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
  auto& s = kiv::platform::win::TheClipboard();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!kiv::platform::win::OpenHere(s)) return nullptr;
  std::u16string text;
  if (uFormat != CF_UNICODETEXT || s.bEmptied) return nullptr;
  if (!kiv::platform::backend::CurrentBackend().GetClipboardText(&text)) return nullptr;
  if (s.hText && kiv::platform::GlobalText(s.hText) == text) return s.hText;
  HGLOBAL h = kiv::platform::GlobalAllocText(text);
  if (!h) return nullptr;
  if (s.hText) GlobalFree(s.hText);
  s.hText = h;
  return h;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (format != CF_UNICODETEXT) return FALSE;
  auto& s = kiv::platform::win::TheClipboard();
  std::lock_guard<std::mutex> guard(s.lock);
  return !s.bEmptied && kiv::platform::backend::CurrentBackend().GetClipboardText(nullptr);
}
