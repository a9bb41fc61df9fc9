#pragma once
// What the backends ask of the windowing module: where their input goes,
// what a top-level window is and how its frame answers the pointer, how the
// window system's moves, exposures and close requests reach the windows, and
// the test controls that drive the windowing module. The windowing module
// implements it and registers it (SetWindowingHost) before its first use of
// the backend; the backend in force gets it through SetHost.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/InputEvent.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace kiv::platform::backend {

// The part of a top-level window's frame under a point, as the window's
// non-client hit test answers it; None for the client area and the rest.
enum class FrameArea : uint8_t {
  None,
  Caption,
  Left,
  Right,
  Top,
  Bottom,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

// A top-level window as a backend shows it.
struct TopLevelInfo {
  std::u16string sTitle;
  RECT rcWindow{};           // screen coordinates
  RECT rcClient{};           // window coordinates
  bool bCaption = false;     // the window manager frames it
  bool bSizable = false;     // it has a sizing border
  bool bTopmost = false;     // it stays above the others
  bool bNoActivate = false;  // a click does not activate it
  HWND hwndOwner = nullptr;  // the top-level window that owns it (null: none)
  bool bDialog = false;      // a dialog's frame: the window manager shows it as a dialog
  bool bModal = false;       // a modal loop runs for it: its owner is disabled meanwhile
  bool bTooltip = false;     // the tooltip control's window
  int cyMenuBar = 0;         // the native menu bar's strip, just above the client area
};

// How small and large the window manager may make a window (whole window).
struct SizeLimits {
  SIZE szMin{0, 0};
  SIZE szMax{0, 0};
};

class IWindowingHost {
 public:
  virtual ~IWindowingHost() = default;

  virtual IInputSink& InputSink() = 0;
  // The backend came up, or a test restores it: the windows' device
  // contexts are supplied again.
  virtual void AttachDevices() = 0;

  // False when hwnd is no live window.
  virtual bool DescribeTopLevel(HWND hwnd, TopLevelInfo* pInfo) = 0;
  // The frame part of hwndTop under a screen point; None where the window
  // that answers belongs to another top-level window.
  virtual FrameArea HitTest(HWND hwndTop, POINT ptScreen) = 0;
  // False when the window's size is not bounded (bare popups, tooltips).
  virtual bool TrackSizeLimits(HWND hwnd, SizeLimits* pLimits) = 0;
  virtual HWND ActiveWindow() = 0;
  virtual POINT CursorPos() = 0;

  // What the window system did to a top-level window.
  virtual void Exposed(HWND hwnd) = 0;
  virtual void MovedOrSized(HWND hwnd, const RECT& rcWindow, bool bMoved, bool bSized) = 0;
  virtual void CloseRequested(HWND hwnd) = 0;
  // Another program destroyed the window's native window.
  virtual void Destroyed(HWND hwnd) = 0;

  // The test controls: dispatch what is waiting (the number of messages
  // handled), destroy every window and empty the queues, and read the
  // pixels of a window's client area (false for no window).
  virtual int PumpMessages() = 0;
  virtual void ResetWindowing() = 0;
  virtual bool CopyClientPixels(HWND hwnd, int* pWidth, int* pHeight, std::vector<uint32_t>* pPixels) = 0;
};

}  // namespace kiv::platform::backend
