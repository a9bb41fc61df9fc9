#pragma once
// The backend over real windows: SDL2's video subsystem on the GUI thread
// (the thread that first used the backend). Input, window events and the
// keyboard focus of SDL become the layer's raw input and window calls while
// the message loop waits; time is the real clock.

#include <SDL.h>

#include <atomic>
#include <bitset>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend/IBackend.h"
#include "platform/backend/sdl/FocusRecord.h"
#include "platform/backend/sdl/SdlXWait.h"

namespace kiv::platform::backend::sdl {

class SdlWindow;

// Every X protocol error is written to the debug output and the program
// goes on; only a lost display ends it (SdlXErrors.cpp).
void RecordXErrors();

class SdlBackend : public IBackend {
 public:
  SdlBackend();
  ~SdlBackend() override;

  const char* Name() const override { return "sdl"; }
  std::unique_ptr<IBackendWindow> CreateTopLevel(const TopLevelDesc& desc) override;
  void SetInputSink(IInputSink* pSink) override { m_pSink = pSink; }
  void SetHost(IWindowingHost* pHost) override { m_pHost = pHost; }
  bool WaitForInput(DWORD dwTimeout) override;
  void Wake() override;
  bool IsVirtualTime() const override { return false; }
  IClock& Clock() override { return CurrentClock(); }
  RECT ScreenRect() const override { return m_rcScreen; }
  RECT WorkArea() const override { return m_rcWork; }
  UINT Dpi() const override { return 96; }
  void SetCursorShape(UINT nCursorId) override;
  // Native moves go through the hit test before the press reaches the
  // layer; a move the layer starts itself is tracked by the layer.
  bool BeginNativeMoveSize(HWND, int) override { return false; }
  bool SetClipboardText(const std::u16string& sText) override;  // SdlClipboard.cpp
  bool GetClipboardText(std::u16string* psText) override;

  // For the windows.
  IWindowingHost* Host() const { return m_pHost; }
  void Register(SdlWindow* pWindow);
  void Unregister(SdlWindow* pWindow);
  SdlWindow* Find(Uint32 nWindowId) const;
  SdlWindow* Find(HWND hwnd) const;
  SdlWindow* FindX(unsigned long nXWindow) const;  // by its X window
  // Moves the keyboard focus, once the window can take it (the window
  // manager may map it late); the focus states on the way there are not
  // taken for the user's doing.
  void GiveFocus(SDL_Window* pWindow);
  // Where the keyboard focus is, or goes while a move of GiveFocus is on its way.
  SDL_Window* FocusWindow() const;
  FocusRecord& Focus() { return m_focus; }
  // The window was exposed: it is viewable, and takes a focus that waited for that.
  void OnViewable(SdlWindow* pWindow);

 private:
  bool ReadSdlBatch(DWORD dwTimeout);  // the events that came within the time: whether any reached the layer
  bool ReadXBatch(DWORD dwTimeout);
  bool Handle(const SDL_Event& ev);
  bool HandleWindowEvent(const SDL_WindowEvent& ev);
  bool HandleMouse(const SDL_Event& ev);
  bool HandleKey(const SDL_KeyboardEvent& ev);
  bool HandleText(const SDL_TextInputEvent& ev);
  bool HandleXEvent(const SDL_SysWMEvent& ev);
  bool HandleXKeys(const SDL_SysWMEvent& ev);
  bool IsFocusEcho(const SDL_KeyboardEvent& ev);
  bool StrokeModifier(SDL_Scancode eModifier, bool bDown);
  bool ReleaseModifiersUp(const std::bitset<SDL_NUM_SCANCODES>& down);
  Uint16 ModsOf(const SDL_Keysym& key) const;
  InputEvent KeyInput(const SDL_Keysym& key, bool bDown) const;
  void Deliver(const InputEvent& ev);
  void SettleFocus();
  bool TakeConfigured();  // the batch's configure events, taken: whether there were any
  Uint32 SdlFocusId() const;
  SdlWindow* FocusedWindow();
  void HoldPointerFocus(SdlWindow* now);
  void RefreshScreen();
  bool WaitOffThread(DWORD dwTimeout);

  IInputSink* m_pSink = nullptr;
  IWindowingHost* m_pHost = nullptr;
  std::thread::id m_guiThread;
  Uint32 m_nWakeEvent = 0;
  std::atomic<bool> m_bWakePending{false};
  std::mutex m_wakeLock;  // other threads' waits
  std::condition_variable m_wakeSignal;
  uint64_t m_nWakes = 0;
  XEventWait m_xWait;  // attached on X once a window is made

  std::map<Uint32, SdlWindow*> m_windows;
  std::vector<unsigned long> m_configured;  // X windows configured in the batch being read
  RECT m_rcScreen{};
  RECT m_rcWork{};
  std::map<UINT, SDL_Cursor*> m_cursors;
  UINT m_nCursorId = 0;
  Uint16 m_nKeyMods = 0;         // the modifiers of the last key event handled
  uint8_t m_nHeldModifiers = 0;  // the modifier keys held as the layer was told, a bit each
  // On X the server's events are read directly, beside SDL's view of them:
  // they tell the modifier keys' strokes, the windows' geometry, the
  // pointer-root focus and the windows another program destroyed, and the
  // loop waits on the connection itself (XEventWait).
  bool m_bXEventsDirect = false;

  FocusRecord m_focus;
};

}  // namespace kiv::platform::backend::sdl
