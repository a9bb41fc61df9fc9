// A panel that leaves the frame's tree, removed itself or with an ancestor,
// stops being the key focus, capture, hover or mouse-over panel, with the
// calls and the event that losing those always brings.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;
using Lines = std::vector<std::string>;

enum class Removal { Itself, Ancestor };

// p (10,10)-(110,110) holds c, at frame (20,20)-(70,70); q stays in the tree.
class FrameTreeRemoval : public FrameTest, public ::testing::WithParamInterface<Removal> {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    m_pP = AddProbe(m_pFramePanel, "p", {10, 10, 110, 110});
    m_pC = AddProbe(m_pP, "c", {10, 10, 60, 60});
    m_pQ = AddProbe(m_pFramePanel, "q", {150, 10, 200, 60});
    for (const auto& p : {m_pP, m_pC, m_pQ}) p->SetInputable(true);
    m_pEvents = AddEventRecorder(m_pFramePanel, m_Journal, "frame", {PANEL_EVENT_KEY_FOCUS_CHANGED});
    Attach();
    SetFocus(m_hWnd);
    // Attaching and focusing may already have written lines, and the tests compare whole journals.
    m_Journal->clear();
  }
  // With Ancestor, c remains a child of p while p leaves the frame, so the frame has to notice
  // panels anywhere below the removed one.
  void RemoveC() {
    if (GetParam() == Removal::Itself)
      ASSERT_EQ(m_pP->Remove(m_pC.get()), S_OK);
    else
      ASSERT_EQ(m_pFramePanel->Remove(m_pP.get()), S_OK);
  }
  // Empties the journal as it reads it, so each check sees only what happened since the previous
  // Take.
  Lines Take() {
    Lines lines = *m_Journal;
    m_Journal->clear();
    return lines;
  }
  PanelPtr Focus() {
    PanelPtr pFocus;
    m_pFrame->GetKeyFocus(&pFocus);
    return pFocus;
  }
  bool Heard(const Lines& lines, const std::string& sPrefix) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that does not scan the line.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& s) { return s.rfind(sPrefix, 0) == 0; });
  }

  ProbePtr m_pP, m_pC, m_pQ;
  std::shared_ptr<CRecordingCallback> m_pEvents;
};

TEST_P(FrameTreeRemoval, TheKeyFocusIsLetGo) {
  ASSERT_EQ(m_pFrame->SetKeyFocus(m_pC), S_OK);
  Take();
  RemoveC();
  // The order matters: the panel's own call comes first, then the focus event that the recorder on
  // the frame panel writes with its id.
  EXPECT_EQ(Take(), (Lines{"c:killfocus", "frame:16"}));
  EXPECT_EQ(Focus(), nullptr);
  hl::KeyDown('A');
  hl::KeyUp('A');
  hl::PumpMessages();
  EXPECT_FALSE(Heard(Take(), "c:"));
}

TEST_P(FrameTreeRemoval, ALockedKeyFocusIsLetGoWithItsLock) {
  ASSERT_EQ(m_pFrame->LockKeyForcus(m_pC), S_OK);
  Take();
  RemoveC();
  EXPECT_EQ(Take(), (Lines{"c:killfocus", "frame:16"}));
  EXPECT_EQ(Focus(), nullptr);
  // Moving the focus to q proves that no lock stayed behind with c.
  EXPECT_EQ(m_pFrame->SetKeyFocus(m_pQ), S_OK);
  EXPECT_EQ(Focus(), m_pQ);
}

TEST_P(FrameTreeRemoval, TheCaptureIsLetGo) {
  ASSERT_EQ(m_pFrame->SetMouseCapture(m_pC), S_OK);
  ASSERT_EQ(GetCapture(), m_hWnd);
  Take();
  RemoveC();
  EXPECT_EQ(m_pFrame->CapturePanel(), nullptr);
  EXPECT_NE(GetCapture(), m_hWnd);
  // The point (40,40) lies inside the area c had, (20,20)-(70,70), so a leftover capture or hit on
  // c would show in the journal.
  SendMouse(WM_MOUSEMOVE, 40, 40);
  SendMouse(WM_LBUTTONDOWN, 40, 40);
  EXPECT_FALSE(Heard(Take(), "c:"));
  EXPECT_EQ(m_pFrame->SetMouseCapture(m_pQ), S_OK);
}

TEST_P(FrameTreeRemoval, TheHoverAndMouseOverPanelsAreLetGo) {
  SendMouse(WM_MOUSEMOVE, 40, 40);
  ASSERT_EQ(m_pFrame->HoverPanel(), m_pC);
  Take();
  RemoveC();
  const Lines lines = Take();
  EXPECT_TRUE(Heard(lines, "c:leave"));
  EXPECT_TRUE(Heard(lines, "c:out"));
  // When only c goes, p is still in the tree and under the cursor at (40,40), so it must not get
  // an out call. When p goes, it must.
  EXPECT_EQ(Heard(lines, "p:out"), GetParam() == Removal::Ancestor);
  EXPECT_EQ(m_pFrame->HoverPanel(), nullptr);
  const auto over = m_pFrame->MouseOverPanels();
  // Only the absence of c is checked, because p may rightly remain in the list when c alone was
  // removed.
  EXPECT_EQ(std::find(over.begin(), over.end(), m_pC.get()), over.end());
}

// A removal elsewhere in the tree leaves them alone.
TEST_P(FrameTreeRemoval, PanelsStillInTheTreeAreKept) {
  ASSERT_EQ(m_pFrame->SetKeyFocus(m_pQ), S_OK);
  ASSERT_EQ(m_pFrame->SetMouseCapture(m_pQ), S_OK);
  Take();
  RemoveC();
  // Nothing at all may be recorded: q loses neither focus nor capture, not even for a moment.
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(Focus(), m_pQ);
  EXPECT_EQ(m_pFrame->CapturePanel(), m_pQ);
}

INSTANTIATE_TEST_SUITE_P(Removals, FrameTreeRemoval, ::testing::Values(Removal::Itself, Removal::Ancestor),
                         [](const ::testing::TestParamInfo<Removal>& info) {
                           // gtest puts this text into the test name, so it must be unique for
                           // each value and free of spaces and punctuation.
                           return std::string(info.param == Removal::Itself ? "Itself" : "WithItsAncestor");
                         });

}  // namespace
}  // namespace kiv::test
