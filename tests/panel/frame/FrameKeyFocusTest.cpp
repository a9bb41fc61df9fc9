// The key focus: keys to the focus panel, Tab, Shift+Tab and the arrows
// moving it, the lock, and SetKeyFocus / LockKeyForcus with their event.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;
using Lines = std::vector<std::string>;

// Three key-event receivers k1, k2 (with a child k3) and a panel that takes
// no keys, in the frame's tree order k1, n, k2, k3.
class FrameKeyFocus : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    m_pK1 = AddProbe(m_pFramePanel, "k1", {0, 0, 50, 50});
    AddProbe(m_pFramePanel, "n", {50, 0, 100, 50});
    m_pK2 = AddProbe(m_pFramePanel, "k2", {100, 0, 200, 100});
    m_pK3 = AddProbe(m_pK2, "k3", {10, 10, 50, 50});
    for (const auto& p : {m_pK1, m_pK2, m_pK3}) p->SetInputable(true);
    m_pEvents = AddEventRecorder(m_pFramePanel, m_Journal, "frame", {PANEL_EVENT_KEY_FOCUS_CHANGED});
    m_pEvents->m_OnEvent = [this, pOn = m_pEvents->m_OnEvent](CPanelEvent* pEvent) {
      pOn(pEvent);
      if (pEvent->m_nId != PANEL_EVENT_KEY_FOCUS_CHANGED) return;
      auto* pChanged = static_cast<CPanelEvent_KeyFocusChanged*>(pEvent);
      m_Journal->push_back("old=" + NameOf(pChanged->m_pOldFocusPanel) + " new=" + NameOf(pChanged->m_pNewFocusPanel));
    };
    Attach();
    SetFocus(m_hWnd);
    m_Journal->clear();
  }
  std::string NameOf(const PanelPtr& pPanel) {
    return pPanel ? m_pRoot->GetPanelName(pPanel->GetPanelId()) : std::string("none");
  }
  std::string Focus() {
    PanelPtr pFocus;
    m_pFrame->GetKeyFocus(&pFocus);
    return NameOf(pFocus);
  }
  // A real key press with Shift held or not, through the message loop.
  void Press(UINT nVirtualKey, bool bShift = false) {
    if (bShift) hl::KeyDown(VK_SHIFT);
    hl::KeyDown(nVirtualKey);
    hl::KeyUp(nVirtualKey);
    if (bShift) hl::KeyUp(VK_SHIFT);
    hl::PumpMessages();
  }
  Lines Take() {
    Lines lines = *m_Journal;
    m_Journal->clear();
    return lines;
  }

  ProbePtr m_pK1, m_pK2, m_pK3;
  std::shared_ptr<CRecordingCallback> m_pEvents;
};

TEST_F(FrameKeyFocus, TabShiftTabAndTheArrowsMoveTheFocusInTreeOrder) {
  const struct {
    const char* psKey;
    UINT nVirtualKey;
    bool bShift;
    const char* psFocus;
  } steps[] = {
      {"Tab from no focus", VK_TAB, false, "k1"},
      {"Right", VK_RIGHT, false, "k2"},
      {"Down", VK_DOWN, false, "k3"},
      {"Tab wraps", VK_TAB, false, "k1"},
      {"Shift+Tab wraps", VK_TAB, true, "k3"},
      {"Left", VK_LEFT, false, "k2"},
      {"Up", VK_UP, false, "k1"},
      {"another key", 'A', false, "k1"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.psKey);
    SpyMessages().clear();
    Press(step.nVirtualKey, step.bShift);
    EXPECT_EQ(Focus(), step.psFocus);
    EXPECT_TRUE(SpySaw(WM_KEYDOWN));  // the window still sees every key
    EXPECT_TRUE(SpySaw(WM_KEYUP));
  }
  const Lines lines = Take();
  // No KeyFocusChanged for moves by key.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& s) { return s.rfind("frame:", 0) == 0; }),
            0);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4), (Lines{"k1:focus", "k1:keyup9", "k1:keydown39", "k1:killfocus"}));
}

TEST_F(FrameKeyFocus, TheFocusPanelHearsKeysAndAKeyItHandlesMovesNothing) {
  ASSERT_EQ(m_pFrame->SetKeyFocus(m_pK2), S_OK);
  m_pK2->m_Handles = {"keydown"};
  Take();
  Press(VK_TAB);
  EXPECT_EQ(Take(), (Lines{"k2:keydown9", "k2:keyup9"}));
  EXPECT_EQ(Focus(), "k2");
}

TEST_F(FrameKeyFocus, SetKeyFocusRaisesKeyFocusChangedOnlyForAChange) {
  EXPECT_EQ(m_pFrame->SetKeyFocus(m_pK1), S_OK);
  EXPECT_EQ(GetFocus(), m_hWnd);
  EXPECT_EQ(Take(), (Lines{"k1:focus", "frame:16", "old=none new=k1"}));
  // The same panel again: told twice, no event.
  EXPECT_EQ(m_pFrame->SetKeyFocus(m_pK1), S_OK);
  EXPECT_EQ(Take(), (Lines{"k1:killfocus", "k1:focus"}));
  // The frame itself, or nothing, clears the focus.
  EXPECT_EQ(m_pFrame->SetKeyFocus(m_pFramePanel), S_OK);
  EXPECT_EQ(Take(), (Lines{"k1:killfocus", "frame:16", "old=k1 new=none"}));
  EXPECT_EQ(m_pFrame->SetKeyFocus(nullptr), S_OK);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Focus(), "none");
}

TEST_F(FrameKeyFocus, TheLockHoldsTheFocusAgainstKeysSetKeyFocusAndLosingTheWindowFocus) {
  ASSERT_EQ(m_pFrame->SetKeyFocus(m_pK1), S_OK);
  Take();
  SetFocus(nullptr);
  ASSERT_EQ(m_pFrame->LockKeyForcus(m_pK2), S_OK);  // moves it, without the window focus or an event
  EXPECT_EQ(Take(), (Lines{"k1:killfocus", "k2:focus"}));
  EXPECT_NE(GetFocus(), m_hWnd);
  SetFocus(m_hWnd);
  Press(VK_TAB);
  EXPECT_EQ(Focus(), "k2");
  CLogCapture capture;
  EXPECT_EQ(m_pFrame->SetKeyFocus(m_pK1), KIV_E_INVALID_STATE);
  ASSERT_EQ(Records(capture).size(), 1u);
  EXPECT_EQ(Records(capture)[0].sMessage, "m_bLockedKeyFocus is true.");
  Send(WM_KILLFOCUS);
  EXPECT_EQ(Focus(), "k2");
  // On the focus panel the lock only locks; an empty panel clears the focus
  // and leaves the lock.
  Take();
  ASSERT_EQ(m_pFrame->LockKeyForcus(m_pK2), S_OK);
  EXPECT_TRUE(Take().empty());
  ASSERT_EQ(m_pFrame->LockKeyForcus(nullptr), S_OK);
  EXPECT_EQ(Take(), (Lines{"k2:killfocus"}));
  EXPECT_EQ(m_pFrame->SetKeyFocus(m_pK1), KIV_E_INVALID_STATE);

  ASSERT_EQ(m_pFrame->UnlockKeyFocus(), S_OK);
  ASSERT_EQ(m_pFrame->SetKeyFocus(m_pK3), S_OK);
  Take();
  Send(WM_KILLFOCUS);  // unlocked: the focus panel loses the focus with the window
  EXPECT_EQ(Take(), (Lines{"k3:killfocus"}));
  EXPECT_EQ(Focus(), "none");
}

TEST_F(FrameKeyFocus, WithoutAWindowTheFocusOperationsAreRefused) {
  ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
  CLogCapture capture;
  EXPECT_EQ(m_pFrame->SetKeyFocus(m_pK1), KIV_E_INVALID_STATE);
  EXPECT_EQ(m_pFrame->LockKeyForcus(m_pK1), KIV_E_INVALID_STATE);
  EXPECT_EQ(m_pFrame->UnlockKeyFocus(), KIV_E_INVALID_STATE);
  for (const auto& record : Records(capture)) EXPECT_EQ(record.sMessage, "m_hWnd is null.");
  EXPECT_EQ(Records(capture).size(), 3u);
  PanelPtr pFocus = m_pK1;
  EXPECT_EQ(m_pFrame->GetKeyFocus(&pFocus), S_OK);
  EXPECT_EQ(pFocus, nullptr);
}

}  // namespace
}  // namespace kiv::test
