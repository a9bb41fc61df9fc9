// The test controls of the headless backend.

#include "platform/backend/Headless.h"

#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gdi/Surface.h"

namespace kiv::platform::headless {
namespace {

using backend::HeadlessBackend;
using backend::InputEvent;
using backend::InputKind;
using backend::MouseButton;

HeadlessBackend* Backend() { return dynamic_cast<HeadlessBackend*>(&backend::CurrentBackend()); }

// The windowing module, whichever backend is in force; null without one.
backend::IWindowingHost* Host() { return backend::WindowingHost(); }

void Inject(InputEvent ev) {
  auto* be = Backend();
  if (!be || !be->Sink()) return;
  be->Sink()->OnInput(ev);
}

MouseButton Button(int n) { return n == 1 ? MouseButton::Right : n == 2 ? MouseButton::Middle : MouseButton::Left; }

POINT Cursor() {
  auto* host = Host();
  return host ? host->CursorPos() : POINT{0, 0};
}

}  // namespace

bool IsActive() { return Backend() != nullptr; }

CVirtualClock& Clock() {
  static CVirtualClock fallback;  // only when another backend is in force
  auto* be = Backend();
  return be ? be->VirtualClock() : fallback;
}

void AdvanceClock(uint64_t nMilliseconds) { Clock().Advance(nMilliseconds); }

void SetScreenSize(int cx, int cy) {
  if (auto* be = Backend()) be->SetScreen(RECT{0, 0, cx, cy}, RECT{0, 0, cx, cy});
}

void SetWorkArea(const RECT& rcWork) {
  if (auto* be = Backend()) be->SetScreen(be->ScreenRect(), rcWork);
}

void SetDpi(UINT nDpi) {
  if (auto* be = Backend()) be->SetDpi(nDpi);
}

void MouseMove(int x, int y) {
  InputEvent ev;
  ev.eKind = InputKind::MouseMove;
  ev.pt = POINT{x, y};
  Inject(ev);
}

void MouseDown(int nButton) {
  InputEvent ev;
  ev.eKind = InputKind::ButtonDown;
  ev.pt = Cursor();
  ev.eButton = Button(nButton);
  Inject(ev);
}

void MouseUp(int nButton) {
  InputEvent ev;
  ev.eKind = InputKind::ButtonUp;
  ev.pt = Cursor();
  ev.eButton = Button(nButton);
  Inject(ev);
}

void Click(int x, int y, int nButton) {
  MouseMove(x, y);
  MouseDown(nButton);
  MouseUp(nButton);
}

void Wheel(int nDelta) {
  InputEvent ev;
  ev.eKind = InputKind::Wheel;
  ev.pt = Cursor();
  ev.nWheelDelta = nDelta;
  Inject(ev);
}

void KeyDown(UINT nVirtualKey) {
  InputEvent ev;
  ev.eKind = InputKind::KeyDown;
  ev.pt = Cursor();
  ev.nVirtualKey = nVirtualKey;
  ev.chCharacter = backend::kDeriveChar;
  Inject(ev);
}

void KeyUp(UINT nVirtualKey) {
  InputEvent ev;
  ev.eKind = InputKind::KeyUp;
  ev.pt = Cursor();
  ev.nVirtualKey = nVirtualKey;
  Inject(ev);
}

void Text(std::u16string_view sText) {
  for (char16_t ch : sText) {
    InputEvent ev;
    ev.eKind = InputKind::Char;
    ev.chCharacter = ch;
    Inject(ev);
  }
}

void SetAppActive(bool bActive) {
  InputEvent ev;
  ev.eKind = InputKind::AppActivate;
  ev.bActive = bActive;
  Inject(ev);
}

void SetIdleHandler(std::function<bool()> handler) {
  if (auto* be = Backend()) be->SetIdleHandler(std::move(handler));
}

int ClipboardSets() {
  auto* be = Backend();
  return be ? be->ClipboardSets() : 0;
}

int PumpMessages() {
  auto* host = Host();
  return host ? host->PumpMessages() : 0;
}

Snapshot SnapshotWindow(HWND hwnd) {
  Snapshot s;
  if (auto* host = Host()) host->CopyClientPixels(hwnd, &s.nWidth, &s.nHeight, &s.pixels);
  return s;
}

ShownWindow Shown(HWND hwndTopLevel) {
  ShownWindow out;
  auto* be = Backend();
  const backend::HeadlessShown* p = be ? be->Shown(hwndTopLevel) : nullptr;
  if (!p) return out;
  out.bMapped = p->bMapped;
  out.nPresents = p->nPresents;
  RECT all{0, 0, p->nWidth, p->nHeight}, rc;
  if (!IntersectRect(&rc, &p->rcClient, &all)) return out;
  out.client.nWidth = rc.right - rc.left;
  out.client.nHeight = rc.bottom - rc.top;
  out.client.pixels.reserve(static_cast<size_t>(out.client.nWidth) * static_cast<size_t>(out.client.nHeight));
  for (LONG y = rc.top; y < rc.bottom; ++y) {
    auto row = p->pixels.begin() + static_cast<ptrdiff_t>(y) * p->nWidth;
    out.client.pixels.insert(out.client.pixels.end(), row + rc.left, row + rc.right);
  }
  return out;
}

void Reset() {
  auto* host = Host();
  if (host) host->AttachDevices();
  if (auto* be = Backend()) {
    be->VirtualClock().SetLocalTime(kVirtualEpoch);
    SetClock(&be->VirtualClock());
  }
  if (host) host->ResetWindowing();
  if (auto* be = Backend()) {
    be->SetScreen(RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040});
    be->SetDpi(96);
    be->SetIdleHandler(nullptr);
    be->SetClipboardText(u"");  // no test's copy reaches the next
  }
}

}  // namespace kiv::platform::headless

namespace kiv::platform::headless {

void Detach() {
  if (auto* host = Host()) host->ResetWindowing();
  SetWindowDCProvider(nullptr);
  SetClock(nullptr);
}

}  // namespace kiv::platform::headless
