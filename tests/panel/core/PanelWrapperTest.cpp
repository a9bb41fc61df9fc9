/*
 * Checks the contract between a control and the inner panel it wraps. Calls made on the control
 * reach the inner panel, while the events and parent links that come from the inner panel name the
 * control. The tests compare a control with its Inner(), then destroy the control to see the inner
 * panel take up its own identity. A system object that refuses to make inner panels shows which
 * error a control's constructor throws.
 */
#include <gtest/gtest.h>

#include "diagnostics/KivException.h"
#include "panel/IKivUIPanelDropTarget.h"
#include "panel/system/KivUIPanelSystemObject.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;

TEST(PanelWrapper, ForwardsToTheInnerPanelWithTheControlAsItself) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto pControl = std::make_shared<CTestControl>(pSystemObject, 42);
  EXPECT_EQ(pControl->GetPanelId(), 42);
  EXPECT_EQ(pControl->Inner()->GetPanelId(), 42);
  EXPECT_STREQ(pControl->GetClassName(), "CTestControl");
  // The id is shared but the class name is not: the inner panel keeps reporting its own class.
  EXPECT_STREQ(pControl->Inner()->GetClassName(), "CKivUIPanel");
  EXPECT_EQ(pControl->GetControlValue(), 7);

  const RECT rc = {1, 2, 31, 42};
  ASSERT_EQ(pControl->SetRect(&rc), S_OK);
  RECT rcInner;
  pControl->Inner()->GetRect(&rcInner);
  EXPECT_EQ(rcInner, rc);

  // The inner panel's events go to the control's NotifyEvent first, named after the control.
  const auto journal = MakeJournal();
  const auto pRecorded = std::make_shared<CTestControl>(pSystemObject, 0, journal, "control");
  const auto pRecorder = AddRecorder(pRecorded, journal, "callback");
  const RECT rcResize = {0, 0, 10, 10};
  ASSERT_EQ(pRecorded->SetRect(&rcResize), S_OK);
  // Ids 24 and 27 are Resize and PositionOfScreenChanged, so one SetRect gives two events and four
  // journal entries.
  EXPECT_EQ(*journal, (std::vector<std::string>{"control.NotifyEvent:24", "callback:24", "control.NotifyEvent:27",
                                                "callback:27"}));
  // Both events name the control as their source, so listeners never see the inner panel's
  // pointer.
  EXPECT_EQ(pRecorder->m_Sources, (std::vector<IKivUIPanel*>{pRecorded.get(), pRecorded.get()}));

  std::shared_ptr<IKivUIPanelSystemObject> pOwnSystemObject;
  ASSERT_EQ(pControl->GetSystemObject(&pOwnSystemObject), S_OK);
  EXPECT_EQ(pOwnSystemObject, pSystemObject);
}

TEST(PanelWrapper, TheDropTargetOperationsForwardToTheInnerPanel) {
  const auto pControl = MakeControl(MakeRootSystemObject());
  // The control has the DropTarget_ methods, yet a cast from its panel interface does not find
  // IKivUIPanelDropTarget.
  EXPECT_EQ(dynamic_cast<IKivUIPanelDropTarget*>(static_cast<IKivUIPanel*>(pControl.get())), nullptr);
  const POINT pt = {1, 1};
  // Starts as true so that the false below proves the call wrote it.
  bool bAccepted = true;
  EXPECT_EQ(pControl->DropTarget_OnDragEnter(nullptr, 0, &pt, &bAccepted), 0u);
  EXPECT_FALSE(bAccepted);
  EXPECT_EQ(pControl->DropTarget_OnDragOver(0, &pt), 0u);
  pControl->DropTarget_OnDragLeave();
  EXPECT_EQ(pControl->DropTarget_OnDrop(nullptr, 0, &pt), 0u);
}

TEST(PanelWrapper, TheDestructorDetachesTheInnerPanelFromTheControl) {
  const auto pSystemObject = MakeRootSystemObject();
  auto pControl = MakeControl(pSystemObject, nullptr, "control", {0, 0, 50, 50});
  const auto pChild = MakePanel(pSystemObject, nullptr, {0, 0, 10, 10});
  pControl->Add(pChild);
  // This reference keeps the inner panel alive when the control goes.
  const PanelPtr pInner = pControl->Inner();
  const auto pRecorder = AddRecorder(pControl, nullptr, "callback");
  pControl.reset();

  // Whatever the inner panel does now, it acts as a panel of its own.
  ASSERT_EQ(pInner->SetVisible(false), S_OK);
  // The callback was registered through the control but still hears the inner panel. A leftover
  // link to the control would show here as a dangling source.
  EXPECT_EQ(pRecorder->m_Sources, (std::vector<IKivUIPanel*>{pInner.get(), pInner.get()}));
  pInner->SetVisible(true);
  const POINT pt = {5, 5};
  int nSurfaceType = 0;
  PanelPtr pHit;
  ASSERT_EQ(pInner->HitTest(&pt, &nSurfaceType, &pHit), S_OK);
  EXPECT_EQ(pHit, pChild);
  // With the child hidden, the same point falls through to the inner panel itself.
  pChild->SetVisible(false);
  ASSERT_EQ(pInner->HitTest(&pt, &nSurfaceType, &pHit), S_OK);
  EXPECT_EQ(pHit, pInner);
  PanelPtr pParent;
  EXPECT_EQ(pChild->GetParent(&pParent), KIV_E_NOT_FOUND);  // the control was its parent
  const auto pOther = MakePanel(pSystemObject);
  ASSERT_EQ(pInner->Add(pOther), S_OK);
  ASSERT_EQ(pOther->GetParent(&pParent), S_OK);
  EXPECT_EQ(pParent, pInner);
}

// A system object whose inner panels cannot be made.
class CFailingSystemObject : public CKivUIPanelSystemObject {
 public:
  CFailingSystemObject(HRESULT hr, bool bEmpty) : CKivUIPanelSystemObject(nullptr), m_hr(hr), m_bEmpty(bEmpty) {}
  HRESULT CreateAggregatePanel(IKivUIPanel* pOuter, int nPanelId, std::shared_ptr<IKivUIPanel>* ppPanel) override {
    // Reports success but leaves *ppPanel unwritten. This is tested first, so m_hr has no effect
    // when m_bEmpty is set.
    if (m_bEmpty) return S_OK;
    if (FAILED(m_hr)) return m_hr;
    return CKivUIPanelSystemObject::CreateAggregatePanel(pOuter, nPanelId, ppPanel);
  }

 private:
  HRESULT m_hr;
  bool m_bEmpty;
};

// A constructor has no result to return, so the control throws and this turns the exception back
// into its HRESULT.
HRESULT ConstructionResult(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject) {
  try {
    std::make_shared<CTestControl>(std::move(pSystemObject), 0);
    return S_OK;
  } catch (const Kiv::CKivException& e) {
    return e.m_hr;
  }
}

TEST(PanelWrapper, AControlWithoutInnerPanelFailsItsConstruction) {
  EXPECT_EQ(ConstructionResult(std::make_shared<CFailingSystemObject>(E_OUTOFMEMORY, false)), E_OUTOFMEMORY);
  EXPECT_EQ(ConstructionResult(std::make_shared<CFailingSystemObject>(S_OK, true)), E_UNEXPECTED);
  EXPECT_EQ(ConstructionResult(nullptr), E_POINTER);
  // The same class with neither failure chosen succeeds, so the errors above come from the
  // arguments alone.
  EXPECT_EQ(ConstructionResult(std::make_shared<CFailingSystemObject>(S_OK, false)), S_OK);
}

}  // namespace
