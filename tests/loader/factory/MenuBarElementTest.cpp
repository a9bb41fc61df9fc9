// The "MenuBarPanel" element: its text colour and item images reach the
// root items the bar builds later, from the menu of the window its frame is
// attached to; the element itself defines no items.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/button/KivUIButton.h"
#include "controls/menubar/KivUIMenuBar.h"
#include "platform/Menu.h"
#include "tests/loader/support/LoaderTestSupport.h"
#include "tests/panel/support/FrameTestSupport.h"

namespace kiv::test {
namespace {

using Kiv::UX::UI::Panel::CKivUIButton;
using Kiv::UX::UI::Panel::CKivUIMenuBar;

// Loads menu bars from XML and checks the items they build once a menu arrives. A bar has no items
// at first, so its text colour and images can only be seen after a menu is set. Two tests hand
// this two-entry menu to the bar directly; the third attaches the definition's frame to a window
// that owns the menu. The images are then compared as one joined string.
HMENU TwoRootMenus() {
  HMENU hFile = CreatePopupMenu();
  AppendMenuW(hFile, MF_STRING, 101, u"&Open");
  HMENU hMenu = CreateMenu();
  // With MF_POPUP the id argument carries the submenu's handle. The submenu then belongs to the
  // outer menu and is destroyed along with it.
  AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), u"&File");
  AppendMenuW(hMenu, MF_STRING, 102, u"&Quit");
  return hMenu;
}

// The image set a root item shows, as "normal/hot/down/disable".
std::string ShownImages(const std::shared_ptr<IKivUIPanel>& pPanel) {
  const auto pButton = std::dynamic_pointer_cast<CKivUIButton>(pPanel);
  if (!pButton) return "no button";
  // The button holds a list of sets and a current name, and the first set with that name is the
  // one reported. The fallback strings make a failed comparison say which step went wrong.
  for (const auto& pSet : pButton->GetImageInfoList())
    if (pSet->m_sName == pButton->GetImageName())
      return std::string(pSet->m_sNormalImage) + "/" + std::string(pSet->m_sHotImage) + "/" +
             std::string(pSet->m_sDownImage) + "/" + std::string(pSet->m_sDisableImage);
  return "no set";
}

class MenuBarElement : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    m_pLoader = MakeLoader(m_pRoot);
  }
  // The result is null both when the load fails and when the panel is of another class, so callers
  // assert it first.
  std::shared_ptr<CKivUIMenuBar> Load(const std::string& sXml, HRESULT hrExpected = S_OK) {
    CParsedElement element(sXml.c_str());
    PanelPtr pPanel;
    EXPECT_EQ(m_pLoader->CreatePanelFromXml(element.Get(), m_pRoot.get(), &pPanel), hrExpected) << sXml;
    return std::dynamic_pointer_cast<CKivUIMenuBar>(pPanel);
  }
  std::unique_ptr<CKivUIPanelLoader> m_pLoader;
};

TEST_F(MenuBarElement, TheColourAndTheLastItemImagesReachTheItemsBuiltLater) {
  const auto pBar = Load(
      "<MenuBarPanel name=\"bar\" text-color-name=\"menu.text\"><Detail>"
      "<MenuItemImage normal=\"a\" hot=\"b\" down=\"c\" disable=\"d\"/><menuitemimage normal=\"n\" hot=\"h\"/>"
      "<Other normal=\"x\"/></Detail><Panel/></MenuBarPanel>");
  ASSERT_TRUE(pBar);
  EXPECT_STREQ(pBar->GetTextColorName(), "menu.text");
  EXPECT_TRUE(pBar->GetMenuItems().empty());
  IKivUIPanel::PanelList children;
  pBar->GetChildItems(&children);
  EXPECT_EQ(children.size(), 2u);  // the root items' stack and the child panel
  HMENU hMenu = TwoRootMenus();
  ASSERT_EQ(pBar->SetMenu(hMenu), S_OK);
  ASSERT_EQ(pBar->GetMenuItems().size(), 2u);
  const auto pItem = std::dynamic_pointer_cast<CKivUIButton>(pBar->GetMenuItems()[0].m_pPanel);
  ASSERT_TRUE(pItem);
  EXPECT_STREQ(pItem->GetTextColorName(), "menu.text");
  // The second image element replaces the first as a whole: its missing down and disable images
  // stay empty instead of keeping "c" and "d".
  EXPECT_EQ(ShownImages(pItem), "n/h//");
  DestroyMenu(hMenu);
}

TEST_F(MenuBarElement, WithoutAttributesTheBarKeepsItsDefaults) {
  const auto pBar = Load("<MenuBarPanel/>");
  ASSERT_TRUE(pBar);
  EXPECT_STREQ(pBar->GetTextColorName(), "text.color.default");
  HMENU hMenu = TwoRootMenus();
  ASSERT_EQ(pBar->SetMenu(hMenu), S_OK);
  // Index 1 is the entry without a submenu; it gets the default images too.
  EXPECT_EQ(ShownImages(pBar->GetMenuItems()[1].m_pPanel),
            "menu.item.default/menu.item.focus/menu.item.default/menu.item.default");
  DestroyMenu(hMenu);
}

TEST_F(MenuBarElement, ADefinitionsBarGetsItsItemsFromTheWindowsMenu) {
  std::shared_ptr<IKivUIWindowFramePanel> pFrame;
  ASSERT_EQ(m_pRoot->CreateWindowFramePanel(FixturePath("menubar/menubar.xml"), &pFrame, nullptr), S_OK);
  PanelPtr pPanel;
  ASSERT_EQ(pFrame->FindUIPanel("main.manu", &pPanel), S_OK);
  const auto pBar = std::dynamic_pointer_cast<CKivUIMenuBar>(pPanel);
  ASSERT_TRUE(pBar);
  EXPECT_TRUE(pBar->GetMenuItems().empty());
  HMENU hMenu = TwoRootMenus();
  const HWND hWnd = CreateHostWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300}, hMenu);
  ASSERT_TRUE(hWnd);
  ASSERT_EQ(pFrame->SetWindow(hWnd, false, false), S_OK);
  // Attaching takes the menu off the window, and detaching below puts the same handle back.
  EXPECT_EQ(GetMenu(hWnd), nullptr);
  ASSERT_EQ(pBar->GetMenuItems().size(), 2u);
  EXPECT_EQ(ShownImages(pBar->GetMenuItems()[0].m_pPanel), "bar.normal/bar.hot/bar.down/bar.disable");
  ASSERT_EQ(pFrame->SetWindow(nullptr, false, false), S_OK);
  EXPECT_EQ(GetMenu(hWnd), hMenu);
  // Destroying a window also destroys the menu assigned to it, so this test makes no DestroyMenu
  // call of its own. That relies on the menu having been restored.
  DestroyWindow(hWnd);
}

}  // namespace
}  // namespace kiv::test
