#pragma once
// CKivUICheckBox: the check box on the control wrapper. Its first child is
// the check-mark button, its second the caption label to the right.

#include <memory>

#include "controls/IKivUICheckBox.h"
#include "panel/IKivUIPanelToolTipDisplayvable.h"
#include "panel/core/KivUIPanelT.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class CKivUICheckBox : public CKivUIPanelT<IKivUICheckBox>, public IKivUIPanelToolTipDisplayvable {
 public:
  CKivUICheckBox(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);
  ~CKivUICheckBox();

  // The second construction step: the check mark and the caption.
  HRESULT Initialize();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUICheckBox"; }
  HRESULT DrawPanel(Bitmap::IKivImageStream* pTarget) override;
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;
  HRESULT SetRect(const RECT* prc) override;
  HRESULT SetText(const WCHAR* pcText) override;
  const WCHAR* GetText() override;
  bool IsTextEmpty() override;

  // IKivUICheckBox
  HRESULT SetCheckState(UINT nCheckState) override;
  HRESULT GetCheckState(UINT* pnCheckState) override;
  HRESULT SetUnCheckedImage(const char* psNormal, const char* psHot, const char* psDown,
                            const char* psDisable) override;
  HRESULT SetCheckedImage(const char* psNormal, const char* psHot, const char* psDown, const char* psDisable) override;
  HRESULT SetIndeterminateImage(const char* psNormal, const char* psHot, const char* psDown,
                                const char* psDisable) override;
  HRESULT SetCheckButton(std::shared_ptr<IKivUIButton> pButton) override;
  HRESULT SetLabel(std::shared_ptr<IKivUILabel> pLabel) override;
  HRESULT SetFocusImageName(const char* psImageName) override;
  const char* GetFocusImageName() override { return m_sFocusImageName; }

  // IKivUIPanelToolTipDisplayvable
  const WCHAR* GetToolTipText() override;

  // IKivUIPanelMouseEventReceivable
  HRESULT OnMouseEnter() override;
  HRESULT OnMouseLeave() override;
  HRESULT OnMouseOut() override;
  HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;

  // IKivUIPanelKeyEventReceivable
  void OnKeyFocus() override;
  void OnKillKeyFocus() override;
  HRESULT OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) override;

 private:
  // Places the check mark at the top left and the caption to its right.
  HRESULT UpdateUI();
  // A Command from the check mark, as its own click would raise.
  void RaiseCommand();
  void DrawFocusImage(Bitmap::IKivImageStream* pTarget);

  UINT m_eCheckState = CHECK_STATE_UNCHECKED;
  SIZE m_CheckButtonSize = {16, 16};
  std::shared_ptr<IKivUIButton> m_pButton;
  std::shared_ptr<IKivUILabel> m_pLabel;
  bool m_bPressed = false;
  bool m_bKeyFocus = false;
  CStringA m_sFocusImageName;
};

}  // namespace Kiv::UX::UI::Panel
