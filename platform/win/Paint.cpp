// Invalidation, WM_PAINT synthesis, BeginPaint/EndPaint and window device
// contexts over the top-level window's surface.

#include <algorithm>
#include <map>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/gdi/Rect64.h"
#include "platform/gdi/WindowDC.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WinInternal.h"

namespace kiv::platform::win {
namespace {

struct DcRecord {
  HWND hwnd;
  RECT rcSurface;            // what drawing through it can have changed
  std::vector<RECT> pieces;  // a paint DC's update region within rcSurface, when it has several pieces
};

std::map<HDC, DcRecord>& WindowDCs() {
  static kiv::platform::NeverDestroyed<std::map<HDC, DcRecord>> dcs;
  return *dcs;
}

// pieces (surface coordinates) narrow the clip further when there are several.
HDC MakeDC(const WindowPtr& w, POINT origin, RECT clip, std::vector<RECT> pieces = {}) {
  auto root = RootOf(w);
  if (!root || !root->pSurface) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (pieces.size() < 2) pieces.clear();
  HDC hdc = pieces.empty() ? KivCreateSurfaceDC(root->pSurface, origin, clip)
                           : KivCreateSurfaceDC(root->pSurface, origin, clip, pieces);
  if (hdc) WindowDCs()[hdc] = DcRecord{w->hwnd, clip, std::move(pieces)};
  return hdc;
}

void FinishDC(HDC hdc) {
  auto& dcs = WindowDCs();
  auto it = dcs.find(hdc);
  if (it == dcs.end()) return;
  DcRecord rec = std::move(it->second);
  dcs.erase(it);
  KivDeleteSurfaceDC(hdc);
  auto w = PeekWindow(rec.hwnd);
  if (!w) return;
  if (rec.pieces.empty())
    PresentArea(w, rec.rcSurface);
  else
    PresentPieces(w, rec.rcSurface, rec.pieces);
}

// Device contexts of windows, handed out through gdi's GetDC, GetWindowDC
// and ReleaseDC.
class WindowDCProvider : public IWindowDCProvider {
 public:
  HDC GetWindowDC(HWND hWnd, bool bWholeWindow) override {
    auto w = LookupWindow(hWnd);
    if (!w) return nullptr;
    POINT org = bWholeWindow ? WindowOriginOnSurface(w) : ClientOriginOnSurface(w);
    HDC hdc = MakeDC(w, org, VisibleSurfaceRect(w, bWholeWindow));
    // Outside painting, what is drawn is on the screen as each call returns,
    // not only once the DC goes back.
    if (hdc)
      KivShowSurfaceDCAtOnce(hdc, [hwnd = w->hwnd](const RECT& rcSurface) {
        if (auto target = PeekWindow(hwnd)) PresentArea(target, rcSurface);
      });
    return hdc;
  }
  int ReleaseWindowDC(HWND, HDC hDC) override {
    if (!WindowDCs().count(hDC)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    FinishDC(hDC);
    return 1;
  }
};

}  // namespace

void InstallWindowDCProvider() {
  static WindowDCProvider provider;
  SetWindowDCProvider(&provider);
}

void SyncSurface(const WindowPtr& w, bool bKeepContent) {
  if (w->IsChild() || !w->pSurface) return;
  int cx = std::max(w->Width(), 0), cy = std::max(w->Height(), 0);
  if (w->pSurface->nWidth == cx && w->pSurface->nHeight == cy) return;
  // A new surface: contexts still open on the old one keep drawing into it.
  auto fresh = std::make_shared<Surface>();
  fresh->nWidth = cx;
  fresh->nHeight = cy;
  // Zero pages, not a fill: the paint that follows writes most of them.
  fresh->pixels = SurfacePixels(static_cast<size_t>(cx) * static_cast<size_t>(cy));
  if (bKeepContent) {
    const Surface& old = *w->pSurface;
    int rows = std::min(cy, old.nHeight), cols = std::min(cx, old.nWidth);
    for (int y = 0; y < rows; ++y)
      std::copy_n(old.pixels.begin() + static_cast<ptrdiff_t>(y) * old.nWidth, cols,
                  fresh->pixels.begin() + static_cast<ptrdiff_t>(y) * cx);
  }
  w->pSurface = fresh;
}

void PresentArea(const WindowPtr& w, const RECT& rcSurface) {
  auto root = RootOf(w);
  if (!root || !root->pBackend || !root->pSurface || IsRectEmpty(&rcSurface)) return;
  root->pBackend->Present(*root->pSurface, rcSurface);
}

void PresentPieces(const WindowPtr& w, const RECT& rcSurface, const std::vector<RECT>& pieces) {
  auto root = RootOf(w);
  if (!root || !root->pBackend || !root->pSurface) return;
  std::vector<RECT> shown;
  shown.reserve(pieces.size());
  const Rect64 bound = ToRect64(rcSurface);
  for (const RECT& piece : pieces) {
    const Rect64 rc = Intersect(ToRect64(piece), bound);  // inline: a paint may have thousands of pieces
    if (!rc.Empty()) shown.push_back(ToRect(rc));
  }
  if (!shown.empty()) root->pBackend->PresentPieces(*root->pSurface, shown);
}

bool TakePaintMessage(MSG* pMsg, HWND hwndFilter) {
  for (auto& w : AllWindows()) {
    if (w->thread != std::this_thread::get_id() || !NeedsPaint(w) || !IsReallyVisible(w)) continue;
    if (!MatchesFilter(w->hwnd, hwndFilter)) continue;
    *pMsg = MSG{w->hwnd, WM_PAINT, 0, 0, NowForMessages(), {0, 0}};
    return true;
  }
  return false;
}

}  // namespace kiv::platform::win

using kiv::platform::win::AddUpdate;
using kiv::platform::win::AllWindows;
using kiv::platform::win::ClientOriginOnSurface;
using kiv::platform::win::FinishDC;
using kiv::platform::win::IsReallyVisible;
using kiv::platform::win::LookupWindow;
using kiv::platform::win::MakeDC;
using kiv::platform::win::NeedsPaint;
using kiv::platform::win::Send;
using kiv::platform::win::SubtractUpdate;
using kiv::platform::win::UpdateBounds;
using kiv::platform::win::VisibleSurfaceRect;

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  if (!hWnd) {  // the whole screen: every top-level window
    for (auto& w : AllWindows())
      if (!w->IsChild()) AddUpdate(w, nullptr, bErase != FALSE, true);
    return TRUE;
  }
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  AddUpdate(w, lpRect, bErase != FALSE, true);
  return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  SubtractUpdate(w, lpRect, false);
  if (!lpRect) w->bInternalPaint = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  RECT b = UpdateBounds(w);
  if (lpRect) *lpRect = b;
  if (bErase && w->bErasePending && !IsRectEmpty(&b)) {
    HDC hdc = GetDC(hWnd);
    if (hdc) {
      if (Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0)) w->bErasePending = false;
      ReleaseDC(hWnd, hdc);
    }
  }
  return !IsRectEmpty(&b);
}

BOOL UpdateWindow(HWND hWnd) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  if (IsReallyVisible(w) && NeedsPaint(w)) Send(w, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN, UINT flags) {
  auto w = LookupWindow(hWnd);
  if (!w) return FALSE;
  bool children = (flags & RDW_ALLCHILDREN) != 0;
  if (flags & RDW_INVALIDATE) AddUpdate(w, lprcUpdate, (flags & RDW_ERASE) != 0, children);
  if (flags & RDW_INTERNALPAINT) w->bInternalPaint = true;
  if (flags & RDW_VALIDATE) SubtractUpdate(w, lprcUpdate, children);
  if (flags & RDW_NOINTERNALPAINT) w->bInternalPaint = false;
  if (flags & RDW_UPDATENOW) {
    UpdateWindow(hWnd);
    if (children)
      for (HWND h : std::vector<HWND>(w->children)) RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  return TRUE;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  auto w = LookupWindow(hWnd);
  if (!w) return nullptr;
  if (!lpPaint) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  *lpPaint = PAINTSTRUCT{};
  RECT rcPaint = UpdateBounds(w);
  std::vector<RECT> pieces = w->update.Pieces();
  bool erase = w->bErasePending;
  SubtractUpdate(w, nullptr, false);
  w->bInternalPaint = false;
  POINT org = ClientOriginOnSurface(w);
  RECT clip = rcPaint;
  OffsetRect(&clip, org.x, org.y);
  RECT visible = VisibleSurfaceRect(w, false);
  IntersectRect(&clip, &clip, &visible);
  // As on the system, the paint DC is clipped to the update region itself.
  for (RECT& piece : pieces)
    piece = RECT{piece.left + org.x, piece.top + org.y, piece.right + org.x, piece.bottom + org.y};
  HDC hdc = MakeDC(w, org, clip, std::move(pieces));
  if (!hdc) return nullptr;
  lpPaint->hdc = hdc;
  lpPaint->rcPaint = rcPaint;
  lpPaint->fErase = erase && !Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? TRUE : FALSE;
  return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* lpPaint) {
  if (!lpPaint || !lpPaint->hdc) return FALSE;
  FinishDC(lpPaint->hdc);
  return TRUE;
}
