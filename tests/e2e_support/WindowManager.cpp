#include "tests/e2e_support/WindowManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/e2e_support/XvfbTest.h"

// Last: Xlib's macros (None, Bool, Status) clash with GoogleTest's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kiv::test::e2e {
namespace {

struct CloseDisplay {
  void operator()(Display* p) const { XCloseDisplay(p); }
};
using DisplayPtr = std::unique_ptr<Display, CloseDisplay>;

DisplayPtr Open() { return DisplayPtr(XOpenDisplay(nullptr)); }

// Windows of the program under test come and go while they are asked
// about: an error for one that has gone must not end the test, whose
// default handler would.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }
class IgnoredXErrors {
 public:
  explicit IgnoredXErrors(Display* pDisplay) : m_pDisplay(pDisplay), m_pPrevious(XSetErrorHandler(IgnoreXError)) {}
  ~IgnoredXErrors() {
    XSync(m_pDisplay, False);
    XSetErrorHandler(m_pPrevious);
  }
  IgnoredXErrors(const IgnoredXErrors&) = delete;
  IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;

 private:
  Display* m_pDisplay;
  XErrorHandler m_pPrevious;
};

// A window property of 32-bit items, as Xlib hands them out (longs).
std::vector<unsigned long> Property(Display* pDisplay, Window w, const char* psName, Atom type) {
  IgnoredXErrors ignored(pDisplay);
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* pData = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(pDisplay, w, XInternAtom(pDisplay, psName, False), 0, 4096, False, type, &actual, &format,
                         &count, &after, &pData) == Success &&
      pData && format == 32) {
    const auto* pItems = reinterpret_cast<const unsigned long*>(pData);
    items.assign(pItems, pItems + count);
  }
  if (pData) XFree(pData);
  return items;
}

// The window manager announces itself on the root window once it runs.
// A manager that was killed leaves the root's property behind: its check
// window, which names itself, is gone with it.
bool Manages(Display* pDisplay) {
  const std::vector<unsigned long> check =
      Property(pDisplay, DefaultRootWindow(pDisplay), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.empty()) return false;
  const std::vector<unsigned long> self = Property(pDisplay, check.front(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  return !self.empty() && self.front() == check.front();
}

// twm announces nothing: it manages once it redirects the root's children.
bool RedirectsTheRoot(Display* pDisplay) {
  XWindowAttributes attrs;
  return XGetWindowAttributes(pDisplay, DefaultRootWindow(pDisplay), &attrs) &&
         (attrs.all_event_masks & SubstructureRedirectMask) != 0;
}

// twm without a startup file has the user drag out the place of every
// window that asks for none; its focus follows the pointer all the same.
// With a file of its own it falls back to fonts that Xvfb lacks and ends:
// "fixed" is always there.
void WriteTwmSettings(const std::filesystem::path& home) {
  std::ofstream settings(home / ".twmrc");
  settings << "RandomPlacement\n";
  for (const char* psFont : {"TitleFont", "ResizeFont", "MenuFont", "IconFont", "IconManagerFont"})
    settings << psFont << " \"fixed\"\n";
}

std::vector<unsigned long> RootChildren(Display* pDisplay) {
  IgnoredXErrors ignored(pDisplay);
  Window root = 0, parent = 0, *pChildren = nullptr;
  unsigned int count = 0;
  std::vector<unsigned long> children;
  if (XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &pChildren, &count) && pChildren)
    children.assign(pChildren, pChildren + count);
  if (pChildren) XFree(pChildren);
  return children;
}

// The top-level window (the frame, under a window manager) that holds w.
Window TopLevelOf(Display* pDisplay, Window w) {
  IgnoredXErrors ignored(pDisplay);
  for (;;) {
    Window root = 0, parent = 0, *pChildren = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(pDisplay, w, &root, &parent, &pChildren, &count)) return 0;
    if (pChildren) XFree(pChildren);
    if (parent == root || !parent) return w;
    w = parent;
  }
}

}  // namespace

// fluxbox writes its settings below HOME at its first start: on a loaded
// machine that takes most of the wait.
bool WindowManager::Start(std::string* pError, const std::string& sName) {
  m_pHome = std::make_unique<CTempFolder>("kiv-wm");
  std::vector<std::string> command{sName};
  if (sName == "openbox") command.push_back("--sm-disable");
  if (sName == "twm") WriteTwmSettings(m_pHome->Path());
  if (!m_Process.Start(command, {{"HOME", m_pHome->Path().string()}})) {
    *pError = sName + " did not start: " + m_Process.HowItEnded();
    return false;
  }
  DisplayPtr display = Open();
  if (!display) {
    *pError = "cannot open the display to watch " + sName;
    return false;
  }
  // twm speaks no EWMH: it is ready once it redirects the root's children.
  const char* sAwaited = sName == "twm" ? "its redirection of the root window's children"
                                        : "its check window on the root (_NET_SUPPORTING_WM_CHECK)";
  *pError = WaitUntilReady(m_Process, sAwaited,
                           [&]() { return sName == "twm" ? RedirectsTheRoot(display.get()) : Manages(display.get()); });
  return pError->empty();
}

// fluxbox may take seconds to leave on SIGTERM; a test's manager has
// nothing to save.
void WindowManager::Stop() {
  m_Process.Stop(std::chrono::milliseconds(200));
  m_pHome.reset();
}

namespace xserver {

std::vector<unsigned long> ClientStacking() {
  DisplayPtr display = Open();
  if (!display) return {};
  return Property(display.get(), DefaultRootWindow(display.get()), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

// Without a manager that keeps the EWMH list (twm; a list left by an
// earlier one is stale), the root's children, bottom to top, tell the
// frames' order.
bool StackedAbove(unsigned long a, unsigned long b) {
  DisplayPtr display = Open();
  if (!display) return false;
  std::vector<unsigned long> order;
  if (Manages(display.get())) {
    order = ClientStacking();
  } else {
    a = TopLevelOf(display.get(), a);
    b = TopLevelOf(display.get(), b);
    order = RootChildren(display.get());
  }
  auto ia = std::find(order.begin(), order.end(), a), ib = std::find(order.begin(), order.end(), b);
  return ia != order.end() && ib != order.end() && ia > ib;
}

unsigned long TransientFor(unsigned long nWindow) {
  DisplayPtr display = Open();
  if (!display) return 0;
  const std::vector<unsigned long> owner = Property(display.get(), nWindow, "WM_TRANSIENT_FOR", XA_WINDOW);
  return owner.empty() ? 0 : owner.front();
}

xinput::SGeometry ClientGeometry(unsigned long nWindow) {
  xinput::SGeometry g;
  DisplayPtr display = Open();
  if (!display) return g;
  IgnoredXErrors ignored(display.get());
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(display.get(), nWindow, &attrs)) return g;
  Window child = 0;
  XTranslateCoordinates(display.get(), nWindow, DefaultRootWindow(display.get()), 0, 0, &g.x, &g.y, &child);
  g.cx = attrs.width;
  g.cy = attrs.height;
  return g;
}

unsigned long UserTime(unsigned long nWindow) {
  DisplayPtr display = Open();
  if (!display) return 0;
  const std::vector<unsigned long> time = Property(display.get(), nWindow, "_NET_WM_USER_TIME", XA_CARDINAL);
  return time.empty() ? 0 : time.front();
}

bool Viewable(unsigned long nWindow) {
  DisplayPtr display = Open();
  if (!display) return false;
  IgnoredXErrors ignored(display.get());
  XWindowAttributes attrs;
  return XGetWindowAttributes(display.get(), nWindow, &attrs) && attrs.map_state == IsViewable;
}

bool IsModal(unsigned long nWindow) {
  DisplayPtr display = Open();
  if (!display) return false;
  const std::vector<unsigned long> states = Property(display.get(), nWindow, "_NET_WM_STATE", XA_ATOM);
  const unsigned long modal = XInternAtom(display.get(), "_NET_WM_STATE_MODAL", False);
  return std::find(states.begin(), states.end(), modal) != states.end();
}

namespace {

// The root's children bottom to top, each passed with its attributes
// until visit() says to stop.
template <class F>
void ForEachTopLevel(Display* pDisplay, F visit) {
  IgnoredXErrors ignored(pDisplay);
  Window root = 0, parent = 0, *pChildren = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &pChildren, &count)) return;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attrs;
    if (XGetWindowAttributes(pDisplay, pChildren[i], &attrs)) visit(pChildren[i], attrs);
  }
  if (pChildren) XFree(pChildren);
}

bool IsMappedPopup(const XWindowAttributes& attrs) { return attrs.override_redirect && attrs.map_state == IsViewable; }

}  // namespace

int MappedPopups() {
  DisplayPtr display = Open();
  if (!display) return 0;
  int n = 0;
  ForEachTopLevel(display.get(), [&](Window, const XWindowAttributes& attrs) { n += IsMappedPopup(attrs) ? 1 : 0; });
  return n;
}

xinput::SGeometry TopPopupGeometry() {
  xinput::SGeometry g;
  DisplayPtr display = Open();
  if (!display) return g;
  ForEachTopLevel(display.get(), [&](Window, const XWindowAttributes& attrs) {
    if (IsMappedPopup(attrs)) g = xinput::SGeometry{attrs.x, attrs.y, attrs.width, attrs.height};
  });
  return g;
}

}  // namespace xserver

}  // namespace kiv::test::e2e
