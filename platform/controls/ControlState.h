#pragma once
// The per-window records of the native controls, and the notification that
// every control sends its parent. Internal to platform/controls.

#include <map>

#include "platform/base/Macros.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {

// One record per live control window of a class; made at WM_NCCREATE,
// dropped at WM_NCDESTROY.
template <class T>
class ControlStates {
 public:
  T* Find(HWND hwnd) {
    auto it = m_states.find(hwnd);
    return it == m_states.end() ? nullptr : &it->second;
  }
  T& Make(HWND hwnd) { return m_states[hwnd] = T{}; }
  void Drop(HWND hwnd) { m_states.erase(hwnd); }

 private:
  std::map<HWND, T> m_states;
};

// The one registry of a control class's records (TRegistry: their map by
// window), built on first use and never destroyed: windows still go away
// while the process exits.
template <class TRegistry>
TRegistry& TheRegistry() {
  static NeverDestroyed<TRegistry> s;
  return *s;
}

// WM_COMMAND (id, code) with the control as lParam, sent to the parent.
inline void NotifyParent(HWND hwnd, WORD nCode) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), nCode),
               reinterpret_cast<LPARAM>(hwnd));
}

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

}  // namespace kiv::platform::controls
