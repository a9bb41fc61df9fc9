#pragma once
// The backend for tests and machines without a display: top-level windows
// are their memory surfaces, time is a virtual clock, input is injected.

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/IBackend.h"

namespace kiv::platform::backend {

// What the backend shows of one top-level window.
struct HeadlessShown {
  HWND hwnd = nullptr;
  bool bMapped = false;
  int nPresents = 0;
  RECT rcWindow{0, 0, 0, 0};
  RECT rcClient{0, 0, 0, 0};  // within rcWindow
  int nWidth = 0, nHeight = 0;
  std::vector<uint32_t> pixels;  // the surface as presented
};

class HeadlessBackend : public IBackend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  const char* Name() const override { return "headless"; }
  std::unique_ptr<IBackendWindow> CreateTopLevel(const TopLevelDesc& desc) override;
  void SetInputSink(IInputSink* pSink) override { m_pSink = pSink; }
  void SetHost(IWindowingHost*) override {}  // only the test controls ask the host, whichever backend runs
  bool WaitForInput(DWORD dwTimeout) override;
  void Wake() override {}
  bool IsVirtualTime() const override { return true; }
  IClock& Clock() override { return m_Clock; }
  RECT ScreenRect() const override { return m_rcScreen; }
  RECT WorkArea() const override { return m_rcWork; }
  UINT Dpi() const override { return m_nDpi; }
  void SetCursorShape(UINT nCursorId) override { m_nCursorId = nCursorId; }
  bool BeginNativeMoveSize(HWND, int) override { return false; }
  bool SetClipboardText(const std::u16string& sText) override;  // HeadlessClipboard.cpp
  bool GetClipboardText(std::u16string* psText) override;       // psText null: whether there is text

  CVirtualClock& VirtualClock() { return m_Clock; }
  IInputSink* Sink() const { return m_pSink; }
  void SetScreen(const RECT& rcScreen, const RECT& rcWork) {
    m_rcScreen = rcScreen;
    m_rcWork = rcWork;
    PublishScreen();
  }
  void SetDpi(UINT nDpi) {
    m_nDpi = nDpi;
    PublishScreen();
  }
  void SetIdleHandler(std::function<bool()> handler) { m_Idle = std::move(handler); }
  UINT CursorShape() const { return m_nCursorId; }
  int ClipboardSets() const { return m_nClipboardSets.load(std::memory_order_relaxed); }
  // The windows register what they show; null when hwnd has no backend window.
  void Track(HWND hwnd, const HeadlessShown* pShown);
  const HeadlessShown* Shown(HWND hwnd) const;

 private:
  void PublishScreen();  // what gdi's GetDeviceCaps reports

  CVirtualClock m_Clock;
  IInputSink* m_pSink = nullptr;
  RECT m_rcScreen{0, 0, 1920, 1080};
  RECT m_rcWork{0, 0, 1920, 1040};
  UINT m_nDpi = 96;
  UINT m_nCursorId = 32512;
  std::function<bool()> m_Idle;  // the GUI thread's: the tests' script
  std::thread::id m_guiThread;   // the thread that made the backend, where the tests drive the windows
  std::map<HWND, const HeadlessShown*> m_Shown;
  std::u16string m_sClipboard;  // the clipboard of the machine the tests pretend to run on
  std::atomic<int> m_nClipboardSets{0};
};

}  // namespace kiv::platform::backend
