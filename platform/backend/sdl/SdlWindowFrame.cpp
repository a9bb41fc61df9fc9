// What the window manager asks of a window's frame: where a press drags or
// sizes it (WM_NCHITTEST through SDL's hit test) and how small or large it
// may be made (WM_GETMINMAXINFO).

#include <algorithm>

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/win/WinInternal.h"

namespace kiv::platform::backend::sdl {
namespace {

SDL_HitTestResult FromHitCode(LRESULT hit) {
  switch (hit) {
    case HTCAPTION: return SDL_HITTEST_DRAGGABLE;
    case HTLEFT: return SDL_HITTEST_RESIZE_LEFT;
    case HTRIGHT: return SDL_HITTEST_RESIZE_RIGHT;
    case HTTOP: return SDL_HITTEST_RESIZE_TOP;
    case HTBOTTOM: return SDL_HITTEST_RESIZE_BOTTOM;
    case HTTOPLEFT: return SDL_HITTEST_RESIZE_TOPLEFT;
    case HTTOPRIGHT: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HTBOTTOMLEFT: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HTBOTTOMRIGHT: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    default: return SDL_HITTEST_NORMAL;
  }
}

}  // namespace

// The window that answers is the one the layer's own input would find at the
// point (a child first, past HTTRANSPARENT), as long as it lives in this
// top-level window.
SDL_HitTestResult SdlWindow::HitTest(const SDL_Point& pt) {
  int hit = HTNOWHERE;
  auto w = win::PeekWindow(win::WindowFromScreenPoint(ToScreen(pt.x, pt.y), &hit));
  if (!w) return SDL_HITTEST_NORMAL;
  auto root = win::RootOf(w);
  return root && root->hwnd == m_hwnd ? FromHitCode(hit) : SDL_HITTEST_NORMAL;
}

void SdlWindow::ApplySizeLimits() {
  if (!(SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_RESIZABLE)) return;
  auto w = win::PeekWindow(m_hwnd);
  if (!w || !win::UsesTrackSize(w)) return;
  MINMAXINFO mmi = win::DefaultMinMaxInfo(w);
  win::Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  RECT shown = ShownRect();
  int frameW = (m_rcWindow.right - m_rcWindow.left) - (shown.right - shown.left);
  int frameH = (m_rcWindow.bottom - m_rcWindow.top) - (shown.bottom - shown.top);
  int minW = std::max(1, mmi.ptMinTrackSize.x - frameW), minH = std::max(1, mmi.ptMinTrackSize.y - frameH);
  int maxW = std::max(minW, mmi.ptMaxTrackSize.x - frameW), maxH = std::max(minH, mmi.ptMaxTrackSize.y - frameH);
  // SDL refuses a minimum above the maximum in force and the reverse; one
  // of the two maximum calls always fits.
  SDL_SetWindowMaximumSize(m_pWindow, maxW, maxH);
  SDL_SetWindowMinimumSize(m_pWindow, minW, minH);
  SDL_SetWindowMaximumSize(m_pWindow, maxW, maxH);
}

}  // namespace kiv::platform::backend::sdl
