#pragma once
// CKivUIInput: the text field on the control wrapper. Idle, it draws its
// text itself; while it holds the key focus a native edit box, a child of
// the frame's window placed over the client area, takes the typing and
// follows the input's place and visibility. The nested CInputEditBox
// subclasses that edit box for the length of one edit.

#include <memory>

#include "controls/IKivUIInput.h"
#include "panel/IKivUIPanelToolTipDisplayvable.h"
#include "panel/core/KivUIPanelT.h"
#include "platform/Atl.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

// "kiv.ux.message.command.reflection", the id under which the window frame
// hands child windows their own WM_COMMAND notifications back.
extern const UINT g_umsgCommandReflection;

class CKivUIInput : public CKivUIPanelT<IKivUIInput>, public IKivUIPanelToolTipDisplayvable {
 public:
  // Turns the edit box's Tab, Shift+Tab, Escape and Return into focus moves,
  // cancel and commit, and its reflected EN_CHANGE into InputTextChanged.
  class CInputEditBox : public ATL::CWindowImpl<CInputEditBox>, public std::enable_shared_from_this<CInputEditBox> {
   public:
    explicit CInputEditBox(CKivUIInput* pOwner) : m_pOwner(pOwner) {}

    // A handler may end the input, the box's owner, for good (a Command
    // handler closing its form on Return): both live until the message
    // returns, since the window procedure below still uses the box.
    LRESULT ThunkCall(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    BEGIN_MSG_MAP(CInputEditBox)
    MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocus)
    MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    MESSAGE_HANDLER(WM_GETDLGCODE, OnGetDlgCode)
    MESSAGE_HANDLER(g_umsgCommandReflection, OnReflectedCommand)
    END_MSG_MAP()

   private:
    LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnGetDlgCode(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnReflectedCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    CKivUIInput* m_pOwner;
  };

  CKivUIInput(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);
  ~CKivUIInput();

  // The second construction step: the subclassing object, key input and
  // the white background.
  HRESULT Initialize();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUIInput"; }
  HRESULT DrawPanel(Bitmap::IKivImageStream* pTarget) override;
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;
  HRESULT SetText(const WCHAR* pcText) override;
  const WCHAR* GetText() override;

  // IKivUIInput
  HRESULT SetTextFormat(UINT nTextFormat) override;
  HRESULT GetTextFormat(UINT* pnTextFormat) override;
  HRESULT SetPassword(BOOL bPassword) override;
  HRESULT IsPassword(bool* pbPassword) override;
  HRESULT SetWantReturn(BOOL bWantReturn) override;
  HRESULT IsWantReturn(bool* pbWantReturn) override;
  HRESULT SetHelpText(const WCHAR* pcText) override;
  const WCHAR* GetHelpText() override { return m_sHelpText; }
  HRESULT SetImage(const char* psNormal, const char* psHot, const char* psFocus, const char* psDisable) override;

  // IKivUIPanelToolTipDisplayvable: nothing of a password shows.
  const WCHAR* GetToolTipText() override;

  // IKivUIPanelMouseEventReceivable
  HRESULT OnMouseEnter() override;
  HRESULT OnMouseLeave() override;
  HRESULT OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;

  // IKivUIPanelKeyEventReceivable
  void OnKeyFocus() override;
  void OnKillKeyFocus() override;
  HRESULT OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) override;
  HRESULT OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) override;

  // The edit box's handlers; each ends the edit by handing the key focus on.
  void OnEditBoxKillFocus();
  void OnEditBoxNextFocus();
  void OnEditBoxPrevFocus();
  void OnEditReturn();
  void OnEditCancel();
  void OnEditReflectionCommand(WORD nCode);

  // For inspection: the edit box while an edit lasts, the image shown.
  HWND GetEditWindow() const { return m_hEditWnd; }
  bool IsEditing() const { return m_bEditing; }
  const char* GetCurrentImageName() const { return m_sCurrentImageName; }

 protected:
  // Makes the edit box; null when it cannot be made.
  virtual HWND CreateEditWindow(HWND hParent, const RECT& rc, DWORD dwStyle);

 private:
  // Shows the image of the state; only the normal and hot images fade.
  void UpdateImage();
  void StopFade();
  // The client area inside the background frame, in the frame window's
  // client coordinates.
  void GetEditRect(RECT* prc);
  // Unsubclasses and destroys the edit box, if any.
  void DestroyEditWindow();
  // Unlocks the frame's key focus and gives it to pNext (or nobody).
  void HandFocusTo(std::shared_ptr<IKivUIPanel> pNext);
  void Raise(int nId);
  HRESULT DrawInputText(Bitmap::IKivImageStream* pTarget);

  bool m_bEditing = false;
  UINT m_nTextFormat = 0x1000;
  HWND m_hEditWnd = nullptr;
  CStringW m_sEditText;
  std::shared_ptr<CInputEditBox> m_pInputEditBox;  // shared with the box's running message
  bool m_bHot = false;
  bool m_bCancel = false;
  bool m_bPassword = false;
  bool m_bWantReturn = false;
  CStringW m_sHelpText;
  CStringA m_sNormalImageName;
  CStringA m_sHotImageName;
  CStringA m_sFocusImageName;
  CStringA m_sDisableImageName;
  CStringA m_sCurrentImageName;
  UINT m_nAnimationId = 0;
};

}  // namespace Kiv::UX::UI::Panel
