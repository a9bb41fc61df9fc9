/*
 * Feeds mouse, key and drop input into panels through their receiver interfaces and checks the
 * events that come out. A table pairs each input call with the id and the event class it should
 * raise, and one test runs it over a plain panel and a control; a recorder on the panel journals
 * the ids and can mark an event as handled. Further tests look at the payloads, the handled flag,
 * a null point and the refusal of drops.
 */
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "panel/IKivUIPanelDropTarget.h"
#include "panel/IKivUIPanelKeyEventReceivable.h"
#include "panel/IKivUIPanelMouseEventReceivable.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;

using Receive = std::function<HRESULT(IKivUIPanelMouseEventReceivable*, IKivUIPanelKeyEventReceivable*, bool*)>;

// Both receivers are passed to each call and the lambda uses the one it needs, which lets mouse
// and key input share a table.
struct SReceiverCase {
  const char* psName;
  Receive receive;
  // Serves twice: as the id expected in the journal and as the id the recorder is told to handle.
  int nId;
  // A reference is enough, since type_info objects live until the program ends.
  const std::type_info& type;
  // False for the four calls without a flag parameter, whose flag is then not compared.
  bool bCopiesHandled;
};

const POINT g_pt = {3, 4};

const SReceiverCase g_ReceiverCases[] = {
    {"OnMouseOver", [](auto* m, auto*, bool*) { return m->OnMouseOver(); }, 0, typeid(CPanelEvent), false},
    {"OnMouseOut", [](auto* m, auto*, bool*) { return m->OnMouseOut(); }, 1, typeid(CPanelEvent), false},
    {"OnMouseEnter", [](auto* m, auto*, bool*) { return m->OnMouseEnter(); }, 2, typeid(CPanelEvent), false},
    {"OnMouseLeave", [](auto* m, auto*, bool*) { return m->OnMouseLeave(); }, 3, typeid(CPanelEvent), false},
    {"OnMouseMove", [](auto* m, auto*, bool* b) { return m->OnMouseMove(0x1, &g_pt, b); }, 4,
     typeid(CPanelEvent_MouseMove), true},
    {"OnButtonDown", [](auto* m, auto*, bool* b) { return m->OnButtonDown(1, 0x1, &g_pt, b); }, 5,
     typeid(CPanelEvent_MouseButton), true},
    {"OnButtonUp", [](auto* m, auto*, bool* b) { return m->OnButtonUp(3, 0x2, &g_pt, b); }, 6,
     typeid(CPanelEvent_MouseButton), true},
    {"OnMouseWheel", [](auto* m, auto*, bool* b) { return m->OnMouseWheel(0x8, -120, &g_pt, b); }, 7,
     typeid(CPanelEvent_MouseWheel), true},
    {"OnKeyDown", [](auto*, auto* k, bool* b) { return k->OnKeyDown(0x41, 1, 0x1E, b); }, 8,
     typeid(CPanelEvent_KeyEvent), true},
    {"OnKeyUp", [](auto*, auto* k, bool* b) { return k->OnKeyUp(0x41, 1, 0xC01E, b); }, 9, typeid(CPanelEvent_KeyEvent),
     true},
};

// Each receiver of a plain panel and of a control raises its event, with the
// outer object as source, and copies the handled flag back where it has one.
TEST(PanelReceivers, EveryInputBecomesAnEventOfRouteZero) {
  const auto pSystemObject = MakeRootSystemObject();
  for (const PanelPtr& pPanel : {MakePanel(pSystemObject), PanelPtr(MakeControl(pSystemObject))}) {
    // The parent's recorder shares the journal, so an event that travelled up would show as a
    // second entry.
    const auto pParent = MakePanel(pSystemObject);
    pParent->Add(pPanel);
    const auto journal = MakeJournal();
    const auto pRecorder = AddRecorder(pPanel, journal, "panel");
    AddRecorder(pParent, journal, "parent");
    const std::type_info* pType = nullptr;
    // typeid on the dereferenced event gives the class it was created as, whatever the pointer
    // type says.
    pRecorder->m_OnEvent = [&](CPanelEvent* pEvent) {
      pType = &typeid(*pEvent);
      EXPECT_EQ(pEvent->m_nRoute, 0);
      EXPECT_EQ(pEvent->m_pSource, pPanel.get());
    };
    auto* pMouse = dynamic_cast<IKivUIPanelMouseEventReceivable*>(pPanel.get());
    auto* pKey = dynamic_cast<IKivUIPanelKeyEventReceivable*>(pPanel.get());
    ASSERT_NE(pMouse, nullptr);
    ASSERT_NE(pKey, nullptr);
    for (const auto& c : g_ReceiverCases) {
      for (bool bHandle : {false, true}) {
        journal->clear();
        // The ids in the table run from 0 to 9, so -1 matches none of them and the event stays
        // unhandled.
        pRecorder->m_nHandleId = bHandle ? c.nId : -1;
        bool bHandled = !bHandle;  // the receiver must overwrite it
        EXPECT_EQ(c.receive(pMouse, pKey, &bHandled), S_OK) << c.psName;
        EXPECT_EQ(*journal, std::vector<std::string>{"panel:" + std::to_string(c.nId)}) << c.psName;
        EXPECT_EQ(*pType, c.type) << c.psName;
        if (c.bCopiesHandled) {
          EXPECT_EQ(bHandled, bHandle) << c.psName;
        }
      }
    }
    journal->clear();
    // Focus changes are accepted but raise no event.
    pKey->OnKeyFocus();
    pKey->OnKillKeyFocus();
    EXPECT_TRUE(journal->empty());
  }
}

TEST(PanelReceivers, ThePayloadsCarryTheArguments) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto pPanel = MakePanel(pSystemObject);
  const auto pRecorder = AddRecorder(pPanel, nullptr, "panel");
  std::unique_ptr<CPanelEvent> pLast;
  // The event is cloned to outlive the callback. Each new input replaces pLast and destroys the
  // former clone, so pButton, pWheel and pMove must not be used after the next call.
  pRecorder->m_OnEvent = [&](CPanelEvent* pEvent) { pLast.reset(pEvent->Clone()); };
  auto* pMouse = dynamic_cast<IKivUIPanelMouseEventReceivable*>(pPanel.get());
  auto* pKey = dynamic_cast<IKivUIPanelKeyEventReceivable*>(pPanel.get());
  bool bHandled = false;

  pMouse->OnButtonUp(3, 0x2, &g_pt, &bHandled);
  const auto* pButton = dynamic_cast<CPanelEvent_MouseButton*>(pLast.get());
  ASSERT_NE(pButton, nullptr);
  EXPECT_EQ(pButton->m_nButton, 3u);
  EXPECT_EQ(pButton->m_nFlags, 0x2u);
  EXPECT_EQ(pButton->m_pt, g_pt);

  pMouse->OnMouseWheel(0x8, -120, &g_pt, &bHandled);
  const auto* pWheel = dynamic_cast<CPanelEvent_MouseWheel*>(pLast.get());
  ASSERT_NE(pWheel, nullptr);
  EXPECT_EQ(pWheel->m_nDelta, -120);
  EXPECT_EQ(pWheel->m_nFlags, 0x8u);

  pMouse->OnMouseMove(0x10, &g_pt, &bHandled);
  const auto* pMove = dynamic_cast<CPanelEvent_MouseMove*>(pLast.get());
  ASSERT_NE(pMove, nullptr);
  EXPECT_EQ(pMove->m_nFlags, 0x10u);
  EXPECT_EQ(pMove->m_pt, g_pt);

  pKey->OnKeyUp(0x41, 2, 0xC01E, &bHandled);
  const auto* pKeyEvent = dynamic_cast<CPanelEvent_KeyEvent*>(pLast.get());
  ASSERT_NE(pKeyEvent, nullptr);
  EXPECT_EQ(pKeyEvent->m_nChar, 0x41u);
  EXPECT_EQ(pKeyEvent->m_nRepCnt, 2u);
  EXPECT_EQ(pKeyEvent->m_nFlags, 0xC01Eu);
}

// The flag starts as true, so the false afterwards was written by the receiver. The null point is
// refused with E_POINTER and a record.
TEST(PanelReceivers, APlainPanelWithoutCallbacksReportsNotHandled) {
  const auto pPanel = MakePanel(MakeRootSystemObject());
  bool bHandled = true;
  EXPECT_EQ(dynamic_cast<IKivUIPanelMouseEventReceivable*>(pPanel.get())->OnButtonDown(1, 0, &g_pt, &bHandled), S_OK);
  EXPECT_FALSE(bHandled);
  CLogCapture capture;
  EXPECT_EQ(dynamic_cast<IKivUIPanelMouseEventReceivable*>(pPanel.get())->OnMouseMove(0, nullptr, &bHandled),
            E_POINTER);
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{{"KivUIPanel", "CKivUIPanel::OnMouseMove", "pPoint is null."}}));
}

TEST(PanelReceivers, APlainPanelAcceptsNoDrop) {
  const auto pPanel = MakePanel(MakeRootSystemObject());
  auto* pDropTarget = dynamic_cast<IKivUIPanelDropTarget*>(pPanel.get());
  ASSERT_NE(pDropTarget, nullptr);
  // Starts as true to show that entering overwrites it. Enter and drop get a null first argument
  // and still return 0.
  bool bAccepted = true;
  EXPECT_EQ(pDropTarget->DropTarget_OnDragEnter(nullptr, 0, &g_pt, &bAccepted), 0u);
  EXPECT_FALSE(bAccepted);
  EXPECT_EQ(pDropTarget->DropTarget_OnDragOver(0, &g_pt), 0u);
  pDropTarget->DropTarget_OnDragLeave();
  EXPECT_EQ(pDropTarget->DropTarget_OnDrop(nullptr, 0, &g_pt), 0u);
}

}  // namespace
