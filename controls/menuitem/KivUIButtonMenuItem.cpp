// CKivUIButton: the two shapes a menu bar gives its buttons, a root item
// (client panel and caption) and a popup item (icon area, caption and
// sub-menu area in a stack laid out from left to right).
#include <memory>
#include <utility>

#include "bitmap/KivBlendInfo.h"
#include "controls/IKivUILayoutStackPanel.h"
#include "controls/button/KivUIButton.h"
#include "diagnostics/KivMethod.h"
#include "layout/KivLayoutTypes.h"
#include "panel/IKivUIPanelSystemObject.h"

// Builds the inner panels of a button that serves as a menu item. Both initializers start with
// PrepareMenuItem, which sets the images, obtains the system object and puts a client panel into
// the button; the remaining panels then go under that client panel. A root item adds its caption
// there directly, while a popup item adds a stack and fills it. The helpers report failure by
// throwing, so they must be called inside the initializers' try blocks, which turn the exception
// into an HRESULT.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIButton");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr UINT kRootItemTextFormat = 0x5002;   // center, single line, vertical center
constexpr UINT kPopupItemTextFormat = 0x5040;  // left, single line, vertical center
constexpr DWORD kTransparent = 0;
constexpr Bitmap::BlendInfo kLayerBlend = {Bitmap::BLENDOP_ALPHABLEND_LAYER, 255, 0};

// The caption of either kind, in the menu items' own font.
void StyleCaption(IKivUILabel* pLabel, UINT nTextFormat, const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  KIV_ASSERT_HR(pLabel->SetFontName("menu.item.font.default"), u"m_pLabel->SetFontName() failed.[0x%08X]");
  KIV_ASSERT_HR(pLabel->SetTextFormat(nTextFormat), u"m_pLabel->SetTextFormat() failed.[0x%08X]");
}

// An empty, transparent area that the menu bar may put an image into.
// The icon area also keeps its size against the stack's stretching.
std::shared_ptr<IKivUIPanel> MakeArea(IKivUIPanelSystemObject* pSystemObject, const char* psName, const RECT& rc,
                                      bool bKeepSize, const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  std::shared_ptr<IKivUIPanel> pPanel;
  // The id comes from a registered name, so the two areas can be told apart by id; the client
  // panel and the stack are created with id 0.
  KIV_ASSERT_HR(pSystemObject->CreatePanel(pSystemObject->RegisterPanelName(psName), "CKivUIPanel", "", &pPanel),
                u"pSystemObject->CreatePanel() failed.[0x%08X]");
  KIV_ASSERT_MEMBER(pPanel);
  if (bKeepSize) {
    // The rectangle must start at 0, 0, because right and bottom are used as width and height. For
    // {0, 0, 24, 24} the minimum is 24 by 24 and the maximum width is also 24, which pins the
    // width; the maximum height is passed as -1.
    const SIZE szMin = {rc.right, rc.bottom}, szMax = {rc.right, -1};
    (void)pPanel->SetMinMaxSize(&szMin, &szMax);
  }
  (void)pPanel->SetRect(&rc);
  KIV_ASSERT_HR(pPanel->SetBlendInfo(&kLayerBlend), u"pPanel->SetBlendInfo() failed.[0x%08X]");
  KIV_ASSERT_HR(pPanel->SetBackgroundColor(&kTransparent), u"pPanel->SetBackgroundColor() failed.[0x%08X]");
  return pPanel;
}

}  // namespace

// Hands the system object back through ppSystemObject, because the callers need it to create their
// own panels. Run it once per button: each call appends another image set and adds a new client
// panel.
void CKivUIButton::PrepareMenuItem(const char* psHotImage, const WCHAR* pszFunction,
                                   std::shared_ptr<IKivUIPanelSystemObject>* ppSystemObject) {
  KIV_REPORTS_AS(pszFunction);
  m_ClientMargin = {0, 0, 0, 0};
  m_DownOffset = {0, 0};
  m_sImageName = u"menu.item.default";
  auto pImageInfo = std::make_shared<CImageInfo>();
  pImageInfo->m_sName = u"menu.item.default";
  pImageInfo->m_sNormalImage = "menu.item.default";
  // The hot image is what differs between the two kinds: a root item passes "menu.item.focus", a
  // popup item passes the same image as its normal state and so keeps its look.
  pImageInfo->m_sHotImage = psHotImage;
  pImageInfo->m_sDownImage = "menu.item.default";
  pImageInfo->m_sDisableImage = "menu.item.default";
  m_listImageInfo.push_back(std::move(pImageInfo));
  KIV_ASSERT_HR(SetInputable(true), u"SetInputable() failed.[0x%08X]");
  KIV_ASSERT_HR(SetFocusImageName("menu.item.focus"), u"SetFocusImageName() failed.[0x%08X]");
  KIV_ASSERT_HR(GetSystemObject(ppSystemObject), u"GetSystemObject() failed.[0x%08X]");
  // A success code alone does not prove that an object came back, and the next statement
  // dereferences it.
  KIV_ASSERT(*ppSystemObject, E_POINTER, u"pSystemObject is null.");
  KIV_ASSERT_HR((*ppSystemObject)->CreatePanel(0, "CKivUIPanel", "", &m_pClientPanel),
                u"pSystemObject->CreatePanel() failed.[0x%08X]");
  KIV_ASSERT_MEMBER(m_pClientPanel);
  KIV_ASSERT_HR(m_pClientPanel->SetHasOffscreenImage(false), u"m_pClientPanel->SetHasOffscreenImage() failed.[0x%08X]");
  // The qualified call runs the base class's Add whatever this class overrides, so the client
  // panel becomes a child of the button itself.
  KIV_ASSERT_HR(CKivUIPanelT::Add(m_pClientPanel), u"Add( m_pClientPanel ) failed.[0x%08X]");
}

HRESULT CKivUIButton::InitializeForMenuRootItem() {
  KIV_METHOD(CKivUIButton, InitializeForMenuRootItem);
  try {
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    PrepareMenuItem("menu.item.focus", kivFunction_, &pSystemObject);
    m_pLabel = CreateCaption(pSystemObject, kivFunction_);
    StyleCaption(m_pLabel.get(), kRootItemTextFormat, kivFunction_);
    // Added last, so the caption enters the tree with its font and text format already set.
    KIV_ASSERT_HR(m_pClientPanel->Add(m_pLabel), u"m_pClientPanel->Add( m_pLabel ) failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::InitializeForMenuItem() {
  KIV_METHOD(CKivUIButton, InitializeForMenuItem);
  try {
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    PrepareMenuItem("menu.item.default", kivFunction_, &pSystemObject);

    std::shared_ptr<IKivUIPanel> pStackPanelAsPanel;
    KIV_ASSERT_HR(pSystemObject->CreatePanel(0, "CKivUILayoutStackPanel", "", &pStackPanelAsPanel),
                  u"pSystemObject->CreatePanel() failed.[0x%08X]");
    // CreatePanel returns the general panel interface; the cast yields null if the created class
    // is no stack, and otherwise shares ownership with the first pointer.
    const auto pStackPanel = std::dynamic_pointer_cast<IKivUILayoutStackPanel>(pStackPanelAsPanel);
    KIV_ASSERT(pStackPanel, E_POINTER, u"pStackPanel is null.");
    KIV_ASSERT_HR(pStackPanel->SetAdjustOwnerPanel(true), u"pStackPanel->SetAdjustOwnerPanel() failed.[0x%08X]");
    KIV_ASSERT_HR(pStackPanel->SetAdjustType(Layout::ADJUST_TYPE_LEFT),
                  u"pStackPanel->SetAdjustType() failed.[0x%08X]");
    KIV_ASSERT_HR(m_pClientPanel->Add(pStackPanel), u"m_pClientPanel->Add() failed.[0x%08X]");

    const RECT rcNoMargin = {0, 0, 0, 0};
    const auto pIconArea = MakeArea(pSystemObject.get(), "MenuItem.IconArea", {0, 0, 24, 24}, true, kivFunction_);
    // The order of the three Add calls gives the order of the parts in the stack, so keep icon
    // area, caption and sub-menu area in this sequence.
    KIV_ASSERT_HR(pStackPanel->Add(pIconArea, &rcNoMargin, Layout::PANEL_TYPE_FIXED),
                  u"pStackPanel->Add() failed.[0x%08X]");

    m_pLabel = CreateCaption(pSystemObject, kivFunction_);
    StyleCaption(m_pLabel.get(), kPopupItemTextFormat, kivFunction_);
    const RECT rcCaptionMargin = {4, 0, 4, 0};
    // The caption is the one relative part between two fixed ones. With its margins, 24 + 4 + 4 +
    // 16 = 48 units of the item's width lie outside the text.
    KIV_ASSERT_HR(pStackPanel->Add(m_pLabel, &rcCaptionMargin, Layout::PANEL_TYPE_RELATIVE),
                  u"pStackPanel->Add() failed.[0x%08X]");

    // Passing false sets no minimum or maximum, so 16 by 24 is just the starting size here.
    const auto pSubIconArea =
        MakeArea(pSystemObject.get(), "MenuItem.SubIconArea", {0, 0, 16, 24}, false, kivFunction_);
    KIV_ASSERT_HR(pStackPanel->Add(pSubIconArea, &rcNoMargin, Layout::PANEL_TYPE_FIXED),
                  u"pStackPanel->Add() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
