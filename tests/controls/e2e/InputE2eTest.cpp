// Two inputs of a definition, one a password, and a child window bound to a
// panel, in a real window: real clicks and typing edit the inputs, Tab moves
// on, the API reads back what was typed and the screen shows text and dots.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "controls/IKivUIInput.h"
#include "controls/IKivUIWindowControlBindPanel.h"
#include "loader/core/KivUIPanelLoader.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "platform/Win.h"
#include "platform/com/DragDrop.h"
#include "tests/controls/e2e/FrameHostE2e.h"
#include "tests/e2e_support/XInput.h"
#include "tests/e2e_support/XvfbTest.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Panel;
namespace xi = e2e::xinput;

// Its blue is 0xA0, or 160, which is above the limit of 96 in InkIn, so bare background never
// counts as ink.
constexpr DWORD kBackground = 0xFF2040A0u;

// The test's clicks and screen rectangles repeat these positions as numbers, so a change here has
// to be made there too. The form is as large as the frame, 320 by 200.
constexpr const char* kInputDefinition =
    "<Panel name=\"form\" position=\"{0,0}\" size=\"{320,200}\">"
    "<InputPanel name=\"user\" position=\"{20,20}\" size=\"{200,28}\" help-text=\"Name\"/>"
    "<InputPanel name=\"secret\" position=\"{20,70}\" size=\"{200,28}\" password=\"true\"/>"
    "<WindowControlBindPanel name=\"host\" position=\"{20,120}\" size=\"{200,28}\"/>"
    "</Panel>";

class InputE2e : public FrameHostE2e {
 protected:
  InputE2e() : FrameHostE2e(u"KivInputE2eHost") {}
  void SetUp() override {
    FrameHostE2e::SetUp();
    if (HasFatalFailure()) return;
    // The definition's root is a Panel and not a frame, so it is loaded separately and added to
    // this empty frame.
    CreateEmptyFrame();
  }
  std::shared_ptr<IKivUIPanel> LoadDefinition() {
    CKivUIPanelLoader loader(nullptr);
    IKivUIPanelSystemObject::PanelFactoryList factories;
    // The loader is built by hand, so it is given the system object's panel factories before it is
    // asked to create anything.
    EXPECT_EQ(m_pSystemObject->GetPanelFactory(&factories), S_OK);
    // EXPECT is used because ASSERT can't return from a function with a result; the caller's
    // ASSERT_TRUE(pForm) stops the test if no panel was made.
    for (const auto& pFactory : factories) EXPECT_EQ(loader.RegisterPanelFactory(pFactory), S_OK);
    TiXmlDocument document;
    // The root element belongs to the document, which therefore has to outlive the
    // CreatePanelFromXml call.
    document.Parse(kInputDefinition);
    std::shared_ptr<IKivUIPanel> pPanel;
    EXPECT_EQ(loader.CreatePanelFromXml(document.RootElement(), m_pSystemObject.get(), &pPanel), S_OK);
    return pPanel;
  }
};

// Dark pixels of the screen inside a rectangle: drawn text or dots.
int InkIn(const e2e::XwdImage& shot, const RECT& rc) {
  int nInk = 0;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) {
      // Parts of the rectangle outside the capture are skipped, so they add no ink.
      if (x < 0 || y < 0 || x >= shot.nWidth || y >= shot.nHeight) continue;
      const uint32_t n = shot.At(x, y);
      // Red, green and blue must all be below 96: black text counts, while a pixel of 0x2040A0
      // fails on blue.
      if (((n >> 16) & 0xFF) < 96 && ((n >> 8) & 0xFF) < 96 && (n & 0xFF) < 96) ++nInk;
    }
  return nInk;
}

TEST_F(InputE2e, RealTypingEditsTheInputsAndTheScreenShowsTextAndDots) {
  const RECT rcFrame = {0, 0, 320, 200};
  ASSERT_EQ(m_pFrame->SetRect(&rcFrame), S_OK);
  ASSERT_EQ(m_pFrame->SetBackgroundColor(&kBackground), S_OK);
  const auto pForm = LoadDefinition();
  ASSERT_TRUE(pForm);
  // Find searches from the frame, so the form has to be added first.
  ASSERT_EQ(m_pFrame->Add(pForm), S_OK);
  const auto pUser = Find<IKivUIInput>("user");
  const auto pSecret = Find<IKivUIInput>("secret");
  const auto pHost = Find<IKivUIWindowControlBindPanel>("host");
  ASSERT_TRUE(pUser && pSecret && pHost);

  const HWND hWnd = CreateWindowExW(0, u"KivInputE2eHost", u"kiv-e2e-input", WS_OVERLAPPEDWINDOW, 10, 10, 120, 80,
                                    nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(hWnd);
  ASSERT_EQ(m_pFrame->SetWindow(hWnd, true, false), S_OK);
  // Created at 0,0 with size 10 by 10, so finding it at 20,120 later proves that the bind panel
  // moved it.
  const HWND hChild =
      CreateWindowExW(0, u"EDIT", u"bound", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hWnd, nullptr, nullptr, nullptr);
  ASSERT_TRUE(hChild);
  ASSERT_EQ(pHost->SetWindow(hChild), S_OK);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  RECT rcChild;
  GetWindowRect(hChild, &rcChild);
  // GetWindowRect answers in screen coordinates. The rectangle is mapped as two points into the
  // host's client area, where it can be compared with the definition.
  MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&rcChild), 2);
  EXPECT_EQ(rcChild.left, 20);
  EXPECT_EQ(rcChild.top, 120);

  POINT ptOrigin = {0, 0};
  ClientToScreen(hWnd, &ptOrigin);
  // The middle of "user": 20 + 200 / 2 = 120 and 20 + 28 / 2 = 34.
  ASSERT_TRUE(xi::MoveMouse(ptOrigin.x + 120, ptOrigin.y + 34));
  ASSERT_TRUE(xi::Click(1));
  // Real input arrives through the message queue, so the focus is awaited before typing; keys sent
  // earlier could miss the input.
  ASSERT_TRUE(e2e::PumpUntil([&] {
    std::shared_ptr<IKivUIPanel> pFocus;
    m_pFrame->GetKeyFocus(&pFocus);
    return pFocus == pUser;
  }));
  ASSERT_TRUE(xi::Type("hello"));
  ASSERT_TRUE(e2e::PumpUntil([&] { return std::u16string(pUser->GetText()) == u"hello"; }));
  ASSERT_TRUE(xi::Key("Tab"));
  ASSERT_TRUE(e2e::PumpUntil([&] {
    std::shared_ptr<IKivUIPanel> pFocus;
    m_pFrame->GetKeyFocus(&pFocus);
    return pFocus == pSecret;
  }));
  ASSERT_TRUE(xi::Type("pw1"));
  ASSERT_TRUE(e2e::PumpUntil([&] { return std::u16string(pSecret->GetText()) == u"pw1"; }));
  ASSERT_TRUE(xi::Key("Return"));
  // Return in the password input leaves no panel with the key focus.
  ASSERT_TRUE(e2e::PumpUntil([&] {
    std::shared_ptr<IKivUIPanel> pFocus;
    m_pFrame->GetKeyFocus(&pFocus);
    return !pFocus;
  }));
  // Read again after Tab and Return, to show that neither key added a character or changed the
  // other input.
  EXPECT_EQ(std::u16string(pUser->GetText()), u"hello");
  EXPECT_EQ(std::u16string(pSecret->GetText()), u"pw1");

  // The definition's rectangles moved by the client origin; for "secret", 70 + 28 = 98 gives the
  // bottom.
  const RECT rcUser = {ptOrigin.x + 20, ptOrigin.y + 20, ptOrigin.x + 220, ptOrigin.y + 48};
  const RECT rcSecret = {ptOrigin.x + 20, ptOrigin.y + 70, ptOrigin.x + 220, ptOrigin.y + 98};
  e2e::XwdImage shot;
  // Painting follows the edits with a delay, so captures are repeated until both inputs show ink.
  // The last one is kept for the counts in the failure message.
  EXPECT_TRUE(e2e::WaitForScreen(
      [&](const e2e::XwdImage& img) { return InkIn(img, rcUser) > 0 && InkIn(img, rcSecret) > 0; }, &shot))
      << InkIn(shot, rcUser) << " and " << InkIn(shot, rcSecret) << " dark pixels";
  DestroyWindow(hChild);
}

}  // namespace
}  // namespace kiv::test
