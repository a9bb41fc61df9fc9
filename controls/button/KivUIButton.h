#pragma once
// CKivUIButton: the push button on the control wrapper. Its inner panel
// holds a client panel placed inside the client margin (moved by the down
// offset while pressed), which holds the caption label; children added to
// the button go into the client panel.

#include <list>
#include <memory>

#include "controls/IKivUIButton.h"
#include "controls/IKivUILabel.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelToolTipDisplayvable.h"
#include "panel/KivUIPanelTypes.h"
#include "panel/core/KivUIPanelT.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class CKivUIButton : public CKivUIPanelT<IKivUIButton>, public IKivUIPanelToolTipDisplayvable {
 public:
  // One image set: the frame-image names of the four states.
  struct CImageInfo {
    CStringW m_sName;
    CStringA m_sNormalImage;
    CStringA m_sHotImage;
    CStringA m_sDownImage;
    CStringA m_sDisableImage;
  };

  CKivUIButton(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);
  ~CKivUIButton();

  // The second construction step: the client panel and the caption.
  HRESULT Initialize();
  // The second construction steps of a menu bar's root item and of a popup
  // menu's item (with an icon area and a sub-menu area beside the caption).
  HRESULT InitializeForMenuRootItem();
  HRESULT InitializeForMenuItem();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUIButton"; }
  HRESULT Draw(Bitmap::IKivImageStream* pTarget) override;
  HRESULT DrawPanel(Bitmap::IKivImageStream* pTarget) override;
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;
  HRESULT SetRect(const RECT* prc) override;
  HRESULT Add(std::shared_ptr<IKivUIPanel> pPanel) override;
  HRESULT Insert(std::shared_ptr<IKivUIPanel> pPanel, IKivUIPanel* pPanelPos) override;
  HRESULT Remove(IKivUIPanel* pPanel) override;
  HRESULT SetText(const WCHAR* pcText) override;
  const WCHAR* GetText() override;

  // IKivUIButton
  HRESULT SetTextFormat(UINT nTextFormat) override;
  HRESULT GetTextFormat(UINT* pnTextFormat) override;
  HRESULT SetTextStartingPoint(UINT nTextStartingPoint) override;
  HRESULT GetTextStartingPoint(UINT* pnTextStartingPoint) override;
  HRESULT SetTextColorName(const char* psColorName) override;
  const char* GetTextColorName() override;
  HRESULT SetImage(const WCHAR* psName, const char* psNormal, const char* psHot, const char* psDown,
                   const char* psDisable) override;
  HRESULT SetImageName(const WCHAR* psName) override;
  const WCHAR* GetImageName() override { return m_sImageName; }
  HRESULT SetToolTip(const WCHAR* psToolTip) override;
  HRESULT SetDownOffset(const POINT* pptOffset) override;
  HRESULT GetDownOffset(POINT* pptOffset) override;
  HRESULT SetClientMargin(const RECT* prcMargin) override;
  HRESULT GetClientMargin(RECT* prcMargin) override;
  HRESULT SetFocusImageName(const char* psImageName) override;
  const char* GetFocusImageName() override { return m_sFocusImageName; }

  // IKivUIPanelToolTipDisplayvable
  const WCHAR* GetToolTipText() override { return m_sToolTip; }

  // IKivUIPanelMouseEventReceivable
  HRESULT OnMouseOver() override;
  HRESULT OnMouseOut() override;
  HRESULT OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;

  // IKivUIPanelKeyEventReceivable
  void OnKeyFocus() override;
  void OnKillKeyFocus() override;
  HRESULT OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) override;
  HRESULT OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) override;

  // The button's own keys of a property set; the others are the base panel's.
  HRESULT SetProperties(const PropertyMap& properties);

  // What the state and the image sets are now, for inspection.
  ButtonState GetButtonState() const { return m_eButtonState; }
  const std::list<std::shared_ptr<CImageInfo>>& GetImageInfoList() const { return m_listImageInfo; }

 private:
  // Shows the image of the state the flags give; only a change (or force)
  // does any work. Failures are recorded only.
  void UpdateButtonState(bool bForce);
  // The image name of the state in the selected set; false without a set.
  bool FindStateImage(ButtonState eState, CStringA* psImage) const;
  // Stops the running fade, if any.
  void StopFade();
  // Places the client panel inside the margin, offset while Down.
  void UpdateLabelRect();
  void DrawFocusImage(Bitmap::IKivImageStream* pTarget);
  void Raise(int nId);
  void RaiseMouse(int nId, const POINT& pt);
  // What both menu item kinds share: no margin and no offset, their image
  // set, the focus image and the client panel; hands out the system object.
  void PrepareMenuItem(const char* psHotImage, const WCHAR* pszFunction,
                       std::shared_ptr<IKivUIPanelSystemObject>* ppSystemObject);
  // The caption every kind of button starts with: transparent, in the
  // buttons' default text colour, blended into the client panel as a layer.
  static std::shared_ptr<IKivUILabel> CreateCaption(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
                                                    const WCHAR* pszFunction);

  std::shared_ptr<IKivUIPanel> m_pClientPanel;
  std::shared_ptr<IKivUILabel> m_pLabel;
  CStringW m_sImageName = u"button.default";
  bool m_bHot = false;
  bool m_bPressed = false;
  bool m_bKeyFocus = false;
  CStringW m_sToolTip;
  POINT m_DownOffset = {2, 2};
  CStringA m_sFocusImageName;
  RECT m_ClientMargin = {2, 2, 2, 2};
  ButtonState m_eButtonState = BUTTON_STATE_NONE;
  std::list<std::shared_ptr<CImageInfo>> m_listImageInfo;
  UINT m_nAnimationId = 0;
};

}  // namespace Kiv::UX::UI::Panel
