#include <gtest/gtest.h>

#include "panel/core/KivUIPanel.h"
#include "platform/Win.h"
#include "platform/com/DragDrop.h"
#include "tests/panel/support/ServicesTestSupport.h"

namespace {
using namespace kiv::test;
namespace dd = kiv::platform::dragdrop;

// A plain panel that records the drag calls it gets, with their points, and
// accepts a drag when told.
class CDropPanel : public CKivUIPanel {
 public:
  CDropPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, Journal journal, std::string sName, bool bAccept)
      : CKivUIPanel(std::move(pSystemObject), 0),
        m_Journal(std::move(journal)),
        m_sName(std::move(sName)),
        m_bAccept(bAccept) {}

  DWORD DropTarget_OnDragEnter(IDataObject* pDataObj, DWORD, const POINT* pPoint, bool* pbAccepted) override {
    Record("enter", pPoint);
    m_pData = pDataObj;
    *pbAccepted = m_bAccept;
    return DROPEFFECT_COPY;
  }
  DWORD DropTarget_OnDragOver(DWORD, const POINT* pPoint) override {
    Record("over", pPoint);
    return DROPEFFECT_MOVE;
  }
  void DropTarget_OnDragLeave() override { m_Journal->push_back(m_sName + ".leave"); }
  DWORD DropTarget_OnDrop(IDataObject* pDataObj, DWORD, const POINT* pPoint) override {
    Record(pDataObj == m_pData ? "drop" : "drop(other data)", pPoint);
    return DROPEFFECT_LINK;
  }

  IDataObject* m_pData = nullptr;

 private:
  void Record(const char* psWhat, const POINT* pPoint) {
    m_Journal->push_back(m_sName + "." + psWhat + " " + std::to_string(pPoint->x) + "," + std::to_string(pPoint->y));
  }
  Journal m_Journal;
  std::string m_sName;
  bool m_bAccept;
};

class FrameDropTarget : public FrameServicesTest {
 protected:
  void SetUp() override {
    FrameServicesTest::SetUp();
    m_pData = dd::CreateEmptyDataObject();
  }
  void TearDown() override {
    m_pData->Release();
    FrameServicesTest::TearDown();
  }
  std::shared_ptr<CDropPanel> AddDropPanel(const char* psName, RECT rc, bool bAccept,
                                           const PanelPtr& pParent = nullptr) {
    auto pPanel = std::make_shared<CDropPanel>(m_pSystemObject, m_Journal, psName, bAccept);
    pPanel->SetRect(&rc);
    (pParent ? pParent : PanelPtr(m_pFrame))->Add(pPanel);
    return pPanel;
  }
  // A client point of the host window in screen coordinates, as OLE gives it.
  POINTL Screen(int x, int y) const {
    POINT pt = {x, y};
    ClientToScreen(m_hWnd, &pt);
    return POINTL{pt.x, pt.y};
  }
  IDataObject* m_pData = nullptr;
};

// Plain panels accept nothing and controls are no drop targets: every call
// of a drag over them reports DROPEFFECT_NONE.
TEST_F(FrameDropTarget, ADragOverPlainPanelsAndControlsEndsWithNoEffect) {
  const auto pPanel = AddPanel("plain", {0, 0, 200, 200});
  const auto pControl = MakeControl(m_pSystemObject, m_Journal, "control", {10, 10, 100, 100});
  pPanel->Add(pControl);
  m_Journal->clear();  // the control's own Resize and position events
  const struct { int x, y; } points[] = {{20, 20}, {150, 150}, {300, 250}};
  for (const auto& p : points) {
    DWORD dwEffect = DROPEFFECT_COPY;
    EXPECT_EQ(dd::TestDragEnter(m_hWnd, m_pData, MK_LBUTTON, Screen(p.x, p.y), &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, DROPEFFECT_NONE);
    dwEffect = DROPEFFECT_COPY;
    EXPECT_EQ(dd::TestDragOver(m_hWnd, MK_LBUTTON, Screen(p.x + 1, p.y), &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, DROPEFFECT_NONE);
    dwEffect = DROPEFFECT_COPY;
    EXPECT_EQ(dd::TestDrop(m_hWnd, m_pData, 0, Screen(p.x + 1, p.y), &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, DROPEFFECT_NONE);
  }
  EXPECT_TRUE(m_Journal->empty());
}

// A panel that declines is passed over for its parent; the accepting one
// holds the drag, gets the points in its own coordinates and the drop.
TEST_F(FrameDropTarget, TheNearestAcceptingPanelHoldsTheDragUntilTheDrop) {
  const auto pOuter = AddDropPanel("outer", {50, 50, 250, 250}, true);
  AddDropPanel("inner", {10, 10, 110, 110}, false, pOuter);
  DWORD dwEffect = 0;
  ASSERT_EQ(dd::TestDragEnter(m_hWnd, m_pData, MK_LBUTTON, Screen(70, 80), &dwEffect), S_OK);
  EXPECT_EQ(dwEffect, DROPEFFECT_COPY);
  ASSERT_EQ(dd::TestDragOver(m_hWnd, MK_LBUTTON, Screen(75, 85), &dwEffect), S_OK);
  EXPECT_EQ(dwEffect, DROPEFFECT_MOVE);
  // A second enter while the panel holds the drag changes nothing.
  ASSERT_EQ(dd::TestDragEnter(m_hWnd, m_pData, MK_LBUTTON, Screen(75, 85), &dwEffect), S_OK);
  EXPECT_EQ(dwEffect, DROPEFFECT_NONE);
  ASSERT_EQ(dd::TestDrop(m_hWnd, m_pData, 0, Screen(80, 90), &dwEffect), S_OK);
  EXPECT_EQ(dwEffect, DROPEFFECT_LINK);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"inner.enter 10,20", "outer.enter 20,30", "outer.over 25,35",
                                                  "outer.drop 30,40"}));
}

// Leaving the accepting panel is a leave there and, in the same DragOver, an
// enter on the next panel with the data object of the drag.
TEST_F(FrameDropTarget, MovingToAnotherPanelLeavesTheFirstAndEntersTheSecond) {
  const auto pLeft = AddDropPanel("left", {0, 0, 100, 100}, true);
  const auto pRight = AddDropPanel("right", {100, 0, 200, 100}, true);
  DWORD dwEffect = 0;
  ASSERT_EQ(dd::TestDragEnter(m_hWnd, m_pData, MK_LBUTTON, Screen(50, 50), &dwEffect), S_OK);
  ASSERT_EQ(dd::TestDragOver(m_hWnd, MK_LBUTTON, Screen(150, 50), &dwEffect), S_OK);
  EXPECT_EQ(dwEffect, DROPEFFECT_COPY);
  EXPECT_EQ(pRight->m_pData, m_pData);
  ASSERT_EQ(dd::TestDragLeave(m_hWnd), S_OK);
  EXPECT_EQ(*m_Journal,
            (std::vector<std::string>{"left.enter 50,50", "left.leave", "right.enter 50,50", "right.leave"}));
  // After the leave the next drag starts afresh.
  m_Journal->clear();
  ASSERT_EQ(dd::TestDragOver(m_hWnd, MK_LBUTTON, Screen(20, 20), &dwEffect), S_OK);
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"left.enter 20,20"}));
  EXPECT_EQ(pLeft->m_pData, nullptr);
}

TEST_F(FrameDropTarget, BadArgumentsFailTheCallWithARecord) {
  CLogCapture capture;
  DWORD dwEffect = 0;
  EXPECT_EQ(dd::TestDragEnter(m_hWnd, nullptr, 0, Screen(1, 1), &dwEffect), E_POINTER);
  EXPECT_EQ(dd::TestDragEnter(m_hWnd, m_pData, 0, Screen(1, 1), nullptr), E_POINTER);
  EXPECT_EQ(dd::TestDragOver(m_hWnd, 0, Screen(1, 1), nullptr), E_POINTER);
  EXPECT_EQ(dd::TestDrop(m_hWnd, m_pData, 0, Screen(1, 1), nullptr), E_POINTER);
  const auto records = Records(capture);
  ASSERT_EQ(records.size(), 8u);
  EXPECT_EQ(records[0], (SErrorRecord{"KivUIWindowFramePanel", "CKivUIWindowFramePanel::DropTarget_OnDragEnter",
                                      "pDataObj is null."}));
  EXPECT_EQ(records[1], (SErrorRecord{"KivUIWindowFramePanel", "CKivUIWindowFramePanel::CDropTarget::DragEnter",
                                      "m_pOwner->DropTarget_OnDragEnter() failed.[0x80004003]"}));
  EXPECT_EQ(records[2].sMessage, "pdwEffect is null.");
  EXPECT_EQ(records[7].sMessage, "m_pOwner->DropTarget_OnDrop() failed.[0x80004003]");
}

// The drop target lives inside the frame: COM's reference counting does not
// reach it, and a failed query leaves no stale pointer behind.
TEST_F(FrameDropTarget, TheDropTargetAnswersOnlyItsOwnInterfaces) {
  auto* pFrame = dynamic_cast<CKivUIWindowFramePanel*>(m_pFrame.get());
  ASSERT_NE(pFrame, nullptr);
  CKivUIWindowFramePanel::CDropTarget target(pFrame);
  void* pv = &target;
  EXPECT_EQ(target.QueryInterface(IID_IDataObject, &pv), E_NOINTERFACE);
  EXPECT_EQ(pv, nullptr);
  EXPECT_EQ(target.QueryInterface(IID_IDropTarget, &pv), S_OK);
  EXPECT_EQ(pv, static_cast<IDropTarget*>(&target));
  EXPECT_EQ(target.QueryInterface(IID_IUnknown, &pv), S_OK);
  EXPECT_EQ(target.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(target.AddRef(), 1u);
  EXPECT_EQ(target.Release(), 0u);
  EXPECT_EQ(target.UnRegister(), S_OK);  // never registered
  CKivUIWindowFramePanel::CDropTarget orphan(nullptr);
  DWORD dwEffect = 0;
  EXPECT_EQ(orphan.DragOver(0, POINTL{0, 0}, &dwEffect), E_FAIL);
  EXPECT_EQ(orphan.DragLeave(), E_FAIL);
}

// Detaching revokes the registration; attaching registers it again.
TEST_F(FrameDropTarget, TheTargetIsRegisteredWhileTheFrameIsAttached) {
  AddDropPanel("p", {0, 0, 100, 100}, true);
  DWORD dwEffect = 0;
  ASSERT_EQ(m_pFrame->SetWindow(nullptr, false, false), S_OK);
  EXPECT_EQ(dd::TestDragEnter(m_hWnd, m_pData, 0, Screen(5, 5), &dwEffect), DRAGDROP_E_NOTREGISTERED);
  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, false, false), S_OK);
  EXPECT_EQ(dd::TestDragEnter(m_hWnd, m_pData, 0, Screen(5, 5), &dwEffect), S_OK);
  EXPECT_EQ(dwEffect, DROPEFFECT_COPY);
}

}  // namespace
