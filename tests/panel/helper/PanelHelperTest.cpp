/*
 * Runs the static functions of CKivUIPanelHelper on small panel trees and compares the results
 * with lists and numbers worked out by hand. They convert coordinates, walk the tree for
 * overlapped, focusable or hit panels, combine alpha values, translate text flags, and find client
 * rectangles and visibility. gtest builds a new fixture for each test, so each starts with a fresh
 * root, hangs children below it and sets their flags before calling the helper. Where a call
 * should fail, a log capture made beforehand collects the error record that goes with the returned
 * code.
 */
#include <gtest/gtest.h>

#include <functional>

#include "bitmap/KivBlendInfo.h"
#include "panel/KivUIPanelDefines.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "platform/text/DrawTextFlags.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;
using namespace Kiv::UX::UI::Bitmap;

// A control that answers GetChildItems through m_Answer when it has one.
class CListingControl : public CKivUIPanelT<IKivUIPanel> {
 public:
  using CKivUIPanelT::CKivUIPanelT;
  const char* GetClassName() override { return "CListingControl"; }
  HRESULT GetChildItems(PanelList* pChildItems) override {
    // An empty std::function tests as false, so without an answer the control behaves like its
    // base class.
    return m_Answer ? m_Answer(pChildItems) : CKivUIPanelT::GetChildItems(pChildItems);
  }
  std::function<HRESULT(PanelList*)> m_Answer;
};

class PanelHelper : public ::testing::Test {
 protected:
  PanelPtr Child(const PanelPtr& pParent, RECT rc, const char* psName = nullptr) {
    auto pChild = MakePanel(m_pSystemObject, psName, rc);
    pParent->Add(pChild);
    return pChild;
  }

  // Must stay declared before m_pRoot: members are initialised in declaration order, and the root
  // is made from this object.
  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject = MakeRootSystemObject();
  // The root lies off the origin on purpose, so a calculation that wrongly added its position
  // would be out by 7.
  PanelPtr m_pRoot = MakePanel(m_pSystemObject, "root", {7, 7, 207, 207});
};

TEST_F(PanelHelper, CoordinatesAddEveryPositionButTheRoots) {
  const auto pChild = Child(m_pRoot, {5, 5, 105, 105});
  const auto pGrandChild = Child(pChild, {10, 20, 40, 40});
  const auto pOther = Child(m_pRoot, {50, 50, 60, 60});
  const POINT ptZero = {0, 0};
  // Starts at a value no check expects, so an output that was never written is noticed.
  POINT pt = {-1, -1};
  ASSERT_EQ(CKivUIPanelHelper::ClientToScreen(&ptZero, &pt, m_pRoot), S_OK);
  EXPECT_EQ(pt, (POINT{0, 0}));
  // The child at (5,5) and the grandchild at (10,20) add up to (15,25); the root's (7,7) is left
  // out.
  ASSERT_EQ(CKivUIPanelHelper::ClientToScreen(&ptZero, &pt, pGrandChild), S_OK);
  EXPECT_EQ(pt, (POINT{15, 25}));
  const RECT rcClient = {1, 2, 3, 4};
  RECT rc;
  // Both corners move by the same (15,25), so the size is kept: left 1 becomes 16 and bottom 4
  // becomes 29.
  ASSERT_EQ(CKivUIPanelHelper::ClientToScreen(&rcClient, &rc, pGrandChild), S_OK);
  EXPECT_EQ(rc, (RECT{16, 27, 18, 29}));
  const POINT ptScreen = {16, 26};
  ASSERT_EQ(CKivUIPanelHelper::ScreenToClient(&ptScreen, &pt, pGrandChild), S_OK);
  EXPECT_EQ(pt, (POINT{1, 1}));
  const POINT ptSource = {1, 1};
  // Goes through the common screen space: (1,1) plus (15,25) is (16,26), and minus the other
  // panel's (50,50) that is (-34,-24). Points outside the target are not clamped.
  ASSERT_EQ(CKivUIPanelHelper::ClientToClient(pGrandChild, &ptSource, pOther, &pt), S_OK);
  EXPECT_EQ(pt, (POINT{-34, -24}));
}

TEST_F(PanelHelper, ANullPanelIsRefused) {
  CLogCapture capture;
  const POINT ptZero = {0, 0};
  POINT pt;
  EXPECT_EQ(CKivUIPanelHelper::ClientToScreen(&ptZero, &pt, nullptr), E_POINTER);
  EXPECT_EQ(CKivUIPanelHelper::ClientToClient(m_pRoot, &ptZero, nullptr, &pt), E_POINTER);
  IKivUIPanel::PanelList list;
  EXPECT_EQ(CKivUIPanelHelper::EnumOverlappedPanel(nullptr, &list), E_POINTER);
  EXPECT_EQ(CKivUIPanelHelper::EnumKeyEventReceivablePanel(nullptr, &list), E_POINTER);
  // Each refused call leaves exactly one record under its own name. ClientToClient in particular
  // reports its null target itself, not through a conversion it might call.
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{
                {"KivUIPanelHelper", "CKivUIPanelHelper::ClientToScreen", "pTargetPanel is null."},
                {"KivUIPanelHelper", "CKivUIPanelHelper::ClientToClient", "pDestPanel is null."},
                {"KivUIPanelHelper", "CKivUIPanelHelper::EnumOverlappedPanel", "pPanel is null."},
                {"KivUIPanelHelper", "CKivUIPanelHelper::EnumKeyEventReceivablePanel", "pCurrentPanel is null."}}));
}

TEST_F(PanelHelper, KeyFocusOrderSkipsDisabledAndHiddenSubtrees) {
  const RECT rc = {0, 0, 10, 10};
  const auto pA = Child(m_pRoot, rc, "a");
  const auto pB = Child(m_pRoot, rc, "b");
  const auto pB1 = Child(pB, rc, "b1");
  const auto pC = Child(m_pRoot, rc, "c");
  const auto pC1 = Child(pC, rc, "c1");
  const auto pD = Child(m_pRoot, rc, "d");
  const auto pD1 = Child(pD, rc, "d1");
  const auto pE = Child(m_pRoot, rc, "e");
  // b is left out although b1 is in: a panel that takes no input omits only itself. c1 and d1 take
  // input but sit below a disabled and a hidden panel, which cut off their whole subtree.
  for (const auto& p : {pA, pB1, pC, pC1, pD1, pE}) p->SetInputable(true);
  pC->SetEnable(false);
  pD->SetVisible(false);

  IKivUIPanel::PanelList order;
  ASSERT_EQ(CKivUIPanelHelper::EnumKeyEventReceivablePanel(m_pRoot.get(), &order), S_OK);
  EXPECT_EQ(order, (IKivUIPanel::PanelList{pA, pB1, pE}));

  // The focus order a, b1, e is a ring, so next after e is a and previous before a is e. Without a
  // current panel the search starts at the first or last entry, and next from c1, which is not in
  // the order, also gives a.
  struct Case {
    bool bNext;
    PanelPtr pCurrent;
    PanelPtr pExpected;
  } cases[] = {
      {true, nullptr, pA}, {true, pA, pB1},      {true, pB1, pE},  {true, pE, pA},
      {true, pC1, pA},     {false, nullptr, pE}, {false, pE, pB1}, {false, pA, pE},
  };
  for (const auto& c : cases) {
    PanelPtr pFound;
    const HRESULT hr =
        c.bNext ? CKivUIPanelHelper::FindNextKeyEventReceivablePanel(m_pRoot.get(), c.pCurrent.get(), &pFound)
                : CKivUIPanelHelper::FindPrevKeyEventReceivablePanel(m_pRoot.get(), c.pCurrent.get(), &pFound);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(pFound, c.pExpected);
  }
}

TEST_F(PanelHelper, KeyFocusWithOneOrNoInputablePanel) {
  const auto pOnly = Child(m_pRoot, {0, 0, 10, 10});
  Child(m_pRoot, {0, 0, 10, 10});
  PanelPtr pFound;
  CLogCapture capture;
  // With nothing to focus the search returns an error and logs it, rather than succeeding with a
  // null panel.
  EXPECT_EQ(CKivUIPanelHelper::FindNextKeyEventReceivablePanel(m_pRoot.get(), nullptr, &pFound), KIV_E_NOT_FOUND);
  EXPECT_EQ(Records(capture),
            (std::vector<SErrorRecord>{
                {"KivUIPanelHelper", "CKivUIPanelHelper::FindNextKeyEventReceivablePanel", "not found."}}));
  pOnly->SetInputable(true);
  // The ring has a single entry here, so both directions wrap round to the current panel itself.
  ASSERT_EQ(CKivUIPanelHelper::FindNextKeyEventReceivablePanel(m_pRoot.get(), pOnly.get(), &pFound), S_OK);
  EXPECT_EQ(pFound, pOnly);
  ASSERT_EQ(CKivUIPanelHelper::FindPrevKeyEventReceivablePanel(m_pRoot.get(), pOnly.get(), &pFound), S_OK);
  EXPECT_EQ(pFound, pOnly);
}

TEST_F(PanelHelper, OverlappedPanelsAreListedByTheirOwnFlagsDepthFirst) {
  const RECT rc = {0, 0, 10, 10};
  const auto pX = Child(m_pRoot, rc);
  const auto pX1 = Child(pX, rc);
  const auto pY = Child(m_pRoot, rc);
  const auto pY1 = Child(pY, rc);
  const auto pZ = Child(m_pRoot, rc);
  const auto pZ1 = Child(pZ, rc);
  for (const auto& p : {pX1, pY, pY1, pZ, pZ1}) p->SetOverlapped(true);
  pX->SetVisible(false);  // hides its child, which the frame still draws
  pZ->SetVisible(false);  // an invisible overlapped panel is not listed
  IKivUIPanel::PanelList list = {m_pRoot};
  // Unlike in the focus walk, a hidden panel does not end the descent: x1 and z1 are listed
  // although their parents are invisible. A parent comes before its children, as y before y1.
  ASSERT_EQ(CKivUIPanelHelper::EnumOverlappedPanel(m_pRoot.get(), &list), S_OK);
  EXPECT_EQ(list, (IKivUIPanel::PanelList{m_pRoot, pX1, pY, pY1, pZ1}));  // appended to what was there
}

// The walks list a control's children as its GetChildItems gives them to
// any caller: a list of its own instead of its children, its children with
// one more after or before them, or its children after it has asked another
// panel for that one's children while answering.
TEST_F(PanelHelper, TheWalksListWhatGetChildItemsAnswers) {
  const RECT rc = {0, 0, 10, 10};
  const auto pControl = std::make_shared<CListingControl>(m_pSystemObject, 0);
  m_pRoot->Add(pControl);
  const auto pChild = Child(pControl, rc, "child");
  // Belongs to no tree, so a walk can reach it only through the list that GetChildItems returns.
  const auto pStranger = MakePanel(m_pSystemObject, "stranger", rc);
  const auto pOtherRoot = MakePanel(m_pSystemObject, "other", rc);
  const auto pOtherChild = Child(pOtherRoot, rc, "other child");
  // Carrying both flags, these panels are picked up by either walk wherever they appear, so one
  // expected list serves both. The control has neither flag and never shows up itself.
  for (const auto& p : {pChild, pStranger, pOtherChild}) {
    p->SetOverlapped(true);
    p->SetInputable(true);
  }
  IKivUIPanel::PanelList otherSeen;
  struct Case {
    const char* name;
    std::function<HRESULT(IKivUIPanel::PanelList*)> answer;
    IKivUIPanel::PanelList expected;
  } cases[] = {
      {"its own list",
       [&](IKivUIPanel::PanelList* pList) {
         *pList = {pStranger};
         return S_OK;
       },
       {pStranger}},
      {"its base's children and one more",
       [&](IKivUIPanel::PanelList* pList) {
         // The qualified name calls the base version directly. A plain virtual call would come
         // back into this same answer and recurse without end.
         const HRESULT hr = pControl->CKivUIPanelT::GetChildItems(pList);
         pList->push_back(pStranger);
         return hr;
       },
       {pChild, pStranger}},
      {"one more before its base's children",
       [&](IKivUIPanel::PanelList* pList) {
         const HRESULT hr = pControl->CKivUIPanelT::GetChildItems(pList);
         pList->push_front(pStranger);
         return hr;
       },
       {pStranger, pChild}},
      {"after asking another panel",
       [&](IKivUIPanel::PanelList* pList) {
         // The answer runs several times per case, once for the direct call and again in the
         // walks, so entries from an earlier run are dropped first.
         otherSeen.clear();
         // Another panel is asked while the control is still answering. If the two requests shared
         // a list, the other child, which has both flags, would turn up in the walk's result.
         pOtherRoot->GetChildItems(&otherSeen);
         return pControl->CKivUIPanelT::GetChildItems(pList);
       },
       {pChild}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The answers capture by reference, so the copy stored in the control holds no owning pointer
    // back to it. It is usable only while this test's locals exist.
    pControl->m_Answer = c.answer;
    IKivUIPanel::PanelList answer, overlapped, focusOrder;
    ASSERT_EQ(pControl->GetChildItems(&answer), S_OK);
    ASSERT_EQ(CKivUIPanelHelper::EnumOverlappedPanel(m_pRoot.get(), &overlapped), S_OK);
    ASSERT_EQ(CKivUIPanelHelper::EnumKeyEventReceivablePanel(m_pRoot.get(), &focusOrder), S_OK);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(overlapped, c.expected);
    EXPECT_EQ(focusOrder, c.expected);
  }
  // The inner request got its own panel's child and nothing from the control being walked.
  EXPECT_EQ(otherSeen, (IKivUIPanel::PanelList{pOtherChild}));
}

TEST_F(PanelHelper, MouseOverPanelsRunFromTheHitPanelOutward) {
  const auto pOverlapped = Child(m_pRoot, {10, 10, 60, 60});
  pOverlapped->SetOverlapped(true);
  const auto pInOverlapped = Child(pOverlapped, {0, 0, 20, 20});
  const auto pPlain = Child(m_pRoot, {100, 100, 200, 200});
  const auto pInPlain = Child(pPlain, {0, 0, 50, 50});
  // Points count from the root's own corner, not from its parent's: (15,15) hits the panel at
  // (10,10), while taking off the root's (7,7) would give (8,8) and miss it.
  struct Case {
    POINT pt;
    IKivUIPanel::PanelList expected;
  } cases[] = {
      {{15, 15}, {pInOverlapped, pOverlapped}},
      {{40, 40}, {pOverlapped}},
      {{110, 110}, {pInPlain, pPlain}},
      {{90, 90}, {}},  // the root itself is never listed
      {{500, 5}, {}},  // outside: nothing hit
  };
  for (const auto& c : cases) {
    IKivUIPanel::PanelList list;
    // Hitting nothing is no error: the call still succeeds and the list stays empty.
    ASSERT_EQ(CKivUIPanelHelper::EnumMouseOverPanel(m_pRoot.get(), &c.pt, &list), S_OK);
    EXPECT_EQ(list, c.expected) << c.pt.x << "," << c.pt.y;
  }
}

TEST_F(PanelHelper, EnvironmentAlphaCombinesTheAlphaBlendedAncestorsBelowTheRoot) {
  const BlendInfo rootBlend = {BLENDOP_ALPHABLEND_NORMAL, 0, 0};  // the root never counts
  // Alpha 0 makes a mistake visible: a walk that counted the root would turn the 64 of the first
  // case into 0.
  m_pRoot->SetBlendInfo(&rootBlend);
  const auto pParent = Child(m_pRoot, {0, 0, 10, 10});
  const auto pTarget = Child(pParent, {0, 0, 10, 10});
  // Alphas multiply as fractions of 255: 128 * 128 / 255 is 64 after rounding down. Two values of
  // 255 must stay 255, which a division by 256 would turn into 254. A target that copies gives 255
  // even below a parent blending at 128, and a copying parent leaves the target's 128 unchanged.
  struct Case {
    BlendOperation eParent;
    BYTE nParentAlpha;
    BlendOperation eTarget;
    BYTE nTargetAlpha;
    BYTE nExpected;
  } cases[] = {
      {BLENDOP_ALPHABLEND_LAYER, 128, BLENDOP_ALPHABLEND_NORMAL, 128, 64},
      {BLENDOP_COPY, 128, BLENDOP_ALPHABLEND_NORMAL, 128, 128},
      {BLENDOP_ALPHABLEND_NORMAL, 128, BLENDOP_COPY, 128, 255},
      {BLENDOP_ALPHABLEND_NORMAL, 255, BLENDOP_ALPHABLEND_LAYER, 255, 255},
      {BLENDOP_ALPHABLEND_NORMAL, 0, BLENDOP_ALPHABLEND_NORMAL, 200, 0},
  };
  for (const auto& c : cases) {
    const BlendInfo parentBlend = {c.eParent, c.nParentAlpha, 0}, targetBlend = {c.eTarget, c.nTargetAlpha, 0};
    pParent->SetBlendInfo(&parentBlend);
    pTarget->SetBlendInfo(&targetBlend);
    BYTE nAlpha = 0;
    ASSERT_EQ(CKivUIPanelHelper::CalculationEnvironmentAlpha(pTarget, &nAlpha), S_OK);
    EXPECT_EQ(nAlpha, c.nExpected) << c.eParent << "/" << c.eTarget;
  }
}

// Needs no fixture, since the conversion works on plain numbers. Left and top expect 0 because
// DT_LEFT and DT_TOP are themselves 0 in the Windows API.
TEST(PanelHelperText, EveryTextFormatBitHasItsDrawTextFlag) {
  struct Case {
    UINT nTextFormat;
    UINT nFlags;
  } cases[] = {
      {TEXTFORMAT_BOTTOM, DT_BOTTOM},
      {TEXTFORMAT_CENTER, DT_CENTER},
      {TEXTFORMAT_EDITCONTROL, DT_EDITCONTROL},
      {TEXTFORMAT_END_ELLIPSIS, DT_END_ELLIPSIS},
      {TEXTFORMAT_EXPANDTABS, DT_EXPANDTABS},
      {TEXTFORMAT_HIDEPREFIX, DT_HIDEPREFIX},
      {TEXTFORMAT_LEFT, 0},
      {TEXTFORMAT_NOCLIP, DT_NOCLIP},
      {TEXTFORMAT_NOPREFIX, DT_NOPREFIX},
      {TEXTFORMAT_PATH_ELLIPSIS, DT_PATH_ELLIPSIS},
      {TEXTFORMAT_PREFIXONLY, DT_PREFIXONLY},
      {TEXTFORMAT_RIGHT, DT_RIGHT},
      {TEXTFORMAT_SINGLELINE, DT_SINGLELINE},
      {TEXTFORMAT_TOP, 0},
      {TEXTFORMAT_VCENTER, DT_VCENTER},
      {TEXTFORMAT_WORDBREAK, DT_WORDBREAK},
      {TEXTFORMAT_WORD_ELLIPSIS, DT_WORD_ELLIPSIS},
      {TEXTFORMAT_CENTER | TEXTFORMAT_VCENTER | TEXTFORMAT_SINGLELINE, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
      {0x20000 | 0x80000000u, 0},  // bits outside the table are ignored
  };
  for (const auto& c : cases)
    EXPECT_EQ(CKivUIPanelHelper::TextFormatToDrawTextFlgas(c.nTextFormat), c.nFlags) << std::hex << c.nTextFormat;
  // Joins all the formats of the table, including the unknown bits, to show that each bit is
  // translated independently and none hides another.
  UINT nAll = 0;
  for (const auto& c : cases) nAll |= c.nTextFormat;
  EXPECT_EQ(CKivUIPanelHelper::TextFormatToDrawTextFlgas(nAll),
            UINT{DT_BOTTOM | DT_CENTER | DT_EDITCONTROL | DT_END_ELLIPSIS | DT_EXPANDTABS | DT_HIDEPREFIX | DT_NOCLIP |
                 DT_NOPREFIX | DT_PATH_ELLIPSIS | DT_PREFIXONLY | DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_WORDBREAK |
                 DT_WORD_ELLIPSIS});
}

TEST_F(PanelHelper, TheClientRectangleInsideTheBackgroundFrame) {
  const auto pControl = MakeControl(m_pSystemObject, nullptr, "control", {0, 0, 100, 50});
  RECT rc;
  ASSERT_EQ(CKivUIPanelHelper::GetClientRect(pControl.get(), &rc), S_OK);
  EXPECT_EQ(rc, (RECT{0, 0, 100, 50}));  // no background image
  pControl->m_bBackground = true;
  // The same margins whether the cell lies at the stream's origin or not.
  for (const RECT rcImage : {RECT{0, 0, 30, 30}, RECT{30, 10, 60, 40}}) {
    pControl->m_rcImage = rcImage;
    // Margins of 5 at the sides and 6 above and below, given in stream coordinates. On the 100 by
    // 50 control they leave (5,6)-(95,44). For the second cell the client area starts at 35, so
    // the cell's left edge of 30 has to be subtracted first.
    pControl->m_rcClient = {rcImage.left + 5, rcImage.top + 6, rcImage.right - 5, rcImage.bottom - 6};
    ASSERT_EQ(CKivUIPanelHelper::GetClientRect(pControl.get(), &rc), S_OK);
    EXPECT_EQ(rc, (RECT{5, 6, 95, 44})) << rcImage.left;
  }
}

TEST_F(PanelHelper, VisibleOnScreenNeedsEveryAncestor) {
  const auto pChild = Child(m_pRoot, {0, 0, 10, 10});
  const auto pGrandChild = Child(pChild, {0, 0, 10, 10});
  bool bVisible = false;
  ASSERT_EQ(CKivUIPanelHelper::IsVisibleOnScreen(pGrandChild.get(), &bVisible), S_OK);
  EXPECT_TRUE(bVisible);
  // Here the root does count, unlike for coordinates and alpha: hiding it hides the grandchild,
  // whose own flag is unchanged.
  m_pRoot->SetVisible(false);
  ASSERT_EQ(CKivUIPanelHelper::IsVisibleOnScreen(pGrandChild.get(), &bVisible), S_OK);
  // The variable still held true from the first call, so false proves that the helper wrote it.
  EXPECT_FALSE(bVisible);
}

}  // namespace
