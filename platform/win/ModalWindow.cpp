// The windows of modal loops: which top-level window a loop runs for (the
// activation of an owner that a loop disabled goes to it, Input.cpp).

#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"

namespace kiv::platform::win {

void MarkModalLoop(HWND hwnd, bool bRunning) {
  if (auto w = PeekWindow(hwnd); w && !w->IsChild()) w->bModalLoop = bRunning;
}

}  // namespace kiv::platform::win
