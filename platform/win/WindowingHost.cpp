// The windowing module as the backends' host: raw input into the queue, the
// windows' device contexts, and answers and calls on top-level windows in
// the module's own terms (styles, hit-test codes, messages).

#include "platform/win/WindowingHost.h"

#include "platform/backend/Backend.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WindowMenuBar.h"

namespace kiv::platform::win {
namespace {

using backend::FrameArea;

static_assert(backend::kWheelDelta == WHEEL_DELTA);

constexpr std::u16string_view kTooltipClass = u"tooltips_class32";

FrameArea AreaOf(int nHitCode) {
  switch (nHitCode) {
    case HTCAPTION: return FrameArea::Caption;
    case HTLEFT: return FrameArea::Left;
    case HTRIGHT: return FrameArea::Right;
    case HTTOP: return FrameArea::Top;
    case HTBOTTOM: return FrameArea::Bottom;
    case HTTOPLEFT: return FrameArea::TopLeft;
    case HTTOPRIGHT: return FrameArea::TopRight;
    case HTBOTTOMLEFT: return FrameArea::BottomLeft;
    case HTBOTTOMRIGHT: return FrameArea::BottomRight;
    default: return FrameArea::None;
  }
}

class Sink : public backend::IInputSink {
 public:
  void OnInput(const backend::InputEvent& event) override { PushRawInput(event); }
};

class WindowingHost : public backend::IWindowingHost {
 public:
  backend::IInputSink& InputSink() override { return m_sink; }
  void AttachDevices() override { InstallWindowDCProvider(); }

  bool DescribeTopLevel(HWND hwnd, backend::TopLevelInfo* pInfo) override {
    auto w = PeekWindow(hwnd);
    if (!w) return false;
    pInfo->sTitle = w->sText;
    pInfo->rcWindow = w->rcWindow;
    pInfo->rcClient = w->rcClient;
    pInfo->bCaption = (w->dwStyle & WS_CAPTION) == WS_CAPTION;
    pInfo->bSizable = (w->dwStyle & WS_THICKFRAME) != 0;
    pInfo->bTopmost = (w->dwExStyle & WS_EX_TOPMOST) != 0;
    pInfo->bNoActivate = (w->dwExStyle & WS_EX_NOACTIVATE) != 0;
    auto owner = RootOf(PeekWindow(w->hwndOwner));
    pInfo->hwndOwner = owner ? owner->hwnd : nullptr;
    pInfo->bDialog = (w->dwExStyle & WS_EX_DLGMODALFRAME) != 0;
    pInfo->bModal = w->bModalLoop;
    pInfo->bTooltip = w->pClass && w->pClass->sName == kTooltipClass;
    const RECT strip = menu::MenuBarStrip(hwnd);
    pInfo->cyMenuBar = strip.bottom - strip.top;
    return true;
  }

  FrameArea HitTest(HWND hwndTop, POINT ptScreen) override {
    int hit = HTNOWHERE;
    auto w = PeekWindow(WindowFromScreenPoint(ptScreen, &hit));
    if (!w) return FrameArea::None;
    auto root = RootOf(w);
    return root && root->hwnd == hwndTop ? AreaOf(hit) : FrameArea::None;
  }

  bool TrackSizeLimits(HWND hwnd, backend::SizeLimits* pLimits) override {
    auto w = PeekWindow(hwnd);
    if (!w || !UsesTrackSize(w)) return false;
    MINMAXINFO mmi = DefaultMinMaxInfo(w);
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    pLimits->szMin = SIZE{mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y};
    pLimits->szMax = SIZE{mmi.ptMaxTrackSize.x, mmi.ptMaxTrackSize.y};
    return true;
  }

  HWND ActiveWindow() override { return GetActiveWindow(); }

  POINT CursorPos() override {
    POINT pt;
    GetCursorPos(&pt);
    return pt;
  }

  void Exposed(HWND hwnd) override {
    InvalidateRect(hwnd, nullptr, TRUE);
    SendMessageW(hwnd, WM_NCPAINT, 1, 0);  // the frame's menu bar
  }

  void MovedOrSized(HWND hwnd, const RECT& rcWindow, bool bMoved, bool bSized) override {
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (bMoved ? 0u : static_cast<UINT>(SWP_NOMOVE)) |
                 (bSized ? 0u : static_cast<UINT>(SWP_NOSIZE));
    SetWindowPos(hwnd, nullptr, rcWindow.left, rcWindow.top, rcWindow.right - rcWindow.left,
                 rcWindow.bottom - rcWindow.top, flags);
  }

  void CloseRequested(HWND hwnd) override { PostMessageW(hwnd, WM_CLOSE, 0, 0); }

  // The window can no longer show: nothing more is asked of the backend's
  // window, the window is closed as the user would close it, and a modal
  // loop that runs for it ends (NativeWindowGone).
  void Destroyed(HWND hwnd) override {
    auto w = PeekWindow(hwnd);
    if (!w || w->bDead || w->IsChild()) return;
    w->bNativeGone = true;
    w->pBackend.reset();
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
  }

  int PumpMessages() override {
    constexpr int kLimit = 100000;  // a window that never validates would repaint forever
    int n = 0;
    MSG msg;
    while (n < kLimit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // left for the loop that owns it
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      ++n;
    }
    return n;
  }

  void ResetWindowing() override { win::ResetWindowing(); }

  bool CopyClientPixels(HWND hwnd, int* pWidth, int* pHeight, std::vector<uint32_t>* pPixels) override {
    return win::CopyClientPixels(hwnd, *pWidth, *pHeight, *pPixels);
  }

 private:
  Sink m_sink;
};

// Once, before the first use of the backend: at static initialisation, so
// that the test controls find the host before any window exists, or at the
// first Backend() should that come earlier.
bool RegisterHost() {
  static const bool registered = [] {
    backend::SetWindowingHost(new WindowingHost);  // as long as the process: windows may outlive main
    return true;
  }();
  return registered;
}

[[maybe_unused]] const bool g_bRegisteredAtStart = RegisterHost();

}  // namespace

bool NativeWindowGone(HWND hwnd) {
  auto w = PeekWindow(hwnd);
  return w && w->bNativeGone;
}

backend::IBackend& Backend() {
  RegisterHost();
  return backend::CurrentBackend();
}

}  // namespace kiv::platform::win
