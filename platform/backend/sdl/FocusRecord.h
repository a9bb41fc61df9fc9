#pragma once
// Where the keyboard focus of the backend's windows is and where it is
// going, as one record fed by what the program asks and by what the X
// server reports: the focus last reported to the layer, the window the
// program sends the focus to and how far that move is, the one window
// whose focus from the window manager is to be handed back, and where the
// server's focus follows the pointer, the window of the program's under
// it. It reads no clock: the time is passed in where the one deadline
// needs it.

#include <cstdint>

namespace kiv::platform::backend::sdl {

class FocusRecord {
 public:
  enum class Phase : uint8_t {
    Settled,           // no move of the program's own is on its way
    AwaitingViewable,  // the target is shown, but the server cannot focus it before it is viewable
    Moving,            // the request went to the server; its FocusIn has not come
  };
  // What a focus the server reports is to the program.
  enum class Verdict : uint8_t {
    Wait,       // a state on the way to the target: nothing to tell
    Unchanged,  // the focus is where it was last reported
    Report,     // the focus is where the server says
    HandBack,   // the window manager focused a window shown without activation
  };

  // A focus request that the server has not answered changes nothing there
  // and fails by an error, not an event (a window manager may also refuse
  // it by moving the focus on at once): after this long the focus is taken
  // as the server reports it.
  static constexpr uint64_t kMoveMs = 500;

  // The program sends the focus to window id: true when the request is to
  // go to the server now (the window is viewable).
  bool Give(uint32_t id, bool bViewable, uint64_t nNow);
  // The target was exposed, or mapped and found viewable: true when the
  // request is to go now.
  bool BecameViewable(uint32_t id, uint64_t nNow);
  // Window id was shown without activation, mapped now, under a window
  // manager that may focus what it maps all the same: a focus that comes to
  // it within kMoveMs is the manager's. One that comes later (another
  // client's, the user's) is not handed back.
  void ShownInactive(uint32_t id, uint64_t nNow);
  // The user pressed a button in the window, or the program activated it:
  // a focus that comes to it is the user's or the program's.
  void Pressed(uint32_t id) { Forget(id, false); }
  void Activated(uint32_t id) { Forget(id, false); }
  // Hidden, the window can take no focus; destroyed, it is no target.
  void Hidden(uint32_t id) { Forget(id, true); }
  void Destroyed(uint32_t id);
  // The focus the server reports now (0: none of the program's windows).
  Verdict Arrived(uint32_t id, uint64_t nNow);
  // The focus last reported (0: none of the program's windows).
  uint32_t Reported() const { return m_nReported; }

  // SDL takes no notice of the server's pointer-root focus (a window
  // manager whose focus follows the pointer gives it as the pointer leaves
  // a frame): the keys then go to the window under the pointer, which may
  // be a popup of the program's. The server is asked where the keys go
  // only after a focus event, and at first.
  void FocusEventCame() { m_bAskServer = true; }
  bool MustAskServer() const { return m_bAskServer; }
  // What the server said: the program's window that takes the keys (0:
  // none), and whether by the pointer.
  void ServerSaid(uint32_t id, bool bByPointer);
  // The window that has the keys: the one SDL's focus names (0: none of
  // the program's), else the server's answer.
  uint32_t KeyboardWindow(uint32_t nSdlFocus) const { return nSdlFocus ? nSdlFocus : m_nServerFocus; }
  // Whether window id, the active one, which has the keys only while the
  // pointer stays over it, is to be given the focus outright.
  bool HoldsByPointer(uint32_t id, uint32_t nSdlFocus, bool bActive, uint64_t nNow) const;

  // Where the focus goes while a move is on its way (0: none).
  uint32_t Going(uint64_t nNow) const;
  // When a move on its way is given up (0: none is).
  uint64_t Deadline() const;
  uint32_t Target() const { return m_nTarget; }
  Phase CurrentPhase() const { return m_ePhase; }

 private:
  void Forget(uint32_t id, bool bAsTarget);

  uint32_t m_nReported = 0;
  uint32_t m_nTarget = 0;
  Phase m_ePhase = Phase::Settled;
  uint64_t m_nDeadline = 0;  // Moving: when the focus is taken as it is
  uint32_t m_nShownInactive = 0;
  uint64_t m_nHandBackUntil = 0;  // m_nShownInactive: when the manager's focus is no longer waited for
  bool m_bAskServer = true;
  uint32_t m_nServerFocus = 0;  // the server's answer: where the keys go though SDL saw no focus come
  bool m_bKeysByPointer = false;
};

}  // namespace kiv::platform::backend::sdl
