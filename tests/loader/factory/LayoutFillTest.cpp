// A layout panel filled by the loader, which lays its items out once, ends
// where the same items added one at a time through the panel's own Add
// leave it and them: the stack in each direction, the splitter both ways
// with a border, the anchor container with each anchor type; fixed and
// relative items, margins (a negative one lowers the minimum on the way),
// size limits and hidden items, in a panel too short for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/IKivUILayoutContainerPanel.h"
#include "controls/IKivUILayoutSplitterPanel.h"
#include "controls/IKivUILayoutStackPanel.h"
#include "loader/factory/KivUILayoutItemReader.h"
#include "tests/loader/support/LoaderTestSupport.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

std::vector<RECT> RectsOf(const PanelPtr& pPanel) {
  std::vector<RECT> rects;
  RECT rc = {};
  pPanel->GetRect(&rc);
  rects.push_back(rc);
  IKivUIPanel::PanelList children;
  pPanel->GetChildItems(&children);
  for (const auto& pChild : children) {
    pChild->GetRect(&rc);
    rects.push_back(rc);
  }
  return rects;
}

// The items of one case, from a small generator so that every case gets a
// different mix; the anchor words of an anchor container, else "fixed" or
// "relative" with a margin.
std::string Items(unsigned nSeed, int nCount, bool bAnchors) {
  static const char* const kAnchors[] = {"left",    "right",      "top",        "bottom", "hcenter",
                                         "vcenter", "left right", "top bottom", "",       "right bottom hcenter"};
  auto next = [&nSeed](unsigned nRange) {
    nSeed = nSeed * 1103515245u + 12345u;
    return static_cast<int>((nSeed >> 16) % nRange);
  };
  std::string sXml;
  for (int i = 0; i < nCount; ++i) {
    if (bAnchors)
      sXml += std::string("<LayoutItem type=\"") + kAnchors[next(10)] + "\">";
    else
      sXml += std::string("<LayoutItem type=\"") + (next(2) ? "fixed" : "relative") + "\" margin=\"{" +
              std::to_string(next(5) - 1) + "," + std::to_string(next(5) - 1) + "," + std::to_string(next(4)) + "," +
              std::to_string(next(4)) + "}\">";
    sXml += "<Panel position=\"{" + std::to_string(next(60)) + "," + std::to_string(next(60)) + "}\" size=\"{" +
            std::to_string(1 + next(15)) + "," + std::to_string(1 + next(15)) + "}\"";
    if (next(4) == 0) sXml += " min-size=\"{" + std::to_string(next(12)) + "," + std::to_string(next(12)) + "}\"";
    if (next(4) == 0)
      sXml += " max-size=\"{" + std::to_string(4 + next(20)) + "," + std::to_string(4 + next(20)) + "}\"";
    if (next(6) == 0) sXml += " visible=\"false\"";
    sXml += "/></LayoutItem>";
  }
  return sXml;
}

// Items whose minimums sum to less after the last one than after the first.
const char* const kShrinkingItems =
    "<LayoutItem type=\"fixed\"><Panel size=\"{5,5}\" min-size=\"{30,30}\"/></LayoutItem>"
    "<LayoutItem margin=\"{-20,-20,0,0}\"><Panel size=\"{5,5}\"/></LayoutItem>";

struct SFillCase {
  const char* psName;
  std::string sOpen;  // the panel's start tag, without its ">"
  std::string sItems;
};

class LayoutFill : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    m_pLoader = MakeLoader(m_pRoot);
  }
  PanelPtr Create(const std::string& sXml) {
    CParsedElement element(sXml.c_str());
    PanelPtr pPanel;
    EXPECT_EQ(m_pLoader->CreatePanelFromXml(element.Get(), m_pRoot.get(), &pPanel), S_OK) << sXml;
    return pPanel;
  }
  // The empty panel from the loader, then each item's panel from the loader
  // added through the panel's Add, one after another.
  PanelPtr AddOneByOne(const SFillCase& c) {
    const PanelPtr pPanel = Create(c.sOpen + "/>");
    const std::string sDocument = "<Items>" + c.sItems + "</Items>";
    CParsedElement items(sDocument.c_str());
    for (TiXmlElement* pItem = items.Get()->FirstChildElement(); pItem; pItem = pItem->NextSiblingElement()) {
      PanelPtr pChild;
      EXPECT_EQ(m_pLoader->CreatePanelFromXml(pItem->FirstChildElement(), m_pRoot.get(), &pChild), S_OK);
      const RECT rcMargin = CKivUILayoutItemReader::ReadMargin(pItem);
      const UINT eType = CKivUILayoutItemReader::ReadPanelType(pItem);
      HRESULT hr = E_FAIL;
      if (auto* pStack = dynamic_cast<IKivUILayoutStackPanel*>(pPanel.get()))
        hr = pStack->Add(pChild, &rcMargin, eType);
      else if (auto* pSplitter = dynamic_cast<IKivUILayoutSplitterPanel*>(pPanel.get()))
        hr = pSplitter->Add(pChild, &rcMargin, eType);
      else if (auto* pContainer = dynamic_cast<IKivUILayoutContainerPanel*>(pPanel.get()))
        hr = pContainer->Add(pChild, CKivUILayoutItemReader::ReadAnchorType(pItem));
      EXPECT_EQ(hr, S_OK);
    }
    return pPanel;
  }
  std::unique_ptr<CKivUIPanelLoader> m_pLoader;
};

TEST_F(LayoutFill, ALoadedPanelEndsWhereItsAddsOneByOneLeaveIt) {
  std::vector<SFillCase> cases;
  unsigned nSeed = 1;
  for (const char* psAdjust : {"top", "left", "right", "bottom"})
    cases.push_back({psAdjust, std::string("<StackPanel size=\"{40,40}\" adjust-type=\"") + psAdjust + "\"",
                     Items(nSeed++, 40, false)});
  for (const char* psType : {"vertical", "horizontal"})
    cases.push_back({psType,
                     std::string("<SplitterPanel size=\"{60,50}\" border-width=\"3\" splitter-type=\"") + psType + "\"",
                     Items(nSeed++, 40, false)});
  cases.push_back({"anchors", "<LayoutPanel position=\"{5,5}\" size=\"{80,70}\"", Items(nSeed++, 60, true)});
  cases.push_back({"shrinking stack", "<StackPanel size=\"{4,4}\"", kShrinkingItems});
  cases.push_back(
      {"shrinking splitter", "<SplitterPanel size=\"{4,4}\" splitter-type=\"horizontal\"", kShrinkingItems});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.psName);
    const PanelPtr pLoaded = Create(c.sOpen + ">" + c.sItems + "</" + c.sOpen.substr(1, c.sOpen.find(' ') - 1) + ">");
    const PanelPtr pAdded = AddOneByOne(c);
    ASSERT_TRUE(pLoaded && pAdded);
    const std::vector<RECT> loaded = RectsOf(pLoaded), added = RectsOf(pAdded);
    ASSERT_EQ(loaded.size(), added.size());
    for (size_t i = 0; i < loaded.size(); ++i) EXPECT_TRUE(loaded[i] == added[i]) << "rectangle " << i;
    // Both keep laying out after a later change.
    const RECT rcLarger = {0, 0, 300, 200};
    pLoaded->SetRect(&rcLarger);
    pAdded->SetRect(&rcLarger);
    EXPECT_TRUE(RectsOf(pLoaded) == RectsOf(pAdded));
  }
}

}  // namespace
}  // namespace kiv::test
