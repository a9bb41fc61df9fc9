// The menu bar's buttons: the panel trees of a root item and of a popup
// item, their image sets, focus image and caption, and the hot image of a
// hovered root item.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "bitmap/KivBlendInfo.h"
#include "controls/IKivUILabel.h"
#include "controls/IKivUILayoutStackPanel.h"
#include "controls/button/KivUIButton.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;
using Kiv::UX::UI::Panel::CKivUIButton;

// An index at or past the child count gives null: index 1 of a panel with one child, for example.
// The panel itself is dereferenced unchecked, so callers must pass one that exists.
PanelPtr ChildAt(const PanelPtr& pPanel, size_t nIndex) {
  IKivUIPanel::PanelList children;
  pPanel->GetChildItems(&children);
  if (children.size() <= nIndex) return nullptr;
  return *std::next(children.begin(), static_cast<std::ptrdiff_t>(nIndex));
}

// Counts direct children; panels nested deeper are not included, which is why the tests below
// count level by level.
size_t ChildCount(const PanelPtr& pPanel) {
  IKivUIPanel::PanelList children;
  pPanel->GetChildItems(&children);
  return children.size();
}

class MenuItemButton : public ::testing::Test {
 protected:
  // Builds the item by its creation name under the fixture's root, without a panel name. The cast
  // gives null when the created panel is not a CKivUIButton, so the callers assert the result
  // first. The popup test's right edge of 120 comes from the rectangle given here.
  std::shared_ptr<CKivUIButton> Make(const char* psClass) {
    return std::dynamic_pointer_cast<CKivUIButton>(
        CreateControl<IKivUIPanel>(m_pRoot, psClass, nullptr, {0, 0, 120, 24}));
  }
  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot = MakeRootSystemObject();
};

TEST_F(MenuItemButton, BothKindsAreButtonsWithTheMenuImageSet) {
  struct SCase {
    const char* psClass;
    const char* psHot;
    UINT nTextFormat;
  };
  // The rows differ in hot image and text format alone; the other expectations in the loop hold
  // for both kinds.
  const SCase cases[] = {{"CKivUIMenuRootItem", "menu.item.focus", 0x5002},
                         {"CKivUIMenuItem", "menu.item.default", 0x5040}};
  for (const SCase& c : cases) {
    const auto pItem = Make(c.psClass);
    ASSERT_TRUE(pItem) << c.psClass;
    // The creation name is not the reported class name: both menu names produce a panel that
    // reports itself as the plain button.
    EXPECT_STREQ(pItem->GetClassName(), "CKivUIButton");
    EXPECT_TRUE(pItem->IsInputable());
    EXPECT_EQ(std::u16string(pItem->GetImageName()), u"menu.item.default");
    EXPECT_STREQ(pItem->GetFocusImageName(), "menu.item.focus");
    const auto& sets = pItem->GetImageInfoList();
    // Must stay fatal: the reads of front and back below need exactly two sets, the button's
    // default first and the menu's own last.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(std::u16string(sets.front()->m_sName), u"button.default");
    const auto& pSet = sets.back();
    EXPECT_EQ(std::u16string(pSet->m_sName), u"menu.item.default");
    EXPECT_STREQ(pSet->m_sNormalImage, "menu.item.default");
    // A root item shows its focus image when hovered, while a popup item keeps the default image.
    EXPECT_STREQ(pSet->m_sHotImage, c.psHot);
    EXPECT_STREQ(pSet->m_sDownImage, "menu.item.default");
    EXPECT_STREQ(pSet->m_sDisableImage, "menu.item.default");
    // The nines are filler that a getter must overwrite with zeros; one that returned without
    // writing would fail the checks.
    POINT ptOffset = {9, 9};
    RECT rcMargin = {9, 9, 9, 9};
    pItem->GetDownOffset(&ptOffset);
    pItem->GetClientMargin(&rcMargin);
    EXPECT_TRUE(ptOffset.x == 0 && ptOffset.y == 0);
    EXPECT_TRUE(rcMargin.left == 0 && rcMargin.top == 0 && rcMargin.right == 0 && rcMargin.bottom == 0);
    UINT nFormat = 0;
    ASSERT_EQ(pItem->GetTextFormat(&nFormat), S_OK);
    EXPECT_EQ(nFormat, c.nTextFormat) << c.psClass;
  }
}

TEST_F(MenuItemButton, ARootItemHoldsOnlyItsCaption) {
  const auto pItem = Make("CKivUIMenuRootItem");
  ASSERT_TRUE(pItem);
  // The tree is item, client panel, caption, with no stack panel between the last two.
  ASSERT_EQ(ChildCount(pItem), 1u);
  const PanelPtr pClient = ChildAt(pItem, 0);
  ASSERT_EQ(ChildCount(pClient), 1u);
  const auto pCaption = std::dynamic_pointer_cast<IKivUILabel>(ChildAt(pClient, 0));
  ASSERT_TRUE(pCaption);
  EXPECT_STREQ(pCaption->GetFontName(), "menu.item.font.default");
  EXPECT_STREQ(pCaption->GetTextColorName(), "button.background.color.default");
  PanelPtr pArea;
  // A failed lookup and a successful one that yields null both count as absent, so the test does
  // not fix which of them happens.
  EXPECT_TRUE(FAILED(pItem->FindUIPanel("MenuItem.IconArea", &pArea)) || !pArea);
  EXPECT_TRUE(FAILED(pItem->FindUIPanel("MenuItem.SubIconArea", &pArea)) || !pArea);
}

TEST_F(MenuItemButton, APopupItemLaysOutIconAreaCaptionAndSubMenuArea) {
  const auto pItem = Make("CKivUIMenuItem");
  ASSERT_TRUE(pItem);
  // One level deeper than in a root item: the client panel's first child is the stack, and the
  // three parts are its children.
  const auto pStack = std::dynamic_pointer_cast<IKivUILayoutStackPanel>(ChildAt(ChildAt(pItem, 0), 0));
  ASSERT_TRUE(pStack);
  ASSERT_EQ(ChildCount(pStack), 3u);
  PanelPtr pIcon, pSub;
  ASSERT_EQ(pItem->FindUIPanel("MenuItem.IconArea", &pIcon), S_OK);
  ASSERT_EQ(pItem->FindUIPanel("MenuItem.SubIconArea", &pSub), S_OK);
  EXPECT_EQ(ChildAt(pStack, 0), pIcon);
  EXPECT_TRUE(std::dynamic_pointer_cast<IKivUILabel>(ChildAt(pStack, 1)));
  EXPECT_EQ(ChildAt(pStack, 2), pSub);
  RECT rcIcon, rcCaption, rcSub;
  pIcon->GetRect(&rcIcon);
  ChildAt(pStack, 1)->GetRect(&rcCaption);
  pSub->GetRect(&rcSub);
  EXPECT_EQ(rcIcon.right - rcIcon.left, 24);
  EXPECT_EQ(rcIcon.bottom - rcIcon.top, 24);
  // The areas sit side by side with gaps of 4. Counting back from 120, the 16 wide sub-menu area
  // starts at 104, so the caption has to end at 100.
  EXPECT_EQ(rcCaption.left, rcIcon.right + 4);
  EXPECT_EQ(rcSub.left, rcCaption.right + 4);
  EXPECT_EQ(rcSub.right, 120);
  EXPECT_EQ(rcSub.right - rcSub.left, 16);
  for (const PanelPtr& pArea : {pIcon, pSub}) {
    // Starts at 1 because the expected colour is 0, which an unwritten variable could otherwise
    // match.
    DWORD nColor = 1;
    Kiv::UX::UI::Bitmap::BlendInfo blend = {};
    pArea->GetBackgroundColor(&nColor);
    pArea->GetBlendInfo(&blend);
    EXPECT_EQ(nColor, 0u);
    EXPECT_EQ(blend.m_eBlendOperation, Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_LAYER);
  }
}

class MenuItemButtonInFrame : public ControlFrameTest {};

TEST_F(MenuItemButtonInFrame, AHoveredRootItemShowsTheFocusImageAndPressingDoesNotMoveTheCaption) {
  // Two clearly different solid colours stand for the two images, so the background colour tells
  // which one is showing.
  constexpr DWORD kFocusColor = 0xFF30C030u, kDefaultColor = 0xFFC03030u;
  AddSolidFrameImage(m_pRoot, "menu.item.focus", kFocusColor);
  AddSolidFrameImage(m_pRoot, "menu.item.default", kDefaultColor);
  Attach();
  const auto pItem = CreateControl<IKivUIButton>(m_pRoot, "CKivUIMenuRootItem", nullptr, {10, 10, 90, 34});
  ASSERT_TRUE(pItem);
  ASSERT_EQ(m_pFrame->Add(pItem), S_OK);
  ASSERT_EQ(pItem->SetText(u"&File"), S_OK);
  const PanelPtr pClient = ChildAt(pItem, 0);
  RECT rcBefore = {}, rcPressed = {};
  pClient->GetRect(&rcBefore);
  // Inside the item, which covers x 10 to 90 and y 10 to 34; the later move to 200, 200 is well
  // outside it.
  MoveTo(50, 20);
  Advance(1000);
  EXPECT_TRUE(IsNearColor(BackgroundColorOf(pItem.get()), kFocusColor));
  Press();
  pClient->GetRect(&rcPressed);
  // Agrees with the zero down offset checked in the first test: the client panel, which holds the
  // caption, keeps its top left corner while pressed.
  EXPECT_TRUE(rcPressed.left == rcBefore.left && rcPressed.top == rcBefore.top);
  // Released before the pointer leaves, so the last colour check sees a plain unhovered item and
  // not one still held down.
  Release();
  MoveTo(200, 200);
  Advance(1000);
  EXPECT_TRUE(IsNearColor(BackgroundColorOf(pItem.get()), kDefaultColor));
}

}  // namespace
