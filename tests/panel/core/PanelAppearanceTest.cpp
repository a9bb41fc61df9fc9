/*
 * Sets a panel's images, text, colour and font name, reads them back, and checks which of these
 * changes ask for a repaint. The panel stands without an offscreen image inside a control that
 * records the areas invalidated in it, so a repaint request shows up in the parent's
 * m_InvalidRects once that list has been cleared after set-up. Font lookups go from a panel's own
 * font name to the resource manager, or without a name to the parent. Refused calls are checked by
 * their HRESULT and, in places, by the records a CLogCapture collects.
 */
#include <gtest/gtest.h>

#include "bitmap/factory/KivImageStreamFactory.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace {
using namespace kiv::test;
using Kiv::UX::UI::Bitmap::IKivImageStream;

// A 32-bit image from a factory of its own, without a system object.
std::shared_ptr<IKivImageStream> MakeFactoryImage(LONG nWidth, LONG nHeight) {
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pFactory;
  EXPECT_EQ(Kiv::UX::UI::Bitmap::CreateKivImageFactory(&pFactory), S_OK);
  std::shared_ptr<IKivImageStream> pImage;
  EXPECT_EQ(pFactory->CreateImage(nWidth, nHeight, 32, &pImage), S_OK);
  return pImage;
}

TEST(PanelAppearance, TheBackgroundImageIsACopyWithItsRectanglesAndARepaint) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto pParent = MakeControl(pSystemObject, nullptr, "parent", {0, 0, 100, 100});
  const auto pPanel = MakePanel(pSystemObject, nullptr, {10, 10, 110, 60});
  pPanel->SetHasOffscreenImage(false);
  pParent->Add(pPanel);
  pParent->m_InvalidRects.clear();

  const auto pImage = MakeFactoryImage(60, 40);
  // The client rectangle lies inside the image rectangle and leaves borders of 35-30=5 left,
  // 16-10=6 top, 60-55=5 right and 40-34=6 bottom.
  const RECT rcImage = {30, 10, 60, 40}, rcClient = {35, 16, 55, 34};
  ASSERT_EQ(pPanel->SetBackgroundImage(pImage, &rcImage, &rcClient), S_OK);
  EXPECT_EQ(pParent->m_InvalidRects.size(), 1u);
  std::shared_ptr<IKivImageStream> pKept;
  RECT rcKeptImage, rcKeptClient;
  ASSERT_EQ(pPanel->GetBackgroundImage(&pKept, &rcKeptImage, &rcKeptClient), S_OK);
  // A different pointer shows that the panel holds an image of its own, while both rectangles come
  // back as they were given.
  EXPECT_NE(pKept, pImage);
  EXPECT_EQ(rcKeptImage, rcImage);
  EXPECT_EQ(rcKeptClient, rcClient);
  RECT rc;
  // The panel is 100 x 50, and the borders of the background image are taken off it: {5, 6, 100-5,
  // 50-6}.
  ASSERT_EQ(CKivUIPanelHelper::GetClientRect(pPanel.get(), &rc), S_OK);
  EXPECT_EQ(rc, (RECT{5, 6, 95, 44}));

  // Without an image the record goes, without a repaint.
  pParent->m_InvalidRects.clear();
  ASSERT_EQ(pPanel->SetBackgroundImage(nullptr, nullptr, nullptr), S_OK);
  EXPECT_TRUE(pParent->m_InvalidRects.empty());
  EXPECT_EQ(pPanel->GetBackgroundImage(&pKept, &rcKeptImage, &rcKeptClient), KIV_E_INVALID_STATE);
  EXPECT_EQ(pPanel->GetFrameImage(&pKept, &rcKeptImage, &rcKeptClient), KIV_E_INVALID_STATE);
  ASSERT_EQ(pPanel->SetFrameImage(pImage, &rcImage, &rcClient), S_OK);
  ASSERT_EQ(pPanel->GetFrameImage(&pKept, &rcKeptImage, &rcKeptClient), S_OK);
  // A null rectangle is refused when there is an image, although the call without an image took
  // null for both.
  EXPECT_EQ(pPanel->SetFrameImage(pImage, nullptr, &rcClient), E_POINTER);
  ASSERT_EQ(pPanel->GetFrameImage(&pKept, &rcKeptImage, &rcKeptClient), S_OK);  // a refused call changes nothing
}

TEST(PanelAppearance, TextColourAndFontName) {
  const auto pSystemObject = MakeRootSystemObject();
  const auto pParent = MakeControl(pSystemObject, nullptr, "parent", {0, 0, 100, 100});
  const auto pPanel = MakePanel(pSystemObject, nullptr, {0, 0, 10, 10});
  pPanel->SetHasOffscreenImage(false);
  pParent->Add(pPanel);
  pParent->m_InvalidRects.clear();
  ASSERT_EQ(pPanel->SetText(u"caption"), S_OK);
  EXPECT_EQ(std::u16string(pPanel->GetText()), u"caption");
  EXPECT_FALSE(pPanel->IsTextEmpty());
  const DWORD color = 0x80102030u;
  ASSERT_EQ(pPanel->SetBackgroundColor(&color), S_OK);
  DWORD kept = 0;
  pPanel->GetBackgroundColor(&kept);
  EXPECT_EQ(kept, color);
  // One repaint for the text and one for the colour.
  EXPECT_EQ(pParent->m_InvalidRects.size(), 2u);
  ASSERT_EQ(pPanel->SetFontName("title"), S_OK);
  EXPECT_STREQ(pPanel->GetFontName(), "title");
  // Null clears the font name and is no error, unlike the null text below.
  ASSERT_EQ(pPanel->SetFontName(nullptr), S_OK);
  EXPECT_STREQ(pPanel->GetFontName(), "");
  CLogCapture capture;
  EXPECT_EQ(pPanel->SetText(nullptr), E_POINTER);
  EXPECT_EQ(Records(capture), (std::vector<SErrorRecord>{{"KivUIPanel", "CKivUIPanel::SetText", "pcText is null."}}));
}

// Fails GetFont, to show what its children answer.
class CFontlessControl : public CKivUIPanelT<IKivUIPanel> {
 public:
  using CKivUIPanelT::CKivUIPanelT;
  const char* GetClassName() override { return "CFontlessControl"; }
  // Leaves the out parameter unwritten, so a null handle seen by a child of this control must have
  // been set by the child's own GetFont.
  HRESULT GetFont(HFONT*) override { return E_FAIL; }
};

TEST(PanelAppearance, FontsComeByNameFromTheResourceManagerOrFromTheParent) {
  const auto pSystemObject = MakeRootSystemObject();
  std::shared_ptr<IKivUIPanelResourceManager> pManager;
  ASSERT_EQ(pSystemObject->GetResourceManager(&pManager), S_OK);
  const HFONT hTitle = reinterpret_cast<HFONT>(static_cast<uintptr_t>(0x1234));
  pManager->SetFont("title", hTitle, false);
  const auto pParent = MakePanel(pSystemObject);
  const auto pChild = MakePanel(pSystemObject);
  pParent->Add(pChild);
  // Put into hFont before the lookups, so that a handle left unwritten can be told from one set to
  // null.
  const HFONT hStale = reinterpret_cast<HFONT>(static_cast<uintptr_t>(0x99));

  // The child has no font name yet, so its GetFont asks the parent, which looks up "title".
  pParent->SetFontName("title");
  HFONT hFont = hStale;
  ASSERT_EQ(pChild->GetFont(&hFont), S_OK);  // inherited
  EXPECT_EQ(hFont, hTitle);

  // A name the manager lacks fails, and leaves no stale handle behind.
  pChild->SetFontName("missing");
  hFont = hStale;
  CLogCapture capture;
  EXPECT_EQ(pChild->GetFont(&hFont), KIV_E_NOT_FOUND);
  EXPECT_EQ(hFont, nullptr);
  // Calling back() on an empty vector is undefined, so the test stops here if nothing was logged.
  ASSERT_FALSE(Records(capture).empty());
  EXPECT_EQ(Records(capture).back(),
            (SErrorRecord{"KivUIPanel", "CKivUIPanel::GetFont", "pResourceManager->GetFont() failed.[0x8004F002]"}));

  // Without a name and without a parent: E_FAIL; a failing parent still gives S_OK.
  hFont = hStale;
  EXPECT_EQ(MakePanel(pSystemObject)->GetFont(&hFont), E_FAIL);
  EXPECT_EQ(hFont, nullptr);
  const auto pFontless = std::make_shared<CFontlessControl>(pSystemObject, 0);
  const auto pOrphan = MakePanel(pSystemObject);
  pFontless->Add(pOrphan);
  hFont = hStale;
  EXPECT_EQ(pOrphan->GetFont(&hFont), S_OK);
  EXPECT_EQ(hFont, nullptr);
  EXPECT_EQ(pOrphan->GetFont(nullptr), E_POINTER);
}

}  // namespace
