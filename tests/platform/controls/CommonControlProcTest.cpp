// The life cycle every control's procedure is built on: the record is made
// at WM_NCCREATE, where the creation hook fills it in from the creation
// parameters while the default still keeps the window text; the handler
// gets that record for every later message; WM_NCDESTROY drops it (a share
// a handler holds learns that the window went) and is answered 0, after
// which only the default answers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/controls/CommonControlWindow.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

using platform::controls::CommonControlProc;
using platform::controls::ControlStates;

constexpr UINT kAsk = WM_USER + 1;  // the probe answers with its count of handled messages

struct SProbe {
  std::u16string sCreatedWith = u"(no hook)";
  LRESULT nHandled = 0;
  bool bGone = false;
};

LRESULT ProbeHandle(HWND hwnd, SProbe& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  ++st.nHandled;
  return msg == kAsk ? st.nHandled : DefWindowProcW(hwnd, msg, wParam, lParam);
}

void ProbeCreate(HWND, SProbe& st, const CREATESTRUCTW* cs) { st.sCreatedWith = cs->lpszName; }

LRESULT CALLBACK HookedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonControlProc<SProbe>(hwnd, msg, wParam, lParam, ProbeHandle, ProbeCreate);
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonControlProc<SProbe>(hwnd, msg, wParam, lParam, ProbeHandle);
}

class CommonControlProcLife : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    parent = Top("P", {0, 0, 200, 100});
    const struct {
      LPCWSTR pszName;
      WNDPROC pfnProc;
    } classes[] = {{u"KivHookedProbe", HookedProc}, {u"KivPlainProbe", PlainProc}};
    for (const auto& c : classes) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = c.pfnProc;
      wc.lpszClassName = c.pszName;
      RegisterClassExW(&wc);  // the second test finds them registered
    }
  }
  HWND Make(LPCWSTR pszClass) {
    return CreateWindowExW(0, pszClass, u"first", WS_CHILD, 0, 0, 50, 20, parent, nullptr, nullptr, nullptr);
  }
  static std::shared_ptr<SProbe> Record(HWND hwnd) { return ControlStates<SProbe>::All().Find(hwnd); }
  static std::u16string Text(HWND hwnd) {
    WCHAR buf[16] = {};
    GetWindowTextW(hwnd, buf, 16);
    return buf;
  }
  HWND parent = nullptr;
};

TEST_F(CommonControlProcLife, HookFillsTheRecordAndTheHandlerKeepsIt) {
  struct Case {
    LPCWSTR pszClass;
    std::u16string sCreatedWith;
  };
  for (const Case& c : {Case{u"KivHookedProbe", u"first"}, Case{u"KivPlainProbe", u"(no hook)"}}) {
    HWND h = Make(c.pszClass);
    ASSERT_NE(h, nullptr);
    auto held = Record(h);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->sCreatedWith, c.sCreatedWith);
    EXPECT_EQ(Text(h), u"first");
    LRESULT before = SendMessageW(h, kAsk, 0, 0);
    EXPECT_EQ(SendMessageW(h, kAsk, 0, 0), before + 1);  // one record from message to message
    EXPECT_EQ(Record(h), held);

    DestroyWindow(h);
    EXPECT_EQ(Record(h), nullptr);
    EXPECT_TRUE(held->bGone);
  }
}

TEST_F(CommonControlProcLife, AfterNcDestroyOnlyTheDefaultAnswers) {
  HWND h = Make(u"KivHookedProbe");
  ASSERT_NE(h, nullptr);
  auto held = Record(h);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(HookedProc(h, WM_NCDESTROY, 0, 0), 0);
  EXPECT_EQ(Record(h), nullptr);
  EXPECT_TRUE(held->bGone);
  LRESULT handled = held->nHandled;
  EXPECT_EQ(SendMessageW(h, kAsk, 0, 0), 0);
  EXPECT_EQ(held->nHandled, handled);
  DestroyWindow(h);
}

}  // namespace
}  // namespace kiv::test
