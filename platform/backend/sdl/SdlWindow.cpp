#include "platform/backend/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdio>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlXInputShape.h"
#include "platform/backend/sdl/SdlXOwner.h"
#include "platform/backend/sdl/SdlXWindow.h"
#include "platform/base/Utf.h"
#include "platform/gdi/PixelRows.h"

namespace kiv::platform::backend::sdl {
namespace {

constexpr size_t kMaxRequests = 8;  // geometry requests whose echo is still awaited

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }
bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
SDL_Rect ToSdl(const RECT& rc) { return SDL_Rect{rc.left, rc.top, Width(rc), Height(rc)}; }

SDL_HitTestResult SDLCALL HitTestThunk(SDL_Window*, const SDL_Point* pArea, void* pData) {
  return static_cast<SdlWindow*>(pData)->HitTest(*pArea);
}

Uint32 CreationFlags(WindowKind kind, const TopLevelInfo& info) {
  Uint32 flags = SDL_WINDOW_HIDDEN;
  bool sizable = info.bSizable;
  switch (kind) {
    case WindowKind::Framed: flags |= sizable ? SDL_WINDOW_RESIZABLE : 0; break;
    case WindowKind::Plain: flags |= SDL_WINDOW_BORDERLESS | (sizable ? SDL_WINDOW_RESIZABLE : 0); break;
    case WindowKind::Popup: flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU; break;
    case WindowKind::Tooltip: flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_TOOLTIP; break;
  }
  if (info.bTopmost && (kind == WindowKind::Framed || kind == WindowKind::Plain)) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  return flags;
}

TopLevelInfo Describe(IWindowingHost* pHost, HWND hwnd) {
  TopLevelInfo info;
  if (pHost) pHost->DescribeTopLevel(hwnd, &info);
  return info;
}

// The window's SDL surface and the part of the layer's surface it shows.
struct ShownTarget {
  SDL_Surface* pSurface;
  POINT ptOffset;    // the window's place on the layer's surface
  RECT rcVisible;    // layer surface coordinates the window shows
  bool bSameFormat;  // its pixels are the layer's XRGB words
};

ShownTarget TargetOf(const Surface& surface, SDL_Surface* pTarget, POINT off) {
  ShownTarget t{pTarget, off, RECT{0, 0, 0, 0}, pTarget->format->format == SDL_PIXELFORMAT_RGB888};
  const RECT shown{off.x, off.y, off.x + pTarget->w, off.y + pTarget->h};
  const RECT all{0, 0, surface.nWidth, surface.nHeight};
  IntersectRect(&t.rcVisible, &shown, &all);
  return t;
}

// rc (inside the visible part) from the layer's surface into the window's.
void CopyToTarget(const Surface& surface, const ShownTarget& t, const RECT& rc) {
  const uint32_t* pSource = surface.pixels.data() + static_cast<size_t>(rc.top) * surface.nWidth + rc.left;
  auto* pDest = static_cast<uint8_t*>(t.pSurface->pixels) +
                static_cast<ptrdiff_t>(rc.top - t.ptOffset.y) * t.pSurface->pitch +
                static_cast<ptrdiff_t>(rc.left - t.ptOffset.x) * t.pSurface->format->BytesPerPixel;
  if (!t.bSameFormat) {
    SDL_ConvertPixels(Width(rc), Height(rc), SDL_PIXELFORMAT_RGB888, pSource, surface.nWidth * 4,
                      t.pSurface->format->format, pDest, t.pSurface->pitch);
    return;
  }
  const auto cols = static_cast<size_t>(Width(rc));
  for (LONG y = rc.top; y < rc.bottom; ++y, pSource += surface.nWidth, pDest += t.pSurface->pitch)
    CopyPixelRow(reinterpret_cast<uint32_t*>(pDest), pSource, cols);
}

}  // namespace

WindowKind KindOf(const TopLevelInfo& info) {
  if (info.bTooltip) return WindowKind::Tooltip;
  if (info.bCaption) return WindowKind::Framed;
  if (info.hwndOwner || info.bNoActivate) return WindowKind::Popup;
  return WindowKind::Plain;
}

SdlWindow::SdlWindow(SdlBackend& backend, const TopLevelDesc& desc)
    : m_backend(backend), m_hwnd(desc.hwnd), m_info(Describe(backend.Host(), desc.hwnd)), m_eKind(KindOf(m_info)) {
  m_sTitle = Utf16ToUtf8(m_info.sTitle);
  m_rcWindow = m_info.rcWindow;
  m_rcClient = m_info.rcClient;
}

IWindowingHost* SdlWindow::Host() const { return m_backend.Host(); }

SdlWindow::~SdlWindow() {
  if (!m_pWindow) return;
  m_backend.Unregister(this);
  SDL_DestroyWindow(m_pWindow);
}

void SdlWindow::SetBounds(const RECT& rcWindow, const RECT& rcClient) {
  m_rcWindow = rcWindow;
  m_rcClient = rcClient;
  m_info.cyMenuBar = Describe(Host(), m_hwnd).cyMenuBar;  // a new or removed menu changes the frame
  Sync();
}

void SdlWindow::SetVisible(bool bVisible) {
  m_bVisible = bVisible;
  Sync();
}

void SdlWindow::SetTitle(std::u16string_view sTitle) {
  m_sTitle = Utf16ToUtf8(sTitle);
  if (m_pWindow) SDL_SetWindowTitle(m_pWindow, m_sTitle.c_str());
}

// A framed window shows its client area with the menu bar above it: the
// window manager draws the rest of the frame.
RECT SdlWindow::ShownRect() const {
  if (m_eKind != WindowKind::Framed) return m_rcWindow;
  RECT rc = m_rcClient;
  rc.top = std::max<LONG>(0, rc.top - m_info.cyMenuBar);
  OffsetRect(&rc, m_rcWindow.left, m_rcWindow.top);
  return rc;
}

POINT SdlWindow::ShownOffset() const {
  RECT rc = ShownRect();
  return POINT{rc.left - m_rcWindow.left, rc.top - m_rcWindow.top};
}

POINT SdlWindow::ToScreen(int x, int y) const {
  RECT rc = ShownRect();
  return POINT{rc.left + x, rc.top + y};
}

bool SdlWindow::WantsShown() const {
  RECT rc = ShownRect();
  return m_bVisible && !IsRectEmpty(&rc);  // SDL has no empty windows
}

void SdlWindow::Sync() {
  bool want = WantsShown();
  if (want && !m_pWindow) Create();
  if (!m_pWindow) return;
  if (want) {
    ApplyGeometry(ToSdl(ShownRect()));
    if (!m_bShown) Show();
  } else if (m_bShown) {
    SDL_HideWindow(m_pWindow);
    m_bShown = false;
    m_backend.Focus().Hidden(Id());
  }
}

void SdlWindow::Create() {
  SDL_Rect rc = ToSdl(ShownRect());
  m_pWindow = SDL_CreateWindow(m_sTitle.c_str(), rc.x, rc.y, rc.w, rc.h, CreationFlags(m_eKind, m_info));
  if (!m_pWindow) {
    std::fprintf(stderr, "kiv: SDL could not make a window: %s\n", SDL_GetError());
    return;
  }
  m_rcSdl = rc;
  m_nXWindow = XIdOf(m_pWindow);
  if (m_eKind == WindowKind::Tooltip) LetPointerThrough(m_pWindow);
  SDL_SetWindowHitTest(m_pWindow, &HitTestThunk, this);
  m_backend.Register(this);
}

void SdlWindow::ApplyGeometry(const SDL_Rect& want) {
  if (want.x != m_rcSdl.x || want.y != m_rcSdl.y) {
    SDL_SetWindowPosition(m_pWindow, want.x, want.y);
    m_rcSdl.x = want.x;
    m_rcSdl.y = want.y;
    m_requested.push_back(m_rcSdl);
  }
  if (want.w != m_rcSdl.w || want.h != m_rcSdl.h) {
    SDL_SetWindowSize(m_pWindow, want.w, want.h);
    m_rcSdl.w = want.w;
    m_rcSdl.h = want.h;
    m_requested.push_back(m_rcSdl);
  }
  while (m_requested.size() > kMaxRequests) m_requested.pop_front();
}

// Showing never takes the keyboard by itself (without a window manager SDL
// focuses every window it maps); the layer activates the window if it should.
// A window of a kind that takes the keyboard, which the layer activated
// while it was hidden (a dialog focusing its first control before it shows),
// takes it as soon as the server shows it; a popup the menu loop holds
// active does not. A framed window shown without activation asks the
// window manager not to focus it; where the window manager does all the
// same, its focus is handed back (FocusRecord).
void SdlWindow::Show() {
  SDL_Window* pFocus = m_backend.FocusWindow();
  IWindowingHost* host = Host();
  const bool active = TakesKeyboard() && host && host->ActiveWindow() == m_hwnd;
  ApplySizeLimits();
  TellOwner();
  if (TakesKeyboard() && active == m_bNoUserTime) {
    SetNoUserTime(m_pWindow, !active);
    m_bNoUserTime = !active;
  }
  SDL_ShowWindow(m_pWindow);
  m_bShown = true;
  if (active) {
    m_backend.GiveFocus(m_pWindow);
  } else if (pFocus && pFocus != m_pWindow) {
    m_backend.GiveFocus(pFocus);
    if (TakesKeyboard() && !ManagerHonoursUserTime(m_pWindow)) m_backend.Focus().ShownInactive(Id(), SDL_GetTicks64());
  }
}

// Popups and tooltips are SDL's override-redirect windows, which the window
// manager never sees. Whether a modal loop runs for the window is asked at
// every showing: the loop starts after the window was made.
void SdlWindow::TellOwner() {
  if (m_eKind != WindowKind::Framed && m_eKind != WindowKind::Plain) return;
  SdlWindow* pOwner = m_backend.Find(m_info.hwndOwner);
  const bool modal = Describe(Host(), m_hwnd).bModal;
  if (pOwner || m_info.bDialog || modal)
    sdl::TellOwner(m_pWindow, pOwner ? pOwner->Window() : nullptr, m_info.bDialog, modal);
}

void SdlWindow::Activate() {
  if (!m_pWindow) return;
  m_backend.Focus().Activated(Id());
  if (!m_bShown) return;
  SDL_RaiseWindow(m_pWindow);
  if (SDL_GetKeyboardFocus() != m_pWindow) m_backend.GiveFocus(m_pWindow);
}

void SdlWindow::Present(const Surface& surface, const RECT& rcDirty) { PresentPieces(surface, {rcDirty}); }

// One update of the window for all pieces; where the window's pixels are
// the layer's own format (XRGB words: GDI leaves alpha 0, so it is never
// read) rows are copied as they are, otherwise converted piece by piece.
void SdlWindow::PresentPieces(const Surface& surface, const std::vector<RECT>& pieces) {
  if (!m_bShown) return;
  SDL_Surface* pTarget = SDL_GetWindowSurface(m_pWindow);
  if (!pTarget) return;
  const ShownTarget target = TargetOf(surface, pTarget, ShownOffset());
  std::vector<SDL_Rect> areas;
  areas.reserve(pieces.size());
  for (const RECT& piece : pieces) {
    RECT rc;
    if (!IntersectRect(&rc, &piece, &target.rcVisible)) continue;
    CopyToTarget(surface, target, rc);
    areas.push_back(SDL_Rect{rc.left - target.ptOffset.x, rc.top - target.ptOffset.y, Width(rc), Height(rc)});
  }
  if (!areas.empty()) SDL_UpdateWindowSurfaceRects(m_pWindow, areas.data(), static_cast<int>(areas.size()));
}

void SdlWindow::OnExposed() {
  if (auto* host = Host()) host->Exposed(m_hwnd);
}

bool SdlWindow::IsOwnEcho(const SDL_Rect& rc) {
  for (auto it = m_requested.begin(); it != m_requested.end(); ++it)
    if (Same(*it, rc)) {
      m_requested.erase(m_requested.begin(), it + 1);
      return true;
    }
  return false;
}

void SdlWindow::OnPressed() {
  m_backend.Focus().Pressed(Id());
  m_bNoUserTime = false;  // SDL stamps the press's time on the window
}

// SDL's own view, where the server's configure events are not read.
void SdlWindow::OnGeometryChanged() {
  SDL_Rect now;
  SDL_GetWindowPosition(m_pWindow, &now.x, &now.y);
  SDL_GetWindowSize(m_pWindow, &now.w, &now.h);
  Adopt(now);
}

// The first synthetic event after a reparent is not taken at its word:
// icewm's, as it frames the window, names a place its frame's border off
// the client's, and no real one follows.
void SdlWindow::OnConfigured(const XConfigure& ev) {
  m_bConfigured = true;
  m_rcConfigured.w = ev.cx;
  m_rcConfigured.h = ev.cy;
  const bool trusted = ev.bSynthetic && !m_bReparented;
  if (ev.bSynthetic) m_bReparented = false;
  m_bPlaceUnknown = !trusted;
  if (trusted) {
    m_rcConfigured.x = ev.x;
    m_rcConfigured.y = ev.y;
  }
}

// A real configure event last, or a synthetic one not trusted: the place
// is the server's, asked once for the whole batch (SdlXWindow.cpp).
void SdlWindow::TakeConfigured() {
  if (!m_bConfigured) return;
  m_bConfigured = false;
  SDL_Rect now = m_rcConfigured;
  if (m_bPlaceUnknown && !ServerPosition(m_pWindow, &now.x, &now.y)) return;
  Adopt(now);
}

// Geometry events also echo the backend's own requests, possibly after the
// layer has moved on: those are dropped; anything else is the window
// manager's doing (or another program's) and becomes the window's new place
// and size, which the layer takes without asking the window system again.
void SdlWindow::Adopt(const SDL_Rect& now) {
  if (IsOwnEcho(now) || Same(now, m_rcSdl)) return;
  m_rcSdl = now;
  RECT shown = ShownRect();
  bool moved = now.x != shown.left || now.y != shown.top;
  bool sized = now.w != Width(shown) || now.h != Height(shown);
  int x = now.x - (shown.left - m_rcWindow.left), y = now.y - (shown.top - m_rcWindow.top);
  int cx = now.w + Width(m_rcWindow) - Width(shown), cy = now.h + Height(m_rcWindow) - Height(shown);
  if (auto* host = Host()) host->MovedOrSized(m_hwnd, RECT{x, y, x + cx, y + cy}, moved, sized);
}

}  // namespace kiv::platform::backend::sdl
