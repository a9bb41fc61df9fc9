// CKivUIInput: the mouse and the keys while no edit box takes them.
#include <memory>

#include "controls/input/KivUIInput.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "platform/Win.h"

// Tracks hovering and turns a left click into the key focus, which is what starts an edit. Each
// handler calls the base class first and then adds its own part; hovering and clicking take effect
// only while the input is enabled. m_bHot links OnMouseEnter with OnMouseLeave and is followed by
// a new image and a repaint.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIInput");

namespace Kiv::UX::UI::Panel {

namespace {

// The nButton value that OnButtonDown accepts as a click into the input.
constexpr UINT kLeftButton = 1;

}  // namespace

HRESULT CKivUIInput::OnMouseEnter() {
  KIV_METHOD(CKivUIInput, OnMouseEnter);
  try {
    CKivUIPanelT::OnMouseEnter();
    if (IsEnable()) {
      m_bHot = true;
      UpdateImage();
      Invalidate();
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIInput::OnMouseLeave() {
  KIV_METHOD(CKivUIInput, OnMouseLeave);
  try {
    CKivUIPanelT::OnMouseLeave();
    // Tests m_bHot and not IsEnable(), so an input disabled under the pointer still loses its hot
    // look when the pointer leaves.
    if (m_bHot) {
      m_bHot = false;
      UpdateImage();
      Invalidate();
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIInput::OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUIInput, OnMouseMove);
  try {
    CKivUIPanelT::OnMouseMove(nFlags, pPoint, pbHandled);
    if (IsEnable()) {
      ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
      // The flag is optional for callers; a disabled input leaves it as the base class set it.
      if (pbHandled) *pbHandled = true;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The frame refuses the focus while another input's edit holds its lock.
HRESULT CKivUIInput::OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) {
  KIV_METHOD(CKivUIInput, OnButtonDown);
  try {
    CKivUIPanelT::OnButtonDown(nButton, nFlags, pPoint, pbHandled);
    // Other buttons get only the base handling. The result of SetKeyFocus is dropped because a
    // refusal is an ordinary outcome, and the click counts as handled either way.
    if (IsEnable() && nButton == kLeftButton) {
      std::shared_ptr<IKivUIWindowFramePanel> pWindowFrame;
      KIV_ASSERT_HR(m_pInner->GetWindowFrame(&pWindowFrame), u"__super::GetWindowFrame() failed.[0x%08X]");
      KIV_ASSERT(pWindowFrame, E_POINTER, u"pWindowFrame is null.");
      (void)pWindowFrame->SetKeyFocus(weak_from_this().lock());
      if (pbHandled) *pbHandled = true;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIInput::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) {
  KIV_METHOD(CKivUIInput, OnKeyDown);
  try {
    KIV_TRACE_MESSAGE(u"[0x%08X] CKivUIInput::OnKeyDown: %08X, %08X, %08X\r\n", this, nChar, nRepCnt, nFlags);
    // The base class's result is passed on unchanged, unlike in the mouse handlers, which report
    // S_OK themselves.
    hr = CKivUIPanelT::OnKeyDown(nChar, nRepCnt, nFlags, pbHandled);
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIInput::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) {
  KIV_METHOD(CKivUIInput, OnKeyUp);
  try {
    KIV_TRACE_MESSAGE(u"[0x%08X] CKivUIInput::OnKeyUp: %08X, %08X, %08X\r\n", this, nChar, nRepCnt, nFlags);
    hr = CKivUIPanelT::OnKeyUp(nChar, nRepCnt, nFlags, pbHandled);
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
