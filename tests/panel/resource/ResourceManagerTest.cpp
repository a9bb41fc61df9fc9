/*
 * Checks the lookup, replacement and ownership rules of the panel resource manager on a two-level
 * chain, a child over a root. Values go in through the setters and come back through the getters,
 * where a font, colour, image record, id or string missing from the child is asked of its parent.
 * Panel templates are the exception and stay with the manager that stored them. gtest builds a new
 * fixture for each test, so nothing stored by one test reaches the next. Failures are checked by
 * return value and, in two tests, by the captured log records as well.
 */
#include <gtest/gtest.h>

#include <memory>

#include "panel/resource/KivUIPanelResourceManager.h"
#include "platform/Gdi.h"
#include "platform/Text.h"
#include "tests/panel/support/PanelFakes.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;

using ManagerPtr = std::shared_ptr<IKivUIPanelResourceManager>;
using FrameImageInfo = IKivUIPanelResourceManager::FrameImageInfo;

// A root without an image factory (so without default images) and a child over it.
class ResourceManagerTest : public testing::Test {
 protected:
  // The caller owns the new font until it is stored with SetFont(..., true); otherwise the test
  // has to call DeleteObject itself.
  static HFONT NewFont() {
    LOGFONTW lf = {};
    lf.lfHeight = -12;
    return CreateFontIndirectW(&lf);
  }
  // GetObjectType returns 0 for a handle that is no longer valid, so a deleted font compares
  // unequal to OBJ_FONT. A handle value may be reused, so create the fonts a test needs before the
  // deletion it checks.
  static bool IsAlive(HFONT hFont) { return GetObjectType(hFont) == static_cast<DWORD>(OBJ_FONT); }
  // The record has no image and uses one rectangle, nWidth by 1, for both areas. The tests compare
  // records by pointer, so the width only helps to tell them apart.
  static std::shared_ptr<FrameImageInfo> NewImageInfo(LONG nWidth) {
    const RECT rc = {0, 0, nWidth, 1};
    return std::make_shared<FrameImageInfo>(nullptr, &rc, &rc);
  }

  // Must stay declared before m_pChild: members are initialised in declaration order, and the
  // child's initialiser reads this pointer.
  const ManagerPtr m_pRoot = std::make_shared<CKivUIPanelResourceManager>(nullptr, nullptr);
  const ManagerPtr m_pChild = std::make_shared<CKivUIPanelResourceManager>(nullptr, m_pRoot);
};

// Runs the same five lookups on the child twice, first with the values in the root alone, then
// after the child has stored its own under the same names.
TEST_F(ResourceManagerTest, ChildAnswersFromTheRootAndShadowsItForItsOwnLookupsOnly) {
  const HFONT hRootFont = NewFont(), hChildFont = NewFont();
  const DWORD rootColor = 0x11223344u, childColor = 0x55667788u;
  const auto pRootImage = NewImageInfo(1), pChildImage = NewImageInfo(2);
  ASSERT_EQ(m_pRoot->SetFont("f", hRootFont, true), S_OK);
  ASSERT_EQ(m_pRoot->SetColor("c", &rootColor), S_OK);
  ASSERT_EQ(m_pRoot->SetImageInfo("i", pRootImage), S_OK);
  ASSERT_EQ(m_pRoot->SetResourceId("r", 7), S_OK);
  ASSERT_EQ(m_pRoot->SetString("s", u"root"), S_OK);

  HFONT hFont = nullptr;
  DWORD color = 0;
  std::shared_ptr<FrameImageInfo> pImage;
  UINT nId = 0;
  EXPECT_EQ(m_pChild->GetFont("f", &hFont), S_OK);
  EXPECT_EQ(hFont, hRootFont);
  EXPECT_EQ(m_pChild->GetColor("c", &color), S_OK);
  EXPECT_EQ(color, rootColor);
  EXPECT_EQ(m_pChild->GetImageInfo("i", &pImage), S_OK);
  EXPECT_EQ(pImage, pRootImage);
  EXPECT_EQ(m_pChild->GetResourceId("r", &nId), S_OK);
  EXPECT_EQ(nId, 7u);
  // GetString returns a raw pointer; wrapping it in CStringW compares the text instead of the
  // addresses.
  EXPECT_EQ(CStringW(m_pChild->GetString("s")), u"root");

  // The out variables still hold the root's answers here, so the reads below pass only if the
  // child's values replace them: color, for example, has to go from 0x11223344 to 0x55667788.
  ASSERT_EQ(m_pChild->SetFont("f", hChildFont, true), S_OK);
  ASSERT_EQ(m_pChild->SetColor("c", &childColor), S_OK);
  ASSERT_EQ(m_pChild->SetImageInfo("i", pChildImage), S_OK);
  ASSERT_EQ(m_pChild->SetResourceId("r", 8), S_OK);
  ASSERT_EQ(m_pChild->SetString("s", u"child"), S_OK);
  EXPECT_EQ(m_pChild->GetFont("f", &hFont), S_OK);
  EXPECT_EQ(hFont, hChildFont);
  EXPECT_EQ(m_pChild->GetColor("c", &color), S_OK);
  EXPECT_EQ(color, childColor);
  EXPECT_EQ(m_pChild->GetImageInfo("i", &pImage), S_OK);
  EXPECT_EQ(pImage, pChildImage);
  EXPECT_EQ(m_pChild->GetResourceId("r", &nId), S_OK);
  EXPECT_EQ(nId, 8u);
  EXPECT_EQ(CStringW(m_pChild->GetString("s")), u"child");

  // The root is untouched by its child.
  EXPECT_EQ(m_pRoot->GetFont("f", &hFont), S_OK);
  EXPECT_EQ(hFont, hRootFont);
  EXPECT_EQ(m_pRoot->GetColor("c", &color), S_OK);
  EXPECT_EQ(color, rootColor);
  EXPECT_EQ(CStringW(m_pRoot->GetString("s")), u"root");
  // Storing a font under the same name in the child must not count as replacing the root's owned
  // font, which would delete it.
  EXPECT_TRUE(IsAlive(hRootFont));
}

// A miss travels from the child to the root, and only the end of the chain logs it, so each failed
// lookup leaves one record, not one per level. Five lookups give four records because GetString
// reports a miss by returning null and logs nothing.
TEST_F(ResourceManagerTest, AMissEverywhereIsLoggedOnceByTheRoot) {
  CLogCapture capture;
  // A dummy non-null handle, never used as a font, that makes the clearing of the out parameter
  // visible.
  HFONT hFont = reinterpret_cast<HFONT>(1);
  DWORD color = 0;
  std::shared_ptr<FrameImageInfo> pImage;
  UINT nId = 0;
  EXPECT_EQ(m_pChild->GetFont("nothing", &hFont), KIV_E_NOT_FOUND);
  EXPECT_EQ(hFont, nullptr);  // cleared before the lookup
  EXPECT_EQ(m_pChild->GetColor("nothing", &color), KIV_E_NOT_FOUND);
  EXPECT_EQ(m_pChild->GetImageInfo("nothing", &pImage), KIV_E_NOT_FOUND);
  EXPECT_EQ(m_pChild->GetResourceId("nothing", &nId), KIV_E_NOT_FOUND);
  EXPECT_EQ(m_pChild->GetString("nothing"), nullptr);
  const std::vector<SErrorRecord> expected = {
      {"KivUIPanelResourceManager", "CKivUIPanelResourceManager::GetFont", "font is not found."},
      {"KivUIPanelResourceManager", "CKivUIPanelResourceManager::GetColor", "color info is not found."},
      {"KivUIPanelResourceManager", "CKivUIPanelResourceManager::GetImageInfo", "image info is not found."},
      {"KivUIPanelResourceManager", "CKivUIPanelResourceManager::GetResourceId", "resource id is not found."},
  };
  EXPECT_EQ(Records(capture), expected);
}

// An owned font is deleted when another font takes its name or when its manager is destroyed. The
// flag stored with the font decides this, not the flag of its replacement.
TEST_F(ResourceManagerTest, ReplacingKeepsTheSecondValueAndDeletesOnlyOwnedFontsThatGo) {
  const HFONT hOwned = NewFont(), hReplacement = NewFont(), hShared = NewFont(), hLast = NewFont();
  ASSERT_EQ(m_pRoot->SetFont("owned", hOwned, true), S_OK);
  ASSERT_EQ(m_pRoot->SetFont("owned", hReplacement, true), S_OK);
  EXPECT_FALSE(IsAlive(hOwned));
  // Storing the handle already held must not delete it; deleting the old entry without comparing
  // handles would leave the manager with a dead font.
  ASSERT_EQ(m_pRoot->SetFont("owned", hReplacement, true), S_OK);  // the same font again
  EXPECT_TRUE(IsAlive(hReplacement));
  HFONT hFont = nullptr;
  EXPECT_EQ(m_pRoot->GetFont("owned", &hFont), S_OK);
  EXPECT_EQ(hFont, hReplacement);

  ASSERT_EQ(m_pRoot->SetFont("shared", hShared, false), S_OK);
  // The outgoing font was stored with false, so it survives even though the incoming one is stored
  // with true.
  ASSERT_EQ(m_pRoot->SetFont("shared", hLast, true), S_OK);
  EXPECT_TRUE(IsAlive(hShared));

  const DWORD first = 1, second = 2;
  ASSERT_EQ(m_pRoot->SetColor("c", &first), S_OK);
  ASSERT_EQ(m_pRoot->SetColor("c", &second), S_OK);
  DWORD color = 0;
  EXPECT_EQ(m_pRoot->GetColor("c", &color), S_OK);
  EXPECT_EQ(color, second);
  ASSERT_EQ(m_pRoot->SetString("s", u"first"), S_OK);
  ASSERT_EQ(m_pRoot->SetString("s", u"second"), S_OK);
  EXPECT_EQ(CStringW(m_pRoot->GetString("s")), u"second");
  ASSERT_EQ(m_pRoot->SetResourceId("r", 1), S_OK);
  ASSERT_EQ(m_pRoot->SetResourceId("r", 2), S_OK);
  UINT nId = 0;
  EXPECT_EQ(m_pRoot->GetResourceId("r", &nId), S_OK);
  EXPECT_EQ(nId, 2u);

  // Owned fonts go with their manager; the others stay.
  ManagerPtr pManager = std::make_shared<CKivUIPanelResourceManager>(nullptr, m_pRoot);
  const HFONT hKept = NewFont(), hDropped = NewFont();
  ASSERT_EQ(pManager->SetFont("kept", hKept, false), S_OK);
  ASSERT_EQ(pManager->SetFont("dropped", hDropped, true), S_OK);
  // Proves that reset() really destroyed the manager. If something else still held it, the font
  // checks below would say nothing about destruction.
  std::weak_ptr<IKivUIPanelResourceManager> pWeak = pManager;
  pManager.reset();
  EXPECT_TRUE(pWeak.expired());
  EXPECT_TRUE(IsAlive(hKept));
  EXPECT_FALSE(IsAlive(hDropped));
  // The fonts stored with false are still the test's to delete. hReplacement and hLast belong to
  // the root, so deleting them here would free them twice.
  DeleteObject(hKept);
  DeleteObject(hShared);
}

// Names differ by case, so "name" and "Name" are separate entries, while a null name and "" share
// one.
TEST_F(ResourceManagerTest, NamesAreExactAndNullIsTheEmptyName) {
  const DWORD lower = 1, upper = 2, empty = 3;
  ASSERT_EQ(m_pRoot->SetColor("name", &lower), S_OK);
  ASSERT_EQ(m_pRoot->SetColor("Name", &upper), S_OK);
  ASSERT_EQ(m_pRoot->SetColor(nullptr, &empty), S_OK);
  DWORD color = 0;
  EXPECT_EQ(m_pRoot->GetColor("name", &color), S_OK);
  EXPECT_EQ(color, lower);
  EXPECT_EQ(m_pRoot->GetColor("Name", &color), S_OK);
  EXPECT_EQ(color, upper);
  EXPECT_EQ(m_pRoot->GetColor("", &color), S_OK);
  EXPECT_EQ(color, empty);
  ASSERT_EQ(m_pRoot->SetString(nullptr, nullptr), S_OK);  // a null text is the empty text
  // A stored empty text is a non-null pointer to a terminator, which sets it apart from a miss.
  // The assertion also guards the dereference on the next line.
  ASSERT_NE(m_pRoot->GetString(""), nullptr);
  EXPECT_EQ(m_pRoot->GetString("")[0], u'\0');
}

// Getters hand out the stored record itself, whether reached directly or through the child, so a
// change made by one caller is seen by all holders.
TEST_F(ResourceManagerTest, TheStoredImageRecordIsShared) {
  const auto pImage = NewImageInfo(4);
  ASSERT_EQ(m_pRoot->SetImageInfo("i", pImage), S_OK);
  std::shared_ptr<FrameImageInfo> pFirst, pSecond;
  ASSERT_EQ(m_pChild->GetImageInfo("i", &pFirst), S_OK);
  ASSERT_EQ(m_pRoot->GetImageInfo("i", &pSecond), S_OK);
  EXPECT_EQ(pFirst, pSecond);
  pFirst->m_rcClient.right = 2;
  EXPECT_EQ(pSecond->m_rcClient.right, 2);
}

// Null, "" and "default" all name an element's default template. Unlike the other getters,
// GetPanelTemplate returns S_OK on a miss and leaves the out pointer alone, so a caller has to
// initialise it and test it afterwards.
TEST_F(ResourceManagerTest, TemplatesAreLookedUpLocallyUnderTheirElementAndName) {
  const auto pDefault = std::make_shared<CFakePanelTemplate>();
  const auto pLater = std::make_shared<CFakePanelTemplate>();
  const auto pNamed = std::make_shared<CFakePanelTemplate>();
  const auto pEmptyNamed = std::make_shared<CFakePanelTemplate>();
  ASSERT_EQ(m_pChild->SetPanelTemplate("ButtonPanel", nullptr, pDefault), S_OK);
  ASSERT_EQ(m_pChild->SetPanelTemplate("ButtonPanel", "default", pLater), S_OK);  // replaces the default
  ASSERT_EQ(m_pChild->SetPanelTemplate("ButtonPanel", "big", pNamed), S_OK);
  ASSERT_EQ(m_pRoot->SetPanelTemplate("LabelPanel", "root", pNamed), S_OK);

  struct Case {
    const ManagerPtr* ppManager;
    const char* psElement;
    const char* psName;
    std::shared_ptr<IKivUIPanelTemplate> pExpected;  // null: the out pointer stays as it was
  };
  const Case cases[] = {
      {&m_pChild, "ButtonPanel", nullptr, pLater},
      {&m_pChild, "ButtonPanel", "", pLater},
      {&m_pChild, "ButtonPanel", "default", pLater},
      {&m_pChild, "ButtonPanel", "big", pNamed},
      {&m_pChild, "ButtonPanel", "Big", nullptr},
      {&m_pChild, "ButtonPanel", "small", nullptr},
      {&m_pChild, "buttonpanel", nullptr, nullptr},
      {&m_pChild, "LabelPanel", "root", nullptr},  // only the root has it: no fallback
      {&m_pRoot, "LabelPanel", "root", pNamed},
      {&m_pRoot, "ButtonPanel", nullptr, nullptr},
      {&m_pChild, nullptr, nullptr, nullptr},
  };
  // A non-null marker separates "left alone" from "set to null". For the row with "Big", pExpected
  // is null, so the pointer must still equal pUntouched after the call.
  const auto pUntouched = std::make_shared<CFakePanelTemplate>();
  for (const auto& c : cases) {
    std::shared_ptr<IKivUIPanelTemplate> pTemplate = pUntouched;
    EXPECT_EQ((*c.ppManager)->GetPanelTemplate(c.psElement, c.psName, &pTemplate), S_OK);
    EXPECT_EQ(pTemplate, c.pExpected ? c.pExpected : pUntouched)
        << (c.psElement ? c.psElement : "(null)") << "/" << (c.psName ? c.psName : "(null)");
  }

  // An empty name stores the default template, which an empty name finds.
  ASSERT_EQ(m_pRoot->SetPanelTemplate("InputPanel", "", pEmptyNamed), S_OK);
  std::shared_ptr<IKivUIPanelTemplate> pTemplate;
  EXPECT_EQ(m_pRoot->GetPanelTemplate("InputPanel", "default", &pTemplate), S_OK);
  EXPECT_EQ(pTemplate, pEmptyNamed);
}

// Eight calls with a null pointer are refused, each with one log record, and a final miss adds a
// ninth. The messages are compared in call order, so a new call here needs its message at the same
// position.
TEST_F(ResourceManagerTest, MissingArgumentsAreRefused) {
  CLogCapture capture;
  EXPECT_EQ(m_pRoot->GetFont("f", nullptr), E_POINTER);
  EXPECT_EQ(m_pRoot->GetColor("c", nullptr), E_POINTER);
  EXPECT_EQ(m_pRoot->SetColor("c", nullptr), E_POINTER);
  EXPECT_EQ(m_pRoot->GetImageInfo("i", nullptr), E_POINTER);
  EXPECT_EQ(m_pRoot->SetImageInfo("i", nullptr), E_POINTER);
  EXPECT_EQ(m_pRoot->GetResourceId("r", nullptr), E_POINTER);
  EXPECT_EQ(m_pRoot->SetPanelTemplate("E", nullptr, nullptr), E_POINTER);
  EXPECT_EQ(m_pRoot->GetPanelTemplate("E", nullptr, nullptr), E_POINTER);
  std::shared_ptr<FrameImageInfo> pImage;
  EXPECT_EQ(m_pRoot->GetImageInfo("i", &pImage), KIV_E_NOT_FOUND);  // nothing was stored
  const std::vector<std::string> messages = {"phFont is null.",      "pColor is null.",     "pColor is null.",
                                             "ppImageInfo is null.", "pImageInfo is null.", "pnId is null.",
                                             "pTemplate is null.",   "ppTemplate is null.", "image info is not found."};
  const auto records = Records(capture);
  // Has to stop the test on a mismatch, because the loop indexes both vectors with the same
  // counter.
  ASSERT_EQ(records.size(), messages.size());
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].sMessage, messages[i]);
}

TEST_F(ResourceManagerTest, OnlyTheRootHasDefaultFontsAndColours) {
  HFONT hFont = nullptr;
  EXPECT_EQ(m_pRoot->GetFont("menu.item.font.default", &hFont), S_OK);
  EXPECT_EQ(hFont, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  ASSERT_EQ(m_pRoot->GetFont("text.font.default", &hFont), S_OK);
  LOGFONTW lf = {};
  // GetObjectW returns the number of bytes written, so a full-size result means the fields checked
  // below were filled in.
  ASSERT_EQ(GetObjectW(hFont, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, 12);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
  EXPECT_EQ(lf.lfItalic + lf.lfUnderline + lf.lfStrikeOut, 0);

  struct Case {
    const char* psName;
    DWORD color;
  };
  const Case colors[] = {
      {"text.color.default", 0xFF000000u},
      {"button.background.color.default", 0u},
      {"button.text.color.default", 0u},
  };
  for (const auto& c : colors) {
    // Starts from a value that no row expects; with 0, the two rows expecting 0 would pass even if
    // GetColor wrote nothing.
    DWORD color = 0x12345678u;
    EXPECT_EQ(m_pRoot->GetColor(c.psName, &color), S_OK) << c.psName;
    EXPECT_EQ(color, c.color) << c.psName;
  }

  // A manager with a parent predefines nothing: an empty parent chain shows it.
  const auto pOrphanParent = std::make_shared<CFakeResourceManager>();
  const ManagerPtr pChild = std::make_shared<CKivUIPanelResourceManager>(nullptr, pOrphanParent);
  // S_OK here would mean that the child had a default of its own; the error shows that the lookup
  // went on to the fake parent.
  EXPECT_EQ(pChild->GetFont("text.font.default", &hFont), E_NOTIMPL);
  DWORD color = 0;
  EXPECT_EQ(pChild->GetColor("text.color.default", &color), E_NOTIMPL);
}

}  // namespace
