#pragma once
// CKivUIWindowControlBindPanel: the bind panel on the control wrapper. It
// subclasses the bound window through a CBindWindow of its own, which hands
// the panel the window's focus, Tab and dialog-code messages and passes
// everything else to the window's previous procedure.

#include <memory>

#include "controls/IKivUIWindowControlBindPanel.h"
#include "panel/core/KivUIPanelT.h"
#include "platform/Atl.h"

namespace Kiv::UX::UI::Panel {

class CKivUIWindowControlBindPanel final : public CKivUIPanelT<IKivUIWindowControlBindPanel> {
 public:
  class CBindWindow : public ATL::CWindowImpl<CBindWindow> {
   public:
    explicit CBindWindow(CKivUIWindowControlBindPanel* pOwner) : m_pOwner(pOwner) {}

    BEGIN_MSG_MAP(CBindWindow)
    MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
    MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocus)
    MESSAGE_HANDLER(WM_GETDLGCODE, OnGetDlgCode)
    MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
    MESSAGE_HANDLER(WM_NCDESTROY, OnNcDestroy)
    END_MSG_MAP()

   private:
    LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnGetDlgCode(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnNcDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    CKivUIWindowControlBindPanel* m_pOwner;
  };

  CKivUIWindowControlBindPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);
  ~CKivUIWindowControlBindPanel();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUIWindowControlBindPanel"; }
  HRESULT SetVisible(bool bVisible) override;
  HRESULT SetEnable(bool bEnable) override;
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;
  HRESULT SetRect(const RECT* prc) override;

  // IKivUIWindowControlBindPanel
  HRESULT SetWindow(HWND hWnd) override;

  // IKivUIPanelKeyEventReceivable
  void OnKeyFocus() override;
  void OnKillKeyFocus() override;

  // For inspection.
  HWND GetBoundWindow() const { return m_hBindWindow; }
  bool HasWindowFocus() const { return m_bWindowFocus; }

 private:
  HRESULT UpdateWindowPosition();
  void ShowBoundWindow();
  void OnWindowSetFocus();
  void OnWindowKillFocus();
  void OnWindowTab();
  // The window died: no later call may reach its handle.
  void OnWindowDestroyed() { m_hBindWindow = nullptr; }

  CBindWindow m_BindWindow{this};
  HWND m_hBindWindow = nullptr;
  bool m_bWindowFocus = false;
};

}  // namespace Kiv::UX::UI::Panel
