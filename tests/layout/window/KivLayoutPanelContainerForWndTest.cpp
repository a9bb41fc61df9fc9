/*
 * Tests the layout container that hooks into a host window's procedure, and the items that wrap
 * child windows or take the mouse. The host's own procedure logs its messages in g_seen, so a
 * count tells whether the container kept a message or passed it on. The tests resize the host or
 * send it messages, then check rectangles, capture and those counts. g_seen and g_systemInfo are
 * shared by the windows of the host class; SetUp resets both, and tests clear g_seen again right
 * before a step whose messages they count.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "diagnostics/KivErrorCodes.h"
#include "layout/window/KivLayoutPanelContainerForWnd.h"
#include "layout/window/KivLayoutPanelForWnd.h"
#include "layout/window/KivLayoutWindowInner.h"
#include "platform/Menu.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Layout;
namespace hl = kiv::platform::headless;

// What the host window's own procedure (the container's previous one) saw.
std::vector<UINT> g_seen;
MINMAXINFO g_systemInfo{};  // what the host's procedure writes into WM_GETMINMAXINFO

LRESULT CALLBACK HostProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  g_seen.push_back(m);
  // A zero x means that the test sets no limit, and the caller's values stay as they are. The y
  // value is written only together with a nonzero x.
  if (m == WM_GETMINMAXINFO && g_systemInfo.ptMaxTrackSize.x) {
    auto* p = reinterpret_cast<MINMAXINFO*>(l);
    p->ptMaxTrackSize = g_systemInfo.ptMaxTrackSize;
  }
  return DefWindowProcW(h, m, w, l);
}

// Counts since the last clear, over all windows of the host class. The cast makes the signed
// result of std::count comparable with unsigned literals.
size_t Count(UINT m) { return static_cast<size_t>(std::count(g_seen.begin(), g_seen.end(), m)); }

// A layout item that takes the mouse and records what reached it.
class CMouseItem final : public IKivLayoutPanel, public IKivPanelMouseEventReceivable {
 public:
  // The inner item gets the raw pointer because shared_from_this() cannot work yet: no shared_ptr
  // owns the object while its constructor runs.
  CMouseItem() : m_pInner(WindowInner::CreateItem(this)) {}
  void* GetTargetObject() override { return nullptr; }
  HRESULT GetRect(RECT* p) override { return m_pInner->GetRect(p); }
  HRESULT SetRect(const RECT* p) override { return m_pInner->SetRect(p); }
  HRESULT GetMinMaxSize(SIZE* a, SIZE* b) override { return m_pInner->GetMinMaxSize(a, b); }
  HRESULT SetMinMaxSize(const SIZE* a, const SIZE* b) override { return m_pInner->SetMinMaxSize(a, b); }
  HRESULT GetParent(std::shared_ptr<IKivLayoutPanel>* p) override { return m_pInner->GetParent(p); }
  HRESULT SetParent(std::shared_ptr<IKivLayoutPanel> p) override { return m_pInner->SetParent(std::move(p)); }
  HRESULT SetVisible(bool b) override { return m_pInner->SetVisible(b); }
  HRESULT IsVisible(bool* p) override { return m_pInner->IsVisible(p); }
  HRESULT HitTest(const POINT* pt, BOOL* b, std::shared_ptr<IKivLayoutPanel>* p) override {
    return m_pInner->HitTest(pt, b, p);
  }
  HRESULT GetChildItems(LayoutPanelList* p) override { return m_pInner->GetChildItems(p); }
  HRESULT FindLayoutPanel(void* t, std::shared_ptr<IKivLayoutPanel>* p) override {
    return m_pInner->FindLayoutPanel(t, p);
  }
  // The point arrives in the host's client coordinates, not relative to the item: a move to client
  // x -5 is recorded as -5 although the item starts at 100. Setting *pbHandled keeps the message
  // from the host's procedure.
  void OnMouseMove(UINT, const POINT* pt, IKivPanelSystemObject*, bool* pbHandled) override {
    moves.push_back(*pt);
    *pbHandled = true;
  }
  void OnLButtonDown(UINT, const POINT*, IKivPanelSystemObject* pSystem, bool* pbHandled) override {
    // Needs an item owned by a shared_ptr, so the tests make theirs with make_shared. The handler
    // returns nothing, hence the result is kept in a member.
    captureResult = pSystem->SetMouseCapture(shared_from_this());
    *pbHandled = true;
  }
  void OnLButtonUp(UINT, const POINT*, IKivPanelSystemObject* pSystem, bool* pbHandled) override {
    pSystem->ReleaseMouseCapture();
    *pbHandled = true;
  }
  std::vector<POINT> moves;
  // Starts as a failure, so S_OK proves that OnLButtonDown ran and got the capture.
  HRESULT captureResult = E_FAIL;

 private:
  std::shared_ptr<IKivLayoutPanel> m_pInner;
};

class WindowLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::Reset();
    // A static initialiser runs once per process, since registering the same class name twice
    // fails. Later tests therefore rely on the classes outliving hl::Reset().
    static const bool kClass = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = HostProc;
      wc.lpszClassName = u"KivLayoutHost";
      WNDCLASSEXW child = wc;
      // Children of this class bypass HostProc, so their messages do not disturb the counts in
      // g_seen.
      child.lpfnWndProc = DefWindowProcW;
      child.lpszClassName = u"KivLayoutChild";
      return RegisterClassExW(&wc) != 0 && RegisterClassExW(&child) != 0;
    }();
    ASSERT_TRUE(kClass);
    g_seen.clear();
    g_systemInfo = MINMAXINFO{};
  }
  // Runs after the test body's shared pointers are gone, so the containers held there have let go
  // of their windows before the backend is reset.
  void TearDown() override { hl::Reset(); }
  // A sizable window whose client area is cx by cy.
  HWND Host(int cx, int cy, HMENU menu = nullptr) {
    // AdjustWindowRect grows the client rectangle by the frame, which makes left and top negative;
    // the outer size is therefore the difference of the edges, not right and bottom alone. It also
    // has to be told about a menu, which takes height from the client area.
    RECT rc{0, 0, cx, cy};
    AdjustWindowRect(&rc, kStyle, menu != nullptr);
    return CreateWindowExW(0, u"KivLayoutHost", u"", kStyle, 10, 10, rc.right - rc.left, rc.bottom - rc.top, nullptr,
                           menu, nullptr, nullptr);
  }
  HWND Child(HWND parent, RECT rc, DWORD style = WS_VISIBLE, const WCHAR* cls = u"KivLayoutChild") {
    return CreateWindowExW(0, cls, u"", WS_CHILD | style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                           parent, nullptr, nullptr, nullptr);
  }
  void ResizeClient(HWND h, int cx, int cy) {
    RECT rc{0, 0, cx, cy};
    AdjustWindowRect(&rc, kStyle, GetMenu(h) != nullptr);
    MoveWindow(h, 10, 10, rc.right - rc.left, rc.bottom - rc.top, TRUE);
  }
  static RECT RectOf(IKivLayoutPanel& p) {
    RECT rc{-1, -1, -1, -1};
    p.GetRect(&rc);
    return rc;
  }
  static constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
};

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }
HRESULT Put(IKivLayoutPanel& p, RECT rc) { return p.SetRect(&rc); }

// The client area grows by 100 and 50. The list is tied to all four edges, so only its right and
// bottom edges move, 290 to 390 and 150 to 200. The button is tied to right and bottom alone, so
// it moves whole, from 220, 160 to 320, 210.
TEST_F(WindowLayout, TheContainerFollowsTheClientAreaAndMovesItsAnchoredWindows) {
  HWND host = Host(300, 200);
  auto container = std::make_shared<CKivLayoutPanelContainerForWnd>(host);
  EXPECT_TRUE(Same(RectOf(*container), RECT{0, 0, 300, 200}));
  HWND list = Child(host, {10, 10, 290, 150});
  HWND button = Child(host, {220, 160, 290, 190});
  auto listItem = std::make_shared<CKivLayoutPanelForWnd>(list);
  auto buttonItem = std::make_shared<CKivLayoutPanelForWnd>(button);
  // Both items get their rectangles before Add, so the anchors have distances to keep: 10 from the
  // right for both, 50 from the bottom for the list and 10 for the button.
  Put(*listItem, RECT{10, 10, 290, 150});
  Put(*buttonItem, RECT{220, 160, 290, 190});
  ASSERT_EQ(container->Add(listItem, ANCHOR_TYPE_LEFT | ANCHOR_TYPE_RIGHT | ANCHOR_TYPE_TOP | ANCHOR_TYPE_BOTTOM),
            S_OK);
  ASSERT_EQ(container->Add(buttonItem, ANCHOR_TYPE_RIGHT | ANCHOR_TYPE_BOTTOM), S_OK);
  g_seen.clear();
  ResizeClient(host, 400, 250);
  EXPECT_TRUE(Same(RectOf(*container), RECT{0, 0, 400, 250}));
  EXPECT_TRUE(Same(RectOf(*listItem), RECT{10, 10, 390, 200}));
  EXPECT_TRUE(Same(RectOf(*buttonItem), RECT{320, 210, 390, 240}));
  EXPECT_EQ(Count(WM_SIZE), 0u);  // the container keeps WM_SIZE from the previous procedure
  // Unlike WM_SIZE, this message still reaches the previous procedure.
  EXPECT_GE(Count(WM_GETMINMAXINFO), 1u);
  std::shared_ptr<IKivLayoutPanel> parent;
  listItem->GetParent(&parent);
  EXPECT_EQ(parent.get(), static_cast<IKivLayoutPanel*>(container.get()));
}

// The minimum of 120 by 80 is a client size and is reported with frame and menu added. The maximum
// is the smaller value on each axis: 500 of 500 and 1000, and 300 of 400 and 300.
TEST_F(WindowLayout, MinMaxInfoIsRaisedToTheContainerMinimumInWindowSizes) {
  HMENU menu = CreateMenu();
  AppendMenuW(menu, MF_STRING, 1, u"File");
  for (HMENU m : {static_cast<HMENU>(nullptr), menu}) {
    SCOPED_TRACE(m ? "with a menu" : "without a menu");
    HWND host = Host(300, 200, m);
    auto container = std::make_shared<CKivLayoutPanelContainerForWnd>(host);
    SIZE mn{120, 80}, mx{500, 400};
    container->SetMinMaxSize(&mn, &mx);
    // The y limit of 300 comes only from HostProc, so finding it in the result shows that the
    // container respects what the previous procedure wrote.
    g_systemInfo.ptMaxTrackSize = POINT{1000, 300};
    g_seen.clear();
    MINMAXINFO mmi{};
    SendMessageW(host, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(Count(WM_GETMINMAXINFO), 1u);
    RECT want{0, 0, 120, 80};
    AdjustWindowRect(&want, kStyle, m != nullptr);
    EXPECT_EQ(mmi.ptMinTrackSize.x, want.right - want.left);
    EXPECT_EQ(mmi.ptMinTrackSize.y, want.bottom - want.top);
    EXPECT_EQ(mmi.ptMaxTrackSize.x, 500);  // the smaller one, not converted
    EXPECT_EQ(mmi.ptMaxTrackSize.y, 300);
    // DestroyWindow also destroys a menu that is still attached. Taking it off first leaves the
    // menu to the DestroyMenu call below.
    SetMenu(host, nullptr);
    // The container is still alive here, so its destructor runs when its window is already gone.
    DestroyWindow(host);
  }
  DestroyMenu(menu);
}

// At its minimum size the window's client area is exactly the container's
// minimum; the container must hold that client area, not the larger outer
// window size of the tracking limits.
TEST_F(WindowLayout, NearTheMinimumTheContainerHoldsTheClientAreaNotTheFrameSize) {
  HWND host = Host(300, 200);
  auto container = std::make_shared<CKivLayoutPanelContainerForWnd>(host);
  SIZE mn{120, 80}, mx{INT_MAX, INT_MAX};
  container->SetMinMaxSize(&mn, &mx);
  HWND button = Child(host, {200, 150, 290, 190});
  auto item = std::make_shared<CKivLayoutPanelForWnd>(button);
  Put(*item, RECT{200, 150, 290, 190});
  container->Add(item, ANCHOR_TYPE_RIGHT | ANCHOR_TYPE_BOTTOM);
  // The client area shrinks by 180 and 120, so the button's left edge goes from 200 to 20 and its
  // top from 150 to 30. A container that held the outer size would leave the button too far right
  // and down.
  MoveWindow(host, 10, 10, 20, 20, TRUE);  // clamped to the minimum tracking size
  RECT client;
  GetClientRect(host, &client);
  EXPECT_TRUE(Same(client, RECT{0, 0, 120, 80}));
  EXPECT_TRUE(Same(RectOf(*container), client));
  EXPECT_TRUE(Same(RectOf(*item), RECT{20, 30, 110, 70}));  // still 10 pixels inside the right and bottom edges
}

// Neither item was added to the container, so lending does not depend on that. A second request
// fails while the first holder has the capture, and a release fails when nobody has it.
TEST_F(WindowLayout, CaptureIsLentToOneItemAtATime) {
  HWND host = Host(300, 200);
  auto container = std::make_shared<CKivLayoutPanelContainerForWnd>(host);
  auto a = std::make_shared<CMouseItem>();
  auto b = std::make_shared<CMouseItem>();
  EXPECT_EQ(container->SetMouseCapture(nullptr), E_POINTER);
  EXPECT_EQ(container->ReleaseMouseCapture(), KIV_E_INVALID_STATE);
  EXPECT_EQ(container->SetMouseCapture(a), S_OK);
  EXPECT_EQ(GetCapture(), host);
  EXPECT_EQ(container->SetMouseCapture(b), KIV_E_INVALID_STATE);
  EXPECT_EQ(container->ReleaseMouseCapture(), S_OK);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowLayout, MouseGoesToTheHitItemOrTheCaptureHolderElseOnToTheWindow) {
  HWND host = Host(300, 200);
  auto container = std::make_shared<CKivLayoutPanelContainerForWnd>(host);
  auto item = std::make_shared<CMouseItem>();
  // A strip 10 pixels wide: x 105 hits it and x 20 misses it.
  Put(*item, RECT{100, 0, 110, 200});
  container->Add(item, ANCHOR_TYPE_LEFT | ANCHOR_TYPE_TOP | ANCHOR_TYPE_BOTTOM);
  g_seen.clear();
  SendMessageW(host, WM_MOUSEMOVE, 0, MAKELPARAM(105, 50));
  EXPECT_EQ(Count(WM_MOUSEMOVE), 0u);  // handled by the item
  SendMessageW(host, WM_MOUSEMOVE, 0, MAKELPARAM(20, 50));
  EXPECT_EQ(Count(WM_MOUSEMOVE), 1u);  // the container itself was hit: passed on
  SendMessageW(host, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(105, 50));
  EXPECT_EQ(item->captureResult, S_OK);
  // The cast packs -5 into 16 bits as 65531. Reading it back without its sign would put the
  // pointer far to the right.
  SendMessageW(host, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-5), 50));
  // One move from before the capture and one during it; the move at x 20 went to the window. The
  // check also guards the index below.
  ASSERT_EQ(item->moves.size(), 2u);
  EXPECT_EQ(item->moves[1].x, -5);  // sign-extended, delivered to the holder outside its rectangle
  // x 20 lies outside the strip, so only the capture brings the button release to the item.
  SendMessageW(host, WM_LBUTTONUP, 0, MAKELPARAM(20, 50));
  EXPECT_EQ(Count(WM_LBUTTONDOWN) + Count(WM_LBUTTONUP), 0u);
  EXPECT_EQ(container->ReleaseMouseCapture(), KIV_E_INVALID_STATE);  // released by the item
}

// Calls the next procedure through the window's user data, so a test using it must keep that slot
// for this purpose. The answer 77 shows that this procedure is still in the chain.
LRESULT CALLBACK LaterSubclass(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 7) return 77;
  return CallWindowProcW(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_USERDATA)), h, m, w, l);
}

TEST_F(WindowLayout, DestroyingTheContainerRemovesOnlyItsOwnLink) {
  HWND host = Host(300, 200);
  auto container = std::make_shared<CKivLayoutPanelContainerForWnd>(host);
  LONG_PTR prev = SetWindowLongPtrW(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LaterSubclass));
  // LaterSubclass reads this slot for each message it forwards, so the slot must be filled before
  // the next message arrives.
  SetWindowLongPtrW(host, GWLP_USERDATA, prev);
  // The container is no longer the outermost link. Putting back the procedure it found would cut
  // LaterSubclass out, and LaterSubclass goes on calling the address in prev after the container
  // is gone.
  container.reset();
  EXPECT_EQ(GetWindowLongPtrW(host, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(LaterSubclass));
  EXPECT_EQ(SendMessageW(host, WM_USER + 7, 0, 0), 77);
  g_seen.clear();
  ResizeClient(host, 200, 100);
  EXPECT_EQ(Count(WM_SIZE), 1u);  // the host hears WM_SIZE again
  DestroyWindow(host);
}

TEST_F(WindowLayout, TheContainerShowsItsWindowWithoutActivatingIt) {
  HWND other = Host(100, 100);
  SetForegroundWindow(other);
  // Created without WS_VISIBLE, unlike the windows from Host(), so that there is something to
  // show.
  HWND host = CreateWindowExW(0, u"KivLayoutHost", u"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                              nullptr);
  auto container = std::make_shared<CKivLayoutPanelContainerForWnd>(host);
  // Starts as true, so the false below must have been written by IsVisible.
  bool bVisible = true;
  container->IsVisible(&bVisible);
  EXPECT_FALSE(bVisible);
  EXPECT_EQ(container->SetVisible(true), S_OK);
  container->IsVisible(&bVisible);
  EXPECT_TRUE(bVisible);
  EXPECT_EQ(GetForegroundWindow(), other);
}

TEST_F(WindowLayout, WindowItemLimitsVisibilityAndCoordinates) {
  HWND host = Host(300, 200);
  HWND child = Child(host, {5, 5, 50, 50}, WS_VISIBLE, u"KivLayoutHost");  // records what reaches it
  auto item = std::make_shared<CKivLayoutPanelForWnd>(child);
  SIZE mn{60, 0}, mx{INT_MAX, INT_MAX};
  item->SetMinMaxSize(&mn, &mx);
  // The asked width is 20 and the minimum 60, so the right edge becomes 10 + 60 = 70. The height
  // of 30 has no minimum to meet.
  EXPECT_EQ(Put(*item, RECT{10, 10, 30, 40}), S_OK);
  RECT rc = RectOf(*item);
  EXPECT_TRUE(Same(rc, RECT{10, 10, 70, 40}));
  g_seen.clear();
  // The child is already visible, so no WM_SHOWWINDOW may reach it; the later hide sends exactly
  // one.
  EXPECT_EQ(item->SetVisible(true), S_OK);
  EXPECT_EQ(Count(WM_SHOWWINDOW), 0u);
  EXPECT_EQ(item->SetVisible(false), S_OK);
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_EQ(Count(WM_SHOWWINDOW), 1u);
  IKivLayoutPanel::LayoutPanelList children;
  EXPECT_EQ(item->GetChildItems(&children), KIV_E_NO_CHILDREN);
  HWND top = Host(100, 100);
  auto topItem = std::make_shared<CKivLayoutPanelForWnd>(top);
  RECT screen;
  GetWindowRect(top, &screen);
  // A top-level window reports screen coordinates, while the child above reports those of its
  // parent's client area.
  EXPECT_TRUE(Same(RectOf(*topItem), screen));
}

}  // namespace
}  // namespace kiv::test
