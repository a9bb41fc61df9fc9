/*
 * Loads definition files into the main dialog and checks its frame, path, menu and picture after
 * first, repeated, cancelled and failed loads. A reload puts the new frame in place at once and
 * detaches the old one, whose release waits for a posted message; the tests therefore look both
 * before and after Pump, which lets that message run. Weak pointers watch the old frames without
 * keeping them alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "controls/IKivUILabel.h"
#include "diagnostics/KivException.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "platform/backend/Headless.h"
#include "tests/testapp/support/TestAppSupport.h"

namespace kiv::test {
namespace {

using Kiv::UX::UI::Panel::IKivUIWindowFramePanel;
using FramePtr = std::shared_ptr<IKivUIWindowFramePanel>;

class MainDialogLoad : public CMainDialogTest {
 protected:
  SIZE ClientSize() const {
    RECT rc;
    GetClientRect(Window(), &rc);
    return {rc.right - rc.left, rc.bottom - rc.top};
  }
};

TEST_F(MainDialogLoad, StartsEmptyAndF5DoesNothingBeforeALoad) {
  EXPECT_EQ(Dlg().GetWindowFramePanel(), nullptr);
  EXPECT_TRUE(Dlg().GetFilePath().IsEmpty());
  // No path is kept yet, so there is nothing to reload, neither at once nor from a message that
  // Pump would run.
  SendF5();
  Pump();
  EXPECT_EQ(Dlg().GetWindowFramePanel(), nullptr);
}

TEST_F(MainDialogLoad, OpeningTheShowcaseAttachesItsFrameAndSizesTheClientArea) {
  // The menu is checked before the load, so that its absence afterwards is known to come from the
  // load.
  const HMENU hMenu = GetMenu(Window());
  ASSERT_NE(hMenu, nullptr);
  EXPECT_EQ(GetMenuItemCount(hMenu), 3);
  Open(ShowcasePath());
  const FramePtr pFrame = Dlg().GetWindowFramePanel();
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->GetWindow(), Window());
  EXPECT_EQ(std::u16string(Dlg().GetFilePath().GetString()), std::u16string(ShowcasePath().GetString()));
  const SIZE size = ClientSize();
  EXPECT_EQ(size.cx, 640);
  EXPECT_EQ(size.cy, 464);
  // The window's menu moved to the definition's menu bar.
  EXPECT_EQ(GetMenu(Window()), nullptr);
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanel> pMenuBar;
  ASSERT_EQ(pFrame->FindUIPanel("main.manu", &pMenuBar), S_OK);
  EXPECT_STREQ(pMenuBar->GetClassName(), "CKivUIMenuBar");
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanel> pPanel;
  EXPECT_EQ(pFrame->FindUIPanel("japanese", &pPanel), S_OK);
}

TEST_F(MainDialogLoad, TheShowcaseHoldsEveryControlAndLayoutPanel) {
  Open(ShowcasePath());
  ASSERT_NE(Dlg().GetWindowFramePanel(), nullptr);
  const std::pair<const char*, const char*> panels[] = {
      {"root", "CKivUILayoutContainerPanel"},
      {"body", "CKivUILayoutSplitterPanel"},
      {"controls", "CKivUILayoutStackPanel"},
      {"logo", "CKivUIPanel"},
      {"title", "CKivUILabel"},
      {"spinner", "CKivUIAnimationPanel"},
      {"button.image", "CKivUIButton"},
      {"check", "CKivUICheckBox"},
      {"radio.b", "CKivUIRadioButton"},
      {"password", "CKivUIInput"},
      {"slider.h", "CKivUISlider"},
      {"slider.v", "CKivUISlider"},
      {"scroll.h", "CKivUIScrollBar"},
      {"scroll.v", "CKivUIScrollBar"},
      {"native.host", "CKivUIWindowControlBindPanel"},
      {"card.moving", "CKivUIPanel"},  // from the partial panel file
  };
  for (const auto& [psName, psClass] : panels) {
    SCOPED_TRACE(psName);
    std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanel> pPanel;
    // A panel that is not found ends the test here, as the next check would go through a null
    // pointer.
    ASSERT_EQ(Dlg().GetWindowFramePanel()->FindUIPanel(psName, &pPanel), S_OK);
    EXPECT_STREQ(pPanel->GetClassName(), psClass);
  }
  EXPECT_STREQ(Dlg().GetWindowFramePanel()->GetGlobalState("theme"), "light");
}

TEST_F(MainDialogLoad, ACancelledOpenChangesNothing) {
  // The empty path stands for a file dialog that was cancelled.
  Open(u"");
  EXPECT_EQ(Dlg().GetWindowFramePanel(), nullptr);
  EXPECT_TRUE(Dlg().GetFilePath().IsEmpty());
}

TEST_F(MainDialogLoad, F5MakesANewFrameAndReleasesTheOldOneOnlyFromThePostedMessage) {
  Open(ShowcasePath());
  std::weak_ptr<IKivUIWindowFramePanel> pOld = Dlg().GetWindowFramePanel();
  SendF5();
  const FramePtr pNew = Dlg().GetWindowFramePanel();
  ASSERT_NE(pNew, nullptr);
  // An expired pointer would lock to null and pass this check for nothing; the assertion on
  // expired() below rules that out.
  EXPECT_NE(pNew, pOld.lock());
  EXPECT_EQ(pNew->GetWindow(), Window());
  ASSERT_FALSE(pOld.expired());
  // Until the message runs, the old frame is alive but has no window, and the dialog holds it in
  // its delay-delete slot. Pump then empties the slot, which was the last owner.
  EXPECT_EQ(Dlg().GetDelayDeleteWindowFramePanel(), pOld.lock());
  EXPECT_EQ(pOld.lock()->GetWindow(), nullptr);
  Pump();
  EXPECT_TRUE(pOld.expired());
  EXPECT_EQ(Dlg().GetDelayDeleteWindowFramePanel(), nullptr);
}

TEST_F(MainDialogLoad, TheKeyboardsF5ReachesTheDialogThroughTheFrame) {
  Open(ShowcasePath());
  std::weak_ptr<IKivUIWindowFramePanel> pOld = Dlg().GetWindowFramePanel();
  PressF5();
  // No Pump is needed here: when PressF5 returns, the old frame has already been released. Its
  // weak pointer then locks to null, so this line checks that the dialog has a frame at all.
  EXPECT_NE(Dlg().GetWindowFramePanel(), pOld.lock());
  EXPECT_TRUE(pOld.expired());
}

TEST_F(MainDialogLoad, TwoLoadsInARowReleaseBothReplacedFrames) {
  Open(ShowcasePath());
  std::weak_ptr<IKivUIWindowFramePanel> pFirst = Dlg().GetWindowFramePanel();
  SendF5();
  std::weak_ptr<IKivUIWindowFramePanel> pSecond = Dlg().GetWindowFramePanel();
  // The second reload comes while the release of the first frame is still pending. Both replaced
  // frames must go, not just the one replaced last.
  SendF5();
  const FramePtr pThird = Dlg().GetWindowFramePanel();
  EXPECT_EQ(pThird->GetWindow(), Window());
  Pump();
  EXPECT_TRUE(pFirst.expired());
  EXPECT_TRUE(pSecond.expired());
  EXPECT_EQ(Dlg().GetWindowFramePanel(), pThird);
}

TEST_F(MainDialogLoad, AFailedOpenLeavesTheWindowBlankAndKeepsThePath) {
  Open(ShowcasePath());
  std::weak_ptr<IKivUIWindowFramePanel> pOld = Dlg().GetWindowFramePanel();
  Open(ShowcasePath("missing.xml"));
  // Lets the posted release run first, so that a frame still alive afterwards must have an owner
  // other than the delay-delete slot.
  Pump();
  // The inspectors keep the frame of the last load that worked; the dialog
  // has let it go, detached.
  const FramePtr pKept = pOld.lock();
  ASSERT_NE(pKept, nullptr);
  EXPECT_EQ(pKept->GetWindow(), nullptr);
  EXPECT_EQ(Dlg().GetWindowFramePanel(), nullptr);
  // The path is still the showcase's, not that of missing.xml, which is what makes the F5 below
  // work.
  EXPECT_EQ(std::u16string(Dlg().GetFilePath().GetString()), std::u16string(ShowcasePath().GetString()));
  // F5 reloads the last file that loaded.
  SendF5();
  ASSERT_NE(Dlg().GetWindowFramePanel(), nullptr);
  EXPECT_EQ(Dlg().GetWindowFramePanel()->GetWindow(), Window());
}

TEST_F(MainDialogLoad, AFailedOpenShowsTheBareWindowAtOnce) {
  Open(ShowcasePath());
  // Lets the loaded window finish its pending work, so that the first picture shows the frame as
  // loaded.
  Pump();
  const auto loaded = platform::headless::SnapshotWindow(Window());
  Open(ShowcasePath("missing.xml"));
  // No loop has run since: the window must have been repainted by the load.
  const auto failed = platform::headless::SnapshotWindow(Window());
  // (The window's own menu is back, so the client area may have shrunk.)
  ASSERT_FALSE(failed.pixels.empty());
  EXPECT_NE(failed.pixels, loaded.pixels);
  // The first pixel serves as the background colour, and all the others must equal it. The picture
  // was checked not to be empty, since front() of an empty vector is undefined.
  const uint32_t nBackground = failed.pixels.front();
  EXPECT_TRUE(std::all_of(failed.pixels.begin(), failed.pixels.end(), [&](uint32_t n) { return n == nBackground; }))
      << "something of the old frame is still shown";
}

// Rec. 601 luma of a colour with bytes blue, green, red, alpha: 0 to 255.
int LumaOf(DWORD nColor) {
  const int nBlue = nColor & 0xFF, nGreen = (nColor >> 8) & 0xFF, nRed = (nColor >> 16) & 0xFF;
  // The weights add up to 1000, so white gives 255000 / 1000 = 255; pure red gives 76245 / 1000,
  // cut to 76. The alpha byte plays no part.
  return (299 * nRed + 587 * nGreen + 114 * nBlue) / 1000;
}

TEST_F(MainDialogLoad, TheThemeCaptionStaysReadableInEveryTheme) {
  Open(ShowcasePath());
  const FramePtr pFrame = Dlg().GetWindowFramePanel();
  ASSERT_NE(pFrame, nullptr);
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanel> pLamp, pCaption;
  ASSERT_EQ(pFrame->FindUIPanel("theme.lamp", &pLamp), S_OK);
  ASSERT_EQ(pFrame->FindUIPanel("theme.caption", &pCaption), S_OK);
  // FindUIPanel hands out the general panel interface; the name of the text colour is only reached
  // through the label's own.
  const auto pLabel = std::dynamic_pointer_cast<Kiv::UX::UI::Panel::IKivUILabel>(pCaption);
  ASSERT_NE(pLabel, nullptr);
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanelSystemObject> pSystemObject;
  ASSERT_EQ(pCaption->GetSystemObject(&pSystemObject), S_OK);
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanelResourceManager> pResources;
  ASSERT_EQ(pSystemObject->GetResourceManager(&pResources), S_OK);
  // The showcase starts in the light theme, so taking dark first makes each round a real change of
  // state.
  for (const char* psTheme : {"dark", "light"}) {
    SCOPED_TRACE(psTheme);
    ASSERT_EQ(pFrame->SetGlobalState("theme", psTheme), S_OK);
    Pump();
    DWORD nBack = 0, nText = 0;
    ASSERT_EQ(pLamp->GetBackgroundColor(&nBack), S_OK);
    // The label gives only a colour name. The resource manager turns it into a value, which is
    // asked for again in each round, because it may differ between themes.
    ASSERT_EQ(pResources->GetColor(pLabel->GetTextColorName(), &nText), S_OK);
    // The gap must be nearly half of the 0 to 255 range, in either direction: on a background of
    // luma 40, the text needs 165 or more.
    EXPECT_GE(std::abs(LumaOf(nBack) - LumaOf(nText)), 125) << std::hex << nBack << " " << nText;
  }
}

// A plain TEST without the fixture, so that the dialog is only constructed. The load must throw
// and leave no frame behind.
TEST(MainDialogWithoutSystemObject, LoadFileFailsInsteadOfCrashing) {
  // Never initialised: no system object, as after a failed start-up.
  CTestKivUIDlg dlg;
  EXPECT_THROW(dlg.LoadFile(ShowcasePath()), Kiv::CKivException);
  EXPECT_EQ(dlg.GetWindowFramePanel(), nullptr);
}

}  // namespace
}  // namespace kiv::test
