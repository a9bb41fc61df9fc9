#pragma once
// What the windowing module needs from the machine: top-level surfaces,
// presenting painted areas, input and clock sources, the screen and its work
// area. The headless backend implements it in memory; the SDL backend over
// real windows.

#include <memory>
#include <string>

#include "platform/backend/IBackendWindow.h"
#include "platform/backend/IWindowingHost.h"
#include "platform/backend/InputEvent.h"
#include "platform/base/Rect.h"
#include "platform/sys/Clock.h"

namespace kiv::platform::backend {

inline constexpr DWORD kWaitForever = 0xFFFFFFFFu;

// What a backend learns of a new top-level window; the rest it asks the
// windowing host (DescribeTopLevel).
struct TopLevelDesc {
  HWND hwnd = nullptr;
};

class IBackend {
 public:
  virtual ~IBackend() = default;
  virtual const char* Name() const = 0;

  virtual std::unique_ptr<IBackendWindow> CreateTopLevel(const TopLevelDesc& desc) = 0;

  // Input arrives through the sink, from WaitForInput or at any time on the
  // GUI thread (the headless backend's injection).
  virtual void SetInputSink(IInputSink* pSink) = 0;
  // What the backend asks of the windowing module; null while there is none.
  virtual void SetHost(IWindowingHost* pHost) = 0;
  // Waits up to dwTimeout ms (kWaitForever: no limit; 0: only what already
  // came) for input, delivering what came; returns whether anything was
  // delivered. Returns early on Wake.
  virtual bool WaitForInput(DWORD dwTimeout) = 0;
  // Called from any thread when a message was posted to a waiting thread.
  virtual void Wake() = 0;

  // A virtual clock never passes by itself: the message loop moves it to the
  // next due timer instead of waiting.
  virtual bool IsVirtualTime() const = 0;
  virtual IClock& Clock() = 0;

  virtual RECT ScreenRect() const = 0;
  virtual RECT WorkArea() const = 0;
  virtual UINT Dpi() const = 0;

  // The pointer's shape (a standard cursor id, IDC_ARROW ...).
  virtual void SetCursorShape(UINT nCursorId) = 0;
  // Let the backend move or resize the window natively (nHitCode HTCAPTION,
  // HTLEFT ...); false: the windowing module tracks the drag itself.
  virtual bool BeginNativeMoveSize(HWND hwnd, int nHitCode) = 0;

  // The machine's clipboard, as text. SetClipboardText makes the program
  // its owner with sText (empty: it holds nothing), and the program serves
  // it to other programs until one of them takes the clipboard over;
  // GetClipboardText is false when the clipboard holds no text. Both belong
  // to the GUI thread; elsewhere they fail.
  virtual bool SetClipboardText(const std::u16string& sText) = 0;
  virtual bool GetClipboardText(std::u16string* psText) = 0;
};

}  // namespace kiv::platform::backend
