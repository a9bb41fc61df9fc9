#pragma once
// The headless backend's controls for tests: its virtual clock, the screen,
// input injection and pixel snapshots. Injected input goes through the same
// path as a real backend's (hit testing, capture, focus) once the message
// loop reaches it.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/sys/Clock.h"

namespace kiv::platform::headless {

// True when the headless backend is the one in force.
bool IsActive();

CVirtualClock& Clock();
void AdvanceClock(uint64_t nMilliseconds);

void SetScreenSize(int cx, int cy);  // also resets the work area to the whole screen
void SetWorkArea(const RECT& rcWork);
void SetDpi(UINT nDpi);

// Pointer and keyboard, in screen coordinates. Buttons: 0 left, 1 right, 2 middle.
void MouseMove(int x, int y);
void MouseDown(int nButton = 0);
void MouseUp(int nButton = 0);
void Click(int x, int y, int nButton = 0);
void Wheel(int nDelta);
void KeyDown(UINT nVirtualKey);  // again while held: an auto-repeat
void KeyUp(UINT nVirtualKey);
void Text(std::u16string_view sText);  // WM_CHAR units to the focus window
void SetAppActive(bool bActive);       // another application takes or gives back the foreground

// Called when a message loop finds nothing to do and no timer to wait for;
// returning true (it posted or injected something) lets the loop go on,
// false makes GetMessageW fail instead of waiting forever.
void SetIdleHandler(std::function<bool()> handler);

// How often the program has set the machine's clipboard so far: once per
// copy, however the copy empties the clipboard first.
int ClipboardSets();

// Runs the message loop until the queue, the paints and the due timers are
// drained (without moving the clock); returns the number of messages handled.
int PumpMessages();

struct Snapshot {
  int nWidth = 0;
  int nHeight = 0;
  std::vector<uint32_t> pixels;  // top-down BGRA words
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * nWidth + x]; }
};
// The client area of a window as it shows on its top-level window's surface.
Snapshot SnapshotWindow(HWND hwnd);

// What the backend shows of a top-level window: whether it is mapped, how
// often it was presented (a paint once, however many pieces its update
// region has) and its client area as last presented (empty before the
// first presentation). Drawing reaches the screen only when presented;
// SnapshotWindow shows what was drawn.
struct ShownWindow {
  bool bMapped = false;
  int nPresents = 0;
  Snapshot client;
};
ShownWindow Shown(HWND hwndTopLevel);

// Destroys every window, empties the queues and timers, restores the
// default screen (1920 x 1080, work area without the bottom 40 rows, 96 dpi),
// puts the virtual clock's local time back at kVirtualEpoch (the program
// starts it from the machine's) and installs the backend's virtual clock and
// the windows' device contexts again, should another test have replaced them.
void Reset();

// Takes the virtual clock and the windows' device contexts out again until
// the next Reset, for test programs that also test the clock and gdi alone.
void Detach();

}  // namespace kiv::platform::headless
