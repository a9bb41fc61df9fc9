#include "platform/backend/sdl/SdlBackend.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/backend/sdl/SdlWindow.h"
#include "platform/backend/sdl/SdlXKeys.h"
#include "platform/gdi/Screen.h"

namespace kiv::platform::backend::sdl {
namespace {

constexpr int kMaxEventsPerWait = 512;  // a flood of motion must not keep the loop from its messages

SDL_SystemCursor SystemCursorFor(UINT id) {
  switch (id) {
    case 32513: return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514: return SDL_SYSTEM_CURSOR_WAIT;
    case 32515: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643: return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644: return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645: return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646: return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648: return SDL_SYSTEM_CURSOR_NO;
    case 32649: return SDL_SYSTEM_CURSOR_HAND;
    case 32650: return SDL_SYSTEM_CURSOR_WAITARROW;
    default: return SDL_SYSTEM_CURSOR_ARROW;  // IDC_ARROW, and the shapes SDL does not have
  }
}

RECT ToRect(const SDL_Rect& r) { return RECT{r.x, r.y, r.x + r.w, r.y + r.h}; }

}  // namespace

SdlBackend::SdlBackend()
    : m_guiThread(std::this_thread::get_id()),
      m_nWakeEvent(SDL_RegisterEvents(1)),
      m_bXEventsDirect(ReadXEventsDirectly()) {
  SetClock(nullptr);  // the real clock
  SDL_StartTextInput();
  RefreshScreen();
}

SdlBackend::~SdlBackend() {
  for (auto& [id, cursor] : m_cursors) SDL_FreeCursor(cursor);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<IBackendWindow> SdlBackend::CreateTopLevel(const TopLevelDesc& desc) {
  return std::make_unique<SdlWindow>(*this, desc);
}

void SdlBackend::Register(SdlWindow* pWindow) {
  m_windows[SDL_GetWindowID(pWindow->Window())] = pWindow;
  if (m_bXEventsDirect) m_xWait.Attach(pWindow->Window());
}

void SdlBackend::Unregister(SdlWindow* pWindow) {
  Uint32 id = SDL_GetWindowID(pWindow->Window());
  m_windows.erase(id);
  m_focus.Destroyed(id);
}

SdlWindow* SdlBackend::Find(Uint32 nWindowId) const {
  auto it = m_windows.find(nWindowId);
  return it == m_windows.end() ? nullptr : it->second;
}

SdlWindow* SdlBackend::Find(HWND hwnd) const {
  for (auto& [id, w] : m_windows)
    if (w->Hwnd() == hwnd) return w;
  return nullptr;
}

SdlWindow* SdlBackend::FindX(unsigned long nXWindow) const {
  for (auto& [id, w] : m_windows)
    if (w->XWindow() == nXWindow) return w;
  return nullptr;
}

void SdlBackend::RefreshScreen() {
  SDL_Rect bounds{0, 0, 0, 0}, usable{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(0, &bounds) != 0) return;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = bounds;
  m_rcScreen = ToRect(bounds);
  m_rcWork = ToRect(usable);
  SetScreenMetrics(ScreenMetrics{bounds.w, bounds.h, static_cast<int>(Dpi())});
}

void SdlBackend::SetCursorShape(UINT nCursorId) {
  if (nCursorId == m_nCursorId) return;
  SDL_Cursor*& cursor = m_cursors[nCursorId];
  if (!cursor) cursor = SDL_CreateSystemCursor(SystemCursorFor(nCursorId));
  if (!cursor) return;
  SDL_SetCursor(cursor);
  m_nCursorId = nCursorId;
}

bool SdlBackend::WaitForInput(DWORD dwTimeout) {
  if (std::this_thread::get_id() != m_guiThread) return WaitOffThread(dwTimeout);
  // A focus move on its way is taken as it is at its deadline, event or not.
  if (const Uint64 nDeadline = m_focus.Deadline()) {
    const Uint64 nNow = SDL_GetTicks64();
    dwTimeout = std::min<DWORD>(dwTimeout, nDeadline > nNow ? static_cast<DWORD>(nDeadline - nNow) : 0);
  }
  bool delivered = m_xWait.Attached() ? ReadXBatch(dwTimeout) : ReadSdlBatch(dwTimeout);
  delivered |= TakeConfigured();
  SettleFocus();
  return delivered;
}

bool SdlBackend::ReadSdlBatch(DWORD dwTimeout) {
  SDL_Event ev;
  int got = dwTimeout == 0 ? SDL_PollEvent(&ev)
            : dwTimeout == kWaitForever
                ? SDL_WaitEvent(&ev)
                : SDL_WaitEventTimeout(&ev, static_cast<int>(std::min<DWORD>(dwTimeout, INT_MAX)));
  bool delivered = false;
  for (int n = 0; got && n < kMaxEventsPerWait; ++n) {
    delivered |= Handle(ev);
    got = SDL_PollEvent(&ev);
  }
  if (got) delivered |= Handle(ev);
  return delivered;
}

// On X one look at the connection, a sleep on it where it has nothing
// (and SDL's queue neither), and one pump of SDL's for all that came
// (SdlXWait.h).
bool SdlBackend::ReadXBatch(DWORD dwTimeout) {
  const int nMs =
      dwTimeout == kWaitForever ? XEventWait::kForever : static_cast<int>(std::min<DWORD>(dwTimeout, INT_MAX));
  const bool bSdlHasEvents = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  if (!m_xWait.WaitForEvents(bSdlHasEvents ? 0 : nMs) && !bSdlHasEvents) return false;
  SDL_PumpEvents();
  bool delivered = false;
  SDL_Event ev;
  for (int n = 0; n <= kMaxEventsPerWait && SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
       ++n)
    delivered |= Handle(ev);
  return delivered;
}

// SDL's events belong to the GUI thread; another thread's message loop
// waits only for its timers and for posts. The wakes are counted from the
// loop's last look (a poll, made before it looks at its queue), so a post
// between that look and the wait is not lost.
bool SdlBackend::WaitOffThread(DWORD dwTimeout) {
  thread_local uint64_t t_nSeen = 0;
  std::unique_lock<std::mutex> lock(m_wakeLock);
  if (dwTimeout != 0) {
    auto woken = [this] { return m_nWakes != t_nSeen; };
    if (dwTimeout == kWaitForever)
      m_wakeSignal.wait(lock, woken);
    else
      m_wakeSignal.wait_for(lock, std::chrono::milliseconds(dwTimeout), woken);
  }
  t_nSeen = m_nWakes;
  return false;
}

void SdlBackend::Wake() {
  {
    std::lock_guard<std::mutex> guard(m_wakeLock);
    ++m_nWakes;
  }
  m_wakeSignal.notify_all();
  if (m_bWakePending.exchange(true)) return;  // one wake event in SDL's queue is enough
  SDL_Event ev{};
  ev.type = m_nWakeEvent;
  SDL_PushEvent(&ev);
  if (std::this_thread::get_id() != m_guiThread) m_xWait.Wake();
}

}  // namespace kiv::platform::backend::sdl
