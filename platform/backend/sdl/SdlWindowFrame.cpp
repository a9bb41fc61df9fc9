// What the window manager asks of a window's frame: where a press drags or
// sizes it (WM_NCHITTEST through SDL's hit test) and how small or large it
// may be made (WM_GETMINMAXINFO).

#include <algorithm>

#include "platform/backend/sdl/SdlWindow.h"

namespace kiv::platform::backend::sdl {
namespace {

SDL_HitTestResult FromFrameArea(FrameArea area) {
  switch (area) {
    case FrameArea::Caption: return SDL_HITTEST_DRAGGABLE;
    case FrameArea::Left: return SDL_HITTEST_RESIZE_LEFT;
    case FrameArea::Right: return SDL_HITTEST_RESIZE_RIGHT;
    case FrameArea::Top: return SDL_HITTEST_RESIZE_TOP;
    case FrameArea::Bottom: return SDL_HITTEST_RESIZE_BOTTOM;
    case FrameArea::TopLeft: return SDL_HITTEST_RESIZE_TOPLEFT;
    case FrameArea::TopRight: return SDL_HITTEST_RESIZE_TOPRIGHT;
    case FrameArea::BottomLeft: return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case FrameArea::BottomRight: return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    case FrameArea::None: break;
  }
  return SDL_HITTEST_NORMAL;
}

}  // namespace

// The window that answers is the one the layer's own input would find at the
// point (a child first, past HTTRANSPARENT), as long as it lives in this
// top-level window.
SDL_HitTestResult SdlWindow::HitTest(const SDL_Point& pt) {
  auto* host = Host();
  return host ? FromFrameArea(host->HitTest(m_hwnd, ToScreen(pt.x, pt.y))) : SDL_HITTEST_NORMAL;
}

void SdlWindow::ApplySizeLimits() {
  if (!(SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_RESIZABLE)) return;
  auto* host = Host();
  SizeLimits limits;
  if (!host || !host->TrackSizeLimits(m_hwnd, &limits)) return;
  RECT shown = ShownRect();
  int frameW = (m_rcWindow.right - m_rcWindow.left) - (shown.right - shown.left);
  int frameH = (m_rcWindow.bottom - m_rcWindow.top) - (shown.bottom - shown.top);
  int minW = std::max(1, limits.szMin.cx - frameW), minH = std::max(1, limits.szMin.cy - frameH);
  int maxW = std::max(minW, limits.szMax.cx - frameW), maxH = std::max(minH, limits.szMax.cy - frameH);
  // Each of SDL's calls also moves and sizes the window to where SDL last
  // saw it, which may be behind the server's: only a change of the limits
  // is worth that.
  const SDL_Rect want{minW, minH, maxW, maxH};
  if (want.x == m_rcLimits.x && want.y == m_rcLimits.y && want.w == m_rcLimits.w && want.h == m_rcLimits.h) return;
  m_rcLimits = want;
  // SDL refuses a minimum above the maximum in force and the reverse; one
  // of the two maximum calls always fits.
  SDL_SetWindowMaximumSize(m_pWindow, maxW, maxH);
  SDL_SetWindowMinimumSize(m_pWindow, minW, minH);
  SDL_SetWindowMaximumSize(m_pWindow, maxW, maxH);
}

}  // namespace kiv::platform::backend::sdl
