// CKivUIButton: construction, the caption and children handed on, and the
// button's own settings.
#include "controls/button/KivUIButton.h"

#include <algorithm>
#include <utility>

#include "bitmap/KivBlendInfo.h"
#include "controls/label/KivUILabel.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"

// Builds the button's panels, passes caption calls to the label and child calls to the client
// panel, and stores the button's settings. The constructor only seeds an image set; the panels
// come from a separate initialization step, and the caption setters, the child calls and SetRect
// require it to have run. Some settings act at once, such as the margin, which places the client
// panel anew, while others wait until the next state change or placement. Checks throw inside each
// method and are turned into its HRESULT at the end.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIButton");

namespace Kiv::UX::UI::Panel {

CKivUIButton::CKivUIButton(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId) {
  // The name equals the initial m_sImageName, so a new button finds a set without any call to
  // SetImage. FindStateImage also falls back to this name when the selected one is unknown.
  auto pDefault = std::make_shared<CImageInfo>();
  pDefault->m_sName = u"button.default";
  pDefault->m_sNormalImage = "button.normal.default";
  pDefault->m_sHotImage = "button.hot.default";
  pDefault->m_sDownImage = "button.down.default";
  pDefault->m_sDisableImage = "button.disable.default";
  m_listImageInfo.push_back(std::move(pDefault));
}

CKivUIButton::~CKivUIButton() = default;

// Creates the client panel and then the caption inside it. Neither gets a rectangle here:
// UpdateLabelRect places the client panel on SetRect, on a margin change or on the first state
// update.
HRESULT CKivUIButton::Initialize() {
  KIV_METHOD(CKivUIButton, Initialize);
  try {
    KIV_ASSERT_HR(SetInputable(true), u"SetInputable() failed.[0x%08X]");
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    KIV_ASSERT_HR(pSystemObject->CreatePanel(0, "CKivUIPanel", "", &m_pClientPanel),
                  u"pSystemObject->CreatePanel() failed.[0x%08X]");
    KIV_ASSERT_HR(m_pClientPanel->SetHasOffscreenImage(false),
                  u"m_pClientPanel->SetHasOffscreenImage() failed.[0x%08X]");
    // The base class's Add is named explicitly because the button's own Add forwards to
    // m_pClientPanel, which would put the client panel into itself.
    KIV_ASSERT_HR(CKivUIPanelT::Add(m_pClientPanel), u"Add( m_pClientPanel ) failed.[0x%08X]");
    m_pLabel = CreateCaption(pSystemObject, kivFunction_);
    KIV_ASSERT_HR(m_pClientPanel->Add(m_pLabel), u"m_pClientPanel->Add() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Returns a label that belongs to no panel yet; the caller keeps it and adds it where it should
// appear. pszFunction makes a failure here be recorded under the caller's name.
std::shared_ptr<IKivUILabel> CKivUIButton::CreateCaption(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
                                                         const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  auto pLabel = std::make_shared<CKivUILabel>(pSystemObject, 0);
  KIV_ASSERT_HR(pLabel->SetAdjustOwnerPanel(true), u"m_pLabel->SetAdjustOwnerPanel() failed.[0x%08X]");
  const DWORD nTransparent = 0;
  KIV_ASSERT_HR(pLabel->SetBackgroundColor(&nTransparent), u"m_pLabel->SetBackgroundColor() failed.[0x%08X]");
  KIV_ASSERT_HR(pLabel->SetTextColorName("button.background.color.default"),
                u"m_pLabel->SetTextColorName() failed.[0x%08X]");
  const Bitmap::BlendInfo layer = {Bitmap::BLENDOP_ALPHABLEND_LAYER, 255, 0};
  KIV_ASSERT_HR(pLabel->SetBlendInfo(&layer), u"m_pLabel->SetBlendInfo() failed.[0x%08X]");
  return pLabel;
}

// ---- the caption -------------------------------------------------------------

HRESULT CKivUIButton::SetText(const WCHAR* pcText) {
  KIV_METHOD(CKivUIButton, SetText);
  try {
    KIV_ASSERT_MEMBER(m_pLabel);
    // Null text is an error here, unlike the name and tool tip setters, which take null as empty.
    KIV_ASSERT_POINTER(pcText);
    KIV_ASSERT_HR(m_pLabel->SetText(pcText), u"m_pLabel->SetText() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

const WCHAR* CKivUIButton::GetText() {
  KIV_TRACE(CKivUIButton, GetText);
  // Without a label the answer is an empty string, not null, so the caller can read it without a
  // check.
  return m_pLabel ? m_pLabel->GetText() : u"";
}

// Expands to a whole method that requires the label and hands it the single argument unchanged.
// For the getters that argument is the caller's pointer, so the label writes the result straight
// into the caller's variable.
#define KIV_BUTTON_LABEL_CALL(method, type, call, failure) \
  HRESULT CKivUIButton::method(type value) {               \
    KIV_METHOD(CKivUIButton, method);                      \
    try {                                                  \
      KIV_ASSERT_MEMBER(m_pLabel);                         \
      KIV_ASSERT_HR(m_pLabel->call(value), failure);       \
      hr = S_OK;                                           \
    }                                                      \
    KIV_CATCH(hr)                                          \
    return hr;                                             \
  }

KIV_BUTTON_LABEL_CALL(SetTextFormat, UINT, SetTextFormat, u"m_pLabel->SetTextFormat() failed.[0x%08X]")
KIV_BUTTON_LABEL_CALL(GetTextFormat, UINT*, GetTextFormat, u"m_pLabel->GetTextFormat() failed.[0x%08X]")
KIV_BUTTON_LABEL_CALL(SetTextStartingPoint, UINT, SetTextStartingPoint,
                      u"m_pLabel->SetTextStartingPoint() failed.[0x%08X]")
KIV_BUTTON_LABEL_CALL(GetTextStartingPoint, UINT*, GetTextStartingPoint,
                      u"m_pLabel->GetTextStartingPoint() failed.[0x%08X]")
KIV_BUTTON_LABEL_CALL(SetTextColorName, const char*, SetTextColorName, u"m_pLabel->SetTextColorName() failed.[0x%08X]")

#undef KIV_BUTTON_LABEL_CALL

const char* CKivUIButton::GetTextColorName() {
  KIV_TRACE(CKivUIButton, GetTextColorName);
  // Unlike GetText, this gives null as long as there is no label.
  return m_pLabel ? m_pLabel->GetTextColorName() : nullptr;
}

// ---- children go into the client panel ----------------------------------------

HRESULT CKivUIButton::Add(std::shared_ptr<IKivUIPanel> pPanel) {
  KIV_METHOD(CKivUIButton, Add);
  try {
    KIV_ASSERT_MEMBER(m_pClientPanel);
    // The reference is moved on, so the button itself keeps none to the child.
    KIV_ASSERT_HR(m_pClientPanel->Add(std::move(pPanel)), u"m_pClientPanel->Add() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The position panel is passed to the client panel too, so it refers to the children there, among
// which Initialize has already put the caption label.
HRESULT CKivUIButton::Insert(std::shared_ptr<IKivUIPanel> pPanel, IKivUIPanel* pPanelPos) {
  KIV_METHOD(CKivUIButton, Insert);
  try {
    KIV_ASSERT_MEMBER(m_pClientPanel);
    KIV_ASSERT_HR(m_pClientPanel->Insert(std::move(pPanel), pPanelPos), u"m_pClientPanel->Insert() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::Remove(IKivUIPanel* pPanel) {
  KIV_METHOD(CKivUIButton, Remove);
  try {
    KIV_ASSERT_MEMBER(m_pClientPanel);
    KIV_ASSERT_HR(m_pClientPanel->Remove(pPanel), u"m_pClientPanel->Remove() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// ---- own settings ---------------------------------------------------------------

HRESULT CKivUIButton::SetImage(const WCHAR* psName, const char* psNormal, const char* psHot, const char* psDown,
                               const char* psDisable) {
  // Adds an image set or replaces the one of the same name. The image on screen stays as it is:
  // the new set is read at the next state change, or at once through SetImageName, which forces an
  // update.
  KIV_METHOD(CKivUIButton, SetImage);
  try {
    // Null names are empty ones: a state without image.
    auto pImageInfo = std::make_shared<CImageInfo>();
    pImageInfo->m_sName = psName ? psName : u"";
    pImageInfo->m_sNormalImage = psNormal ? psNormal : "";
    pImageInfo->m_sHotImage = psHot ? psHot : "";
    pImageInfo->m_sDownImage = psDown ? psDown : "";
    pImageInfo->m_sDisableImage = psDisable ? psDisable : "";
    // Names are compared without regard to case, and the old set is erased before the new one is
    // added, so the list holds one set per name. SetImage(u"button.default", ...) for example
    // replaces the set from the constructor.
    const auto it = std::find_if(m_listImageInfo.begin(), m_listImageInfo.end(), [&](const auto& pInfo) {
      return pInfo->m_sName.CompareNoCase(pImageInfo->m_sName) == 0;
    });
    if (it != m_listImageInfo.end()) m_listImageInfo.erase(it);
    m_listImageInfo.push_back(std::move(pImageInfo));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::SetImageName(const WCHAR* psName) {
  KIV_METHOD(CKivUIButton, SetImageName);
  try {
    m_sImageName = psName ? psName : u"";
    // Forced, because the state is the same and only its image differs. Before the first update
    // there is no state to refresh, and the first DrawPanel picks the image. A failure to show it
    // is recorded there and does not change hr.
    if (m_eButtonState != BUTTON_STATE_NONE) UpdateButtonState(true);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::SetToolTip(const WCHAR* psToolTip) {
  KIV_METHOD(CKivUIButton, SetToolTip);
  try {
    // Only stored; GetToolTipText hands it out when asked.
    m_sToolTip = psToolTip ? psToolTip : u"";
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::SetDownOffset(const POINT* pptOffset) {
  KIV_METHOD(CKivUIButton, SetDownOffset);
  try {
    KIV_ASSERT_POINTER(pptOffset);
    // Does not move anything by itself. A button that is down now keeps its place until
    // UpdateLabelRect next runs.
    m_DownOffset = *pptOffset;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::GetDownOffset(POINT* pptOffset) {
  KIV_METHOD(CKivUIButton, GetDownOffset);
  try {
    KIV_ASSERT_POINTER(pptOffset);
    *pptOffset = m_DownOffset;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::SetClientMargin(const RECT* prcMargin) {
  KIV_METHOD(CKivUIButton, SetClientMargin);
  try {
    KIV_ASSERT_POINTER(prcMargin);
    m_ClientMargin = *prcMargin;
    // The client panel's rectangle is derived from the margin, so it has to be computed again.
    UpdateLabelRect();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::GetClientMargin(RECT* prcMargin) {
  KIV_METHOD(CKivUIButton, GetClientMargin);
  try {
    KIV_ASSERT_POINTER(prcMargin);
    *prcMargin = m_ClientMargin;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::SetFocusImageName(const char* psImageName) {
  KIV_METHOD(CKivUIButton, SetFocusImageName);
  try {
    m_sFocusImageName = psImageName ? psImageName : "";
    // DrawPanel reads the name, and only a redraw makes the new focus image appear; an empty name
    // draws none.
    Invalidate();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::SetRect(const RECT* prc) {
  KIV_METHOD(CKivUIButton, SetRect);
  try {
    KIV_ASSERT_MEMBER(m_pLabel);
    // The inner panel gets its rectangle first, since UpdateLabelRect starts from the button's
    // current client rectangle.
    KIV_ASSERT_HR(m_pInner->SetRect(prc), u"__super::SetRect() failed.[0x%08X]");
    UpdateLabelRect();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIButton::Draw(Bitmap::IKivImageStream* pTarget) {
  KIV_METHOD(CKivUIButton, Draw);
  try {
    KIV_ASSERT_HR(m_pInner->Draw(pTarget), u"__super::Draw() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
