// CKivUIMenuBar: construction, the root items built from a menu, and the
// bar's settings.
#include "controls/menubar/KivUIMenuBar.h"

#include <utility>

#include "controls/IKivUIButton.h"
#include "controls/menubar/KivUIMenuPanelWindow.h"
#include "controls/menubar/KivUIMenuText.h"
#include "diagnostics/KivMethod.h"
#include "layout/KivLayoutTypes.h"
#include "platform/Menu.h"

// Builds a row of button panels from the top level of a menu and keeps them in step with the bar's
// settings. Initialize creates the stack panel that holds the row and must succeed before SetMenu,
// which clears the old items and adds one for each menu position. m_vecMenuItems keeps the items
// in menu order, so an index in it is also a menu position. The text colour and image names are
// stored in the bar and given to each item as it is built.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIMenuBar");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr int kRootTextLength = 255;
// Added to the measured text size, in total and not per side: a text of 48x16 gives an item of
// 58x20.
constexpr int kRootWidthAllowance = 10;
constexpr int kRootHeightAllowance = 4;

}  // namespace

CKivUIMenuBar::CKivUIMenuBar(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId) {}

// No popup window may outlive the object it belongs to.
CKivUIMenuBar::~CKivUIMenuBar() {
  // The result is dropped, as a destructor has no caller to report it to.
  if (m_pMenuPanelWindow) (void)ShowMenuByIndex(-1);
}

HRESULT CKivUIMenuBar::Initialize() {
  KIV_METHOD(CKivUIMenuBar, Initialize);
  try {
    (void)SetHasOffscreenImage(false);
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivUIPanel> pPanel;
    KIV_ASSERT_HR(pSystemObject->CreatePanel(0, "CKivUILayoutStackPanel", "", &pPanel),
                  u"pSystemObject->CreatePanel() failed.[0x%08X]");
    // CreatePanel returns the general interface; the cast checks that the class made from the name
    // really is a stack panel before the bar relies on it.
    m_pStackPanel = std::dynamic_pointer_cast<IKivUILayoutStackPanel>(pPanel);
    KIV_ASSERT(m_pStackPanel, E_NOINTERFACE, u"m_pStackPanel is null.");
    KIV_ASSERT_HR(m_pStackPanel->SetAdjustOwnerPanel(true), u"m_pStackPanel->SetAdjustOwnerPanel() failed.[0x%08X]");
    KIV_ASSERT_HR(m_pStackPanel->SetAdjustType(Layout::ADJUST_TYPE_LEFT),
                  u"m_pStackPanel->SetAdjustType() failed.[0x%08X]");
    KIV_ASSERT_HR(Add(m_pStackPanel), u"Add() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// A menu handed over again replaces the items instead of adding a second row.
HRESULT CKivUIMenuBar::SetMenu(HMENU hMenu) {
  KIV_METHOD(CKivUIMenuBar, SetMenu);
  try {
    KIV_ASSERT_MEMBER(m_pStackPanel);
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    // The open popup is closed while the items it was opened from still exist; RemoveMenuItems
    // would take them away under it.
    if (m_pMenuPanelWindow) (void)ShowMenuByIndex(-1);
    RemoveMenuItems();
    const CKivUIMenuTextMeasure measure(pSystemObject.get());
    // A null menu just empties the bar. GetMenuItemCount returns -1 on failure, which also leaves
    // the loop without a pass.
    const int nCount = hMenu ? ::GetMenuItemCount(hMenu) : 0;
    for (int i = 0; i < nCount; ++i) AddMenuItem(pSystemObject.get(), hMenu, i, measure);
    (void)Invalidate();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIMenuBar::RemoveMenuItems() {
  KIV_FUNCTION(CKivUIMenuBar, SetMenu);
  while (!m_vecMenuItems.empty()) {
    // The local copy keeps the panel alive through Remove after its entry is gone. Popping first
    // means that the list shrinks even when Remove fails.
    const auto pPanel = m_vecMenuItems.back().m_pPanel;
    m_vecMenuItems.pop_back();
    if (pPanel) KIV_ASSERT_HR(m_pStackPanel->Remove(pPanel.get()), u"m_pStackPanel->Remove() failed.[0x%08X]");
  }
}

void CKivUIMenuBar::AddMenuItem(IKivUIPanelSystemObject* pSystemObject, HMENU hMenu, int nPosition,
                                const CKivUIMenuTextMeasure& measure) {
  KIV_FUNCTION(CKivUIMenuBar, SetMenu);
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_SUBMENU | MIIM_TYPE;
  // TRUE makes the number a position and not a command id. If the query fails, the item is still
  // added, but without a submenu.
  if (!::GetMenuItemInfoW(hMenu, static_cast<UINT>(nPosition), TRUE, &info)) info.hSubMenu = nullptr;
  const CStringW sText = GetMenuItemText(hMenu, nPosition, kRootTextLength);
  const SIZE szText = measure.Measure(sText);
  const int nWidth = szText.cx + kRootWidthAllowance;
  const int nHeight = szText.cy + kRootHeightAllowance;

  std::shared_ptr<IKivUIPanel> pPanel;
  KIV_ASSERT_HR(pSystemObject->CreatePanel(0, "CKivUIMenuRootItem", "menubar-root-item", &pPanel),
                u"pSystemObject->CreatePanel() failed.[0x%08X]");
  const auto pMenuItem = std::dynamic_pointer_cast<IKivUIButton>(pPanel);
  KIV_ASSERT(pMenuItem, E_NOINTERFACE, u"pMenuItem is null.");
  // Appended in menu order, which keeps the index returned by IndexOfPanel equal to the menu
  // position.
  m_vecMenuItems.push_back(CMenuItemInfo{0, sText, nWidth, nHeight, info.hSubMenu, pPanel});

  KIV_ASSERT_HR(pMenuItem->SetTextColorName(m_sTextColorName), u"pMenuItem->SetTextColorName() failed.[0x%08X]");
  // Without a call to SetMenuItemImage, the item keeps the images it was created with.
  if (m_pImageInfo) {
    KIV_ASSERT_HR(pMenuItem->SetImage(u"", m_pImageInfo->m_sNormal, m_pImageInfo->m_sHot, m_pImageInfo->m_sDown,
                                      m_pImageInfo->m_sDisable),
                  u"pMenuItem->SetImage() failed.[0x%08X]");
    KIV_ASSERT_HR(pMenuItem->SetImageName(u""), u"pMenuItem->SetImageName() failed.[0x%08X]");
  }
  const RECT rc = {0, 0, nWidth, nHeight};
  KIV_ASSERT_HR(pMenuItem->SetRect(&rc), u"pMenuItem->SetRect() failed.[0x%08X]");
  // Read first so that the item's own maximum is kept; only the minimum is replaced, so that the
  // layout cannot make the item smaller than its text needs.
  SIZE szMin = {}, szMax = {};
  KIV_ASSERT_HR(pMenuItem->GetMinMaxSize(&szMin, &szMax), u"pMenuItem->GetMinMaxSize() failed.[0x%08X]");
  szMin = {nWidth, nHeight};
  KIV_ASSERT_HR(pMenuItem->SetMinMaxSize(&szMin, &szMax), u"pMenuItem->SetMinMaxSize() failed.[0x%08X]");
  KIV_ASSERT_HR(pMenuItem->SetText(sText), u"pMenuItem->SetText() failed.[0x%08X]");
  KIV_ASSERT_HR(pMenuItem->SetHasOffscreenImage(false), u"pMenuItem->SetHasOffscreenImage() failed.[0x%08X]");
  const RECT rcMargin = {0, 0, 0, 0};
  // Comes last because the stack panel's Add lays out and may grow the panel at once, which needs
  // the item's size and limits in place.
  KIV_ASSERT_HR(m_pStackPanel->Add(pPanel, &rcMargin, Layout::PANEL_TYPE_FIXED),
                u"m_pStackPanel->Add() failed.[0x%08X]");
}

HRESULT CKivUIMenuBar::SetMenuItemImage(const char* psNormal, const char* psHot, const char* psDown,
                                        const char* psDisable) {
  KIV_METHOD(CKivUIMenuBar, SetMenuItemImage);
  try {
    // Null names become empty strings. The set is built aside and swapped in whole, and
    // AddMenuItem reads it while building an item, so it belongs before SetMenu.
    auto pImageInfo = std::make_shared<CImageInfo>();
    pImageInfo->m_sNormal = psNormal ? psNormal : "";
    pImageInfo->m_sHot = psHot ? psHot : "";
    pImageInfo->m_sDown = psDown ? psDown : "";
    pImageInfo->m_sDisable = psDisable ? psDisable : "";
    m_pImageInfo = std::move(pImageInfo);
    (void)Invalidate();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIMenuBar::SetTextColorName(const char* psColorName) {
  KIV_METHOD(CKivUIMenuBar, SetTextColorName);
  try {
    // Stored for items built later, then passed to the present ones, so it works before or after
    // SetMenu. Null clears the name.
    m_sTextColorName = psColorName ? psColorName : "";
    for (const auto& item : m_vecMenuItems)
      if (const auto pMenuItem = std::dynamic_pointer_cast<IKivUIButton>(item.m_pPanel))
        (void)pMenuItem->SetTextColorName(m_sTextColorName);
    KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIMenuBar::DrawPanel(Bitmap::IKivImageStream* pTarget) {
  KIV_METHOD(CKivUIMenuBar, DrawPanel);
  try {
    KIV_ASSERT_HR(m_pInner->DrawPanel(pTarget), u"__super::DrawPanel() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

int CKivUIMenuBar::IndexOfPanel(const IKivUIPanel* pPanel) const {
  // The null test keeps a null argument from matching an entry without a panel; it gives -1 like
  // an unknown panel.
  for (size_t i = 0; i < m_vecMenuItems.size(); ++i)
    if (pPanel && m_vecMenuItems[i].m_pPanel.get() == pPanel) return static_cast<int>(i);
  return -1;
}

}  // namespace Kiv::UX::UI::Panel
