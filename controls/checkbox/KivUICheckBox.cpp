// CKivUICheckBox: construction, the layout of the two sub-panels, the image
// sets, the caption's text and the replacement of a sub-panel.
#include "controls/checkbox/KivUICheckBox.h"

#include <utility>

#include "bitmap/KivBlendInfo.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUICheckBox");

namespace Kiv::UX::UI::Panel {

CKivUICheckBox::CKivUICheckBox(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId) {}

CKivUICheckBox::~CKivUICheckBox() = default;

HRESULT CKivUICheckBox::Initialize() {
  KIV_METHOD(CKivUICheckBox, Initialize);
  try {
    KIV_ASSERT_HR(SetInputable(true), u"SetInputable() failed.[0x%08X]");
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivUIPanel> pPanel;
    KIV_ASSERT_HR(
        pSystemObject->CreatePanel(pSystemObject->RegisterPanelName("checkbox.button.1"), "CKivUIButton", "", &pPanel),
        u"pSystemObject->CreatePanel() failed.[0x%08X]");
    m_pButton = std::dynamic_pointer_cast<IKivUIButton>(pPanel);
    KIV_ASSERT_MEMBER(m_pButton);
    KIV_ASSERT_HR(m_pButton->SetInputable(false), u"m_pButton->SetInputable() failed.[0x%08X]");
    m_pButton->SetImage(u"checkbox.unchecked", "checkbox.unchecked.normal.default", "checkbox.unchecked.hot.default",
                        "checkbox.unchecked.down.default", "checkbox.unchecked.disable.default");
    m_pButton->SetImage(u"checkbox.checked", "checkbox.checked.normal.default", "checkbox.checked.hot.default",
                        "checkbox.checked.down.default", "checkbox.checked.disable.default");
    m_pButton->SetImage(u"checkbox.indeterminate", "checkbox.indeterminate.normal.default",
                        "checkbox.indeterminate.hot.default", "checkbox.indeterminate.down.default",
                        "checkbox.indeterminate.disable.default");
    m_pButton->SetImageName(u"checkbox.unchecked");
    KIV_ASSERT_HR(Add(m_pButton), u"Add() failed.[0x%08X]");
    pPanel.reset();
    KIV_ASSERT_HR(
        pSystemObject->CreatePanel(pSystemObject->RegisterPanelName("checkbox.label.1"), "CKivUILabel", "", &pPanel),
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
HRESULT CKivUICheckBox::UpdateUI() {
  KIV_METHOD(CKivUICheckBox, UpdateUI);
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

HRESULT CKivUICheckBox::SetRect(const RECT* prc) {
  KIV_METHOD(CKivUICheckBox, SetRect);
  try {
    KIV_ASSERT_HR(m_pInner->SetRect(prc), u"__super::SetRect() failed.[0x%08X]");
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUICheckBox::GetCheckState(UINT* pnCheckState) {
  KIV_METHOD(CKivUICheckBox, GetCheckState);
  try {
    KIV_ASSERT_POINTER(pnCheckState);
    *pnCheckState = m_eCheckState;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

#define KIV_CHECKBOX_IMAGE_SET(method, set)                                                                            \
  HRESULT CKivUICheckBox::method(const char* psNormal, const char* psHot, const char* psDown, const char* psDisable) { \
    KIV_METHOD(CKivUICheckBox, method);                                                                                \
    try {                                                                                                              \
      KIV_ASSERT_MEMBER(m_pButton);                                                                                    \
      KIV_ASSERT_HR(m_pButton->SetImage(set, psNormal, psHot, psDown, psDisable),                                      \
                    u"m_pButton->SetImage() failed.[0x%08X]");                                                         \
      hr = S_OK;                                                                                                       \
    }                                                                                                                  \
    KIV_CATCH(hr)                                                                                                      \
    return hr;                                                                                                         \
  }

KIV_CHECKBOX_IMAGE_SET(SetUnCheckedImage, u"checkbox.unchecked")
KIV_CHECKBOX_IMAGE_SET(SetCheckedImage, u"checkbox.checked")
KIV_CHECKBOX_IMAGE_SET(SetIndeterminateImage, u"checkbox.indeterminate")

#undef KIV_CHECKBOX_IMAGE_SET

// An empty sub-panel is refused before the old one goes: the layout and the
// Command test need both.
HRESULT CKivUICheckBox::SetCheckButton(std::shared_ptr<IKivUIButton> pButton) {
  KIV_METHOD(CKivUICheckBox, SetCheckButton);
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

HRESULT CKivUICheckBox::SetLabel(std::shared_ptr<IKivUILabel> pLabel) {
  KIV_METHOD(CKivUICheckBox, SetLabel);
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

HRESULT CKivUICheckBox::SetFocusImageName(const char* psImageName) {
  KIV_METHOD(CKivUICheckBox, SetFocusImageName);
  try {
    m_sFocusImageName = psImageName ? psImageName : "";
    Invalidate();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUICheckBox::SetText(const WCHAR* pcText) {
  KIV_METHOD(CKivUICheckBox, SetText);
  try {
    KIV_ASSERT_MEMBER(m_pLabel);
    KIV_ASSERT_HR(m_pLabel->SetText(pcText), u"m_pLabel->SetText() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

const WCHAR* CKivUICheckBox::GetText() {
  KIV_TRACE(CKivUICheckBox, GetText);
  if (!m_pLabel) {
    KIV_WARNING(u"m_pLabel is null.");
    return nullptr;
  }
  return m_pLabel->GetText();
}

bool CKivUICheckBox::IsTextEmpty() {
  KIV_TRACE(CKivUICheckBox, IsTextEmpty);
  if (!m_pLabel) {
    KIV_WARNING(u"m_pLabel is null.");
    return false;
  }
  return m_pLabel->IsTextEmpty();
}

const WCHAR* CKivUICheckBox::GetToolTipText() {
  KIV_TRACE(CKivUICheckBox, GetToolTipText);
  if (!m_pLabel) {
    KIV_WARNING(u"m_pLabel is null.");
    return nullptr;
  }
  return m_pLabel->GetText();
}

}  // namespace Kiv::UX::UI::Panel
