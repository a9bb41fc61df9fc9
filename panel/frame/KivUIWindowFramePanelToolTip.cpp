// CKivUIWindowFramePanel: the tooltip window, shown below the cursor after the hover delay.
#include "diagnostics/KivMethod.h"
#include "panel/frame/KivUIWindowFramePanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIWindowFramePanel");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr int kToolTipOffsetY = 24;  // below the cursor's hot spot

}  // namespace

HRESULT CKivUIWindowFramePanel::ShowToolTip() {
  KIV_METHOD(CKivUIWindowFramePanel, ShowToolTip);
  try {
    KIV_ASSERT(m_hWnd, KIV_E_INVALID_STATE, u"m_hWnd is null.");
    if (!m_hToolTipWnd) {
      CreateToolTipWindow();
    } else {
      m_ToolInfo.lpszText = const_cast<LPWSTR>(m_sToolTipText.GetString());
      ::SendMessageW(m_hToolTipWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&m_ToolInfo));
    }
    ::SendMessageW(m_hToolTipWnd, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_ToolInfo));
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    ::SendMessageW(m_hToolTipWnd, TTM_TRACKPOSITION, 0, MAKELPARAM(pt.x, pt.y + kToolTipOffsetY));
    m_bToolTipActive = true;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIWindowFramePanel::HideToolTip() {
  KIV_METHOD(CKivUIWindowFramePanel, HideToolTip);
  try {
    KIV_ASSERT(m_hWnd, KIV_E_INVALID_STATE, u"m_hWnd is null.");
    if (m_hToolTipWnd) ::SendMessageW(m_hToolTipWnd, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&m_ToolInfo));
    m_bToolTipActive = false;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// One tracked tool over the whole client area; it belongs to the attached window.
void CKivUIWindowFramePanel::CreateToolTipWindow() {
  KIV_FUNCTION(CKivUIWindowFramePanel, ShowToolTip);
  const HINSTANCE hInstance = ATL::_AtlBaseModule.GetModuleInstance();
  m_hToolTipWnd = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, hInstance, nullptr);
  KIV_ASSERT(m_hToolTipWnd, E_FAIL, u"CreateWindowEx() failed.[%u]", GetLastError());
  m_ToolInfo = TOOLINFOW{};
  m_ToolInfo.cbSize = sizeof(TOOLINFOW);
  m_ToolInfo.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
  m_ToolInfo.hwnd = m_hWnd;
  m_ToolInfo.uId = 0;
  ::GetClientRect(m_hWnd, &m_ToolInfo.rect);
  m_ToolInfo.hinst = hInstance;
  m_ToolInfo.lpszText = const_cast<LPWSTR>(m_sToolTipText.GetString());
  ::SendMessageW(m_hToolTipWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_ToolInfo));
}

// A frame that leaves its window takes its tip off the screen: nothing
// else would remove it. The tooltip window stays for the frame's return.
void CKivUIWindowFramePanel::HideToolTipOnDetach() {
  KIV_FUNCTION(CKivUIWindowFramePanel, SetWindow);
  if (m_bToolTipActive) KIV_WARNING_HR(HideToolTip(), u"HideToolTip() failed.[0x%08X]");
}

// The tooltip window belongs to the window it was made for; a frame that
// moves to another window, or is released, leaves no tooltip window behind.
void CKivUIWindowFramePanel::ReleaseToolTipWindow(HWND hWndNew) {
  if (!m_hToolTipWnd || ::GetWindow(m_hToolTipWnd, GW_OWNER) == hWndNew) return;
  if (::IsWindow(m_hToolTipWnd)) ::DestroyWindow(m_hToolTipWnd);
  m_hToolTipWnd = nullptr;
  m_ToolInfo = TOOLINFOW{};
  m_sToolTipText.Empty();
  m_bToolTipActive = false;
  m_pToolTipPanel.reset();
}

}  // namespace Kiv::UX::UI::Panel
