#pragma once
// Window procedures bound to objects: each thunk is a distinct WNDPROC that
// calls its object's ThunkCall with the window's messages, as ATL's thunks
// do. When its object leaves a window while the thunk is still part of that
// window's chain of procedures, the thunk forwards to the procedure it had
// replaced until the window is gone, so the chain stays whole.

#include "platform/win/Messages.h"

namespace ATL {

class IThunkTarget {
 public:
  virtual LRESULT ThunkCall(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) = 0;

 protected:
  ~IThunkTarget() = default;
};

namespace thunk {

// A free thunk calling pTarget; null when all are in use.
WNDPROC Allocate(IThunkTarget* pTarget);
// The thunk stops calling its object and forwards hWnd's messages to
// pfnForward until hWnd is destroyed, then it is free again.
void Forward(WNDPROC pfnThunk, WNDPROC pfnForward, HWND hWnd);
// What a procedure comes down to once forwarding thunks are skipped.
WNDPROC Resolve(WNDPROC pfn);
// The thunk is free at once (no window refers to it).
void Free(WNDPROC pfnThunk);
// Number of thunks the layer has.
size_t Capacity();

}  // namespace thunk
}  // namespace ATL
