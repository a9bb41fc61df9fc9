/*
 * Combines a check-mark button and a caption label into one control and passes text, image and
 * tooltip calls on to them. The constructor only works out the image-set names; Initialize() then
 * creates, styles and adds the two parts. UpdateUI() lays them out at that point and again after a
 * new rectangle or a replaced part. The key focus is kept as a flag whose changes ask for a
 * repaint, and DrawPanel() reads it. The check state is not stored here: a deriving class keeps it
 * and picks the matching image set through ImageSetOf().
 */
#pragma once
// CKivUICheckMarkT: the parts the check box and the radio button share. Its
// first child is the check-mark button at the top left, its second the
// caption label to the right; the check mark shows one image set a check
// state, and the focus image lies behind the caption while the control has
// the key focus. A control names its parts and image sets after a prefix:
// "<prefix>.button.1", "<prefix>.label.1", "<prefix>.unchecked" and so on.

#include <memory>
#include <string>
#include <utility>

#include "bitmap/IKivImageStream.h"
#include "bitmap/KivBlendInfo.h"
#include "controls/IKivUIButton.h"
#include "controls/IKivUICheckBox.h"
#include "controls/IKivUILabel.h"
#include "controls/button/KivUIFocusImage.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIPanelToolTipDisplayvable.h"
#include "panel/core/KivUIPanelT.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {
namespace Toggle {

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIToggle");

// The image sets by check state, in the order of CheckState.
inline constexpr const char* kStateNames[] = {"unchecked", "checked", "indeterminate"};
// Has to equal the number of entries in kStateNames: the constructor uses one index for both that
// table and m_sImageSets, and limits the index by this value.
inline constexpr UINT kMaxImageSets = 3;

template <class I>
class CKivUICheckMarkT : public CKivUIPanelT<I>, public IKivUIPanelToolTipDisplayvable {
 public:
  // nImageSets: the check states, from unchecked on, that have an image set.
  CKivUICheckMarkT(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId, const char* psPrefix,
                   UINT nImageSets)
      : CKivUIPanelT<I>(std::move(pSystemObject), nPanelId),
        m_sPrefix(psPrefix),
        m_nImageSets(nImageSets < kMaxImageSets ? nImageSets : kMaxImageSets) {
    for (UINT i = 0; i < m_nImageSets; ++i) {
      const std::string sName = m_sPrefix + "." + kStateNames[i];
      // Widens the name character by character, which is right only for ASCII prefixes. With the
      // prefix "p", index 1 holds "p.checked".
      m_sImageSets[i].assign(sName.begin(), sName.end());
    }
  }

  // The second construction step: the check mark and the caption.
  HRESULT Initialize() {
    KIV_METHOD(CKivUICheckMarkT, Initialize);
    try {
      // Members of the base are reached through this-> because the base depends on I; an
      // unqualified name would not be looked up there.
      KIV_ASSERT_HR(this->SetInputable(true), u"SetInputable() failed.[0x%08X]");
      std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
      KIV_ASSERT_HR(this->GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
      KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
      // A panel of another type makes the cast give null, which the member check below turns into
      // a failure of Initialize().
      m_pButton = std::dynamic_pointer_cast<IKivUIButton>(CreatePart(pSystemObject.get(), ".button.1", "CKivUIButton"));
      KIV_ASSERT_MEMBER(m_pButton);
      // The control itself is inputable and its check mark is not.
      KIV_ASSERT_HR(m_pButton->SetInputable(false), u"m_pButton->SetInputable() failed.[0x%08X]");
      UseDefaultImages();
      KIV_ASSERT_HR(this->Add(m_pButton), u"Add() failed.[0x%08X]");
      m_pLabel = std::dynamic_pointer_cast<IKivUILabel>(CreatePart(pSystemObject.get(), ".label.1", "CKivUILabel"));
      KIV_ASSERT_MEMBER(m_pLabel);
      StyleCaption();
      KIV_ASSERT_HR(this->Add(m_pLabel), u"Add() failed.[0x%08X]");
      // Has to wait until both parts exist, as UpdateUI() fails when either is null.
      KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // IKivUIPanel
  HRESULT DrawPanel(Bitmap::IKivImageStream* pTarget) override {
    KIV_METHOD(CKivUICheckMarkT, DrawPanel);
    try {
      KIV_ASSERT_HR(this->m_pInner->DrawPanel(pTarget), u"__super::DrawPanel() failed.[0x%08X]");
      // An empty image name switches the focus image off. The image is drawn after the inner
      // panel's own DrawPanel().
      if (m_bKeyFocus && !m_sFocusImageName.IsEmpty() && m_pLabel) DrawFocusImage(pTarget);
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT SetRect(const RECT* prc) override {
    KIV_METHOD(CKivUICheckMarkT, SetRect);
    try {
      KIV_ASSERT_HR(this->m_pInner->SetRect(prc), u"__super::SetRect() failed.[0x%08X]");
      // The inner panel must have its new rectangle first, because UpdateUI() measures the client
      // area. Before Initialize() has made both parts, this step fails although the inner panel
      // has already taken the rectangle.
      KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT SetText(const WCHAR* pcText) override {
    KIV_METHOD(CKivUICheckMarkT, SetText);
    try {
      KIV_ASSERT_MEMBER(m_pLabel);
      KIV_ASSERT_HR(m_pLabel->SetText(pcText), u"m_pLabel->SetText() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  const WCHAR* GetText() override {
    KIV_TRACE(CKivUICheckMarkT, GetText);
    // The label is null until Initialize() has created it, so a caller has to expect a null text.
    if (!m_pLabel) {
      KIV_WARNING(u"m_pLabel is null.");
      return nullptr;
    }
    return m_pLabel->GetText();
  }

  bool IsTextEmpty() override {
    KIV_TRACE(CKivUICheckMarkT, IsTextEmpty);
    if (!m_pLabel) {
      // A missing label also answers false, so false does not promise that GetText() gives a
      // non-null pointer.
      KIV_WARNING(u"m_pLabel is null.");
      return false;
    }
    return m_pLabel->IsTextEmpty();
  }

  // The check-box and radio-button interfaces
  HRESULT SetUnCheckedImage(const char* psNormal, const char* psHot, const char* psDown,
                            const char* psDisable) override {
    return SetStateImage(CHECK_STATE_UNCHECKED, psNormal, psHot, psDown, psDisable);
  }
  HRESULT SetCheckedImage(const char* psNormal, const char* psHot, const char* psDown, const char* psDisable) override {
    return SetStateImage(CHECK_STATE_CHECKED, psNormal, psHot, psDown, psDisable);
  }

  // An empty sub-panel is refused before the old one goes: the layout and the
  // Command test need both.
  HRESULT SetCheckButton(std::shared_ptr<IKivUIButton> pButton) override {
    KIV_METHOD(CKivUICheckMarkT, SetCheckButton);
    try {
      KIV_ASSERT_POINTER(pButton);
      // The old button is taken out while m_pButton still refers to it. If Remove() fails, the
      // member keeps the old button and the new one is dropped.
      if (m_pButton) KIV_ASSERT_HR(this->Remove(m_pButton.get()), u"Remove( m_pButton ) failed.[0x%08X]");
      m_pButton = std::move(pButton);
      KIV_ASSERT_HR(this->Add(m_pButton), u"Add( m_pButton ) failed.[0x%08X]");
      // The new button gets only its rectangle here; the default image sets go to the button that
      // Initialize() creates.
      KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT SetLabel(std::shared_ptr<IKivUILabel> pLabel) override {
    KIV_METHOD(CKivUICheckMarkT, SetLabel);
    try {
      KIV_ASSERT_POINTER(pLabel);
      if (m_pLabel) KIV_ASSERT_HR(this->Remove(m_pLabel.get()), u"Remove( m_pLabel ) failed.[0x%08X]");
      m_pLabel = std::move(pLabel);
      // The member is set before Add(), so if Add() fails the new label is already stored but
      // UpdateUI() has not placed it.
      KIV_ASSERT_HR(this->Add(m_pLabel), u"Add( m_pLabel ) failed.[0x%08X]");
      KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT SetFocusImageName(const char* psImageName) override {
    KIV_METHOD(CKivUICheckMarkT, SetFocusImageName);
    try {
      // Null counts as the empty name, which means no focus image.
      m_sFocusImageName = psImageName ? psImageName : "";
      this->Invalidate();
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }
  // The pointer leads into the member string and holds only until the next SetFocusImageName() or
  // the end of the control.
  const char* GetFocusImageName() override { return m_sFocusImageName; }

  // IKivUIPanelToolTipDisplayvable
  const WCHAR* GetToolTipText() override {
    KIV_TRACE(CKivUICheckMarkT, GetToolTipText);
    if (!m_pLabel) {
      KIV_WARNING(u"m_pLabel is null.");
      return nullptr;
    }
    // The tooltip repeats the caption, so SetText() changes both.
    return m_pLabel->GetText();
  }

  // IKivUIPanelKeyEventReceivable
  void OnKeyFocus() override {
    CKivUIPanelT<I>::OnKeyFocus();
    // Set before Invalidate(), so that the repaint asked for already finds the new focus state in
    // DrawPanel().
    m_bKeyFocus = true;
    this->Invalidate();
  }
  void OnKillKeyFocus() override {
    CKivUIPanelT<I>::OnKillKeyFocus();
    m_bKeyFocus = false;
    this->Invalidate();
  }

 protected:
  HRESULT SetStateImage(UINT nCheckState, const char* psNormal, const char* psHot, const char* psDown,
                        const char* psDisable) {
    KIV_METHOD(CKivUICheckMarkT, SetStateImage);
    try {
      KIV_ASSERT_MEMBER(m_pButton);
      // Changes the images of one set only; which set is showing is chosen separately, through
      // SetImageName().
      KIV_ASSERT_HR(m_pButton->SetImage(ImageSetOf(nCheckState), psNormal, psHot, psDown, psDisable),
                    u"m_pButton->SetImage() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // Null for a check state without an image set.
  const WCHAR* ImageSetOf(UINT nCheckState) const {
    // The pointer stays valid as long as the control, since the names are not changed after
    // construction. A control made with two image sets gets null for index 2.
    return nCheckState < m_nImageSets ? m_sImageSets[nCheckState].c_str() : nullptr;
  }

  std::shared_ptr<IKivUIButton> m_pButton;
  std::shared_ptr<IKivUILabel> m_pLabel;

 private:
  // Creates a part without adding it, so that Initialize() can set it up before Add(). There is no
  // try block here: a failure is left to the KIV_CATCH of Initialize().
  std::shared_ptr<IKivUIPanel> CreatePart(IKivUIPanelSystemObject* pSystemObject, const char* psSuffix,
                                          const char* psClassName) {
    KIV_FUNCTION(CKivUICheckMarkT, Initialize);
    std::shared_ptr<IKivUIPanel> pPanel;
    KIV_ASSERT_HR(pSystemObject->CreatePanel(pSystemObject->RegisterPanelName((m_sPrefix + psSuffix).c_str()),
                                             psClassName, "", &pPanel),
                  u"pSystemObject->CreatePanel() failed.[0x%08X]");
    return pPanel;
  }

  // Every image set with the frame images "<set>.<state>.default"; the
  // control starts unchecked.
  void UseDefaultImages() {
    for (UINT i = 0; i < m_nImageSets; ++i) {
      const std::string sSet = m_sPrefix + "." + kStateNames[i];
      // The results are not checked, so a failure code for one image does not stop Initialize().
      // For the prefix "p" and index 0 the first image name is "p.unchecked.normal.default".
      m_pButton->SetImage(ImageSetOf(i), (sSet + ".normal.default").c_str(), (sSet + ".hot.default").c_str(),
                          (sSet + ".down.default").c_str(), (sSet + ".disable.default").c_str());
    }
    m_pButton->SetImageName(ImageSetOf(CHECK_STATE_UNCHECKED));
  }

  // A transparent caption, blended over the control, with a margin of 2.
  void StyleCaption() {
    // As in CreatePart(), a failure ends up in the KIV_CATCH of Initialize().
    KIV_FUNCTION(CKivUICheckMarkT, Initialize);
    const DWORD nTransparent = 0;
    KIV_ASSERT_HR(m_pLabel->SetBackgroundColor(&nTransparent), u"m_pLabel->SetBackgroundColor() failed.[0x%08X]");
    const Bitmap::BlendInfo blend = {Bitmap::BLENDOP_ALPHABLEND_NORMAL, 255, 0};
    KIV_ASSERT_HR(m_pLabel->SetBlendInfo(&blend), u"m_pLabel->SetBlendInfo() failed.[0x%08X]");
    KIV_ASSERT_HR(m_pLabel->SetTextFormat(0), u"m_pLabel->SetTextFormat() failed.[0x%08X]");
    const RECT rcMargin = {2, 2, 2, 2};
    KIV_ASSERT_HR(m_pLabel->SetTextMargin(&rcMargin), u"m_pLabel->SetTextMargin() failed.[0x%08X]");
  }

  // The caption reaches 2 pixels past the right and bottom edges; the parent
  // clips that strip away.
  HRESULT UpdateUI() {
    KIV_METHOD(CKivUICheckMarkT, UpdateUI);
    try {
      KIV_ASSERT_MEMBER(m_pButton);
      KIV_ASSERT_MEMBER(m_pLabel);
      RECT rc;
      KIV_ASSERT_HR(this->GetClientRect(&rc), u"GetClientRect() failed.[0x%08X]");
      const int w = m_CheckButtonSize.cx, h = m_CheckButtonSize.cy;
      const RECT rcButton = {2, 2, w + 2, h + 2};
      KIV_ASSERT_HR(m_pButton->SetRect(&rcButton), u"m_pButton->SetRect() failed.[0x%08X]");
      // The label starts 2 pixels after the button's right edge. In a client area of 100 by 20
      // with a 16 by 16 check mark, the button is {2, 2, 18, 18} and the label {20, 2, 102, 22}.
      const RECT rcLabel = {w + 4, 2, rc.right - rc.left + 2, rc.bottom - rc.top + 2};
      KIV_ASSERT_HR(m_pLabel->SetRect(&rcLabel), u"m_pLabel->SetRect() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  void DrawFocusImage(Bitmap::IKivImageStream* pTarget) {
    KIV_FUNCTION(CKivUICheckMarkT, DrawPanel);
    RECT rc;
    // The focus image takes the label's rectangle, not the whole control's, so it follows the
    // layout made by UpdateUI().
    KIV_ASSERT_HR(m_pLabel->GetRect(&rc), u"m_pLabel->GetRect() failed.[0x%08X]");
    KIV_ASSERT_HR(CKivUIFocusImage::Draw(this, m_sFocusImageName, &rc, pTarget),
                  u"CKivUIFocusImage::Draw() failed.[0x%08X]");
  }

  // Declared before m_nImageSets to match the initializer list; members are initialized in the
  // order of declaration.
  std::string m_sPrefix;
  UINT m_nImageSets;
  // Filled for the first m_nImageSets entries only; ImageSetOf() keeps callers away from the rest.
  std::u16string m_sImageSets[kMaxImageSets];
  // The size of the check mark in pixels, from which UpdateUI() also derives where the caption
  // starts.
  SIZE m_CheckButtonSize = {16, 16};
  bool m_bKeyFocus = false;
  CStringA m_sFocusImageName;
};

}  // namespace Toggle
}  // namespace Kiv::UX::UI::Panel
