/*
 * Passes a control's calls down to m_pInner, while the inner panel calls back up through the
 * control's virtual methods, so an override also takes part in work the inner panel starts.
 * Construction hands this object over as the outer one and looks up the receiver interfaces once.
 * Those raw pointers stay valid because m_pInner owns the panel behind them. Destruction first
 * cuts the way back up, then releases the inner panel.
 */
#pragma once
// The base of every control and of the window frame: an aggregate whose
// inner CKivUIPanel does the work of a plain panel. Every IKivUIPanel
// operation but GetClassName, every receiver operation and the drop-target
// operations go to the inner panel unchanged; the control overrides only
// what it changes. The inner panel knows the control as its outer object, so
// events, parents and hit tests name the control, never the inner panel.

#include <memory>
#include <utility>

#include "diagnostics/KivException.h"
#include "panel/IKivUIPanelDropTarget.h"
#include "panel/IKivUIPanelKeyEventReceivable.h"
#include "panel/IKivUIPanelMouseEventReceivable.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/core/KivUIPanel.h"

namespace Kiv::UX::UI::Panel {

template <typename I>
class CKivUIPanelT : public I, public IKivUIPanelMouseEventReceivable, public IKivUIPanelKeyEventReceivable {
 public:
  // A control that cannot have its inner panel fails its construction with a
  // CKivException instead of forwarding to nothing.
  CKivUIPanelT(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId) {
    // Checked first because the next line calls through it.
    if (!pSystemObject) throw CKivException(E_POINTER);
    // The object is only partly built here: a derived control's overrides are not yet in effect,
    // and m_pInner is empty until this call stores the panel. A forwarder called back before then
    // would dereference null.
    const HRESULT hr = pSystemObject->CreateAggregatePanel(static_cast<IKivUIPanel*>(this), nPanelId, &m_pInner);
    // After a throw from this constructor the destructor below does not run, but m_pInner is still
    // destroyed as a member and drops its reference.
    if (FAILED(hr)) throw CKivException(hr);
    // Success without a panel counts as a failure too. This is what lets each IKivUIPanel
    // forwarder use m_pInner without a test.
    if (!m_pInner) throw CKivException(E_UNEXPECTED);
    // Each cast gives null if the inner panel lacks the interface, which is why the receiver
    // forwarders test their pointer and the IKivUIPanel forwarders do not.
    m_pMouseEventReceivable = dynamic_cast<IKivUIPanelMouseEventReceivable*>(m_pInner.get());
    m_pKeyEventReceivable = dynamic_cast<IKivUIPanelKeyEventReceivable*>(m_pInner.get());
    m_pDropTarget = dynamic_cast<IKivUIPanelDropTarget*>(m_pInner.get());
  }

  // Whoever still holds the inner panel now holds a panel of its own.
  virtual ~CKivUIPanelT() {
    // Must happen in the destructor body, while m_pInner still holds the panel. Another owner may
    // keep the panel alive, and its outer pointer would then lead to a destroyed control. The cast
    // is needed because m_pInner is typed as the interface; an inner panel of another class is
    // skipped.
    if (auto* pInner = dynamic_cast<CKivUIPanel*>(m_pInner.get())) pInner->DetachOuter();
  }

  // A copy would share one inner panel between two controls, while that panel can name only one
  // outer object.
  CKivUIPanelT(const CKivUIPanelT&) = delete;
  CKivUIPanelT& operator=(const CKivUIPanelT&) = delete;

  // IKivUIPanel (GetClassName is the control's own)
  int GetPanelId() override { return m_pInner->GetPanelId(); }
  // IsVisible and GetVisible are separate operations, and each must reach its namesake. The same
  // holds for the enable and inputable pairs below.
  bool IsVisible() override { return m_pInner->IsVisible(); }
  bool GetVisible() override { return m_pInner->GetVisible(); }
  // The "visible" key of a property set calls this on the outer object, so an override sees values
  // from property sets as well as direct calls. The same goes for the other setters that have a
  // key.
  HRESULT SetVisible(bool bVisible) override { return m_pInner->SetVisible(bVisible); }
  bool IsEnable() override { return m_pInner->IsEnable(); }
  bool GetEnable() override { return m_pInner->GetEnable(); }
  HRESULT SetEnable(bool bEnable) override { return m_pInner->SetEnable(bEnable); }
  bool GetAdjustOwnerPanel() override { return m_pInner->GetAdjustOwnerPanel(); }
  HRESULT SetAdjustOwnerPanel(bool bAdjustOwnerPanel) override {
    return m_pInner->SetAdjustOwnerPanel(bAdjustOwnerPanel);
  }
  bool HasOffscreenImage() override { return m_pInner->HasOffscreenImage(); }
  HRESULT SetHasOffscreenImage(bool bHasOffscreenImage) override {
    return m_pInner->SetHasOffscreenImage(bHasOffscreenImage);
  }
  bool IsOverlapped() override { return m_pInner->IsOverlapped(); }
  HRESULT SetOverlapped(bool bOverlapped) override { return m_pInner->SetOverlapped(bOverlapped); }
  bool IsInputable() override { return m_pInner->IsInputable(); }
  bool GetInputable() override { return m_pInner->GetInputable(); }
  HRESULT SetInputable(bool bInputable) override { return m_pInner->SetInputable(bInputable); }
  bool GetDrawable() override { return m_pInner->GetDrawable(); }
  HRESULT SetDrawable(bool bDrawable) override { return m_pInner->SetDrawable(bDrawable); }
  HRESULT Draw(Bitmap::IKivImageStream* pTarget) override { return m_pInner->Draw(pTarget); }
  HRESULT DrawPanel(Bitmap::IKivImageStream* pTarget) override { return m_pInner->DrawPanel(pTarget); }
  HRESULT UpdateOffscreenImage() override { return m_pInner->UpdateOffscreenImage(); }
  HRESULT GetOffscreenImage(std::shared_ptr<Bitmap::IKivImageStream>* ppImage) override {
    return m_pInner->GetOffscreenImage(ppImage);
  }
  HRESULT SetOffscreenImageBpp(int nBpp) override { return m_pInner->SetOffscreenImageBpp(nBpp); }
  HRESULT InvalidateRect(const RECT* prc) override { return m_pInner->InvalidateRect(prc); }
  HRESULT Invalidate() override { return m_pInner->Invalidate(); }
  // Events built by the inner panel's receivers and by SetState are sent to the outer object and
  // so arrive here first. An override that does not pass the event on keeps it from the inner
  // panel.
  HRESULT NotifyEvent(CPanelEvent* pEvent) override { return m_pInner->NotifyEvent(pEvent); }
  HRESULT RegisterEventCallback(std::shared_ptr<IKivUIEventCallback> pCallback) override {
    // Moved on, so ownership passes down without another reference being counted; pCallback must
    // not be used afterwards.
    return m_pInner->RegisterEventCallback(std::move(pCallback));
  }
  HRESULT UnregisterEventCallback(IKivUIEventCallback* pCallback) override {
    return m_pInner->UnregisterEventCallback(pCallback);
  }
  HRESULT GetRect(RECT* prc) override { return m_pInner->GetRect(prc); }
  HRESULT GetClientRect(RECT* prc) override { return m_pInner->GetClientRect(prc); }
  // "position" and "size" both arrive here as a full rectangle, so one override sees moves and
  // changes of extent alike.
  HRESULT SetRect(const RECT* prc) override { return m_pInner->SetRect(prc); }
  HRESULT GetMinMaxSize(SIZE* pMinSize, SIZE* pMaxSize) override { return m_pInner->GetMinMaxSize(pMinSize, pMaxSize); }
  // "min-size" and "max-size" each call this with both limits, one of them unchanged, so a set
  // with both keys leads to two calls.
  HRESULT SetMinMaxSize(const SIZE* pMinSize, const SIZE* pMaxSize) override {
    return m_pInner->SetMinMaxSize(pMinSize, pMaxSize);
  }
  HRESULT GetParent(std::shared_ptr<IKivUIPanel>* ppParent) override { return m_pInner->GetParent(ppParent); }
  HRESULT SetParent(std::shared_ptr<IKivUIPanel> pParent) override { return m_pInner->SetParent(std::move(pParent)); }
  // Animation keys ask the outer object for the frame, so an override of this also decides where
  // those animations are stopped and started.
  HRESULT GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFrame) override {
    return m_pInner->GetWindowFrame(ppWindowFrame);
  }
  using I::Add;
  HRESULT Add(std::shared_ptr<IKivUIPanel> pPanel) override { return m_pInner->Add(std::move(pPanel)); }
  HRESULT Insert(std::shared_ptr<IKivUIPanel> pPanel, IKivUIPanel* pPanelPos) override {
    return m_pInner->Insert(std::move(pPanel), pPanelPos);
  }
  HRESULT Remove(IKivUIPanel* pPanel) override { return m_pInner->Remove(pPanel); }
  HRESULT HitTest(const POINT* pPoint, int* pnSurfaceType, std::shared_ptr<IKivUIPanel>* ppPanel) override {
    return m_pInner->HitTest(pPoint, pnSurfaceType, ppPanel);
  }
  HRESULT SetSurfaceType(int nSurfaceType) override { return m_pInner->SetSurfaceType(nSurfaceType); }
  HRESULT GetChildItems(IKivUIPanel::PanelList* pChildItems) override { return m_pInner->GetChildItems(pChildItems); }
  HRESULT FindUIPanel(const char* psPanelName, std::shared_ptr<IKivUIPanel>* ppPanel) override {
    return m_pInner->FindUIPanel(psPanelName, ppPanel);
  }
  // Both FindUIPanel overloads are overridden together, because overriding one alone would hide
  // the other from callers that use the control's type.
  HRESULT FindUIPanel(int nPanelId, std::shared_ptr<IKivUIPanel>* ppPanel) override {
    return m_pInner->FindUIPanel(nPanelId, ppPanel);
  }
  HRESULT SetBackgroundColor(const DWORD* pColor) override { return m_pInner->SetBackgroundColor(pColor); }
  HRESULT GetBackgroundColor(DWORD* pColor) override { return m_pInner->GetBackgroundColor(pColor); }
  HRESULT SetBlendInfo(const Bitmap::BlendInfo* pBlendInfo) override { return m_pInner->SetBlendInfo(pBlendInfo); }
  HRESULT GetBlendInfo(Bitmap::BlendInfo* pBlendInfo) override { return m_pInner->GetBlendInfo(pBlendInfo); }
  HRESULT SetBackgroundImage(std::shared_ptr<Bitmap::IKivImageStream> pImage, const RECT* prcImage,
                             const RECT* prcClient) override {
    return m_pInner->SetBackgroundImage(std::move(pImage), prcImage, prcClient);
  }
  HRESULT GetBackgroundImage(std::shared_ptr<Bitmap::IKivImageStream>* ppImage, RECT* prcImage,
                             RECT* prcClient) override {
    return m_pInner->GetBackgroundImage(ppImage, prcImage, prcClient);
  }
  HRESULT SetFrameImage(std::shared_ptr<Bitmap::IKivImageStream> pImage, const RECT* prcImage,
                        const RECT* prcClient) override {
    return m_pInner->SetFrameImage(std::move(pImage), prcImage, prcClient);
  }
  HRESULT GetFrameImage(std::shared_ptr<Bitmap::IKivImageStream>* ppImage, RECT* prcImage, RECT* prcClient) override {
    return m_pInner->GetFrameImage(ppImage, prcImage, prcClient);
  }
  HRESULT GetSystemObject(std::shared_ptr<IKivUIPanelSystemObject>* ppSystemObject) override {
    return m_pInner->GetSystemObject(ppSystemObject);
  }
  HRESULT GetFont(HFONT* phFont) override { return m_pInner->GetFont(phFont); }
  HRESULT SetFontName(const char* psFontName) override { return m_pInner->SetFontName(psFontName); }
  // The pointer comes straight from the inner panel and no copy is kept here, so this class does
  // nothing to prolong its life. GetText and GetState work the same way.
  const char* GetFontName() override { return m_pInner->GetFontName(); }
  HRESULT SetText(const WCHAR* pcText) override { return m_pInner->SetText(pcText); }
  const WCHAR* GetText() override { return m_pInner->GetText(); }
  bool IsTextEmpty() override { return m_pInner->IsTextEmpty(); }
  const char* GetState() override { return m_pInner->GetState(); }
  // CKivUIPanel appends to the list without clearing it: a vector with 2 entries and a panel with
  // 3 states ends up with 5.
  HRESULT GetDefinedState(std::vector<CStringA>* pStates) override { return m_pInner->GetDefinedState(pStates); }
  // In CKivUIPanel, setting the current state again returns S_OK without an event. Otherwise the
  // new state is stored first and the event then comes back through this object's NotifyEvent
  // before the call returns.
  HRESULT SetState(const char* pcState) override { return m_pInner->SetState(pcState); }
  // A state that is found replaces the whole map and does not merge into it; an unknown one fails
  // and leaves the map as it was.
  HRESULT GetStateProperties(const char* pcState, PropertyMap* pProperties) override {
    return m_pInner->GetStateProperties(pcState, pProperties);
  }
  // Replaces the state's earlier set as a whole. CKivUIPanel only stores it, so changing the set
  // of the current state does not apply the new values.
  HRESULT SetStateProperties(const char* pcState, const PropertyMap& properties) override {
    return m_pInner->SetStateProperties(pcState, properties);
  }
  HRESULT GetDefinedGlobalState(GlobalStateValuesMap* pGlobalStates) override {
    return m_pInner->GetDefinedGlobalState(pGlobalStates);
  }
  // Both names have the same type, so the compiler would not notice a swap: pcStateName comes
  // first, then pcState, as in the setter below.
  HRESULT GetGlobalStateProperties(const char* pcStateName, const char* pcState, PropertyMap* pProperties) override {
    return m_pInner->GetGlobalStateProperties(pcStateName, pcState, pProperties);
  }
  HRESULT SetGlobalStateProperties(const char* pcStateName, const char* pcState,
                                   const PropertyMap& properties) override {
    return m_pInner->SetGlobalStateProperties(pcStateName, pcState, properties);
  }
  HRESULT GetDefinedCombinationGlobalStates(std::vector<GlobalStateMap>* pStates) override {
    return m_pInner->GetDefinedCombinationGlobalStates(pStates);
  }
  HRESULT GetCombinationGlobalStateProperties(const GlobalStateMap& states, PropertyMap* pProperties) override {
    return m_pInner->GetCombinationGlobalStateProperties(states, pProperties);
  }
  HRESULT SetCombinationGlobalStateProperties(const GlobalStateMap& states, const PropertyMap& properties) override {
    return m_pInner->SetCombinationGlobalStateProperties(states, properties);
  }

  // IKivUIPanelMouseEventReceivable
  HRESULT OnMouseOver() override { return m_pMouseEventReceivable ? m_pMouseEventReceivable->OnMouseOver() : S_OK; }
  // S_OK means that an inner panel without the mouse interface ignores the input; it is not
  // reported as an error.
  HRESULT OnMouseOut() override { return m_pMouseEventReceivable ? m_pMouseEventReceivable->OnMouseOut() : S_OK; }
  HRESULT OnMouseEnter() override { return m_pMouseEventReceivable ? m_pMouseEventReceivable->OnMouseEnter() : S_OK; }
  HRESULT OnMouseLeave() override { return m_pMouseEventReceivable ? m_pMouseEventReceivable->OnMouseLeave() : S_OK; }
  // Without a receiver *pbHandled is not written, so the caller's initial value stands. This
  // applies to each method here that takes the flag.
  HRESULT OnMouseMove(UINT nFlags, const POINT* pPoint, bool* pbHandled) override {
    return m_pMouseEventReceivable ? m_pMouseEventReceivable->OnMouseMove(nFlags, pPoint, pbHandled) : S_OK;
  }
  // The press goes down to the inner panel, which builds an event and sends it to the outer
  // object's NotifyEvent, and from there it goes down again. An override that answers by itself
  // must set *pbHandled itself and raises no event unless it calls this version.
  HRESULT OnButtonDown(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override {
    return m_pMouseEventReceivable ? m_pMouseEventReceivable->OnButtonDown(nButton, nFlags, pPoint, pbHandled) : S_OK;
  }
  HRESULT OnButtonUp(UINT nButton, UINT nFlags, const POINT* pPoint, bool* pbHandled) override {
    return m_pMouseEventReceivable ? m_pMouseEventReceivable->OnButtonUp(nButton, nFlags, pPoint, pbHandled) : S_OK;
  }
  HRESULT OnMouseWheel(UINT nFlags, short nDelta, const POINT* pPoint, bool* pbHandled) override {
    return m_pMouseEventReceivable ? m_pMouseEventReceivable->OnMouseWheel(nFlags, nDelta, pPoint, pbHandled) : S_OK;
  }

  // IKivUIPanelKeyEventReceivable
  void OnKeyFocus() override {
    if (m_pKeyEventReceivable) m_pKeyEventReceivable->OnKeyFocus();
  }
  void OnKillKeyFocus() override {
    if (m_pKeyEventReceivable) m_pKeyEventReceivable->OnKillKeyFocus();
  }
  HRESULT OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) override {
    return m_pKeyEventReceivable ? m_pKeyEventReceivable->OnKeyDown(nChar, nRepCnt, nFlags, pbHandled) : S_OK;
  }
  HRESULT OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags, bool* pbHandled) override {
    return m_pKeyEventReceivable ? m_pKeyEventReceivable->OnKeyUp(nChar, nRepCnt, nFlags, pbHandled) : S_OK;
  }

  // The inner panel's drop target; no panel of the system calls these
  // through a control.
  virtual DWORD DropTarget_OnDragEnter(IDataObject* pDataObj, DWORD grfKeyState, const POINT* pPoint,
                                       bool* pbAccepted) {
    // 0 is DROPEFFECT_NONE. CKivUIPanel clears *pbAccepted when it refuses, but with no drop
    // target the flag is left unwritten.
    return m_pDropTarget ? m_pDropTarget->DropTarget_OnDragEnter(pDataObj, grfKeyState, pPoint, pbAccepted) : 0;
  }
  virtual DWORD DropTarget_OnDragOver(DWORD grfKeyState, const POINT* pPoint) {
    return m_pDropTarget ? m_pDropTarget->DropTarget_OnDragOver(grfKeyState, pPoint) : 0;
  }
  virtual void DropTarget_OnDragLeave() {
    if (m_pDropTarget) m_pDropTarget->DropTarget_OnDragLeave();
  }
  virtual DWORD DropTarget_OnDrop(IDataObject* pDataObj, DWORD grfKeyState, const POINT* pPoint) {
    return m_pDropTarget ? m_pDropTarget->DropTarget_OnDrop(pDataObj, grfKeyState, pPoint) : 0;
  }

 protected:
  // Never null once construction has succeeded. Replacing it later would leave the three pointers
  // below aimed at the old panel.
  std::shared_ptr<IKivUIPanel> m_pInner;
  // Borrowed views of the object m_pInner owns, so they must not be deleted. Null means the inner
  // panel lacks that interface.
  IKivUIPanelMouseEventReceivable* m_pMouseEventReceivable = nullptr;
  IKivUIPanelKeyEventReceivable* m_pKeyEventReceivable = nullptr;
  IKivUIPanelDropTarget* m_pDropTarget = nullptr;
};

}  // namespace Kiv::UX::UI::Panel
