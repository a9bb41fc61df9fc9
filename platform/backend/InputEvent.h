#pragma once
// One raw input event as a backend reports it: screen coordinates, the
// pressed button or key. The windowing module turns it into window messages
// (hit testing, capture, focus) when the message loop reaches it.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace kiv::platform::backend {

enum class InputKind : uint8_t {
  MouseMove,
  ButtonDown,
  ButtonUp,
  Wheel,
  KeyDown,
  KeyUp,
  Char,         // text input: one UTF-16 unit, to the focus window as WM_CHAR
  AppActivate,  // another application gave the foreground back (bActive) or took it
  MouseLeave,   // the pointer left the application's windows
};

enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

// One notch of the wheel, in the units of nWheelDelta.
inline constexpr int kWheelDelta = 120;

// A key press whose character the windowing module derives itself, as
// TranslateMessage does.
inline constexpr WCHAR kDeriveChar = 0xFFFF;

struct InputEvent {
  InputKind eKind = InputKind::MouseMove;
  POINT pt{0, 0};  // screen coordinates of the pointer for mouse events
  MouseButton eButton = MouseButton::Left;
  int nWheelDelta = 0;  // multiples of kWheelDelta, positive away from the user
  UINT nVirtualKey = 0;
  UINT nScanCode = 0;
  bool bExtendedKey = false;
  WCHAR chCharacter = 0;  // KeyDown: what TranslateMessage makes of it (0: nothing, or kDeriveChar); Char: the unit
  bool bActive = false;   // AppActivate
  // AppActivate: the window the system gave the foreground (null: the last
  // active); pointer events: the top-level window the system delivered the
  // event to (null: the one the windowing module finds at pt).
  HWND hwnd = nullptr;
};

// Where a backend delivers its input: the windowing module's raw input queue.
class IInputSink {
 public:
  virtual ~IInputSink() = default;
  virtual void OnInput(const InputEvent& event) = 0;
};

}  // namespace kiv::platform::backend
