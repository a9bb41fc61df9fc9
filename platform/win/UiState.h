#pragma once
// Focus, activation, capture, pointer and keyboard state shared by the input,
// focus and geometry code. Internal to platform/win. Windows belong to the
// GUI thread; this state is touched only from there: input is cooked only on
// the thread the backend delivered it to (InputQueue.h), and what another
// thread's messages need of it is published apart (CursorForMessages).

#include <vector>

#include "platform/win/WindowObject.h"

namespace kiv::platform::win {

struct ClickRecord {
  HWND hwnd = nullptr;
  UINT nMessage = 0;  // the press message (client or non-client) of the last click
  uint64_t nTime = 0;
  POINT pt{0, 0};
  bool bValid = false;
};

struct SizeTracking {
  HWND hwnd = nullptr;  // null: no move or resize in progress
  int nHitCode = 0;
  POINT ptStart{0, 0};
  RECT rcStart{};
};

struct UiState {
  std::vector<HWND> topLevels;  // z-order, topmost first
  HWND hwndFocus = nullptr;
  HWND hwndActive = nullptr;
  HWND hwndLastActive = nullptr;  // active before the application lost the foreground
  HWND hwndCapture = nullptr;
  bool bAppActive = false;
  POINT ptCursor{0, 0};
  HCURSOR hCursor = nullptr;
  BYTE rawKeys[256] = {};    // as the backend reports them now
  HWND hwndTrack = nullptr;  // TrackMouseEvent(TME_LEAVE)
  DWORD dwTrackFlags = 0;
  bool bLeaveDeferred = false;
  ClickRecord lastClick;
  SizeTracking sizing;
  DWORD nMessageTime = 0;
  POINT ptMessage{0, 0};
};

UiState& Ui();

// Input and activation helpers shared across files.
void ActivateWindow(HWND hwnd, WORD nActiveCode);  // null deactivates
void ActivateNextAfter(HWND hwndGone);
void OnWindowGone(const WindowPtr& w);  // focus, capture, tracking, activation
void CancelMouseTracking(HWND hwnd);
void CheckDeferredLeave();

}  // namespace kiv::platform::win
