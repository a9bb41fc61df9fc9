#pragma once
// A small window manager (openbox, from Debian) in the test's X server, for
// the cases that depend on one: it frames, stacks and focuses the windows as
// a desktop does. What it and the server say of the windows: their stacking,
// their owners and where their client areas are.

#include <string>
#include <vector>

#include "tests/e2e_support/Process.h"
#include "tests/e2e_support/XInput.h"

namespace kiv::test::e2e {

class WindowManager {
 public:
  // Starts it on the test's display and waits until it manages the screen;
  // false with the reason in *pError.
  bool Start(std::string* pError);
  void Stop() { m_Process.Stop(); }

 private:
  BackgroundProcess m_Process;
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

}  // namespace xserver

}  // namespace kiv::test::e2e
