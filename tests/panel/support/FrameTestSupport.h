#pragma once
// What the window frame tests share: a host window on the headless backend
// whose own procedure records what reaches it (the frame's previous
// procedure), a frame that shows its pending list, and a control that
// records every mouse and key call and fills its rectangle when drawn.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panel/core/KivUIPanel.h"
#include "panel/frame/KivUIWindowFramePanel.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"
#include "tests/panel/support/PanelDrawSupport.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace kiv::test {

// What the host window's own procedure saw, in order.
struct SSpyMessage {
  UINT uMsg;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<SSpyMessage>& SpyMessages();
bool SpySaw(UINT uMsg);
// The font the host procedure answers WM_GETFONT with.
extern HFONT g_hSpyFont;

// Journals "<name>:<id>" for the events of the given ids only.
std::shared_ptr<CRecordingCallback> AddEventRecorder(const PanelPtr& pPanel, const Journal& journal,
                                                     const std::string& sName, std::vector<int> ids);

// Creates a top-level host window of the spy class.
HWND CreateHostWindow(DWORD dwStyle, RECT rcWindow, HMENU hMenu = nullptr);

// The frame with its pending list (its inner panel's) in view. While
// m_hrEnableRects is a failure, the image it hands out refuses enable
// rectangle lists with it.
class CFrameProbe : public CKivUIWindowFramePanel {
 public:
  using CKivUIWindowFramePanel::CKivUIWindowFramePanel;
  HRESULT GetOffscreenImage(std::shared_ptr<IKivImageStream>* ppImage) override;
  HRESULT m_hrEnableRects = S_OK;
  int PendingCount() const { return m_pInnerPanel ? m_pInnerPanel->GetPendingRects().GetCount() : 0; }
  const std::shared_ptr<IKivUIPanel>& HoverPanel() const { return m_pMouseHoverPanel; }
  const std::shared_ptr<IKivUIPanel>& CapturePanel() const { return m_pMouseCapturePanel; }
  std::vector<IKivUIPanel*> MouseOverPanels() const;
  bool IsTrackingMouse() const { return m_bTrackingMouse; }
};

// Records "<name>:<call>" for every receiver call, with points in its own
// coordinates; handles the calls named in m_Handles. DrawPanel fills the
// client rectangle with m_nColor (when not 0) after the base panel's drawing,
// then runs m_OnNextDrawPanel once. GetChildItems fails with m_hrChildItems.
class CProbeControl : public CKivUIPanelT<ITestControl> {
 public:
  CProbeControl(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId, Journal journal,
                std::string sName)
      : CKivUIPanelT(std::move(pSystemObject), nPanelId), m_Journal(std::move(journal)), m_sName(std::move(sName)) {}

  const char* GetClassName() override { return "CProbeControl"; }
  int GetControlValue() override { return 0; }
  HRESULT DrawPanel(IKivImageStream* pTarget) override;
  HRESULT GetChildItems(PanelList* pChildItems) override;

  HRESULT OnMouseOver() override;
  HRESULT OnMouseOut() override;
  HRESULT OnMouseEnter() override;
  HRESULT OnMouseLeave() override;
  HRESULT OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnMouseWheel(UINT nFlags, short nDelta, const POINT* pPoint, bool* pbHandled) override;
  void OnKeyFocus() override;
  void OnKillKeyFocus() override;
  HRESULT OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) override;
  HRESULT OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) override;

  std::vector<std::string> m_Handles;  // "move", "down", "up", "wheel", "keydown"
  DWORD m_nColor = 0;
  std::function<void()> m_OnNextDrawPanel;
  HRESULT m_hrChildItems = S_OK;

 private:
  bool Handles(const char* psCall) const;
  void Write(const std::string& sCall);
  Journal m_Journal;
  std::string m_sName;
};

using ProbePtr = std::shared_ptr<CProbeControl>;

// A frame, its system object and a host window, on a fresh headless backend.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A probe under pParent at rc (parent coordinates).
  ProbePtr AddProbe(const PanelPtr& pParent, const std::string& sName, RECT rc, bool bOverlapped = false);
  void Attach(bool bResize = false, bool bCenter = false);
  LRESULT Send(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageW(m_hWnd, uMsg, wParam, lParam); }
  // Sends a mouse message at a client point.
  LRESULT SendMouse(UINT uMsg, int x, int y, WPARAM wParam = 0) { return Send(uMsg, wParam, MAKELPARAM(x, y)); }

  std::shared_ptr<IKivUIPanelSystemObject> m_pRoot;
  std::shared_ptr<CFrameProbe> m_pFrame;
  PanelPtr m_pFramePanel;  // the frame as a panel
  HWND m_hWnd = nullptr;
  Journal m_Journal = MakeJournal();
};

}  // namespace kiv::test
