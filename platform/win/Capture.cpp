// Mouse capture, TrackMouseEvent's one WM_MOUSELEAVE, the cursor and the
// start of a move or resize from a non-client press.

#include <map>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WindowingHost.h"

namespace kiv::platform::win {
namespace {

class CursorObject : public HandleObject {
 public:
  explicit CursorObject(UINT id) : HandleObject(HandleKind::Cursor), nId(id) {}
  UINT nId;
};

std::map<UINT, HCURSOR>& StandardCursors() {
  static kiv::platform::NeverDestroyed<std::map<UINT, HCURSOR>> cursors;
  return *cursors;
}

bool IsStandardCursor(UINT id) { return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651); }

// One handle for each standard cursor, made on first use.
HCURSOR StandardCursor(UINT id) {
  auto& cursors = StandardCursors();
  auto it = cursors.find(id);
  if (it != cursors.end()) return it->second;
  HCURSOR h = ToHandle<HCURSOR>(RegisterHandle(std::make_shared<CursorObject>(id)));
  cursors[id] = h;
  return h;
}

void ShowCursorShape(HCURSOR hCursor) {
  if (auto c = HandleCast<CursorObject>(hCursor, HandleKind::Cursor)) Backend().SetCursorShape(c->nId);
}

}  // namespace

void CancelMouseTracking(HWND hwnd) {
  auto& ui = Ui();
  if (ui.hwndTrack == hwnd) ui.hwndTrack = nullptr;
}

void CheckDeferredLeave() {
  auto& ui = Ui();
  if (!ui.hwndTrack || ui.hwndCapture == ui.hwndTrack) return;
  if (PointOverClient(ui.hwndTrack, ui.ptCursor)) return;
  HWND tracked = ui.hwndTrack;
  ui.hwndTrack = nullptr;
  PostMessageW(tracked, WM_MOUSELEAVE, 0, 0);
}

void BeginMoveSize(HWND hwnd, int nHitCode, POINT ptScreen) {
  auto w = PeekWindow(hwnd);
  if (!w || w->IsChild() || !(GetKeyState(VK_LBUTTON) & 0x8000)) return;
  if (win::Backend().BeginNativeMoveSize(hwnd, nHitCode)) return;
  auto& ui = Ui();
  Send(w, WM_ENTERSIZEMOVE, 0, 0);
  if (w->bDead) return;
  ui.sizing = SizeTracking{hwnd, nHitCode, ptScreen, w->rcWindow};  // from where the press was
}

}  // namespace kiv::platform::win

namespace win = kiv::platform::win;

HWND SetCapture(HWND hWnd) {
  auto& ui = win::Ui();
  HWND old = win::PeekWindow(ui.hwndCapture) ? ui.hwndCapture : nullptr;
  auto w = win::LookupWindow(hWnd);
  if (!w) return nullptr;
  ui.hwndCapture = hWnd;
  if (old && old != hWnd)
    if (auto o = win::PeekWindow(old)) win::Send(o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  return old;
}

BOOL ReleaseCapture() {
  auto& ui = win::Ui();
  HWND old = ui.hwndCapture;
  ui.hwndCapture = nullptr;
  if (auto o = win::PeekWindow(old)) win::Send(o, WM_CAPTURECHANGED, 0, 0);
  win::CheckDeferredLeave();
  return TRUE;
}

HWND GetCapture() {
  auto& ui = win::Ui();
  return win::PeekWindow(ui.hwndCapture) ? ui.hwndCapture : nullptr;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) {
  if (!lpEventTrack || lpEventTrack->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto& ui = win::Ui();
  DWORD flags = lpEventTrack->dwFlags;
  if (flags & TME_QUERY) {
    lpEventTrack->dwFlags = ui.hwndTrack ? (TME_LEAVE | (ui.dwTrackFlags & TME_NONCLIENT)) : 0;
    lpEventTrack->hwndTrack = ui.hwndTrack;
    return TRUE;
  }
  auto w = win::LookupWindow(lpEventTrack->hwndTrack);
  if (!w) return FALSE;
  if (!(flags & TME_LEAVE)) return TRUE;  // hover tracking is not provided
  if (flags & TME_CANCEL) {
    win::CancelMouseTracking(w->hwnd);
    return TRUE;
  }
  if (ui.hwndCapture != w->hwnd && !win::PointOverClient(w->hwnd, ui.ptCursor)) {
    PostMessageW(w->hwnd, WM_MOUSELEAVE, 0, 0);  // already outside: at once, and no tracking
    return TRUE;
  }
  ui.hwndTrack = w->hwnd;
  ui.dwTrackFlags = flags & TME_NONCLIENT;
  return TRUE;
}

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpPoint = win::Ui().ptCursor;
  return TRUE;
}

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName) {
  UINT id = IS_INTRESOURCE(lpCursorName) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpCursorName)) : 0;
  if (hInstance || !win::IsStandardCursor(id)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return win::StandardCursor(id);
}

HCURSOR SetCursor(HCURSOR hCursor) {
  auto& ui = win::Ui();
  HCURSOR old = ui.hCursor;
  ui.hCursor = hCursor;
  win::ShowCursorShape(hCursor);
  return old;
}

HCURSOR GetCursor() { return win::Ui().hCursor; }
