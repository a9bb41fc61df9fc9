#include "tests/testapp/e2e/XWindowWatch.h"

#include <X11/Xlib.h>

// The folder's files compile as one unit, and an earlier one may have
// taken back Xlib's macros None, Bool, Status, True, False and Success
// already: this file does without them.

namespace kiv::test::e2e::xwatch {
namespace {

Display* DisplayOf(void* p) { return static_cast<Display*>(p); }

// The program's windows come and go while they are asked about: an error
// for one that has gone must not end the test, as the default handler would.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

unsigned long TopPopupWindow() {
  Display* pDisplay = XOpenDisplay(nullptr);
  if (!pDisplay) return 0;
  XErrorHandler pPrevious = XSetErrorHandler(IgnoreXError);
  Window root = 0, parent = 0, *pChildren = nullptr;
  unsigned int count = 0;
  unsigned long top = 0;
  if (XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &pChildren, &count)) {
    for (unsigned int i = 0; i < count; ++i) {  // bottom to top
      XWindowAttributes attrs;
      if (XGetWindowAttributes(pDisplay, pChildren[i], &attrs) && attrs.override_redirect &&
          attrs.map_state == IsViewable)
        top = pChildren[i];
    }
    if (pChildren) XFree(pChildren);
  }
  XSync(pDisplay, 0);
  XSetErrorHandler(pPrevious);
  XCloseDisplay(pDisplay);
  return top;
}

UnmapWatch::UnmapWatch(unsigned long nWindow) : m_pDisplay(XOpenDisplay(nullptr)), m_nWindow(nWindow) {
  if (!m_pDisplay) return;
  XErrorHandler pPrevious = XSetErrorHandler(IgnoreXError);
  XSelectInput(DisplayOf(m_pDisplay), m_nWindow, StructureNotifyMask);
  XSync(DisplayOf(m_pDisplay), 0);
  XSetErrorHandler(pPrevious);
}

UnmapWatch::~UnmapWatch() {
  if (m_pDisplay) XCloseDisplay(DisplayOf(m_pDisplay));
}

int UnmapWatch::Unmaps() {
  Display* pDisplay = DisplayOf(m_pDisplay);
  if (!pDisplay) return 0;
  XSync(pDisplay, 0);
  while (XPending(pDisplay) > 0) {
    XEvent ev;
    XNextEvent(pDisplay, &ev);
    if (ev.type == UnmapNotify && ev.xunmap.window == m_nWindow) ++m_nUnmaps;
  }
  return m_nUnmaps;
}

}  // namespace kiv::test::e2e::xwatch

// Nor may Xlib's macros reach the files after this one.
#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Success
