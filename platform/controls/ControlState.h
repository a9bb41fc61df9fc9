#pragma once
// The per-window records of the native controls, and the notification that
// every control sends its parent. Internal to platform/controls.

#include <map>
#include <memory>

#include "platform/base/Macros.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {

// The records of one control class, one per live window: made at
// WM_NCCREATE, dropped at WM_NCDESTROY, and reached by the record's type
// (ControlStates<ButtonState>::All()). Find shares the record, so a handler
// that holds it may run on after a notification destroyed the window; a
// record with a bGone member learns then that its window went.
template <class TState>
class ControlStates {
 public:
  // Built on first use and never destroyed: windows still go away while the
  // process exits.
  static ControlStates& All() {
    static NeverDestroyed<ControlStates> s;
    return *s;
  }

  std::shared_ptr<TState> Find(HWND hwnd) const {
    auto it = m_states.find(hwnd);
    return it == m_states.end() ? nullptr : it->second;
  }
  // A fresh record, in place of any the window had.
  TState& Make(HWND hwnd) { return *(m_states[hwnd] = std::make_shared<TState>()); }
  void Drop(HWND hwnd) {
    auto it = m_states.find(hwnd);
    if (it == m_states.end()) return;
    if constexpr (requires { it->second->bGone; }) it->second->bGone = true;
    m_states.erase(it);
  }

 private:
  std::map<HWND, std::shared_ptr<TState>> m_states;
};

// WM_COMMAND (id, code) with the control as lParam, sent to the parent.
inline void NotifyParent(HWND hwnd, WORD nCode) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), nCode),
               reinterpret_cast<LPARAM>(hwnd));
}

inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
inline bool HasStyle(HWND hwnd, DWORD dwStyle) { return (StyleOf(hwnd) & dwStyle) != 0; }

}  // namespace kiv::platform::controls
