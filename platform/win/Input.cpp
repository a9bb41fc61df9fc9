// Raw input to window messages, when the message loop reaches it: the window
// under the pointer (WM_NCHITTEST, HTTRANSPARENT passes on), the capture,
// click activation (WM_MOUSEACTIVATE), WM_SETCURSOR, double clicks, mouse
// leave, the wheel and keys to the focus window. Moves that wait merge.
// Input waits in the queue of the thread the backend delivered it on, the
// GUI thread's, and is cooked there alone.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <deque>

#include "platform/base/Macros.h"
#include "platform/win/KeyChars.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/UiState.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WindowingHost.h"

namespace kiv::platform::win {
namespace {

using backend::InputEvent;
using backend::InputKind;
using backend::MouseButton;

InputQueue& Queue() { return ThreadQueue().input; }

// GetKeyState's: the calling thread's key state as of its last retrieved
// input message.
const BYTE* RetrievedKeyState() { return Queue().retrievedKeys.data(); }

// The pointer published for the messages other threads make (their timers,
// WM_QUIT), which may not read the GUI thread's state: both coordinates in
// one word, so that a reader never sees half a move.
std::atomic<uint64_t> g_nCursorForMessages{0};

void PublishCursor(POINT pt) {
  g_nCursorForMessages.store(uint64_t{static_cast<uint32_t>(pt.x)} << 32 | static_cast<uint32_t>(pt.y),
                             std::memory_order_relaxed);
}

void Push(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT pt, WCHAR ch = 0) {
  auto& q = Queue();
  q.cooked.push_back(CookedInput{MSG{hwnd, message, wParam, lParam, NowForMessages(), pt}, q.keys, ch, nullptr});
}

bool IsMove(const CookedInput& c) { return c.msg.message == WM_MOUSEMOVE || c.msg.message == WM_NCMOUSEMOVE; }

// A move over the same target as the move still waiting last in the queue
// takes its place (MergesInto is the same rule for raw moves): the target
// hears of the latest point and key state only.
void PushMove(HWND hwndTarget, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT pt) {
  auto& q = Queue();
  if (!q.cooked.empty() && IsMove(q.cooked.back()) && q.cooked.back().hwndMoveTarget == hwndTarget) q.cooked.pop_back();
  Push(hwnd, message, wParam, lParam, pt);
  q.cooked.back().hwndMoveTarget = hwndTarget;
}

WPARAM MouseKeyFlags() {
  const auto& k = Queue().keys;
  WPARAM f = 0;
  if (k[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
  if (k[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
  if (k[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
  if (k[VK_SHIFT] & 0x80) f |= MK_SHIFT;
  if (k[VK_CONTROL] & 0x80) f |= MK_CONTROL;
  return f;
}

RECT ScreenWindowRect(const WindowPtr& w) {
  POINT org = ClientOriginOnScreen(w);
  RECT rc{0, 0, w->Width(), w->Height()};
  OffsetRect(&rc, org.x - w->rcClient.left, org.y - w->rcClient.top);
  return rc;
}

RECT ScreenClientRect(const WindowPtr& w) {
  POINT org = ClientOriginOnScreen(w);
  return RECT{org.x, org.y, org.x + w->rcClient.right - w->rcClient.left, org.y + w->rcClient.bottom - w->rcClient.top};
}

// Windows at a screen point, front to back: children before their parent.
void Collect(const WindowPtr& w, POINT pt, std::vector<WindowPtr>& out) {
  RECT cli = ScreenClientRect(w);
  if (PtInRect(&cli, pt))
    for (HWND h : w->children) {
      auto c = PeekWindow(h);
      if (!c || c->bDead || !c->IsVisibleSelf() || (c->dwStyle & WS_DISABLED)) continue;
      RECT rc = ScreenWindowRect(c);
      if (PtInRect(&rc, pt)) Collect(c, pt, out);
    }
  out.push_back(w);
}

// A top-level window that holds pt, or null.
WindowPtr TopLevelAt(HWND h, POINT pt) {
  auto w = PeekWindow(h);
  if (!w || w->bDead || w->IsChild() || !w->IsVisibleSelf()) return nullptr;
  RECT rc = ScreenWindowRect(w);
  return PtInRect(&rc, pt) ? w : nullptr;
}

// The target a move is over, by which moves merge raw or cooked: the
// top-level window the window system delivered it to, or where it does not
// say, the first whose rectangle holds it. A raw move cannot ask the
// windows which child would take it, so neither stage does: the result
// does not depend on whether the program cooked the first move (by reading
// only keys) before the second came.
HWND MoveTarget(const InputEvent& ev) {
  if (ev.hwnd) return ev.hwnd;
  for (HWND h : Ui().topLevels)
    if (TopLevelAt(h, ev.pt)) return h;
  return nullptr;
}

// Moves not yet read over one target merge into the latest. Whatever came
// between two moves keeps them apart, so that each keeps its order against
// it, and so does a move over another target.
bool MergesInto(const std::deque<InputEvent>& raw, const InputEvent& ev) {
  return ev.eKind == InputKind::MouseMove && !raw.empty() && raw.back().eKind == InputKind::MouseMove &&
         MoveTarget(raw.back()) == MoveTarget(ev);
}

// The window system knows where its windows are even when the windowing
// module's rectangles lag behind a move made by another program; a window
// it delivered the pointer to is searched alone. Outside that window (the
// server's grab of a pressed button) the rectangles decide.
std::vector<WindowPtr> WindowsAt(POINT pt, HWND hwndTop = nullptr) {
  std::vector<WindowPtr> out;
  if (auto w = TopLevelAt(hwndTop, pt)) {
    Collect(w, pt, out);
    return out;
  }
  for (HWND h : Ui().topLevels)
    if (auto w = TopLevelAt(h, pt)) Collect(w, pt, out);
  return out;
}

UINT ButtonMessage(MouseButton b, int kind /*0 down, 1 up, 2 dblclk*/, bool client) {
  UINT base = b == MouseButton::Left ? WM_LBUTTONDOWN : b == MouseButton::Right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  UINT ncBase = b == MouseButton::Left    ? WM_NCLBUTTONDOWN
                : b == MouseButton::Right ? WM_NCRBUTTONDOWN
                                          : WM_NCMBUTTONDOWN;
  return (client ? base : ncBase) + static_cast<UINT>(kind);
}

UINT ButtonKey(MouseButton b) {
  return b == MouseButton::Left ? VK_LBUTTON : b == MouseButton::Right ? VK_RBUTTON : VK_MBUTTON;
}

struct Target {
  WindowPtr w;
  int hit = HTNOWHERE;
};

Target FindTarget(const InputEvent& ev) {
  auto& ui = Ui();
  if (auto cap = PeekWindow(ui.hwndCapture)) return Target{cap, HTCLIENT};
  int hit = HTNOWHERE;
  HWND h = WindowFromScreenPoint(ev.pt, &hit, ev.hwnd);
  return Target{PeekWindow(h), hit};
}

void PostLeaveIfOutside(const Target& t) {
  auto& ui = Ui();
  if (!ui.hwndTrack) return;
  if (ui.hwndCapture) {
    if (ui.hwndCapture == ui.hwndTrack) return;  // decided when the capture is released
  }
  bool over = t.w && t.w->hwnd == ui.hwndTrack && (t.hit == HTCLIENT || (ui.dwTrackFlags & TME_NONCLIENT));
  if (over) return;
  HWND tracked = ui.hwndTrack;
  ui.hwndTrack = nullptr;
  PostMessageW(tracked, WM_MOUSELEAVE, 0, 0);
}

LPARAM ClientPoint(const WindowPtr& w, POINT pt) {
  POINT org = ClientOriginOnScreen(w);
  return MAKELPARAM(pt.x - org.x, pt.y - org.y);
}

void TrackSizing(POINT pt, bool bEnd) {
  auto& s = Ui().sizing;
  auto w = PeekWindow(s.hwnd);
  if (!w || bEnd) {
    s = SizeTracking{};
    if (w) Send(w, WM_EXITSIZEMOVE, 0, 0);
    return;
  }
  int dx = pt.x - s.ptStart.x, dy = pt.y - s.ptStart.y;
  RECT rc = s.rcStart;
  switch (s.nHitCode) {
    case HTCAPTION: OffsetRect(&rc, dx, dy); break;
    case HTLEFT: rc.left += dx; break;
    case HTRIGHT: rc.right += dx; break;
    case HTTOP: rc.top += dy; break;
    case HTBOTTOM: rc.bottom += dy; break;
    case HTTOPLEFT:
      rc.left += dx;
      rc.top += dy;
      break;
    case HTTOPRIGHT:
      rc.right += dx;
      rc.top += dy;
      break;
    case HTBOTTOMLEFT:
      rc.left += dx;
      rc.bottom += dy;
      break;
    case HTBOTTOMRIGHT:
      rc.right += dx;
      rc.bottom += dy;
      break;
    default: break;
  }
  if (s.nHitCode != HTCAPTION) {  // the dragged edges move; the others stay where they are
    MINMAXINFO mmi = DefaultMinMaxInfo(w);
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    int cx =
        std::clamp<int>(rc.right - rc.left, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
    int cy =
        std::clamp<int>(rc.bottom - rc.top, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
    bool leftEdge = s.nHitCode == HTLEFT || s.nHitCode == HTTOPLEFT || s.nHitCode == HTBOTTOMLEFT;
    bool topEdge = s.nHitCode == HTTOP || s.nHitCode == HTTOPLEFT || s.nHitCode == HTTOPRIGHT;
    if (leftEdge)
      rc.left = rc.right - cx;
    else
      rc.right = rc.left + cx;
    if (topEdge)
      rc.top = rc.bottom - cy;
    else
      rc.bottom = rc.top + cy;
  }
  SetWindowPos(w->hwnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void CookMove(const InputEvent& ev) {
  if (Ui().sizing.hwnd) {
    TrackSizing(ev.pt, false);
    return;
  }
  Target t = FindTarget(ev);
  PostLeaveIfOutside(t);
  if (!t.w || t.w->bDead) return;
  if (!Ui().hwndCapture) Send(t.w, WM_SETCURSOR, reinterpret_cast<WPARAM>(t.w->hwnd), MAKELPARAM(t.hit, WM_MOUSEMOVE));
  if (t.w->bDead) return;
  if (t.hit == HTCLIENT)
    PushMove(MoveTarget(ev), t.w->hwnd, WM_MOUSEMOVE, MouseKeyFlags(), ClientPoint(t.w, ev.pt), ev.pt);
  else
    PushMove(MoveTarget(ev), t.w->hwnd, WM_NCMOUSEMOVE, static_cast<WPARAM>(t.hit), MAKELPARAM(ev.pt.x, ev.pt.y),
             ev.pt);
}

bool ClickActivate(const Target& t, UINT msg) {
  auto root = RootOf(t.w);
  if (!root || root->hwnd == Ui().hwndActive || (root->dwExStyle & WS_EX_NOACTIVATE)) return true;
  LRESULT r = Send(t.w, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root->hwnd), MAKELPARAM(t.hit, msg));
  if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) {
    if (!(root->dwStyle & WS_DISABLED) && !root->bDead) ActivateWindow(root->hwnd, WA_CLICKACTIVE);
  }
  return r != MA_ACTIVATEANDEAT && r != MA_NOACTIVATEANDEAT;
}

bool IsDoubleClick(const WindowPtr& w, UINT downMsg, POINT pt, bool client) {
  auto& c = Ui().lastClick;
  uint64_t now = win::Backend().Clock().NowMilliseconds();
  bool wants = !client || (w->pClass->style & CS_DBLCLKS);
  bool dbl = wants && c.bValid && c.hwnd == w->hwnd && c.nMessage == downMsg && now - c.nTime <= GetDoubleClickTime() &&
             std::abs(pt.x - c.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
             std::abs(pt.y - c.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (dbl)
    c.bValid = false;  // a third press starts over
  else
    c = ClickRecord{w->hwnd, downMsg, now, pt, true};
  return dbl;
}

void CookButton(const InputEvent& ev, bool down) {
  auto& q = Queue();
  UINT vk = ButtonKey(ev.eButton);
  if (down)
    q.keys[vk] |= 0x80;
  else
    q.keys[vk] &= static_cast<BYTE>(~0x80);
  if (Ui().sizing.hwnd) {
    if (!down && ev.eButton == MouseButton::Left) TrackSizing(ev.pt, true);
    return;
  }
  Target t = FindTarget(ev);
  if (!t.w || t.w->bDead) return;
  bool client = t.hit == HTCLIENT;
  if (down && !Ui().hwndCapture) {
    if (!ClickActivate(t, ButtonMessage(ev.eButton, 0, client))) return;
    if (t.w->bDead) return;
    Send(t.w, WM_SETCURSOR, reinterpret_cast<WPARAM>(t.w->hwnd),
         MAKELPARAM(t.hit, ButtonMessage(ev.eButton, 0, client)));
    if (t.w->bDead) return;
  }
  int kind = down ? (IsDoubleClick(t.w, ButtonMessage(ev.eButton, 0, client), ev.pt, client) ? 2 : 0) : 1;
  UINT msg = ButtonMessage(ev.eButton, kind, client);
  if (client)
    Push(t.w->hwnd, msg, MouseKeyFlags(), ClientPoint(t.w, ev.pt), ev.pt);
  else
    Push(t.w->hwnd, msg, static_cast<WPARAM>(t.hit), MAKELPARAM(ev.pt.x, ev.pt.y), ev.pt);
}

void CookWheel(const InputEvent& ev) {
  auto& ui = Ui();
  HWND target = ui.hwndFocus ? ui.hwndFocus : ui.hwndActive;
  if (!PeekWindow(target)) return;
  WPARAM wp = MAKEWPARAM(static_cast<WORD>(MouseKeyFlags()), static_cast<WORD>(static_cast<SHORT>(ev.nWheelDelta)));
  Push(target, WM_MOUSEWHEEL, wp, MAKELPARAM(ev.pt.x, ev.pt.y), ev.pt);
}

void SetKey(std::array<BYTE, 256>& keys, UINT vk, bool down) {
  auto apply = [&](UINT k) {
    if (down && !(keys[k] & 0x80)) keys[k] ^= 0x01;  // toggled on each press
    keys[k] = static_cast<BYTE>(down ? (keys[k] | 0x80) : (keys[k] & ~0x80));
  };
  apply(vk);
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) apply(VK_SHIFT);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) apply(VK_CONTROL);
  if (vk == VK_LMENU || vk == VK_RMENU) apply(VK_MENU);
}

void CookKey(const InputEvent& ev, bool down) {
  auto& q = Queue();
  UINT vk = ev.nVirtualKey & 0xFF;
  bool wasDown = (q.keys[vk] & 0x80) != 0;
  SetKey(q.keys, vk, down);
  auto& ui = Ui();
  HWND target = ui.hwndFocus ? ui.hwndFocus : ui.hwndActive;
  if (!PeekWindow(target)) return;
  bool alt = (q.keys[VK_MENU] & 0x80) != 0;
  bool sys = alt || vk == VK_F10 || vk == VK_MENU || !ui.hwndFocus;
  if (vk == VK_MENU && !down) sys = true;
  LPARAM lp = 1 | (static_cast<LPARAM>(ev.nScanCode & 0xFF) << 16);
  if (ev.bExtendedKey) lp |= 1 << 24;
  if (alt && (ev.nVirtualKey != VK_MENU || down)) lp |= 1 << 29;
  if (down ? wasDown : true) lp |= 1 << 30;
  if (!down) lp |= static_cast<LPARAM>(1u << 31);
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  WCHAR ch = 0;
  if (down) ch = ev.chCharacter == kDeriveChar ? CharForKey(vk, q.keys.data()) : ev.chCharacter;
  Push(target, msg, vk, static_cast<LPARAM>(static_cast<DWORD>(lp)), ui.ptCursor, ch);
}

void CookChar(const InputEvent& ev) {
  auto& ui = Ui();
  HWND target = ui.hwndFocus ? ui.hwndFocus : ui.hwndActive;
  if (!PeekWindow(target)) return;
  Push(target, ui.hwndFocus ? WM_CHAR : WM_SYSCHAR, ev.chCharacter, 1, ui.ptCursor);
}

void CookAppActivate(const InputEvent& ev) {
  auto& ui = Ui();
  if (!ev.bActive) {
    if (ui.hwndActive) ui.hwndLastActive = ui.hwndActive;
    ActivateWindow(nullptr, WA_INACTIVE);
    return;
  }
  HWND h = ForegroundTaker(ev.hwnd);
  if (!h && PeekWindow(ui.hwndLastActive)) h = ui.hwndLastActive;
  for (size_t i = 0; !h && i < ui.topLevels.size(); ++i)
    if (auto w = PeekWindow(ui.topLevels[i]); w && w->IsVisibleSelf() && !(w->dwExStyle & WS_EX_NOACTIVATE))
      h = w->hwnd;
  if (!h) return;
  const bool bAlready = h == ui.hwndActive && ui.bAppActive;
  ActivateWindow(h, WA_ACTIVE);
  // The system gave the foreground to another window than the one that
  // stays active: the system's focus goes back to it.
  if (bAlready && ev.hwnd && ev.hwnd != h)
    if (auto w = PeekWindow(h); w && w->pBackend) w->pBackend->Activate();
}

// The pointer is over no window of the application: a tracked window hears
// of it now, unless a capture or a move decides later.
void CookLeave() {
  if (!Ui().sizing.hwnd) PostLeaveIfOutside(Target{});
}

// The first of the windows that answers the hit test; *pBlocked when a
// disabled top-level window stopped the search.
HWND FirstToAnswer(const std::vector<WindowPtr>& windows, POINT pt, int* pHitCode, bool* pBlocked) {
  for (auto& w : windows) {
    if (w->bDead) continue;
    // A disabled top-level window takes no input, through none of its
    // children either, and the click does not fall through to what is behind.
    if (auto root = RootOf(w); root && (root->dwStyle & WS_DISABLED)) {
      *pBlocked = true;
      break;
    }
    LRESULT hit = Send(w, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    if (hit == HTTRANSPARENT || w->bDead) continue;
    if (pHitCode) *pHitCode = static_cast<int>(hit);
    return w->hwnd;
  }
  if (pHitCode) *pHitCode = HTNOWHERE;
  return nullptr;
}

}  // namespace

HWND WindowFromScreenPoint(POINT pt, int* pHitCode, HWND hwndTop) {
  bool bBlocked = false;
  HWND h = FirstToAnswer(WindowsAt(pt, hwndTop), pt, pHitCode, &bBlocked);
  // A window transparent to the pointer (a tooltip) passes it on to what
  // lies below it, which only the rectangles tell.
  if (!h && !bBlocked && hwndTop) h = FirstToAnswer(WindowsAt(pt), pt, pHitCode, &bBlocked);
  return h;
}

// Without asking the windows: the topmost window whose client area holds the point.
bool PointOverClient(HWND hwnd, POINT pt) {
  auto all = WindowsAt(pt);
  if (all.empty() || all.front()->hwnd != hwnd) return false;
  RECT rc = ScreenClientRect(all.front());
  return PtInRect(&rc, pt);
}

void PushRawInput(const backend::InputEvent& event) {
  auto& ui = Ui();
  switch (event.eKind) {
    case InputKind::MouseMove:
      ui.ptCursor = event.pt;
      PublishCursor(event.pt);
      break;
    case InputKind::ButtonDown:
    case InputKind::ButtonUp: {
      UINT vk = ButtonKey(event.eButton);
      ui.rawKeys[vk] = event.eKind == InputKind::ButtonDown ? 0x80 : 0;
      break;
    }
    case InputKind::KeyDown:
    case InputKind::KeyUp: {
      std::array<BYTE, 256> raw;
      std::copy(std::begin(ui.rawKeys), std::end(ui.rawKeys), raw.begin());
      SetKey(raw, event.nVirtualKey & 0xFF, event.eKind == InputKind::KeyDown);
      std::copy(raw.begin(), raw.end(), std::begin(ui.rawKeys));
      break;
    }
    default: break;
  }
  auto& raw = Queue().raw;
  if (MergesInto(raw, event))
    raw.back() = event;
  else
    raw.push_back(event);
}

bool HasRawInput() { return !Queue().raw.empty(); }
bool HasCookedInput() { return !Queue().cooked.empty(); }

bool CookInput() {
  auto& q = Queue();
  if (q.raw.empty()) return false;
  InputEvent ev = q.raw.front();
  q.raw.pop_front();
  switch (ev.eKind) {
    case InputKind::MouseMove: CookMove(ev); break;
    case InputKind::ButtonDown: CookButton(ev, true); break;
    case InputKind::ButtonUp: CookButton(ev, false); break;
    case InputKind::Wheel: CookWheel(ev); break;
    case InputKind::KeyDown: CookKey(ev, true); break;
    case InputKind::KeyUp: CookKey(ev, false); break;
    case InputKind::Char: CookChar(ev); break;
    case InputKind::AppActivate: CookAppActivate(ev); break;
    case InputKind::MouseLeave: CookLeave(); break;
  }
  return true;
}

bool TakeCookedInput(MSG* pMsg, HWND hwndFilter, UINT nMin, UINT nMax, bool bRemove) {
  auto& q = Queue();
  for (auto it = q.cooked.begin(); it != q.cooked.end(); ++it) {
    const MSG& m = it->msg;
    if (!MatchesFilter(m.hwnd, hwndFilter)) continue;
    if (!((nMin == 0 && nMax == 0) || (m.message >= nMin && m.message <= nMax))) continue;
    *pMsg = m;
    if (bRemove) {
      q.retrievedKeys = it->keys;
      if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
        auto& rk = q.retrieved;
        rk.push_back(RetrievedKey{m, it->ch});
        if (rk.size() > 32) rk.pop_front();
      }
      q.cooked.erase(it);
    }
    return true;
  }
  return false;
}

void DropCookedFor(HWND hwnd) {
  std::erase_if(Queue().cooked, [hwnd](const CookedInput& c) { return c.msg.hwnd == hwnd; });
}

void ClearInput() {
  auto& q = Queue();
  q.raw.clear();
  q.cooked.clear();
  q.keys.fill(0);
  q.retrievedKeys.fill(0);
  q.retrieved.clear();
  PublishCursor(POINT{0, 0});
}

POINT CursorForMessages() {
  const uint64_t n = g_nCursorForMessages.load(std::memory_order_relaxed);
  return POINT{static_cast<LONG>(static_cast<uint32_t>(n >> 32)), static_cast<LONG>(static_cast<uint32_t>(n))};
}

// The character a retrieved key press types; kDeriveChar when the message
// did not come from the input queue.
WCHAR CharOfRetrievedKey(const MSG& msg) {
  for (auto& r : Queue().retrieved)
    if (r.msg.hwnd == msg.hwnd && r.msg.wParam == msg.wParam && r.msg.lParam == msg.lParam && r.msg.time == msg.time)
      return r.ch;
  return kDeriveChar;
}

}  // namespace kiv::platform::win

using kiv::platform::win::CharForKey;
using kiv::platform::win::CharOfRetrievedKey;
using kiv::platform::win::kDeriveChar;
using kiv::platform::win::RetrievedKeyState;
using kiv::platform::win::Ui;
using kiv::platform::win::WindowsAt;

BOOL TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
  WCHAR ch = CharOfRetrievedKey(*lpMsg);
  if (ch == kDeriveChar) ch = CharForKey(static_cast<UINT>(lpMsg->wParam & 0xFF), RetrievedKeyState());
  if (ch) PostMessageW(lpMsg->hwnd, lpMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, lpMsg->lParam);
  return TRUE;
}

SHORT GetKeyState(int nVirtKey) {
  BYTE k = RetrievedKeyState()[nVirtKey & 0xFF];
  return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vKey) { return (Ui().rawKeys[vKey & 0xFF] & 0x80) ? static_cast<SHORT>(0x8000) : 0; }

UINT GetDoubleClickTime() { return 500; }

HWND WindowFromPoint(POINT Point) {
  auto all = WindowsAt(Point);
  return all.empty() ? nullptr : all.front()->hwnd;
}
