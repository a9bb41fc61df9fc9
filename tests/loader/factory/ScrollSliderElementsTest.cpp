// The scroll bar and slider elements: the orientation from the element's
// name in any letter case, the range given in part, page errors, the
// replaced parts and the classes made by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/IKivUIScrollBar.h"
#include "controls/IKivUISlider.h"
#include "diagnostics/KivErrorCodes.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "tests/loader/support/LoaderTestSupport.h"

namespace kiv::test {
namespace {

// Creates scroll bars and sliders from single XML elements and reads the resulting state back
// through their interfaces. The load helper checks the result code and casts the panel to the
// interface a test asks for. Tables cover orientation, range and page size, including values that
// must fail the creation. Where a fault is tolerated or has to be reported, the captured log
// records are compared as well.
class ScrollSliderElements : public ::testing::Test {
 protected:
  // Yields null when the creation fails or the panel does not implement T; the result code is
  // checked here, so callers pass the failure they expect.
  template <class T>
  std::shared_ptr<T> Load(const char* psXml, HRESULT hrExpected = S_OK) {
    CParsedElement element(psXml);
    PanelPtr pPanel;
    EXPECT_EQ(m_pLoader->CreatePanelFromXml(element.Get(), m_pRoot.get(), &pPanel), hrExpected) << psXml;
    return std::dynamic_pointer_cast<T>(pPanel);
  }

  // Members are initialised in declaration order, so the root has to stay above the loader that is
  // made from it.
  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  std::unique_ptr<CKivUIPanelLoader> m_pLoader = MakeLoader(m_pRoot);
};

TEST_F(ScrollSliderElements, TheElementNameChoosesTheOrientation) {
  struct SCase {
    const char* psXml;
    bool bScrollBar;
    UINT nType;
  };
  const SCase cases[] = {
      {"<HScrollBarPanel/>", true, 0},
      {"<VScrollBarPanel/>", true, 1},
      {"<HSliderPanel/>", false, 0},
      {"<VSliderPanel/>", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psXml);
    const auto pPanel = Load<IKivUIPanel>(c.psXml);
    ASSERT_TRUE(pPanel);
    // No row expects 99, so a getter that leaves its argument alone cannot pass.
    UINT nType = 99;
    if (c.bScrollBar)
      std::dynamic_pointer_cast<IKivUIScrollBar>(pPanel)->GetScrollBarType(&nType);
    else
      std::dynamic_pointer_cast<IKivUISlider>(pPanel)->GetSliderType(&nType);
    EXPECT_EQ(nType, c.nType);
  }
  // The creators read their element's name without letter case.
  CParsedElement element("<vscrollbarPANEL scroll-max=\"4\"/>");
  PanelPtr pPanel;
  // Calling the creator directly bypasses the loader's own choice of creator, so the name
  // comparison tested is the one inside it.
  ASSERT_EQ(CKivUIBasicControlFactory::CreateScrollBarPanel(element.Get(), m_pRoot.get(), &pPanel, m_pLoader.get()),
            S_OK);
  UINT nType = 99;
  std::dynamic_pointer_cast<IKivUIScrollBar>(pPanel)->GetScrollBarType(&nType);
  EXPECT_EQ(nType, 1u);
}

// The class names are refused with an error code and no panel; the orientations come from their
// own element names instead.
TEST_F(ScrollSliderElements, CustomPanelsOfTheClassesAreUnsupported) {
  for (const char* psClass : {"CKivUIScrollBarH", "CKivUIScrollBarV", "CKivUISliderH", "CKivUISliderV"}) {
    const std::string sXml = std::string("<CustomPanel class-name=\"") + psClass + "\"/>";
    EXPECT_FALSE(Load<IKivUIPanel>(sXml.c_str(), KIV_E_UNSUPPORTED_ELEMENT));
  }
}

TEST_F(ScrollSliderElements, TheRangeAndPageAttributes) {
  struct SCase {
    const char* psXml;
    HRESULT hr;
    int nMin, nMax;
    UINT nPage;
  };
  // Numbers are read up to the first character that does not fit: " -10xyz" is -10 and "+20" is
  // 20. The page may be as large as the range, so 30 fits -10 to 20 while 11 does not fit 0 to 10.
  // An omitted bound counts as 0.
  const SCase cases[] = {
      {"<HScrollBarPanel scroll-max=\"50\"/>", S_OK, 0, 50, 1},
      {"<HScrollBarPanel scroll-min=\"-5\"/>", S_OK, -5, 0, 1},
      {"<HScrollBarPanel scroll-min=\"5\"/>", E_INVALIDARG, 0, 0, 0},  // the maximum counts as 0
      {"<HScrollBarPanel scroll-min=\" -10xyz\" scroll-max=\"+20\" scroll-page-size=\"30\"/>", S_OK, -10, 20, 30},
      {"<HScrollBarPanel scroll-max=\"10\" scroll-page-size=\"11\"/>", E_INVALIDARG, 0, 0, 0},
      {"<HSliderPanel slider-max=\"abc\"/>", S_OK, 0, 0, 0},  // not a number: 0, and the page shrinks
      {"<VSliderPanel slider-min=\"2\" slider-max=\"9\" slider-page-size=\"3\"/>", S_OK, 2, 9, 3},
      {"<VSliderPanel slider-max=\"9\" slider-page-size=\"10\"/>", E_INVALIDARG, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psXml);
    const auto pPanel = Load<IKivUIPanel>(c.psXml, c.hr);
    // Failed rows produce no panel, so their range and page columns are only fillers.
    if (FAILED(c.hr)) {
      EXPECT_FALSE(pPanel);
      continue;
    }
    // These values appear in no row, so a panel with neither interface fails the comparison below.
    int nMin = -99, nMax = -99;
    UINT nPage = 99;
    if (auto pBar = std::dynamic_pointer_cast<IKivUIScrollBar>(pPanel)) {
      pBar->GetMinMax(&nMin, &nMax);
      pBar->GetPageSize(&nPage);
    } else if (auto pSlider = std::dynamic_pointer_cast<IKivUISlider>(pPanel)) {
      pSlider->GetMinMax(&nMin, &nMax);
      pSlider->GetPageSize(&nPage);
    }
    EXPECT_TRUE(nMin == c.nMin && nMax == c.nMax && nPage == c.nPage) << nMin << " " << nMax << " " << nPage;
  }
  const auto pBar = Load<IKivUIScrollBar>("<HScrollBarPanel scroll-move-scale=\"7\"/>");
  UINT nScale = 0;
  pBar->GetMoveScale(&nScale);
  EXPECT_EQ(nScale, 7u);
}

// A page size that wraps to four billion ("-1") does not fit any range: it
// fails the creation as an oversized one does, with the control's record.
TEST_F(ScrollSliderElements, PageSizesBeyondTheRangeFailTheCreation) {
  // As an unsigned number "-1" becomes 4294967295 and "-2147483648" becomes 2147483648, one more
  // than INT_MAX. The widest range spans 4294967295 as well, yet the wrapped "-1" must still fail
  // there.
  const struct {
    const char* psShape;
    std::vector<const char*> values;
  } rows[] = {
      {"<HScrollBarPanel scroll-max=\"50\" scroll-page-size=\"$V\"/>",
       {"-1", "-2147483648", "4294967295", "99999999999999999999"}},
      {"<HSliderPanel slider-max=\"50\" slider-page-size=\"$V\"/>",
       {"-1", "-2147483648", "4294967295", "99999999999999999999"}},
      // The widest range holds every page up to INT_MAX: only the wrapped ones fail.
      {"<VScrollBarPanel scroll-min=\"-2147483648\" scroll-max=\"2147483647\" scroll-page-size=\"$V\"/>",
       {"-1", "-2147483648"}},
      {"<VSliderPanel slider-min=\"-2147483648\" slider-max=\"2147483647\" slider-page-size=\"$V\"/>",
       {"-1", "-2147483648"}},
  };
  for (const auto& row : rows) {
    for (const char* psValue : row.values) {
      std::string sXml = row.psShape;
      // Every shape must contain the placeholder; without it find returns npos and replace throws.
      sXml.replace(sXml.find("$V"), 2, psValue);
      SCOPED_TRACE(sXml);
      // A new capture for each value keeps a record of an earlier value from satisfying this one.
      CLogCapture capture;
      EXPECT_FALSE(Load<IKivUIPanel>(sXml.c_str(), E_INVALIDARG));
      bool bPageRecord = false;
      // The whole list is searched, so other records may surround the expected one. 0x80070057 is
      // E_INVALIDARG.
      for (const auto& record : Records(capture))
        bPageRecord |= record.sMessage == "pPanel->SetPageSize() failed.[0x80070057]";
      EXPECT_TRUE(bPageRecord);
    }
  }
}

TEST_F(ScrollSliderElements, ANegativeMoveScaleKeepsTheDefaultWithARecord) {
  UINT nDefaultScale = 0;
  // The default is read from a plain element before capturing starts, so the test neither
  // hard-codes it nor counts that load's records.
  Load<IKivUIScrollBar>("<HScrollBarPanel/>")->GetMoveScale(&nDefaultScale);
  CLogCapture capture;
  const auto pBar = Load<IKivUIScrollBar>("<HScrollBarPanel scroll-move-scale=\"-7\"/>");
  ASSERT_TRUE(pBar);
  UINT nScale = 0;
  pBar->GetMoveScale(&nScale);
  EXPECT_EQ(nScale, nDefaultScale);
  const auto records = Records(capture);
  // Unlike a negative page size, a negative scale does not fail the creation; this one record is
  // its only trace in the log.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].sMessage, "\"scroll-move-scale\" is negative (-7); the default is kept.");
}

TEST_F(ScrollSliderElements, DetailChildrenReplaceTheParts) {
  const auto pBar = Load<IKivUIScrollBar>(
      "<VScrollBarPanel><Detail><button1 name=\"up\"/><Other name=\"skipped\"/><DRAGBAR name=\"thumb\"/>"
      "<Button2 name=\"down\"/></Detail></VScrollBarPanel>");
  ASSERT_TRUE(pBar);
  IKivUIPanel::PanelList parts;
  pBar->GetChildItems(&parts);
  std::vector<int> ids;
  for (const auto& pPart : parts) ids.push_back(pPart->GetPanelId());
  // Parts are identified by id, which relies on registering a known name again returning the same
  // id. The order is that of the elements, and the unknown "Other" leaves no gap.
  EXPECT_EQ(ids, (std::vector<int>{m_pRoot->RegisterPanelName("up"), m_pRoot->RegisterPanelName("thumb"),
                                   m_pRoot->RegisterPanelName("down")}));
  const auto pSlider = Load<IKivUISlider>("<HSliderPanel><Detail><dragbar name=\"knob\"/></Detail></HSliderPanel>");
  ASSERT_TRUE(pSlider);
  // The list is reused, so it is emptied to let the count below cover the slider alone.
  parts.clear();
  pSlider->GetChildItems(&parts);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts.front()->GetPanelId(), m_pRoot->RegisterPanelName("knob"));
  // A part that cannot be created fails the whole control, and the part's own error code comes
  // through.
  EXPECT_FALSE(Load<IKivUIPanel>(
      "<HSliderPanel><Detail><DragBar background-image=\"no.such.image\"/></Detail></HSliderPanel>", KIV_E_NOT_FOUND));
}

}  // namespace
}  // namespace kiv::test
