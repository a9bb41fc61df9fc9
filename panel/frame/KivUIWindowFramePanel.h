#pragma once
// The root panel of a tree bound to a real window. It takes over a window the
// host created (subclassing it), sees every message first, routes mouse and
// keyboard input into the tree, paints the window from its composed offscreen
// image and gives the window back when it is detached. The panel state lives
// in the inner panel of the control wrapper.

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "panel/IKivUIPanelTreeObserver.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/KivUIPanelDefines.h"
#include "panel/core/KivUIPanelMessages.h"
#include "panel/core/KivUIPanelT.h"
#include "panel/core/UpdateRectList.h"
#include "platform/Atl.h"
#include "platform/Com.h"
#include "platform/com/DragDrop.h"
#include "platform/controls/CommCtrl.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanel;
class CPanelEvent;
class IKivUIPanelAnimationPlayer;
class IKivUIPanelKeyEventReceivable;

class CKivUIWindowFramePanel : public CKivUIPanelT<IKivUIWindowFramePanel>,
                               public IKivUIPanelTreeObserver,
                               public ATL::CWindowImpl<CKivUIWindowFramePanel> {
 public:
  // The OLE drop target registered on the attached window; it lives and dies
  // with its frame and hands every call to it.
  class CDropTarget : public IDropTarget {
   public:
    explicit CDropTarget(CKivUIWindowFramePanel* pOwner) : m_pOwner(pOwner) {}
    CDropTarget(const CDropTarget&) = delete;
    CDropTarget& operator=(const CDropTarget&) = delete;
    ~CDropTarget() = default;

    // IUnknown
    STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) override;
    STDMETHOD_(ULONG, AddRef)() override;
    STDMETHOD_(ULONG, Release)() override;
    // IDropTarget
    STDMETHOD(DragEnter)(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    STDMETHOD(DragOver)(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    STDMETHOD(DragLeave)() override;
    STDMETHOD(Drop)(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

    HRESULT Register(HWND hWnd);
    HRESULT UnRegister();

    CKivUIWindowFramePanel* m_pOwner;  // not owned
    HWND m_hWnd = nullptr;             // null while not registered
  };

  // One posted event waiting for delivery. Destroying it releases the event
  // copy before the target.
  class CPostEventInfo {
   public:
    std::shared_ptr<IKivUIPanel> m_pSource;  // the event's source, held until delivery; never the frame
    std::shared_ptr<IKivUIPanel> m_pTarget;
    std::shared_ptr<CPanelEvent> m_pEvent;  // the clone made when it was posted
  };

  // Timer ids on the attached window.
  static constexpr UINT_PTR ANIMATION_TIMER_ID = 0x80010000u;
  static constexpr UINT_PTR TOOLTIP_TIMER_ID = 0x80010001u;
  static constexpr UINT_PTR PANEL_TIMER_FIRST_ID = 0x20000u;
  static constexpr UINT_PTR PANEL_TIMER_LAST_ID = 0x2FFFFu;

  // pSystemObject: the system object that creates the frame; the frame makes
  // a child system object over it. Must be owned by a shared pointer.
  explicit CKivUIWindowFramePanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject);
  ~CKivUIWindowFramePanel() override;

  // IKivUIPanel: what the frame replaces
  const char* GetClassName() override;
  HRESULT UpdateOffscreenImage() override;
  HRESULT InvalidateRect(const RECT* prc) override;
  HRESULT Invalidate() override;
  HRESULT SetRect(const RECT* prc) override;
  HRESULT GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFrame) override;
  HRESULT HitTest(const POINT* pPoint, int* pnSurfaceType, std::shared_ptr<IKivUIPanel>* ppPanel) override;
  HRESULT GetFont(HFONT* phFont) override;

  // The panel's own versions, not the window's.
  using CKivUIPanelT<IKivUIWindowFramePanel>::GetClientRect;
  using CKivUIPanelT<IKivUIWindowFramePanel>::GetParent;
  using CKivUIPanelT<IKivUIWindowFramePanel>::SetParent;

  // IKivUIWindowFramePanel
  HRESULT SetWindow(HWND hWnd, bool bResize, bool bCenter) override;
  HWND GetWindow() override;
  HRESULT SetMouseCapture(std::shared_ptr<IKivUIPanel> pPanel) override;
  HRESULT ReleaseMouseCapture() override;
  HRESULT GetMouseCursorPos(POINT* pPoint) override;
  HRESULT StartAnimation(std::shared_ptr<IKivUIPanelAnimationScenario> pAnimationScenario, IKivUIPanel* pDefaultTarget,
                         UINT* pnAnimationId) override;
  HRESULT StopAnimation(UINT nAnimationId) override;
  HRESULT SetKeyFocus(std::shared_ptr<IKivUIPanel> pPanel) override;
  HRESULT GetKeyFocus(std::shared_ptr<IKivUIPanel>* ppPanel) override;
  HRESULT LockKeyForcus(std::shared_ptr<IKivUIPanel> pPanel) override;
  HRESULT UnlockKeyFocus() override;
  HRESULT StartTimer(UINT nElapse, std::shared_ptr<IKivUIPanel> pPanel, UINT* pnTimerId) override;
  HRESULT StopTimer(UINT nTimerId) override;
  const char* GetGlobalState(const char* pcStateName) override;
  HRESULT SetGlobalState(const char* pcStateName, const char* pcState) override;
  HRESULT PostEvent(std::shared_ptr<IKivUIPanel> pTarget, CPanelEvent* pEvent) override;
  HRESULT SetIdleEventReceiver(std::shared_ptr<IKivUIPanel> pPanel) override;
  HRESULT ReleaseIdleEventReceiver() override;

  // IKivUIPanelTreeObserver
  void OnPanelRemoved() override;

  // The tooltip window, shown below the cursor and hidden again.
  virtual HRESULT ShowToolTip();
  virtual HRESULT HideToolTip();

  // The drop target's calls; pt is in screen coordinates. The wrapper's
  // panel-side forwarders of the same names stay visible beside them. Leave
  // has the wrapper's signature, so the frame's own replaces the forwarder:
  // it ends the frame's drag and cannot fail.
  using CKivUIPanelT<IKivUIWindowFramePanel>::DropTarget_OnDragEnter;
  using CKivUIPanelT<IKivUIWindowFramePanel>::DropTarget_OnDragOver;
  using CKivUIPanelT<IKivUIWindowFramePanel>::DropTarget_OnDrop;
  HRESULT DropTarget_OnDragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect);
  HRESULT DropTarget_OnDragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect);
  void DropTarget_OnDragLeave() override;
  HRESULT DropTarget_OnDrop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect);

  // Every message of the window: a player or a handler may hold the last
  // reference to the frame, which then goes only once the message returned.
  LRESULT ThunkCall(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;

  BEGIN_MSG_MAP(CKivUIWindowFramePanel)
  MESSAGE_HANDLER(WM_SIZE, OnSize)
  MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
  MESSAGE_HANDLER(WM_LBUTTONDOWN, OnButtonDown)
  MESSAGE_HANDLER(WM_MBUTTONDOWN, OnButtonDown)
  MESSAGE_HANDLER(WM_RBUTTONDOWN, OnButtonDown)
  MESSAGE_HANDLER(WM_LBUTTONUP, OnButtonUp)
  MESSAGE_HANDLER(WM_MBUTTONUP, OnButtonUp)
  MESSAGE_HANDLER(WM_RBUTTONUP, OnButtonUp)
  MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
  MESSAGE_HANDLER(WM_MOUSEWHEEL, OnMouseWheel)
  MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
  MESSAGE_HANDLER(WM_PAINT, OnPaint)
  MESSAGE_HANDLER(WM_GETMINMAXINFO, OnGetMinMaxInfo)
  MESSAGE_HANDLER(WM_TIMER, OnTimer)
  MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
  MESSAGE_HANDLER(WM_KEYUP, OnKeyUp)
  MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
  MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocus)
  if (uMsg == WM_GETDLGCODE) {
    lResult = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    return TRUE;
  }
  MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
  MESSAGE_HANDLER(WM_COMMAND, OnCommand)
  MESSAGE_HANDLER(WM_ENTERIDLE, OnEnterIdle)
  MESSAGE_HANDLER(WM_ACTIVATEAPP, OnActivateApp)
  MESSAGE_HANDLER(WM_ACTIVATE, OnActive)
  MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
  MESSAGE_HANDLER(g_nExecutePostedEventMessage, OnExecutePostEvent)
  END_MSG_MAP()

  // The receiver operations share these names; their parameters never match
  // a message handler's call.
  using CKivUIPanelT<IKivUIWindowFramePanel>::OnMouseMove;
  using CKivUIPanelT<IKivUIWindowFramePanel>::OnButtonDown;
  using CKivUIPanelT<IKivUIWindowFramePanel>::OnButtonUp;
  using CKivUIPanelT<IKivUIWindowFramePanel>::OnMouseLeave;
  using CKivUIPanelT<IKivUIWindowFramePanel>::OnMouseWheel;
  using CKivUIPanelT<IKivUIWindowFramePanel>::OnKeyDown;
  using CKivUIPanelT<IKivUIWindowFramePanel>::OnKeyUp;

  // Message handlers: each catches its own failures and returns 0 unless its
  // message has a result of its own; bHandled false passes the message on.
  LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnMouseLeave(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnMouseWheel(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnEraseBkgnd(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnGetMinMaxInfo(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnTimer(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnKeyUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnEnterIdle(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnActivateApp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnActive(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnExecutePostEvent(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

 protected:
  // Binding: the steps of SetWindow.
  void DetachWindow();
  HRESULT AttachWindow(HWND hWnd, bool bResize, bool bCenter);
  void HandMenuToMenuBar(HWND hWnd);
  void CenterOnWorkArea(HWND hWnd);
  void SendGlobalStates();
  // Detaching: the animation players go with the window.
  void DropAnimationPlayers();
  // Attaching to another window: what is left of the tooltip of the old one.
  void HideToolTipOnDetach();
  void ReleaseToolTipWindow(HWND hWndNew);

  // Composition
  HRESULT DrawOverlappedPanels(Bitmap::IKivImageStream* pImageStream, const CUpdateRectList& recomposed);
  HRESULT PaintWindow(HDC hdc, const RECT& rcPaint);

  // Routing: the nearest panel from pPanel up through its parents, the frame
  // excluded, that offers the interface; empty when none does.
  HRESULT FindMouseEventReceivable(std::shared_ptr<IKivUIPanel> pPanel, std::shared_ptr<IKivUIPanel>* ppReceivable);
  HRESULT FindKeyEventReceivable(std::shared_ptr<IKivUIPanel> pPanel, std::shared_ptr<IKivUIPanel>* ppReceivable);
  HRESULT FindDragTarget(std::shared_ptr<IKivUIPanel> pPanel, std::shared_ptr<IKivUIPanel>* ppTarget);
  // A point in frame coordinates into pPanel's client coordinates, in place.
  HRESULT ConvertPoint(std::shared_ptr<IKivUIPanel> pPanel, POINT* pPoint);
  HRESULT SetMouseHoverPanel(std::shared_ptr<IKivUIPanel> pPanel);
  HRESULT UpdateMouseOverPanels(const POINT* pPoint);
  HRESULT UpdateToolTip(const POINT* pPoint);
  // The walk of a mouse message from the panel under P up to the frame.
  enum class MouseRoute { Move, ButtonDown, ButtonUp, Wheel };
  struct SMouseInput {
    MouseRoute route;
    UINT nButton;
    UINT nFlags;
    short nDelta;
    POINT pt;  // frame client coordinates
  };
  bool DeliverMouseInput(IKivUIPanel* pReceiverPanel, const SMouseInput& input, const POINT& ptClient);
  bool RouteToCapturePanel(const SMouseInput& input);
  bool RouteThroughTree(const SMouseInput& input);
  void MoveKeyFocus(bool bForward);
  // Letting go of the panels that left the tree: whether a panel is in it,
  // and the key focus, capture, hover and mouse-over panels that are not.
  bool IsInTree(const std::shared_ptr<IKivUIPanel>& pPanel);
  void ReleaseKeyFocusOutsideTree();
  void ReleaseMousePanelsOutsideTree();

  // Timers and animations
  void DeliverPanelTimer(UINT_PTR nTimerId);
  void UpdateAnimation();
  void UpdateAnimationTimer();
  void StepAnimationPlayers();
  bool HasPacedAnimation();
  void SetAnimationTimer(UINT nElapse);
  void ForgetAnimation(UINT nAnimationId);
  // Tooltip and drag and drop
  void CreateToolTipWindow();
  POINT DragPointToClient(POINTL pt);
  void FindDragTargetPanel(IDataObject* pDataObj, DWORD grfKeyState, const POINT& ptClient, DWORD* pdwEffect);

 private:
  static std::shared_ptr<IKivUIPanelSystemObject> CreateChildSystemObject(
      std::shared_ptr<IKivUIPanelSystemObject> pSystemObject);
  // The panel as a receiver of keys, or null.
  static IKivUIPanelKeyEventReceivable* KeyReceiverOf(const std::shared_ptr<IKivUIPanel>& pPanel);

 protected:
  CDropTarget m_DropTarget;
  // The inner panel keeps the pending rectangles (window client coordinates)
  // and hands back what it recomposed, for the overlapped panels to be drawn
  // over: each invalidation is merged once.
  CKivUIPanel* m_pInnerPanel = nullptr;  // m_pInner, not owned
  CUpdateRectList m_Recomposed;          // empty between passes; its storage serves the next one
  HMENU m_hMenu = nullptr;
  std::shared_ptr<IKivUIPanel> m_pMouseCapturePanel;
  std::shared_ptr<IKivUIPanel> m_pMouseHoverPanel;
  std::shared_ptr<IKivUIPanel> m_pKeyFocusPanel;
  std::shared_ptr<IKivUIPanel> m_pDragTargetPanel;
  CComPtr<IDataObject> m_pDataObject;
  std::list<std::shared_ptr<IKivUIPanel>> m_MouseOverPanels;
  std::shared_ptr<IKivUIPanel> m_pToolTipPanel;
  std::shared_ptr<IKivUIPanel> m_pIdleEventReceiver;
  bool m_bLockedKeyFocus = false;
  bool m_bTrackingMouse = false;
  UINT m_nNextAnimationId = 1;
  std::map<UINT, std::shared_ptr<IKivUIPanelAnimationPlayer>> m_AnimationPlayers;
  std::set<UINT> m_RepeatingAnimationIds;  // players that never reach their end
  bool m_bAnimationTimer = false;
  UINT m_nAnimationTimerElapse = 40;
  bool m_bUpdatingAnimation = false;
  HWND m_hToolTipWnd = nullptr;
  TOOLINFOW m_ToolInfo{};
  CStringW m_sToolTipText;
  bool m_bToolTipActive = false;
  std::map<UINT, std::weak_ptr<IKivUIPanel>> m_Timers;
  std::vector<UINT> m_vecFreeTimerIds;
  std::map<CStringA, CStringA> m_GlobalStates;
  std::deque<std::shared_ptr<CPostEventInfo>> m_PostEvents;
};

}  // namespace Kiv::UX::UI::Panel
