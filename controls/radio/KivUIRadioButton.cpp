// CKivUIRadioButton: construction, the layout of the two sub-panels, the image
// sets, the caption's text and the replacement of a sub-panel.
#include "controls/radio/KivUIRadioButton.h"

#include <utility>

#include "bitmap/KivBlendInfo.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIRadioButton");

namespace Kiv::UX::UI::Panel {

CKivUIRadioButton::CKivUIRadioButton(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId) {}

CKivUIRadioButton::~CKivUIRadioButton() = default;

HRESULT CKivUIRadioButton::Initialize() {
  KIV_METHOD(CKivUIRadioButton, Initialize);
  try {
    KIV_ASSERT_HR(SetInputable(true), u"SetInputable() failed.[0x%08X]");
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivUIPanel> pPanel;
    KIV_ASSERT_HR(pSystemObject->CreatePanel(pSystemObject->RegisterPanelName("radio-button.button.1"), "CKivUIButton",
                                             "", &pPanel),
                  u"pSystemObject->CreatePanel() failed.[0x%08X]");
    m_pButton = std::dynamic_pointer_cast<IKivUIButton>(pPanel);
    KIV_ASSERT_MEMBER(m_pButton);
    KIV_ASSERT_HR(m_pButton->SetInputable(false), u"m_pButton->SetInputable() failed.[0x%08X]");
    m_pButton->SetImage(u"radio-button.unchecked", "radio-button.unchecked.normal.default",
                        "radio-button.unchecked.hot.default", "radio-button.unchecked.down.default",
                        "radio-button.unchecked.disable.default");
    m_pButton->SetImage(u"radio-button.checked", "radio-button.checked.normal.default",
                        "radio-button.checked.hot.default", "radio-button.checked.down.default",
                        "radio-button.checked.disable.default");
    m_pButton->SetImageName(u"radio-button.unchecked");
    KIV_ASSERT_HR(Add(m_pButton), u"Add() failed.[0x%08X]");
    pPanel.reset();
    KIV_ASSERT_HR(pSystemObject->CreatePanel(pSystemObject->RegisterPanelName("radio-button.label.1"), "CKivUILabel",
                                             "", &pPanel),
                  u"pSystemObject->CreatePanel() failed.[0x%08X]");
    m_pLabel = std::dynamic_pointer_cast<IKivUILabel>(pPanel);
    KIV_ASSERT_MEMBER(m_pLabel);
    const DWORD nTransparent = 0;
    KIV_ASSERT_HR(m_pLabel->SetBackgroundColor(&nTransparent), u"m_pLabel->SetBackgroundColor() failed.[0x%08X]");
    const Bitmap::BlendInfo blend = {Bitmap::BLENDOP_ALPHABLEND_NORMAL, 255, 0};
    KIV_ASSERT_HR(m_pLabel->SetBlendInfo(&blend), u"m_pLabel->SetBlendInfo() failed.[0x%08X]");
    KIV_ASSERT_HR(m_pLabel->SetTextFormat(0), u"m_pLabel->SetTextFormat() failed.[0x%08X]");
    const RECT rcMargin = {2, 2, 2, 2};
    KIV_ASSERT_HR(m_pLabel->SetTextMargin(&rcMargin), u"m_pLabel->SetTextMargin() failed.[0x%08X]");
    KIV_ASSERT_HR(Add(m_pLabel), u"Add() failed.[0x%08X]");
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The caption reaches 2 pixels past the right and bottom edges; the parent
// clips that strip away.
HRESULT CKivUIRadioButton::UpdateUI() {
  KIV_METHOD(CKivUIRadioButton, UpdateUI);
  try {
    KIV_ASSERT_MEMBER(m_pButton);
    KIV_ASSERT_MEMBER(m_pLabel);
    RECT rc;
    KIV_ASSERT_HR(GetClientRect(&rc), u"GetClientRect() failed.[0x%08X]");
    const int w = m_CheckButtonSize.cx, h = m_CheckButtonSize.cy;
    const RECT rcButton = {2, 2, w + 2, h + 2};
    KIV_ASSERT_HR(m_pButton->SetRect(&rcButton), u"m_pButton->SetRect() failed.[0x%08X]");
    const RECT rcLabel = {w + 4, 2, rc.right - rc.left + 2, rc.bottom - rc.top + 2};
    KIV_ASSERT_HR(m_pLabel->SetRect(&rcLabel), u"m_pLabel->SetRect() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIRadioButton::SetRect(const RECT* prc) {
  KIV_METHOD(CKivUIRadioButton, SetRect);
  try {
    KIV_ASSERT_HR(m_pInner->SetRect(prc), u"__super::SetRect() failed.[0x%08X]");
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIRadioButton::GetCheckState(UINT* pnCheckState) {
  KIV_METHOD(CKivUIRadioButton, GetCheckState);
  try {
    KIV_ASSERT_POINTER(pnCheckState);
    *pnCheckState = m_eCheckState;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

#define KIV_RADIO_IMAGE_SET(method, set)                                                         \
  HRESULT CKivUIRadioButton::method(const char* psNormal, const char* psHot, const char* psDown, \
                                    const char* psDisable) {                                     \
    KIV_METHOD(CKivUIRadioButton, method);                                                       \
    try {                                                                                        \
      KIV_ASSERT_MEMBER(m_pButton);                                                              \
      KIV_ASSERT_HR(m_pButton->SetImage(set, psNormal, psHot, psDown, psDisable),                \
                    u"m_pButton->SetImage() failed.[0x%08X]");                                   \
      hr = S_OK;                                                                                 \
    }                                                                                            \
    KIV_CATCH(hr)                                                                                \
    return hr;                                                                                   \
  }

KIV_RADIO_IMAGE_SET(SetUnCheckedImage, u"radio-button.unchecked")
KIV_RADIO_IMAGE_SET(SetCheckedImage, u"radio-button.checked")

#undef KIV_RADIO_IMAGE_SET

// An empty sub-panel is refused before the old one goes: the layout and the
// Command test need both.
HRESULT CKivUIRadioButton::SetCheckButton(std::shared_ptr<IKivUIButton> pButton) {
  KIV_METHOD(CKivUIRadioButton, SetCheckButton);
  try {
    KIV_ASSERT_POINTER(pButton);
    if (m_pButton) KIV_ASSERT_HR(Remove(m_pButton.get()), u"Remove( m_pButton ) failed.[0x%08X]");
    m_pButton = std::move(pButton);
    KIV_ASSERT_HR(Add(m_pButton), u"Add( m_pButton ) failed.[0x%08X]");
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIRadioButton::SetLabel(std::shared_ptr<IKivUILabel> pLabel) {
  KIV_METHOD(CKivUIRadioButton, SetLabel);
  try {
    KIV_ASSERT_POINTER(pLabel);
    if (m_pLabel) KIV_ASSERT_HR(Remove(m_pLabel.get()), u"Remove( m_pLabel ) failed.[0x%08X]");
    m_pLabel = std::move(pLabel);
    KIV_ASSERT_HR(Add(m_pLabel), u"Add( m_pLabel ) failed.[0x%08X]");
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Joining a group unchecks nobody: exclusion happens when one gets checked.
HRESULT CKivUIRadioButton::SetGroupName(const char* psGroupName) {
  KIV_METHOD(CKivUIRadioButton, SetGroupName);
  try {
    m_sGroupName = psGroupName ? psGroupName : "";
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIRadioButton::SetFocusImageName(const char* psImageName) {
  KIV_METHOD(CKivUIRadioButton, SetFocusImageName);
  try {
    m_sFocusImageName = psImageName ? psImageName : "";
    Invalidate();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIRadioButton::SetText(const WCHAR* pcText) {
  KIV_METHOD(CKivUIRadioButton, SetText);
  try {
    KIV_ASSERT_MEMBER(m_pLabel);
    KIV_ASSERT_HR(m_pLabel->SetText(pcText), u"m_pLabel->SetText() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

const WCHAR* CKivUIRadioButton::GetText() {
  KIV_TRACE(CKivUIRadioButton, GetText);
  if (!m_pLabel) {
    KIV_WARNING(u"m_pLabel is null.");
    return nullptr;
  }
  return m_pLabel->GetText();
}

bool CKivUIRadioButton::IsTextEmpty() {
  KIV_TRACE(CKivUIRadioButton, IsTextEmpty);
  if (!m_pLabel) {
    KIV_WARNING(u"m_pLabel is null.");
    return false;
  }
  return m_pLabel->IsTextEmpty();
}

const WCHAR* CKivUIRadioButton::GetToolTipText() {
  KIV_TRACE(CKivUIRadioButton, GetToolTipText);
  if (!m_pLabel) {
    KIV_WARNING(u"m_pLabel is null.");
    return nullptr;
  }
  return m_pLabel->GetText();
}

}  // namespace Kiv::UX::UI::Panel
