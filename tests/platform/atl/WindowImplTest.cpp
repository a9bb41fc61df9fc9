#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Atl.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"

namespace {

namespace hl = kiv::platform::headless;

std::vector<std::string>& Trail() {
  static std::vector<std::string> t;
  return t;
}

LRESULT CALLBACK ClassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER) Trail().push_back("class");
  return DefWindowProcW(h, m, w, l);
}

// A subclasser that logs WM_USER under its name and passes it on.
class CLink : public CWindowImpl<CLink> {
 public:
  explicit CLink(std::string name) : m_sName(std::move(name)) {}
  BEGIN_MSG_MAP(CLink)
  MESSAGE_HANDLER(WM_USER, OnUser)
  END_MSG_MAP()
  LRESULT OnUser(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    Trail().push_back(m_sName);
    bHandled = FALSE;  // on to the previous procedure
    return 0;
  }
  std::string m_sName;
};

class AtlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::Reset();
    Trail().clear();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ClassProc;
    wc.lpszClassName = u"KivAtlTestTarget";
    RegisterClassExW(&wc);
    m_hWnd = CreateWindowExW(0, u"KivAtlTestTarget", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
  }
  void TearDown() override { hl::Detach(); }
  std::vector<std::string> Send() {
    Trail().clear();
    SendMessageW(m_hWnd, WM_USER, 0, 0);
    return Trail();
  }
  HWND m_hWnd = nullptr;
};

TEST_F(AtlWindow, SubclassChainAddRemoveFromTheMiddleAndForce) {
  CLink a("A"), b("B"), c("C");
  ASSERT_TRUE(a.SubclassWindow(m_hWnd));
  ASSERT_TRUE(b.SubclassWindow(m_hWnd));
  ASSERT_TRUE(c.SubclassWindow(m_hWnd));
  EXPECT_FALSE(b.SubclassWindow(m_hWnd));  // already attached
  EXPECT_EQ(Send(), (std::vector<std::string>{"C", "B", "A", "class"}));
  // B is not the current procedure: without force it stays.
  EXPECT_EQ(b.UnsubclassWindow(), nullptr);
  EXPECT_EQ(b.m_hWnd, m_hWnd);
  // Forced out of the middle: C still sees the messages, B no longer does.
  EXPECT_EQ(b.UnsubclassWindow(TRUE), m_hWnd);
  EXPECT_EQ(b.m_hWnd, nullptr);
  EXPECT_EQ(Send(), (std::vector<std::string>{"C", "A", "class"}));
  // B may attach again, at the head.
  ASSERT_TRUE(b.SubclassWindow(m_hWnd));
  EXPECT_EQ(Send(), (std::vector<std::string>{"B", "C", "A", "class"}));
  EXPECT_EQ(b.UnsubclassWindow(), m_hWnd);
  EXPECT_EQ(c.UnsubclassWindow(), m_hWnd);
  EXPECT_EQ(a.UnsubclassWindow(), m_hWnd);
  EXPECT_EQ(Send(), (std::vector<std::string>{"class"}));
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)), ClassProc);
}

TEST_F(AtlWindow, AnObjectReleasedWhileSubclassedLeavesTheChainWhole) {
  CLink a("A");
  ASSERT_TRUE(a.SubclassWindow(m_hWnd));
  {
    CLink b("B");
    ASSERT_TRUE(b.SubclassWindow(m_hWnd));
    CLink c("C");
    ASSERT_TRUE(c.SubclassWindow(m_hWnd));
    EXPECT_EQ(c.UnsubclassWindow(), m_hWnd);
  }  // B goes while its procedure is the window's
  EXPECT_EQ(Send(), (std::vector<std::string>{"A", "class"}));
  DestroyWindow(m_hWnd);  // the forwarding thunk is freed with the window
  EXPECT_EQ(a.m_hWnd, nullptr);
}

TEST_F(AtlWindow, RawSubclassingWithCallWindowProc) {
  static WNDPROC s_prev = nullptr;
  WNDPROC raw = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) Trail().push_back("raw");
    return CallWindowProcW(s_prev, h, m, w, l);
  };
  s_prev = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(raw)));
  EXPECT_EQ(s_prev, ClassProc);
  CLink a("A");
  a.SubclassWindow(m_hWnd);
  EXPECT_EQ(Send(), (std::vector<std::string>{"A", "raw", "class"}));
  a.UnsubclassWindow();
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)), raw);
}

// A window of its own: the message map, commands, chaining and the final message.
class CBaseMap : public ATL::CMessageMap {
 public:
  BEGIN_MSG_MAP(CBaseMap)
  MESSAGE_HANDLER(WM_USER + 5, OnBase)
  END_MSG_MAP()
  LRESULT OnBase(UINT, WPARAM, LPARAM, BOOL&) { return 55; }
};

class CPopup : public CWindowImpl<CPopup>, public CBaseMap {
 public:
  DECLARE_WND_CLASS_EX(nullptr, CS_DBLCLKS, COLOR_WINDOW)
  BEGIN_MSG_MAP(CPopup)
  MESSAGE_HANDLER(WM_CREATE, OnCreate)
  MESSAGE_HANDLER(WM_USER, OnUser)
  COMMAND_ID_HANDLER(7, OnCommand7)
  MESSAGE_HANDLER(WM_USER + 1, OnDestroySelf)
  CHAIN_MSG_MAP(CBaseMap)
  END_MSG_MAP()

  LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&) { return m_bFailCreate ? -1 : 0; }
  LRESULT OnUser(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
    if (wParam == 1) {
      bHandled = FALSE;  // the default procedure answers
      return 0;
    }
    if (wParam == 2) return SendMessageW(m_hWnd, WM_USER + 1, 0, 0);  // destroyed in a nested message
    return 11;
  }
  LRESULT OnCommand7(WORD code, WORD id, HWND, BOOL&) {
    m_nCommand = static_cast<int>(code) * 1000 + id;
    return 0;
  }
  LRESULT OnDestroySelf(UINT, WPARAM, LPARAM, BOOL&) {
    DestroyWindow();
    m_bFinalBeforeReturn = m_nFinal > 0;
    return 3;
  }
  void OnFinalMessage(HWND hWnd) override {
    ++m_nFinal;
    m_hWndFinal = hWnd;
  }

  bool m_bFailCreate = false;
  int m_nCommand = 0;
  int m_nFinal = 0;
  bool m_bFinalBeforeReturn = false;
  HWND m_hWndFinal = nullptr;
};

TEST_F(AtlWindow, CreateRunsTheMessageMapFromTheFirstMessage) {
  CPopup p;
  RECT rc{10, 10, 110, 60};
  HWND h = p.Create(nullptr, rc, u"Popup", WS_POPUP | WS_VISIBLE);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(p.m_hWnd, h);
  EXPECT_EQ(p.SendMessage(WM_USER, 0, 0), 11);
  EXPECT_EQ(p.SendMessage(WM_USER, 1, 0), 0);
  EXPECT_EQ(p.SendMessage(WM_USER + 5, 0, 0), 55);  // from the chained map
  p.SendMessage(WM_COMMAND, MAKEWPARAM(7, 3), 0);
  EXPECT_EQ(p.m_nCommand, 3007);
  WCHAR cls[64];
  ASSERT_GT(GetClassNameW(h, cls, 64), 4);
  EXPECT_EQ(std::u16string(cls).substr(0, 4), u"ATL:");
  EXPECT_EQ(GetClassLongPtrW(h, GCL_STYLE), static_cast<ULONG_PTR>(CS_DBLCLKS));
  RECT wr;
  p.GetWindowRect(&wr);
  EXPECT_EQ(wr, rc);
}

TEST_F(AtlWindow, TheFinalMessageWaitsForTheOutermostMessage) {
  CPopup p;
  ASSERT_NE(p.Create(nullptr, nullptr, nullptr, WS_POPUP), nullptr);
  HWND h = p.m_hWnd;
  EXPECT_EQ(p.SendMessage(WM_USER, 2, 0), 3);
  EXPECT_FALSE(p.m_bFinalBeforeReturn);
  EXPECT_EQ(p.m_nFinal, 1);
  EXPECT_EQ(p.m_hWndFinal, h);
  EXPECT_EQ(p.m_hWnd, nullptr);
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(AtlWindow, AFailedCreateLeavesTheObjectDetached) {
  CPopup p;
  p.m_bFailCreate = true;
  EXPECT_EQ(p.Create(nullptr, nullptr, nullptr, WS_POPUP), nullptr);
  EXPECT_EQ(p.m_hWnd, nullptr);
  EXPECT_EQ(p.m_nFinal, 1);
  p.m_bFailCreate = false;
  EXPECT_NE(p.Create(nullptr, nullptr, nullptr, WS_POPUP), nullptr);  // the object can try again
}

class CSelfDeleting : public CWindowImpl<CSelfDeleting> {
 public:
  explicit CSelfDeleting(bool* pDeleted) : m_pDeleted(pDeleted) {}
  BEGIN_MSG_MAP(CSelfDeleting)
  MESSAGE_HANDLER(WM_LBUTTONDOWN, OnDown)
  END_MSG_MAP()
  LRESULT OnDown(UINT, WPARAM, LPARAM, BOOL&) {
    DestroyWindow();
    return 0;
  }
  void OnFinalMessage(HWND) override {
    *m_pDeleted = true;
    delete this;
  }
  bool* m_pDeleted;
};

TEST_F(AtlWindow, AWindowThatDeletesItsObjectInTheFinalMessage) {
  bool deleted = false;
  auto* p = new CSelfDeleting(&deleted);
  RECT rc{0, 0, 50, 50};
  ASSERT_NE(p->Create(nullptr, rc, nullptr, WS_POPUP | WS_VISIBLE), nullptr);
  hl::Click(10, 10);
  hl::PumpMessages();
  EXPECT_TRUE(deleted);
}

TEST_F(AtlWindow, ModuleObjects) {
  CComModule module;
  EXPECT_EQ(_pAtlModule, &module);
  EXPECT_EQ(module.Init(nullptr, nullptr), S_OK);
  EXPECT_EQ(module.GetModuleInstance(), _AtlBaseModule.GetModuleInstance());
  module.Term();
}

}  // namespace
