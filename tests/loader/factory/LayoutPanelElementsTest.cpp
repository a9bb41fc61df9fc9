// The elements of the UI layout panels: anchor words, item types and
// margins, the panels' own attributes, which children become items, an
// empty item failing the whole panel, and a nested definition laid out at a
// window size and again after a resize.
#include <gtest/gtest.h>

#include "controls/IKivUILayoutContainerPanel.h"
#include "loader/factory/KivUILayoutItemReader.h"
#include "tests/loader/support/LoaderTestSupport.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

// Turns short XML texts into panels and checks the rectangles that come out, mostly through small
// helpers that read a panel's rectangle and children. Two tests call the item reader's static
// functions directly on a parsed element. The tests on the fixture go through a loader built in
// its set-up, then inspect the children as created or after the panel is given a larger rectangle.
// The last test loads a definition file and lets the window's own size drive the layout.
RECT RectOf(const PanelPtr& pPanel) {
  // None of the literal rectangles expected below equals this start value, so a GetRect that
  // writes nothing fails those comparisons.
  RECT rc = {-1, -1, -1, -1};
  pPanel->GetRect(&rc);
  return rc;
}

size_t ChildCount(const PanelPtr& pPanel) {
  IKivUIPanel::PanelList children;
  pPanel->GetChildItems(&children);
  return children.size();
}

// nIndex must be below the number of children, because the iterator is advanced and dereferenced
// without a check.
PanelPtr Child(const PanelPtr& pPanel, size_t nIndex) {
  IKivUIPanel::PanelList children;
  pPanel->GetChildItems(&children);
  auto it = children.begin();
  std::advance(it, nIndex);
  return *it;
}

class LayoutPanelElements : public FrameTest {
 protected:
  // The parsed XML is destroyed on return, so the panel a test goes on to inspect has to stand
  // without it.
  HRESULT Create(const char* psXml, PanelPtr* ppPanel) {
    CParsedElement element(psXml);
    return m_pLoader->CreatePanelFromXml(element.Get(), m_pRoot.get(), ppPanel);
  }
  // EXPECT_EQ records a failure but does not stop the test, so the result can be null; callers
  // assert the pointer before they use it.
  PanelPtr CreateOk(const char* psXml) {
    PanelPtr pPanel;
    EXPECT_EQ(Create(psXml, &pPanel), S_OK) << psXml;
    return pPanel;
  }
  void SetUp() override {
    // The loader is made from the base fixture's root object, so the base set-up runs first.
    FrameTest::SetUp();
    m_pLoader = MakeLoader(m_pRoot);
  }
  std::unique_ptr<CKivUIPanelLoader> m_pLoader;
};

// Words match whole and in any letter case, and each adds its bit: the first row gives 0x01 | 0x04
// = 0x05, the four-word row 0x3A. Unknown words such as "leftish" and a missing attribute add
// nothing.
TEST(LayoutItemReader, AnchorWordsAreSplitAtRunsOfSpaces) {
  const struct {
    const char* psXml;
    DWORD dwAnchors;
  } cases[] = {
      {"<LayoutItem type=\"LEFT  Top\"/>", 0x01 | 0x04},
      {"<LayoutItem type=\"  right   bottom hCenter vcenter \"/>", 0x02 | 0x08 | 0x20 | 0x10},
      {"<LayoutItem type=\"middle leftish\"/>", 0},
      {"<LayoutItem/>", 0},
  };
  for (const auto& c : cases) {
    CParsedElement element(c.psXml);
    EXPECT_EQ(CKivUILayoutItemReader::ReadAnchorType(element.Get()), c.dwAnchors) << c.psXml;
  }
}

// The margin needs its braces: the same four numbers without them read as all zero. The type is
// not trimmed, so "fixed " with a trailing space falls back to 0, the value "relative" gives.
TEST(LayoutItemReader, PanelTypesAndMargins) {
  const struct {
    const char* psXml;
    UINT eType;
    RECT rcMargin;
  } cases[] = {
      {"<LayoutItem type=\"Fixed\" margin=\"{1, 2,3,4}\"/>", 1, {1, 2, 3, 4}},
      {"<LayoutItem type=\"relative\" margin=\"1,2,3,4\"/>", 0, {0, 0, 0, 0}},
      {"<LayoutItem type=\"fixed \"/>", 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    CParsedElement element(c.psXml);
    EXPECT_EQ(CKivUILayoutItemReader::ReadPanelType(element.Get()), c.eType) << c.psXml;
    const RECT rc = CKivUILayoutItemReader::ReadMargin(element.Get());
    EXPECT_TRUE(rc == c.rcMargin) << c.psXml;
  }
}

TEST_F(LayoutPanelElements, AnchorsOfALayoutPanelItemApply) {
  const PanelPtr pLayout = CreateOk(
      "<LayoutPanel size=\"{100,100}\"><LayoutItem type=\"RIGHT  bottom\"><Panel position=\"{10,10}\" "
      "size=\"{10,10}\"/></LayoutItem></LayoutPanel>");
  ASSERT_TRUE(pLayout);
  // The panel grows by 100 across and 200 down. The child keeps its gap of 80 to the right and
  // bottom edges, so its corner moves from (10,10) to (110,210) and its size stays 10 x 10.
  const RECT rcLarger = {0, 0, 200, 300};
  pLayout->SetRect(&rcLarger);
  EXPECT_TRUE(RectOf(Child(pLayout, 0)) == (RECT{110, 210, 120, 220}));
}

TEST_F(LayoutPanelElements, WhichChildElementsBecomeItems) {
  const PanelPtr pLayout = CreateOk(
      "<LayoutPanel size=\"{100,100}\"><layoutitem type=\"right\"><Panel size=\"{10,10}\"/></layoutitem>"
      "<Panel name=\"plain\" position=\"{5,5}\" size=\"{7,7}\"/><NoSuchPanel/></LayoutPanel>");
  ASSERT_TRUE(pLayout);
  // The unknown element is dropped without failing the panel, so two of the three children remain.
  ASSERT_EQ(ChildCount(pLayout), 2u);
  const RECT rcLarger = {0, 0, 150, 100};
  pLayout->SetRect(&rcLarger);
  EXPECT_EQ(RectOf(Child(pLayout, 0)).left, 50);                   // the lower-case item is anchored
  EXPECT_TRUE(RectOf(Child(pLayout, 1)) == (RECT{5, 5, 12, 12}));  // the plain child stays put

  // A stack is stricter than the layout panel: the plain child and the lower-case item are both
  // left out. The two remaining items share the height of 100, so the second starts at 50.
  const PanelPtr pStack = CreateOk(
      "<StackPanel size=\"{10,100}\"><LayoutItem><Panel/></LayoutItem><Panel name=\"skipped\"/>"
      "<layoutitem><Panel/></layoutitem><LayoutItem><Panel/></LayoutItem></StackPanel>");
  ASSERT_TRUE(pStack);
  EXPECT_EQ(ChildCount(pStack), 2u);
  EXPECT_TRUE(RectOf(Child(pStack, 1)) == (RECT{0, 50, 10, 100}));
}

TEST_F(LayoutPanelElements, TheLayoutPanelsOwnAttributes) {
  // The border width reads as 8 despite its "px". The second item therefore starts at 100 + 8 =
  // 108, and its margin takes one unit off the top and bottom, giving 1 to 9.
  const PanelPtr pSplitter = CreateOk(
      "<SplitterPanel size=\"{208,10}\" splitter-type=\"Vertical\" border-width=\"8px\" has-offscreen-image=\"true\">"
      "<LayoutItem><Panel size=\"{100,10}\"/></LayoutItem><LayoutItem margin=\"{0,1,0,1}\"><Panel "
      "size=\"{100,10}\"/></LayoutItem></SplitterPanel>");
  ASSERT_TRUE(pSplitter);
  EXPECT_FALSE(pSplitter->HasOffscreenImage());
  EXPECT_TRUE(RectOf(Child(pSplitter, 1)) == (RECT{108, 1, 208, 9}));

  // Two items share a height of 100, so a first top of 50 means the stack fills from the bottom.
  // An unknown word behaves like a missing attribute, which nullptr stands for.
  const struct {
    const char* psAdjust;
    LONG nFirstTop;
  } stacks[] = {{"BOTTOM", 50}, {"sideways", 0}, {nullptr, 0}};
  for (const auto& s : stacks) {
    std::string sXml = "<StackPanel size=\"{10,100}\" has-offscreen-image=\"true\"";
    if (s.psAdjust) sXml += std::string(" adjust-type=\"") + s.psAdjust + "\"";
    sXml += "><LayoutItem><Panel/></LayoutItem><LayoutItem><Panel/></LayoutItem></StackPanel>";
    const PanelPtr pStack = CreateOk(sXml.c_str());
    ASSERT_TRUE(pStack);
    EXPECT_FALSE(pStack->HasOffscreenImage());
    EXPECT_EQ(RectOf(Child(pStack, 0)).top, s.nFirstTop) << sXml;
  }
}

TEST_F(LayoutPanelElements, ANegativeBorderWidthKeepsTheDefaultWithARecord) {
  const std::string sItems =
      "><LayoutItem><Panel size=\"{100,10}\"/></LayoutItem><LayoutItem><Panel size=\"{100,10}\"/></LayoutItem>"
      "</SplitterPanel>";
  const std::string sSplitter = "<SplitterPanel size=\"{208,10}\" splitter-type=\"vertical\"";
  const PanelPtr pDefault = CreateOk((sSplitter + sItems).c_str());
  ASSERT_TRUE(pDefault);
  // Capturing starts after the default panel is built, so the single record expected below can
  // only come from the negative width.
  CLogCapture capture;
  // It would wrap to 4,294,967,295 and push the second item out to the end of the coordinates.
  const PanelPtr pNegative = CreateOk((sSplitter + " border-width=\"-1\"" + sItems).c_str());
  ASSERT_TRUE(pNegative);
  // Comparing with a panel built without the attribute keeps the test independent of the default
  // width's value.
  EXPECT_TRUE(RectOf(Child(pNegative, 1)) == RectOf(Child(pDefault, 1)));
  ASSERT_EQ(Records(capture).size(), 1u);
  EXPECT_EQ(Records(capture).at(0).sMessage, "\"border-width\" is negative (-1); the default is kept.");
}

// An item that is empty or holds only a blank gives E_UNEXPECTED, even after a good item. An
// unknown panel inside an item fails the panel with E_FAIL, whereas directly under a LayoutPanel
// it is merely dropped.
TEST_F(LayoutPanelElements, ABadItemFailsTheWholePanel) {
  const struct {
    const char* psXml;
    HRESULT hr;
  } cases[] = {
      {"<LayoutPanel><LayoutItem type=\"left\"/></LayoutPanel>", E_UNEXPECTED},
      {"<StackPanel><LayoutItem/></StackPanel>", E_UNEXPECTED},
      {"<SplitterPanel><LayoutItem><Panel/></LayoutItem><LayoutItem> </LayoutItem></SplitterPanel>", E_UNEXPECTED},
      {"<StackPanel><LayoutItem><NoSuchPanel/></LayoutItem></StackPanel>", E_FAIL},
  };
  for (const auto& c : cases) {
    CLogCapture capture;
    PanelPtr pPanel;
    EXPECT_EQ(Create(c.psXml, &pPanel), c.hr) << c.psXml;
    EXPECT_FALSE(pPanel);
  }
}

TEST_F(LayoutPanelElements, ANestedDefinitionLaysOutAtTheWindowSizeAndAfterAResize) {
  std::shared_ptr<IKivUIWindowFramePanel> pFrame;
  ASSERT_EQ(m_pRoot->CreateWindowFramePanel(FixturePath("layout/nested.xml"), &pFrame, nullptr), S_OK);
  ASSERT_EQ(pFrame->SetWindow(m_hWnd, false, false), S_OK);
  const auto Find = [&](const char* psName) {
    PanelPtr pPanel;
    EXPECT_EQ(pFrame->FindUIPanel(psName, &pPanel), S_OK) << psName;
    return pPanel;
  };
  // Rectangles are relative to the parent: "side" and "main" start at 0 although "body" starts at
  // 40, and their height is 240 - 40 = 200. On the resize "tool2" keeps its width of 60 and
  // "tool1" takes the extra 80.
  const struct {
    const char* psName;
    RECT rcAt320, rcAt400;
  } cases[] = {
      {"toolbar", {0, 0, 320, 40}, {0, 0, 400, 40}},   {"tool1", {0, 0, 260, 40}, {0, 0, 340, 40}},
      {"tool2", {260, 0, 320, 40}, {340, 0, 400, 40}}, {"body", {0, 40, 320, 240}, {0, 40, 400, 300}},
      {"side", {0, 0, 100, 200}, {0, 0, 100, 260}},    {"main", {104, 0, 320, 200}, {104, 0, 400, 260}},
  };
  for (const auto& c : cases) EXPECT_TRUE(RectOf(Find(c.psName)) == c.rcAt320) << c.psName;
  MoveWindow(m_hWnd, 0, 0, 400, 300, TRUE);
  for (const auto& c : cases) EXPECT_TRUE(RectOf(Find(c.psName)) == c.rcAt400) << c.psName;
  // The frame is local to this test while the window belongs to the fixture, so the frame lets go
  // of the window before it is destroyed.
  pFrame->SetWindow(nullptr, false, false);
}

}  // namespace
}  // namespace kiv::test
