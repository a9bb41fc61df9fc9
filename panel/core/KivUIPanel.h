#pragma once
// The one concrete panel: a plain panel of its own, or the inner panel that
// does the work of a control or of the window frame. Whatever it hands to
// others as itself (event source, its children's parent, the panel its hit
// test reports) is its outer object: the control that wraps it, or itself.

#include <climits>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "bitmap/KivBlendInfo.h"
#include "panel/IKivUIPanel.h"
#include "panel/IKivUIPanelDropTarget.h"
#include "panel/IKivUIPanelKeyEventReceivable.h"
#include "panel/IKivUIPanelMouseEventReceivable.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/KivUIPanelTypes.h"
#include "panel/core/KivUIPanelChildList.h"
#include "panel/core/UpdateRectList.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanel : public IKivUIPanel,
                    public IKivUIPanelMouseEventReceivable,
                    public IKivUIPanelKeyEventReceivable,
                    public IKivUIPanelDropTarget {
 public:
  // A plain panel.
  CKivUIPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);
  // The inner panel of the control pOuter, which owns it.
  CKivUIPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, IKivUIPanel* pOuter, int nPanelId);
  virtual ~CKivUIPanel();

  // The wrapping control is going away: from now on the panel is its own
  // outer object, so nothing that still holds it can reach the dead control.
  void DetachOuter() { m_pOuter = nullptr; }

  // IKivUIPanel: identity and flags
  int GetPanelId() override;
  const char* GetClassName() override;
  bool IsVisible() override;
  bool GetVisible() override;
  HRESULT SetVisible(bool bVisible) override;
  bool IsEnable() override;
  bool GetEnable() override;
  HRESULT SetEnable(bool bEnable) override;
  bool GetAdjustOwnerPanel() override;
  HRESULT SetAdjustOwnerPanel(bool bAdjustOwnerPanel) override;
  bool HasOffscreenImage() override;
  HRESULT SetHasOffscreenImage(bool bHasOffscreenImage) override;
  bool IsOverlapped() override;
  HRESULT SetOverlapped(bool bOverlapped) override;
  bool IsInputable() override;
  bool GetInputable() override;
  HRESULT SetInputable(bool bInputable) override;
  bool GetDrawable() override;
  HRESULT SetDrawable(bool bDrawable) override;

  // IKivUIPanel: drawing, offscreen image, invalidation
  HRESULT Draw(Bitmap::IKivImageStream* pTarget) override;
  HRESULT DrawPanel(Bitmap::IKivImageStream* pTarget) override;
  HRESULT UpdateOffscreenImage() override;
  HRESULT GetOffscreenImage(std::shared_ptr<Bitmap::IKivImageStream>* ppImage) override;
  HRESULT SetOffscreenImageBpp(int nBpp) override;
  HRESULT InvalidateRect(const RECT* prc) override;
  HRESULT Invalidate() override;

  // IKivUIPanel: events
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;
  HRESULT RegisterEventCallback(std::shared_ptr<IKivUIEventCallback> pCallback) override;
  HRESULT UnregisterEventCallback(IKivUIEventCallback* pCallback) override;

  // IKivUIPanel: geometry
  HRESULT GetRect(RECT* prc) override;
  HRESULT GetClientRect(RECT* prc) override;
  HRESULT SetRect(const RECT* prc) override;
  HRESULT GetMinMaxSize(SIZE* pMinSize, SIZE* pMaxSize) override;
  HRESULT SetMinMaxSize(const SIZE* pMinSize, const SIZE* pMaxSize) override;

  // IKivUIPanel: tree
  HRESULT GetParent(std::shared_ptr<IKivUIPanel>* ppParent) override;
  HRESULT SetParent(std::shared_ptr<IKivUIPanel> pParent) override;
  HRESULT GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFrame) override;
  HRESULT Add(std::shared_ptr<IKivUIPanel> pPanel) override;
  HRESULT Insert(std::shared_ptr<IKivUIPanel> pPanel, IKivUIPanel* pPanelPos) override;
  HRESULT Remove(IKivUIPanel* pPanel) override;
  HRESULT HitTest(const POINT* pPoint, int* pnSurfaceType, std::shared_ptr<IKivUIPanel>* ppPanel) override;
  HRESULT SetSurfaceType(int nSurfaceType) override;
  HRESULT GetChildItems(PanelList* pChildItems) override;
  HRESULT FindUIPanel(const char* psPanelName, std::shared_ptr<IKivUIPanel>* ppPanel) override;
  HRESULT FindUIPanel(int nPanelId, std::shared_ptr<IKivUIPanel>* ppPanel) override;

  // IKivUIPanel: appearance
  HRESULT SetBackgroundColor(const DWORD* pColor) override;
  HRESULT GetBackgroundColor(DWORD* pColor) override;
  HRESULT SetBlendInfo(const Bitmap::BlendInfo* pBlendInfo) override;
  HRESULT GetBlendInfo(Bitmap::BlendInfo* pBlendInfo) override;
  HRESULT SetBackgroundImage(std::shared_ptr<Bitmap::IKivImageStream> pImage, const RECT* prcImage,
                             const RECT* prcClient) override;
  HRESULT GetBackgroundImage(std::shared_ptr<Bitmap::IKivImageStream>* ppImage, RECT* prcImage,
                             RECT* prcClient) override;
  HRESULT SetFrameImage(std::shared_ptr<Bitmap::IKivImageStream> pImage, const RECT* prcImage,
                        const RECT* prcClient) override;
  HRESULT GetFrameImage(std::shared_ptr<Bitmap::IKivImageStream>* ppImage, RECT* prcImage, RECT* prcClient) override;
  HRESULT GetSystemObject(std::shared_ptr<IKivUIPanelSystemObject>* ppSystemObject) override;
  HRESULT GetFont(HFONT* phFont) override;
  HRESULT SetFontName(const char* psFontName) override;
  const char* GetFontName() override;
  HRESULT SetText(const WCHAR* pcText) override;
  const WCHAR* GetText() override;
  bool IsTextEmpty() override;

  // IKivUIPanel: states and property sets
  const char* GetState() override;
  HRESULT GetDefinedState(std::vector<CStringA>* pStates) override;
  HRESULT SetState(const char* pcState) override;
  HRESULT GetStateProperties(const char* pcState, PropertyMap* pProperties) override;
  HRESULT SetStateProperties(const char* pcState, const PropertyMap& properties) override;
  HRESULT GetDefinedGlobalState(GlobalStateValuesMap* pGlobalStates) override;
  HRESULT GetGlobalStateProperties(const char* pcStateName, const char* pcState, PropertyMap* pProperties) override;
  HRESULT SetGlobalStateProperties(const char* pcStateName, const char* pcState,
                                   const PropertyMap& properties) override;
  HRESULT GetDefinedCombinationGlobalStates(std::vector<GlobalStateMap>* pStates) override;
  HRESULT GetCombinationGlobalStateProperties(const GlobalStateMap& states, PropertyMap* pProperties) override;
  HRESULT SetCombinationGlobalStateProperties(const GlobalStateMap& states, const PropertyMap& properties) override;

  // IKivUIPanelMouseEventReceivable
  HRESULT OnMouseOver() override;
  HRESULT OnMouseOut() override;
  HRESULT OnMouseEnter() override;
  HRESULT OnMouseLeave() override;
  HRESULT OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override;
  HRESULT OnMouseWheel(UINT nFlags, short nDelta, const POINT* pPoint, bool* pbHandled) override;

  // IKivUIPanelKeyEventReceivable
  void OnKeyFocus() override;
  void OnKillKeyFocus() override;
  HRESULT OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) override;
  HRESULT OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) override;

  // IKivUIPanelDropTarget: a plain panel accepts no drop.
  DWORD DropTarget_OnDragEnter(IDataObject* pDataObj, DWORD grfKeyState, const POINT* pPoint,
                               bool* pbAccepted) override;
  DWORD DropTarget_OnDragOver(DWORD grfKeyState, const POINT* pPoint) override;
  void DropTarget_OnDragLeave() override;
  DWORD DropTarget_OnDrop(IDataObject* pDataObj, DWORD grfKeyState, const POINT* pPoint) override;

  // Not in the interface.
  HRESULT Initialize();
  // The rectangles waiting to be recomposed into the offscreen image, client
  // coordinates: what the next UpdateOffscreenImage draws.
  const CUpdateRectList& GetPendingRects() const { return m_UpdateRect; }
  // UpdateOffscreenImage that hands back in *pRecomposed (emptied first, its
  // storage then kept for the pending list) the rectangles it recomposed:
  // those pending when it began. What is invalidated while it draws stays
  // pending for the next pass. The window frame draws its overlapped panels
  // over exactly that area, without merging each invalidation again.
  HRESULT UpdateOffscreenImage(CUpdateRectList* pRecomposed);
  // Makes the rectangles pending again, merged with what is pending now,
  // after a composition that took them failed; *pRects is left empty.
  void KeepPending(CUpdateRectList* pRects);
  HRESULT DrawChildPanels(Bitmap::IKivImageStream* pTarget);
  HRESULT OnStateChange(const char* pcState);
  HRESULT OnGlobalStateChange(const char* pcStateName, const char* pcState);
  HRESULT SetProperties(const PropertyMap& properties);

 private:
  struct CombinationGlobalStateProperties {
    GlobalStateMap m_States;
    PropertyMap m_Properties;
  };

  // The control that wraps this panel, or the panel itself.
  IKivUIPanel* Outer() { return m_pOuter ? m_pOuter : this; }
  // A shared pointer to the outer object; empty when it is not owned by one.
  std::shared_ptr<IKivUIPanel> SharedOuter() { return Outer()->weak_from_this().lock(); }
  std::shared_ptr<IKivUIPanel> LockParent() { return m_pParent.lock(); }
  // The parent without a reference of its own, for the flag questions that
  // climb the tree on every hit test: nothing they call can release it.
  IKivUIPanel* PeekParent() const { return m_pParent.expired() ? nullptr : m_pParentPanel; }
  // The children as they are now, for loops whose calls may change the list:
  // shared, not copied; a change makes the panel a new list.
  CKivUIPanelChildList::CView ChildSnapshot() const { return m_Children.Share(); }
  // Whether pPanel is the outer object or one of its ancestors.
  bool IsSelfOrAncestor(IKivUIPanel* pPanel);
  // Add's and Insert's SetParent of the panel they just put in the list.
  void TellParent(IKivUIPanel* pEntered, std::shared_ptr<IKivUIPanel> pOuter);
  void InvalidateOverlappedPanels(const PanelList& panels);
  // Replaces the hit results by those of the topmost visible child that
  // reports a surface at pt.
  void HitTestChildren(const POINT& pt, int* pnSurfaceType, std::shared_ptr<IKivUIPanel>* ppPanel);
  // The pending rectangles of the offscreen image, reported upward; both
  // throw after their record.
  HRESULT ReportPendingToFrame();
  HRESULT ReportPendingToParent();
  // Raises a plain event through the outer object; the result is ignored.
  void RaiseEvent(int nId, int nRoute);

  // Drawing
  // Draws the visible, not overlapped children; with an area, only those
  // whose rectangles meet one of its rectangles.
  HRESULT DrawChildrenIn(Bitmap::IKivImageStream* pTarget, const CUpdateRectList* pArea);
  // How the offscreen image goes onto the parent's stream: the own blend
  // information; an overlapped panel's with the combined alpha of its
  // alpha-blended ancestors, since no parent blends it.
  HRESULT GetOffscreenBlendInfo(Bitmap::BlendInfo* pBlendInfo);
  // Replaces the offscreen image by a new one of that size, then repaints it all.
  HRESULT CreateOffscreenImage(LONG nWidth, LONG nHeight);
  // Whether the own DrawPanel lays an opaque fill over the whole client
  // rectangle of the offscreen image.
  bool FillsClientWhenDrawn() const;
  // Zeroes the offscreen image outside pKept (all of it without one).
  void ZeroOffscreenImage(const RECT* pKept);
  // Recomposes the area into the offscreen image; throws after its record.
  void RecomposeArea(Bitmap::IKivImageStream* pImage, const CUpdateRectList& area);

  // What the walks over a whole tree read of every panel, on every mouse
  // move and paint: together, so that a walk brings few cache lines of each
  // panel in.
  CKivUIPanelChildList m_Children;
  std::weak_ptr<IKivUIPanel> m_pParent;
  IKivUIPanel* m_pParentPanel = nullptr;  // what m_pParent points to
  int m_eSurfaceType = 1;
  UINT m_bVisible : 1 = 1;
  UINT m_bEnable : 1 = 1;
  UINT m_bAdjustOwnerPanel : 1 = 0;
  UINT m_bHasOffscreenImage : 1 = 1;
  UINT m_bOverlapped : 1 = 0;
  UINT m_bInputable : 1 = 0;
  UINT m_bDrawable : 1 = 1;
  // An image made while UpdateOffscreenImage is about to draw it leaves the
  // client rectangle unfilled until the draw covers it.
  UINT m_bCreatingToDraw : 1 = 0;
  UINT m_bClientUnfilled : 1 = 0;
  RECT m_rcRect = {0, 0, 1, 1};
  Bitmap::BlendInfo m_BlendInfo = {};
  IKivUIPanel* m_pOuter = nullptr;

  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject;
  int m_nPanelId = 0;
  CUpdateRectList m_UpdateRect;
  // While the offscreen image is recomposed: the area it is recomposed in,
  // which the children are drawn in (m_UpdateRect collects what arrives
  // meanwhile). Not owned.
  const CUpdateRectList* m_pComposing = nullptr;
  SIZE m_szMinSize = {0, 0};
  SIZE m_szMaxSize = {INT_MAX, INT_MAX};
  std::shared_ptr<Bitmap::IKivImageStream> m_pOffscreenImage;
  BYTE m_nOffscreenImageBpp = 32;
  std::list<std::shared_ptr<IKivUIEventCallback>> m_EventCallbacks;
  DWORD m_BackgroundColor = 0xFFC8C8C8u;  // blue, green, red 200, alpha 255
  std::unique_ptr<IKivUIPanelResourceManager::FrameImageInfo> m_pBackgroundImage;
  std::unique_ptr<IKivUIPanelResourceManager::FrameImageInfo> m_pFrameImage;
  CStringW m_sText;
  CStringA m_sFontName;
  CStringA m_sState;
  UINT m_nAnimationIds[10] = {};
  std::map<CStringA, PropertyMap> m_StateProperties;
  std::map<CStringA, std::map<CStringA, PropertyMap>> m_GlobalStateProperties;
  std::vector<CombinationGlobalStateProperties> m_CombinationGlobalStateProperties;

  // States and property sets
  // The keys of a property set and what each one sets on the outer object.
  struct PropertyKeys;
  // Refuses a state whose delivery is already running on this panel, so
  // that property sets which set each other's state cannot recurse.
  bool IsStateBeingApplied(const CStringA& sState) const;
  // Applies the combination entries that name the changed global state and
  // whose every pair holds in the window frame; throws after its record.
  void ApplyCombinationGlobalStates(const char* pcStateName);
  std::vector<CStringA> m_ApplyingStates;  // outermost delivery first
};

}  // namespace Kiv::UX::UI::Panel
