#pragma once
// A window manager from Debian in the test's X server, for the cases that
// depend on one: it frames, stacks and focuses the windows as a desktop
// does. Each has its ways (openbox maps a frame with its client, fluxbox
// maps the client first and the frame after it; twm moves the focus with
// the pointer and speaks no EWMH), so such cases run under every one of
// kWindowManagers; icewm, whose configure event as it frames a window names
// a place its border off, has a case of its own. What they and the server
// say of the windows: their stacking, their owners and where their client
// areas are.

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e_support/Process.h"
#include "tests/e2e_support/XInput.h"
#include "tests/support/TempFolder.h"

namespace kiv::test::e2e {

inline constexpr const char* kWindowManagers[] = {"openbox", "fluxbox", "twm"};

class WindowManager {
 public:
  // Starts the one named (openbox by default) on the test's display, with a
  // home folder of its own for its settings, and waits until it manages the
  // screen; false with the reason in *pError.
  bool Start(std::string* pError, const std::string& sName = "openbox");
  void Stop();

 private:
  BackgroundProcess m_Process;
  std::unique_ptr<CTempFolder> m_pHome;
};

namespace xserver {

// The managed windows, bottom to top, as the window manager stacks them.
std::vector<unsigned long> ClientStacking();
// Whether window a is stacked above window b (both managed).
bool StackedAbove(unsigned long a, unsigned long b);
// The window the window manager keeps a window above (WM_TRANSIENT_FOR); 0: none.
unsigned long TransientFor(unsigned long nWindow);
// The window's own area on the screen, inside any frame the window manager
// put around it.
xinput::SGeometry ClientGeometry(unsigned long nWindow);
// Mapped override-redirect windows of the screen (popup menus, tooltips).
int MappedPopups();
// Where the topmost of them is (cx 0: none is mapped).
xinput::SGeometry TopPopupGeometry();
// The time of the last user input the window's client took (its
// _NET_WM_USER_TIME); 0: none yet.
unsigned long UserTime(unsigned long nWindow);
// Whether the window and its frame are mapped, so that it shows.
bool Viewable(unsigned long nWindow);
// Whether the window manager keeps the window modal (_NET_WM_STATE_MODAL).
bool IsModal(unsigned long nWindow);

}  // namespace xserver

}  // namespace kiv::test::e2e
