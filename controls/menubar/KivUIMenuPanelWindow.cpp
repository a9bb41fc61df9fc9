// CKivUIMenuBar::CMenuPanelWindow: the popup's window, its panels and its
// keys.
#include "controls/menubar/KivUIMenuPanelWindow.h"

#include "controls/menubar/KivUIMenuText.h"
#include "diagnostics/KivMethod.h"
#include "layout/KivLayoutTypes.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "platform/Menu.h"
#include "platform/Win.h"

// Builds a popup from a native menu and handles its keys and its end. Create makes the window, and
// WM_CREATE arrives inside that call: OnCreate sets up the frame panel and the stack, inserts the
// items, gives one the key focus and fits the window to its content. Only then does Create bring
// the window to the foreground. Left and right move between popup levels and root items, and
// closing takes the child popups down before the window itself.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIMenuBar");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr int kPopupTextLength = 127;
// Room added around the measured text: a text of 80 by 16 makes an item of 136 by 22.
constexpr int kPopupWidthAllowance = 56;
constexpr int kPopupHeightAllowance = 6;
// Placeholder size for creating the window; OnCreate replaces it once the items are known.
constexpr int kInitialExtent = 100;

}  // namespace

// A null pParent marks a first-level popup, which OnKeydown relies on. The bar and the parent are
// held as plain pointers, so both must outlive the popup's handlers.
CKivUIMenuBar::CMenuPanelWindow::CMenuPanelWindow(CKivUIMenuBar* pOwner, CMenuPanelWindow* pParent, HMENU hMenu)
    : m_pOwner(pOwner),
      m_pParent(pParent),
      m_hMenu(hMenu),
      m_pEventCallback(std::make_shared<CKivUIEventCallback>(this)) {}

// The items' panels may outlive the popup in someone's hands; their callback
// then reaches nothing.
CKivUIMenuBar::CMenuPanelWindow::~CMenuPanelWindow() {
  // The window sends its messages to this object, so it has to go before the object does.
  if (m_hWnd) (void)Delete();
  m_pEventCallback->Detach();
}

HRESULT CKivUIMenuBar::CMenuPanelWindow::Create(HWND hWndOwner, POINT ptTopLeft) {
  KIV_POPUP_METHOD(Create);
  try {
    RECT rc = {ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + kInitialExtent, ptTopLeft.y + kInitialExtent};
    // A failure in OnCreate surfaces here: its -1 makes the window creation fail, and
    // CWindowImpl::Create returns null.
    KIV_ASSERT(CWindowImpl::Create(hWndOwner, rc, nullptr, WS_POPUP | WS_VISIBLE, 0), E_UNEXPECTED,
               u"CWindowImpl::Create() failed.");
    KIV_ASSERT(::SetForegroundWindow(m_hWnd), E_UNEXPECTED, u"SetForegroundWindow() failed.");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Works from the innermost popup outwards: ShowSubMenuByIndex(-1) calls Delete on the child, which
// first does the same for its own child.
HRESULT CKivUIMenuBar::CMenuPanelWindow::Delete() {
  KIV_POPUP_METHOD(Delete);
  try {
    (void)ShowSubMenuByIndex(-1);
    // A window already gone (with its owner) fails quietly.
    if (m_hWnd) (void)::DestroyWindow(m_hWnd);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Reports failure by throwing, never by returning null, so callers need a KIV_CATCH around them.
// Failures are recorded under InitializeUI, whichever method asked.
std::shared_ptr<IKivUIPanelSystemObject> CKivUIMenuBar::CMenuPanelWindow::OwnerSystemObject() {
  KIV_FUNCTION_NAMED(u"CKivUIMenuBar", u"Kiv::UX::UI::Panel::CKivUIMenuBar::CMenuPanelWindow::InitializeUI");
  std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
  KIV_ASSERT_HR(m_pOwner->GetSystemObject(&pSystemObject), u"m_pOwner->GetSystemObject() failed.[0x%08X]");
  KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
  return pSystemObject;
}

// Needs m_hWnd for SetWindow, and so runs from OnCreate rather than from the constructor.
HRESULT CKivUIMenuBar::CMenuPanelWindow::InitializeUI() {
  KIV_POPUP_METHOD(InitializeUI);
  try {
    const auto pSystemObject = OwnerSystemObject();
    KIV_ASSERT_HR(pSystemObject->CreateWindowFramePanel(&m_pUIWindowFramePanel),
                  u"pSystemObject->CreateWindowFramePanel() failed.[0x%08X]");
    KIV_ASSERT_MEMBER(m_pUIWindowFramePanel);
    KIV_ASSERT_HR(m_pUIWindowFramePanel->SetWindow(m_hWnd, true, false),
                  u"m_pUIWindowFramePanel->SetWindow() failed.[0x%08X]");
    std::shared_ptr<IKivUIPanel> pPanel;
    KIV_ASSERT_HR(pSystemObject->CreatePanel(0, "CKivUILayoutStackPanel", "", &pPanel),
                  u"pSystemObject->CreatePanel() failed.[0x%08X]");
    m_pStackPanel = std::dynamic_pointer_cast<IKivUILayoutStackPanel>(pPanel);
    KIV_ASSERT(m_pStackPanel, E_NOINTERFACE, u"m_pStackPanel is null.");
    KIV_ASSERT_HR(m_pStackPanel->SetAdjustOwnerPanel(true), u"m_pStackPanel->SetAdjustOwnerPanel() failed.[0x%08X]");
    KIV_ASSERT_HR(m_pStackPanel->SetAdjustType(Layout::ADJUST_TYPE_TOP),
                  u"m_pStackPanel->SetAdjustType() failed.[0x%08X]");
    KIV_ASSERT_HR(m_pUIWindowFramePanel->Add(m_pStackPanel), u"m_pUIWindowFramePanel->Add() failed.[0x%08X]");
    // This registration brings in the events of command items, which get no callback of their own
    // in CreateItemButton.
    KIV_ASSERT_HR(m_pUIWindowFramePanel->RegisterEventCallback(m_pEventCallback),
                  u"m_pUIWindowFramePanel->RegisterEventCallback() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

LRESULT CKivUIMenuBar::CMenuPanelWindow::OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
  KIV_POPUP_METHOD(OnCreate);
  try {
    KIV_ASSERT_HR(InitializeUI(), u"InitializeUI() failed.[0x%08X]");
    {
      const CKivUIMenuTextMeasure measure(OwnerSystemObject().get());
      InsertItems(measure);
    }
    // The first item that is not a separator gets the focus: with the ids 0, 101, 102 that is 101.
    // A submenu item counts too, its id being nonzero.
    for (const auto& item : m_vecMenuItems)
      if (item.m_nID != 0) {
        (void)m_pUIWindowFramePanel->SetKeyFocus(item.m_pPanel);
        break;
      }
    RECT rcWindow = {};
    ::GetWindowRect(m_hWnd, &rcWindow);
    SIZE szMin = {}, szMax = {};
    // Asked for after the items are in, because their minimum sizes make up the frame's. The
    // minimum becomes the window's size, and the corner chosen in Create stays.
    KIV_ASSERT_HR(m_pUIWindowFramePanel->GetMinMaxSize(&szMin, &szMax),
                  u"m_pUIWindowFramePanel->GetMinMaxSize() failed.[0x%08X]");
    ::MoveWindow(m_hWnd, rcWindow.left, rcWindow.top, szMin.cx, szMin.cy, TRUE);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return SUCCEEDED(hr) ? 0 : -1;
}

// Walks the native menu by position. A null menu, or a count of -1 from a failed GetMenuItemCount,
// gives a popup without items. A separator that cannot be built is left out, while a failure on
// another item throws and ends OnCreate.
void CKivUIMenuBar::CMenuPanelWindow::InsertItems(const CKivUIMenuTextMeasure& measure) {
  KIV_FUNCTION_NAMED(u"CKivUIMenuBar", u"Kiv::UX::UI::Panel::CKivUIMenuBar::CMenuPanelWindow::OnCreate");
  const int nCount = m_hMenu ? ::GetMenuItemCount(m_hMenu) : 0;
  for (int i = 0; i < nCount; ++i) {
    // GetMenuItemID returns 0 for a separator and -1, which is kSubMenuId as a UINT, for an item
    // that opens a submenu.
    const UINT nID = ::GetMenuItemID(m_hMenu, i);
    const CStringW sText = GetMenuItemText(m_hMenu, i, kPopupTextLength);
    const SIZE szText = measure.Measure(sText);
    const SIZE size = {szText.cx + kPopupWidthAllowance, szText.cy + kPopupHeightAllowance};
    if (nID == 0) {
      (void)InsertSeparatorMenuItem();
    } else if (nID == kSubMenuId) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof(info);
      info.fMask = MIIM_TYPE | MIIM_SUBMENU;
      // Without a handle the item is still inserted; its child popup then opens with no items.
      if (!::GetMenuItemInfoW(m_hMenu, static_cast<UINT>(i), TRUE, &info)) info.hSubMenu = nullptr;
      KIV_ASSERT_HR(InsertSubMenuItem(info.hSubMenu, sText, &size), u"InsertSubMenuItem() failed.[0x%08X]");
    } else {
      KIV_ASSERT_HR(InsertNormalMenuItem(nID, sText, &size), u"InsertNormalMenuItem() failed.[0x%08X]");
    }
  }
}

LRESULT CKivUIMenuBar::CMenuPanelWindow::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  KIV_POPUP_METHOD(OnDestroy);
  // Lets the default handling of WM_DESTROY go on. The call below matters when the window is
  // destroyed without Delete, for instance together with its owner.
  bHandled = FALSE;
  try {
    KIV_ASSERT_HR(ShowSubMenuByIndex(-1), u"ShowSubMenuByIndex() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return SUCCEEDED(hr) ? 0 : -1;
}

// The frame has already offered the key to the focused item and moved the
// focus; this popup may be closed by what it asks for.
LRESULT CKivUIMenuBar::CMenuPanelWindow::OnKeydown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
  KIV_POPUP_METHOD(OnKeydown);
  try {
    // In a child popup left closes that child through its parent; in a first-level popup it moves
    // to the previous root item.
    if (wParam == VK_LEFT) {
      if (m_pParent)
        (void)m_pParent->ShowSubMenuByIndex(-1);
      else
        (void)m_pOwner->ShowPrevMenu();
    } else if (wParam == VK_RIGHT) {
      std::shared_ptr<IKivUIPanel> pFocus;
      if (m_pUIWindowFramePanel) (void)m_pUIWindowFramePanel->GetKeyFocus(&pFocus);
      const int nIndex = IndexOfPanel(pFocus.get());
      // A focused submenu item opens its child; another item moves on to the next root item, even
      // from a nested popup, since ShowNextMenu closes the whole chain. With no focused item
      // nothing happens.
      if (nIndex >= 0 && m_vecMenuItems[static_cast<size_t>(nIndex)].m_nID == kSubMenuId)
        KIV_ASSERT_HR(ShowSubMenuByIndex(nIndex), u"ShowSubMenuByIndex() failed.[0x%08X]");
      else if (nIndex >= 0)
        (void)m_pOwner->ShowNextMenu();
    } else {
      // Other keys go on to the default handling.
      bHandled = FALSE;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return SUCCEEDED(hr) ? 0 : -1;
}

}  // namespace Kiv::UX::UI::Panel
