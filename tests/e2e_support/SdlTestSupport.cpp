/*
 * Collects the messages the test windows receive in one process-wide recorder, which the window
 * procedure fills and the fixture reads. A message is logged first, then offered to the window's
 * handler, and goes to DefWindowProcW if that declines. Waiting searches the whole log, so a test
 * that wants a new message clears the log before it acts.
 */
#include "tests/e2e_support/SdlTestSupport.h"

#include <algorithm>

#include "platform/backend/Sdl.h"
#include "tests/e2e_support/XInput.h"

namespace kiv::test {
namespace {

constexpr WCHAR kClassName[] = u"KivE2eWindow";

struct Recorder {
  std::vector<Received> log;
  std::map<HWND, MessageHandler> handlers;
  std::map<HWND, int> paints;
};

// Allocated once and never deleted, so a message arriving during static destruction still finds
// it.
Recorder& Rec() {
  static Recorder* r = new Recorder;
  return *r;
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& r = Rec();
  r.log.push_back(Received{hwnd, msg, wParam, lParam});
  if (msg == WM_PAINT) ++r.paints[hwnd];
  auto it = r.handlers.find(hwnd);
  if (it != r.handlers.end()) {
    // The copy keeps the running function and its captures alive when the handler calls On() for
    // its own window.
    MessageHandler handler = it->second;  // it may replace itself
    LRESULT result = 0;
    if (handler(hwnd, msg, wParam, lParam, &result)) return result;
  }
  if (msg == WM_NCDESTROY) r.handlers.erase(hwnd);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void RegisterOnce() {
  static bool done = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = kClassName;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    return RegisterClassExW(&wc) != 0;
  }();
  // A failed registration stays in the static and fails each later test too.
  ASSERT_TRUE(done);
}

}  // namespace

void SdlWindowTest::SetUp() {
  e2e::XvfbTest::SetUp();
  // An ASSERT in the base SetUp returns only from the function it stands in, so the failure has to
  // be asked for here.
  if (HasFatalFailure()) return;
  RegisterOnce();
  ClearMessages();
}

void SdlWindowTest::TearDown() {
  // The handlers outlast the base teardown, so messages it causes still reach them.
  e2e::XvfbTest::TearDown();
  Rec().handlers.clear();
  Rec().paints.clear();
}

HWND SdlWindowTest::Open(const char16_t* pszTitle, RECT rc, DWORD dwStyle, DWORD dwExStyle, HWND hwndOwner, int nShow) {
  // The rectangle becomes a position and a size: {10, 20, 110, 70} asks for 100 by 50 at (10, 20).
  HWND hwnd = CreateWindowExW(dwExStyle, kClassName, pszTitle, dwStyle, rc.left, rc.top, rc.right - rc.left,
                              rc.bottom - rc.top, hwndOwner, nullptr, nullptr, nullptr);
  EXPECT_NE(hwnd, nullptr);
  if (!hwnd) return nullptr;
  ShowWindow(hwnd, nShow);
  UpdateWindow(hwnd);
  EXPECT_NE(platform::sdl::WindowOf(hwnd), nullptr) << "no SDL window once shown";
  return hwnd;
}

void SdlWindowTest::On(HWND hwnd, MessageHandler handler) { Rec().handlers[hwnd] = std::move(handler); }

// Takes the place of any handler On() set for the window, and repaints before it returns.
void SdlWindowTest::PaintWith(HWND hwnd, std::function<void(HDC, const RECT&)> fill) {
  On(hwnd, [fill](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* pResult) {
    if (msg != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    if (hdc) fill(hdc, rc);
    // Paired with BeginPaint even when there was no hdc to fill.
    EndPaint(h, &ps);
    *pResult = 0;
    return true;
  });
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
}

int SdlWindowTest::PaintCount(HWND hwnd) const {
  auto it = Rec().paints.find(hwnd);
  return it == Rec().paints.end() ? 0 : it->second;
}

std::vector<Received> SdlWindowTest::Messages(UINT msg, HWND hwnd) const {
  std::vector<Received> out;
  for (const auto& r : Rec().log)
    if (r.msg == msg && (!hwnd || r.hwnd == hwnd)) out.push_back(r);
  return out;
}

std::vector<Received> SdlWindowTest::Messages(std::initializer_list<UINT> msgs, HWND hwnd) const {
  std::vector<Received> out;
  for (const auto& r : Rec().log)
    if (std::find(msgs.begin(), msgs.end(), r.msg) != msgs.end() && (!hwnd || r.hwnd == hwnd)) out.push_back(r);
  return out;
}

bool SdlWindowTest::WaitForMessage(UINT msg, HWND hwnd, const std::function<bool(const Received&)>& match) {
  // A message already in the log satisfies the wait at once; without match, any of that kind does.
  return e2e::PumpUntil([&] {
    for (const auto& r : Messages(msg, hwnd))
      if (!match || match(r)) return true;
    return false;
  });
}

void SdlWindowTest::ClearMessages() { Rec().log.clear(); }

RECT SdlWindowTest::ClientOnScreen(HWND hwnd) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // A 300 by 200 client area whose origin is at (40, 60) becomes {40, 60, 340, 260}.
  OffsetRect(&rc, origin.x, origin.y);
  return rc;
}

unsigned long SdlWindowTest::XWindowNamed(const std::string& sTitle) {
  std::vector<unsigned long> found;
  e2e::PumpUntil([&] {
    found = e2e::xinput::FindWindows("^" + sTitle + "$");
    // None or several matches keep the wait going, so an ambiguous title ends as 0.
    return found.size() == 1;
  });
  return found.size() == 1 ? found[0] : 0;
}

std::function<void(HDC, const RECT&)> SolidFill(COLORREF color) {
  return [color](HDC hdc, const RECT& rc) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rc, brush);
    DeleteObject(brush);
  };
}

}  // namespace kiv::test
