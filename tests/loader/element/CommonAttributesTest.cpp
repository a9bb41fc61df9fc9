// The common attributes of a panel element: their order of application, the
// setters called whether or not their attribute is there, and what absent
// and malformed values give.
#include <gtest/gtest.h>

#include <algorithm>

#include "bitmap/IKivImageStreamFactory.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "tests/loader/support/LoaderTestSupport.h"

namespace kiv::test {
namespace {

// Runs the loader's common attribute step on a panel that writes each setter call into a journal
// shared with the test. Tests check the journal for what was called, in which order and with which
// value.
class CommonAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_pRoot);
    ASSERT_TRUE(m_pLoader);
    // Current values that differ from the defaults show which one a flag keeps.
    ASSERT_EQ(m_pPanel->SetVisible(false), S_OK);
    ASSERT_EQ(m_pPanel->SetOverlapped(true), S_OK);
    // The two calls above are journalled too; without this they would stand ahead of the loader's
    // own calls and Entry would find them first.
    m_Journal->clear();
  }

  // Runs only the common attribute step on one parsed element, without loading a file. The setters
  // write to m_Journal, and the result is the loader's own HRESULT.
  HRESULT Apply(const char* psXml) {
    CParsedElement element(psXml);
    return m_pLoader->LoadPanelBasicProperties(element.Get(), m_pRoot.get(), m_pPanel.get());
  }

  // The journal line of the setter, or "" when it was not called.
  std::string Entry(const std::string& sSetter) const {
    // The colon is part of the prefix so that "SetState" does not match a "SetStateProperties:"
    // line. If a setter ran more than once, the first call is the one returned.
    const auto it = std::find_if(m_Journal->begin(), m_Journal->end(),
                                 [&](const std::string& s) { return s.rfind(sSetter + ":", 0) == 0; });
    return it == m_Journal->end() ? "" : *it;
  }

  // Registers an 8x8, 32-bit image under psName with the root's resource manager, where the loader
  // looks for the image attributes. A failed ASSERT here leaves only this helper, not the calling
  // test.
  void AddImage(const char* psName) {
    std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pFactory;
    ASSERT_EQ(m_pRoot->GetImageStreamFactory(&pFactory), S_OK);
    std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage;
    ASSERT_EQ(pFactory->CreateImage(8, 8, 32, &pImage), S_OK);
    std::shared_ptr<IKivUIPanelResourceManager> pManager;
    ASSERT_EQ(m_pRoot->GetResourceManager(&pManager), S_OK);
    // The two rectangles differ so that the journal line {0,0,8,8}{2,2,6,6} shows that both
    // arrived, and in the right order.
    const RECT rcImage{0, 0, 8, 8}, rcClient{2, 2, 6, 6};
    ASSERT_EQ(pManager->SetImageInfo(
                  psName, std::make_shared<IKivUIPanelResourceManager::FrameImageInfo>(pImage, &rcImage, &rcClient)),
              S_OK);
  }

  // The order of these members matters: they are initialised from top to bottom, the loader needs
  // the root, and the panel needs both the root and the journal.
  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
  std::unique_ptr<CKivUIPanelLoader> m_pLoader = MakeLoader(m_pRoot);
  Journal m_Journal = MakeJournal();
  std::shared_ptr<CJournalPanel> m_pPanel = std::make_shared<CJournalPanel>(m_pRoot, m_Journal);
};

// The attributes are written in exactly the reverse of the expected setter order, so a loader that
// simply followed the document would fail.
TEST_F(CommonAttributes, EveryAttributeInItsOrder) {
  AddImage("bg");
  ASSERT_EQ(Apply("<Panel state=\"on\" surface-type=\"none\" text=\"hello\" font-name=\"menu.item.font.default\""
                  " blend-mask-color32=\"{0,0,1,0}\" blend-alpha=\"0.5\" blend-operator=\"ADD\" frame-image=\"bg\""
                  " background-image=\"bg\" background-color=\"{1,0,0,1}\" max-size=\"{300,200}\" min-size=\"{1,1}\""
                  " offscreen-image-bpp=\"24\" inputable=\"true\" overlapped=\"0\" has-offscreen-image=\"1\""
                  " adjust-owner-panel=\"true\" enable=\"false\" visible=\"1\" size=\"{10,20}\" position=\"{1,2}\">"
                  "<StateList><State name=\"on\"><Property name=\"text\" value=\"lit\"/></State></StateList>"
                  "</Panel>"),
            S_OK);
  // Worked values: position {1,2} plus size {10,20} gives right 11 and bottom 22; alpha 0.5 of 255
  // is cut to 127; color {1,0,0,1} packs as alpha, red, green, blue into 0xFFFF0000, and the mask
  // {0,0,1,0} into 0x000000FF.
  const std::vector<std::string> expected = {
      "SetRect:{1,2,11,22}",
      "SetVisible:1",
      "SetEnable:0",
      "SetAdjustOwnerPanel:1",
      "SetHasOffscreenImage:1",
      "SetOverlapped:0",
      "SetInputable:1",
      "SetOffscreenImageBpp:24",
      "SetMinMaxSize:{1,1,300,200}",
      "SetBackgroundColor:0xFFFF0000",
      "SetBackgroundImage:{0,0,8,8}{2,2,6,6}",
      "SetFrameImage:{0,0,8,8}{2,2,6,6}",
      "SetBlendInfo:3,127,0x000000FF",
      "SetFontName:menu.item.font.default",
      "SetText:hello",
      "SetSurfaceType:0",
      "SetStateProperties:on text=lit",
      "SetState:on",
  };
  // Must stop the test when the journal is too short, because the next line forms an iterator at
  // begin() + expected.size().
  ASSERT_GE(m_Journal->size(), expected.size());
  // Only the leading entries are compared, since applying the state can add more setter calls
  // behind them.
  EXPECT_EQ(std::vector<std::string>(m_Journal->begin(), m_Journal->begin() + expected.size()), expected);
  // The state's own properties came last, through the state change.
  EXPECT_EQ(Narrow(m_pPanel->GetText()), "lit");
}

TEST_F(CommonAttributes, WithoutAttributesOnlyTheAlwaysSettersRun) {
  ASSERT_EQ(Apply("<Panel/>"), S_OK);
  // Visible 0 and overlapped 1 are the values SetUp gave the panel: an absent flag is written back
  // with its current value. Setters missing from this list run only when their attribute is
  // present.
  EXPECT_EQ(*m_Journal, (std::vector<std::string>{"SetVisible:0", "SetEnable:1", "SetAdjustOwnerPanel:0",
                                                  "SetHasOffscreenImage:1", "SetOverlapped:1", "SetInputable:0",
                                                  "SetBlendInfo:6,255,0x00000000", "SetSurfaceType:1"}));
}

// One row of the table: the attributes to apply, the setter to look up and its expected journal
// line. A failing hr can go with a line, as for bpp "deep", where the setter is called with 0 and
// refuses it.
struct SAttributeCase {
  const char* psAttributes;
  const char* psSetter;
  const char* psEntry;  // "" when the setter must not run
  HRESULT hr = S_OK;    // what the panel's setter makes of the value
};

// Taking the fixture as a base gives each row a fresh panel, again hidden and overlapped.
class CommonAttributeValues : public CommonAttributes, public ::testing::WithParamInterface<SAttributeCase> {};

TEST_P(CommonAttributeValues, GiveTheSetterItsValue) {
  const SAttributeCase& c = GetParam();
  ASSERT_EQ(Apply((std::string("<Panel ") + c.psAttributes + "/>").c_str()), c.hr);
  EXPECT_EQ(Entry(c.psSetter), c.psEntry);
}

// In the first large rectangle the edges just fit: 2147483646 + 1 = 2147483647 and -2147483648 +
// 2147483647 = -1. The two refused rows pass the upper and the lower end of the range, and SetRect
// is never reached. A position without braces counts as {0,0}. An empty flag keeps the current
// value, while "yes" gives 0. Alpha is clamped, so 2 becomes 255 and -1 becomes 0. A minimum alone
// leaves the maximum at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Table, CommonAttributeValues,
    ::testing::Values(
        SAttributeCase{"", "SetRect", ""}, SAttributeCase{"size=\"{100,50}\"", "SetRect", "SetRect:{0,0,100,50}"},
        SAttributeCase{"position=\"{10,20}\"", "SetRect", "SetRect:{10,20,10,20}"},
        SAttributeCase{"position=\"10,20\" size=\"{ 5 , 6 }\"", "SetRect", "SetRect:{0,0,5,6}"},
        SAttributeCase{"position=\"{2147483646,-2147483648}\" size=\"{1,2147483647}\"", "SetRect",
                       "SetRect:{2147483646,-2147483648,2147483647,-1}"},
        SAttributeCase{"position=\"{2147483647,2147483647}\" size=\"{2147483647,2147483647}\"", "SetRect", "",
                       E_INVALIDARG},
        SAttributeCase{"position=\"{0,-2147483648}\" size=\"{0,-1}\"", "SetRect", "", E_INVALIDARG},
        SAttributeCase{"visible=\"yes\"", "SetVisible", "SetVisible:0"},
        SAttributeCase{"visible=\"TRUE\"", "SetVisible", "SetVisible:0"},
        SAttributeCase{"visible=\"1\"", "SetVisible", "SetVisible:1"},
        SAttributeCase{"overlapped=\"\"", "SetOverlapped", "SetOverlapped:1"},
        SAttributeCase{"overlapped=\"false\"", "SetOverlapped", "SetOverlapped:0"},
        SAttributeCase{"inputable=\"0 \"", "SetInputable", "SetInputable:0"},
        SAttributeCase{"", "SetOffscreenImageBpp", ""},
        SAttributeCase{"offscreen-image-bpp=\"16bits\"", "SetOffscreenImageBpp", "SetOffscreenImageBpp:16"},
        SAttributeCase{"offscreen-image-bpp=\"deep\"", "SetOffscreenImageBpp", "SetOffscreenImageBpp:0", E_INVALIDARG},
        SAttributeCase{"", "SetMinMaxSize", ""},
        SAttributeCase{"max-size=\"{300,200}\"", "SetMinMaxSize", "SetMinMaxSize:{0,0,300,200}"},
        SAttributeCase{"min-size=\"{5,6}\"", "SetMinMaxSize", "SetMinMaxSize:{5,6,2147483647,2147483647}"},
        SAttributeCase{"min-size=\"big\"", "SetMinMaxSize", "SetMinMaxSize:{0,0,2147483647,2147483647}"},
        SAttributeCase{"background-color=\"@no.such.color\"", "SetBackgroundColor", "SetBackgroundColor:0x00000000"},
        SAttributeCase{"blend-alpha=\"0.5\"", "SetBlendInfo", "SetBlendInfo:6,127,0x00000000"},
        SAttributeCase{"blend-alpha=\"2\"", "SetBlendInfo", "SetBlendInfo:6,255,0x00000000"},
        SAttributeCase{"blend-alpha=\"-1\"", "SetBlendInfo", "SetBlendInfo:6,0,0x00000000"},
        SAttributeCase{"blend-alpha=\"\"", "SetBlendInfo", "SetBlendInfo:6,255,0x00000000"},
        SAttributeCase{"blend-operator=\"ADD\"", "SetBlendInfo", "SetBlendInfo:3,255,0x00000000"},
        SAttributeCase{"blend-operator=\"blend\"", "SetBlendInfo", "SetBlendInfo:6,255,0x00000000"},
        SAttributeCase{"blend-mask-color32=\"{0,1,0,0}\"", "SetBlendInfo", "SetBlendInfo:6,255,0x0000FF00"},
        SAttributeCase{"surface-type=\"NONE\"", "SetSurfaceType", "SetSurfaceType:0"},
        SAttributeCase{"surface-type=\"nowhere\"", "SetSurfaceType", "SetSurfaceType:1"},
        SAttributeCase{"", "SetText", ""}, SAttributeCase{"text=\"@@at\"", "SetText", "SetText:@at"},
        SAttributeCase{"text=\"@no.such.string\"", "SetText", "SetText:"},
        SAttributeCase{"font-name=\"f\"", "SetFontName", "SetFontName:f"}, SAttributeCase{"", "SetState", ""}));

TEST_F(CommonAttributes, ARectangleWhoseEdgeOverflowsIsRefusedWithARecord) {
  CLogCapture capture;
  // One bad edge is enough: the right edge is 1 + 2 = 3, but the bottom would be 2147483647 + 1.
  // The text shows that later setters are not reached.
  EXPECT_EQ(Apply("<Panel position=\"{1,2147483647}\" size=\"{2,1}\" text=\"never\"/>"), E_INVALIDARG);
  EXPECT_EQ(Entry("SetText"), "");
  EXPECT_EQ(Records(capture).at(0).sMessage, "position {1,2147483647} and size {2,1} overflow the rectangle.");
}

TEST_F(CommonAttributes, AFailingFlagSetterStopsTheReadingAndNamesItsRow) {
  // Makes the panel's setter of that name return this code; the call is still journalled, as the
  // back() check below relies on.
  m_pPanel->m_Failures["SetOverlapped"] = E_OUTOFMEMORY;
  CLogCapture capture;
  EXPECT_EQ(Apply("<Panel size=\"{4,4}\" text=\"never\"/>"), E_OUTOFMEMORY);
  EXPECT_EQ(m_Journal->back(), "SetOverlapped:1");
  EXPECT_EQ(Entry("SetText"), "");
  auto records = Records(capture);
  // Other sources may record the same failure, so only the loader's own records are kept for the
  // exact comparison.
  std::erase_if(records, [](const SErrorRecord& record) { return record.sFile != "KivUIPanelLoader"; });
  // The 4 is the flag's row counted from zero: visible, enable, adjust-owner-panel,
  // has-offscreen-image, overlapped.
  EXPECT_EQ(records, (std::vector<SErrorRecord>{{"KivUIPanelLoader", "CKivUIPanelLoader::LoadPanelBasicProperties",
                                                 "pTargetPanel->SetFlag( 4 ) failed.[0x8007000E]"}}));
}

// The image is looked up after the rectangle is set and before the blend info, so the failure
// leaves a partly changed panel and the caller gets the lookup's own code.
TEST_F(CommonAttributes, AnImageNoManagerHoldsFailsWithNotFound) {
  CLogCapture capture;
  EXPECT_EQ(Apply("<Panel size=\"{4,4}\" background-image=\"no.such.image\"/>"), KIV_E_NOT_FOUND);
  EXPECT_EQ(Entry("SetRect"), "SetRect:{0,0,4,4}");  // nothing is undone
  EXPECT_EQ(Entry("SetBlendInfo"), "");
  EXPECT_EQ(Records(capture).back().sMessage, "pResourceManager->GetImageInfo() failed.[0x8004F002]");
}

TEST_F(CommonAttributes, NullArgumentsFail) {
  CParsedElement element("<Panel/>");
  EXPECT_EQ(m_pLoader->LoadPanelBasicProperties(nullptr, m_pRoot.get(), m_pPanel.get()), E_POINTER);
  EXPECT_EQ(m_pLoader->LoadPanelBasicProperties(element.Get(), nullptr, m_pPanel.get()), E_POINTER);
  EXPECT_EQ(m_pLoader->LoadPanelBasicProperties(element.Get(), m_pRoot.get(), nullptr), E_POINTER);
  // The first two calls had a valid panel, so an empty journal shows that the arguments are
  // checked before any setter runs.
  EXPECT_TRUE(m_Journal->empty());
}

}  // namespace
}  // namespace kiv::test
