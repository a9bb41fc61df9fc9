// SDL's keyboard focus as the application's activation: the focus leaving
// every window of the application deactivates it (WM_ACTIVATEAPP, WM_ACTIVATE),
// the focus coming to one of its windows activates that window. A popup
// that got the focus without the layer activating it gives it back, and so
// does a window that the window manager focused as it mapped it, though the
// layer showed it without activation.

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/backend/sdl/SdlXWindow.h"

namespace kiv::platform::backend::sdl {
namespace {

// How long a focus move of the backend's own may take to arrive before the
// focus is taken as it is (a window manager may refuse the move).
constexpr Uint64 kFocusMoveMs = 500;
// How long a shown window may stay unviewable before its focus is given up:
// a window manager that keeps the frame unmapped (another workspace, say)
// would otherwise keep the event loop looking every few milliseconds.
constexpr Uint64 kViewableWaitMs = 5000;

}  // namespace

void SdlBackend::GiveFocus(SDL_Window* pWindow) {
  m_nExpectedId = m_nPendingId = SDL_GetWindowID(pWindow);
  m_nExpectedUntil = SDL_GetTicks64() + kFocusMoveMs;
  m_nPendingUntil = SDL_GetTicks64() + kViewableWaitMs;
  SendPendingFocus();
}

// The server refuses the focus to a window that is not viewable: a shown
// window whose frame the window manager has not mapped yet waits for it. A
// window hidden or gone meanwhile gets nothing; where the server refuses it
// all the same, or the window stays unviewable too long, the error is
// recorded (SdlXErrors.cpp) or the wait ends, and the window does not get
// the focus.
void SdlBackend::SendPendingFocus() {
  if (!m_nPendingId) return;
  SDL_Window* pWindow = SDL_GetWindowFromID(m_nPendingId);
  if (!pWindow || !(SDL_GetWindowFlags(pWindow) & SDL_WINDOW_SHOWN) || SDL_GetTicks64() >= m_nPendingUntil) {
    m_nPendingId = 0;
    return;
  }
  if (!IsViewableWindow(pWindow)) return;
  m_nPendingId = 0;
  SDL_SetWindowInputFocus(pWindow);
  if (m_nExpectedId == SDL_GetWindowID(pWindow)) m_nExpectedUntil = SDL_GetTicks64() + kFocusMoveMs;
}

SDL_Window* SdlBackend::FocusWindow() const {
  if (m_nExpectedId && SDL_GetTicks64() < m_nExpectedUntil)
    if (SDL_Window* pGoing = SDL_GetWindowFromID(m_nExpectedId)) return pGoing;
  return SDL_GetKeyboardFocus();
}

void SdlBackend::SettleFocus() {
  SDL_Window* pFocus = SDL_GetKeyboardFocus();
  SdlWindow* now = pFocus ? Find(SDL_GetWindowID(pFocus)) : nullptr;
  Uint32 nowId = now ? SDL_GetWindowID(pFocus) : 0;
  if (m_nExpectedId) {
    if (nowId != m_nExpectedId && SDL_GetTicks64() < m_nExpectedUntil) return;  // still on its way
    m_nExpectedId = 0;
  }
  if (nowId == m_nFocusId) return;
  bool wasOurs = m_nFocusId != 0;
  m_nFocusId = nowId;
  InputEvent ev;
  ev.eKind = InputKind::AppActivate;
  if (!now) {
    if (wasOurs) Deliver(ev);  // bActive false
    return;
  }
  ev.bActive = true;
  HWND active = m_pHost ? m_pHost->ActiveWindow() : nullptr;
  if (now->Hwnd() == active) {
    if (!wasOurs) Deliver(ev);
    return;
  }
  if (now->TookFocusAsItMapped()) {
    now->ForgetInactiveShow();
  } else if (now->TakesKeyboard()) {
    ev.hwnd = now->Hwnd();
    Deliver(ev);
    return;
  }
  if (SdlWindow* holder = Find(active)) GiveFocus(holder->Window());
  if (!wasOurs) Deliver(ev);
}

}  // namespace kiv::platform::backend::sdl
