// SDL's keyboard focus as the application's activation: the focus leaving
// every window of the application deactivates it (WM_ACTIVATEAPP, WM_ACTIVATE),
// the focus coming to one of its windows activates that window. A popup
// that got the focus without the layer activating it gives it back, and so
// does a window that the window manager focused as it mapped it, though the
// layer showed it without activation (FocusRecord).

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/backend/sdl/SdlXWindow.h"

namespace kiv::platform::backend::sdl {

// The server refuses the focus to a window that is not viewable: a shown
// window whose frame the window manager has not mapped yet waits for its
// first exposure, however long the window manager keeps it unmapped.
void SdlBackend::GiveFocus(SDL_Window* pWindow) {
  const Uint32 id = SDL_GetWindowID(pWindow);
  if (m_focus.Give(id, IsViewableWindow(pWindow), SDL_GetTicks64())) SDL_SetWindowInputFocus(pWindow);
}

void SdlBackend::OnViewable(SdlWindow* pWindow) {
  const Uint32 id = SDL_GetWindowID(pWindow->Window());
  if (m_focus.BecameViewable(id, SDL_GetTicks64())) SDL_SetWindowInputFocus(pWindow->Window());
}

SDL_Window* SdlBackend::FocusWindow() const {
  if (Uint32 id = m_focus.Going(SDL_GetTicks64()))
    if (SDL_Window* pGoing = SDL_GetWindowFromID(id)) return pGoing;
  return SDL_GetKeyboardFocus();
}

// The program's window that SDL's keyboard focus names (0: none).
Uint32 SdlBackend::SdlFocusId() const {
  SDL_Window* pFocus = SDL_GetKeyboardFocus();
  const Uint32 id = pFocus ? SDL_GetWindowID(pFocus) : 0;
  return Find(id) ? id : 0;
}

// Where SDL sees no focus of the program's, the X server may give it the
// keys all the same (FocusRecord).
SdlWindow* SdlBackend::FocusedWindow() {
  const Uint32 nSdlFocus = SdlFocusId();
  if (!nSdlFocus && m_bXEventsDirect && !m_windows.empty() && m_focus.MustAskServer()) {
    bool byPointer = false;
    Uint32 id = 0;
    for (unsigned long nWindow : PointerFocusChain(m_windows.begin()->second->Window(), &byPointer))
      if (SdlWindow* w = FindX(nWindow)) id = w->Id();
    m_focus.ServerSaid(id, byPointer);
  }
  return Find(m_focus.KeyboardWindow(nSdlFocus));
}

// Keys that reach the active window only while the pointer stays over it
// are made its own: the focus moves to it outright.
void SdlBackend::HoldPointerFocus(SdlWindow* now) {
  if (!now) return;
  const bool active = m_pHost && now->Hwnd() == m_pHost->ActiveWindow();
  if (m_focus.HoldsByPointer(now->Id(), SdlFocusId(), active, SDL_GetTicks64())) GiveFocus(now->Window());
}

void SdlBackend::SettleFocus() {
  SdlWindow* now = FocusedWindow();
  const Uint32 nowId = now ? SDL_GetWindowID(now->Window()) : 0;
  const bool wasOurs = m_focus.Reported() != 0;
  const FocusRecord::Verdict verdict = m_focus.Arrived(nowId, SDL_GetTicks64());
  if (verdict == FocusRecord::Verdict::Wait) return;
  HoldPointerFocus(now);
  if (verdict == FocusRecord::Verdict::Unchanged) return;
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
  if (verdict != FocusRecord::Verdict::HandBack && now->TakesKeyboard()) {
    ev.hwnd = now->Hwnd();
    Deliver(ev);
    return;
  }
  if (SdlWindow* holder = Find(active)) GiveFocus(holder->Window());
  if (!wasOurs) Deliver(ev);
}

}  // namespace kiv::platform::backend::sdl
