#pragma once
// One top-level window of the layer as an SDL window. A captioned window is
// framed by the window manager, and the SDL window shows its client area;
// any other window shows whole, without a frame: owned popups as SDL's
// popup-menu windows, tooltips as its tooltip windows. The SDL window is made
// when the window first shows, once its class procedure has settled its
// styles.

#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/backend/IBackend.h"
#include "platform/backend/IBackendWindow.h"
#include "platform/backend/IWindowingHost.h"

namespace kiv::platform::backend::sdl {

class SdlBackend;
struct XConfigure;

enum class WindowKind : uint8_t {
  Framed,   // decorated by the window manager; SDL shows the client area
  Plain,    // a top-level window without a caption: borderless
  Popup,    // owned or non-activating: never takes the keyboard unless activated
  Tooltip,  // the tooltip control's window
};

WindowKind KindOf(const TopLevelInfo& info);

class SdlWindow : public IBackendWindow {
 public:
  SdlWindow(SdlBackend& backend, const TopLevelDesc& desc);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  void SetBounds(const RECT& rcWindow, const RECT& rcClient) override;
  void SetVisible(bool bVisible) override;
  void SetTitle(std::u16string_view sTitle) override;
  void Present(const Surface& surface, const RECT& rcDirty) override;
  void PresentPieces(const Surface& surface, const std::vector<RECT>& pieces) override;
  void Activate() override;

  HWND Hwnd() const { return m_hwnd; }
  SDL_Window* Window() const { return m_pWindow; }
  unsigned long XWindow() const { return m_nXWindow; }  // 0: not on X
  WindowKind Kind() const { return m_eKind; }
  // Whether the window may keep the keyboard focus that it was given
  // without the layer activating it.
  bool TakesKeyboard() const { return m_eKind == WindowKind::Framed || m_eKind == WindowKind::Plain; }
  Uint32 Id() const { return SDL_GetWindowID(m_pWindow); }
  void OnPressed();  // the user pressed a button in it
  // A point of the SDL window in screen coordinates.
  POINT ToScreen(int x, int y) const;

  // What the window system did to the window.
  void OnExposed();
  void OnGeometryChanged();  // SDL's moved or size-changed event, on drivers but X
  // The server's configure events of one batch, then the geometry they
  // leave; a reparent (the window manager framing the window) comes among them.
  void OnReparented() { m_bReparented = true; }
  void OnConfigured(const XConfigure& ev);
  void TakeConfigured();
  SDL_HitTestResult HitTest(const SDL_Point& pt);

 private:
  RECT ShownRect() const;     // screen coordinates of what the SDL window shows
  POINT ShownOffset() const;  // its place on the layer's surface
  bool WantsShown() const;
  void Create();
  void Sync();
  void ApplyGeometry(const SDL_Rect& want);
  void Show();
  void ApplySizeLimits();
  void Adopt(const SDL_Rect& now);
  void TellOwner();
  bool IsOwnEcho(const SDL_Rect& rc);
  IWindowingHost* Host() const;

  SdlBackend& m_backend;
  HWND m_hwnd;
  TopLevelInfo m_info;  // as the window was made
  WindowKind m_eKind;
  SDL_Window* m_pWindow = nullptr;
  unsigned long m_nXWindow = 0;
  bool m_bVisible = false;  // what the layer wants
  bool m_bShown = false;    // what SDL shows
  RECT m_rcWindow{};
  RECT m_rcClient{};
  std::string m_sTitle;
  SDL_Rect m_rcSdl{};                // the SDL window's geometry as last asked for or adopted
  std::deque<SDL_Rect> m_requested;  // geometries asked for whose echo may still come
  // The configure events of the batch being read: the last size, and the
  // place where a synthetic one told it after the last real one.
  SDL_Rect m_rcConfigured{};
  bool m_bConfigured = false;
  bool m_bPlaceUnknown = false;
  bool m_bReparented = false;  // since the last synthetic configure event
  SDL_Rect m_rcLimits{};       // the size limits last given to SDL (x, y: minimum; w, h: maximum)
  bool m_bNoUserTime = false;  // shown asking the window manager not to focus it
};

}  // namespace kiv::platform::backend::sdl
