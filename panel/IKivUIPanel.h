#pragma once
// The panel interface through which every panel, control and window frame is
// handled. Panels are owned by shared pointers and released through the
// pointer that created them; the interface carries the one shared-from-this
// facility of the whole panel hierarchy, so a control and its interfaces
// share a single weak self reference.

#include <list>
#include <memory>
#include <vector>

#include "panel/KivUIPanelTypes.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Bitmap {
class IKivImageStream;
struct BlendInfo;
}  // namespace Kiv::UX::UI::Bitmap

namespace Kiv::UX::UI::Panel {

class CPanelEvent;
class IKivUIEventCallback;
class IKivUIPanelSystemObject;
class IKivUIWindowFramePanel;

class IKivUIPanel : public std::enable_shared_from_this<IKivUIPanel> {
 public:
  using PanelList = std::list<std::shared_ptr<IKivUIPanel>>;

  // Identity and flags. The Is... queries give the effective state through
  // the parents, the Get... queries the panel's own flag.
  virtual int GetPanelId() = 0;
  virtual const char* GetClassName() = 0;
  virtual bool IsVisible() = 0;
  virtual bool GetVisible() = 0;
  virtual HRESULT SetVisible(bool bVisible) = 0;
  virtual bool IsEnable() = 0;
  virtual bool GetEnable() = 0;
  virtual HRESULT SetEnable(bool bEnable) = 0;
  virtual bool GetAdjustOwnerPanel() = 0;
  virtual HRESULT SetAdjustOwnerPanel(bool bAdjustOwnerPanel) = 0;
  virtual bool HasOffscreenImage() = 0;
  virtual HRESULT SetHasOffscreenImage(bool bHasOffscreenImage) = 0;
  virtual bool IsOverlapped() = 0;
  virtual HRESULT SetOverlapped(bool bOverlapped) = 0;
  virtual bool IsInputable() = 0;
  virtual bool GetInputable() = 0;
  virtual HRESULT SetInputable(bool bInputable) = 0;
  virtual bool GetDrawable() = 0;
  virtual HRESULT SetDrawable(bool bDrawable) = 0;

  // Drawing, the offscreen image and invalidation.
  virtual HRESULT Draw(Bitmap::IKivImageStream* pTarget) = 0;
  virtual HRESULT DrawPanel(Bitmap::IKivImageStream* pTarget) = 0;
  virtual HRESULT UpdateOffscreenImage() = 0;
  virtual HRESULT GetOffscreenImage(std::shared_ptr<Bitmap::IKivImageStream>* ppImage) = 0;
  virtual HRESULT SetOffscreenImageBpp(int nBpp) = 0;
  virtual HRESULT InvalidateRect(const RECT* prc) = 0;  // client coordinates
  virtual HRESULT Invalidate() = 0;

  // Events.
  virtual HRESULT NotifyEvent(CPanelEvent* pEvent) = 0;
  virtual HRESULT RegisterEventCallback(std::shared_ptr<IKivUIEventCallback> pCallback) = 0;
  virtual HRESULT UnregisterEventCallback(IKivUIEventCallback* pCallback) = 0;

  // Geometry; the rectangle is in the parent's coordinates.
  virtual HRESULT GetRect(RECT* prc) = 0;
  virtual HRESULT GetClientRect(RECT* prc) = 0;
  virtual HRESULT SetRect(const RECT* prc) = 0;
  virtual HRESULT GetMinMaxSize(SIZE* pMinSize, SIZE* pMaxSize) = 0;
  virtual HRESULT SetMinMaxSize(const SIZE* pMinSize, const SIZE* pMaxSize) = 0;

  // The tree.
  virtual HRESULT GetParent(std::shared_ptr<IKivUIPanel>* ppParent) = 0;
  virtual HRESULT SetParent(std::shared_ptr<IKivUIPanel> pParent) = 0;  // empty: detach
  virtual HRESULT GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFrame) = 0;
  virtual HRESULT Add(std::shared_ptr<IKivUIPanel> pPanel) = 0;
  virtual HRESULT Insert(std::shared_ptr<IKivUIPanel> pPanel, IKivUIPanel* pPanelPos) = 0;
  virtual HRESULT Remove(IKivUIPanel* pPanel) = 0;
  virtual HRESULT HitTest(const POINT* pPoint, int* pnSurfaceType, std::shared_ptr<IKivUIPanel>* ppPanel) = 0;
  virtual HRESULT SetSurfaceType(int nSurfaceType) = 0;
  virtual HRESULT GetChildItems(PanelList* pChildItems) = 0;
  virtual HRESULT FindUIPanel(const char* psPanelName, std::shared_ptr<IKivUIPanel>* ppPanel) = 0;
  virtual HRESULT FindUIPanel(int nPanelId, std::shared_ptr<IKivUIPanel>* ppPanel) = 0;

  // Appearance; colours are 32-bit values with bytes blue, green, red, alpha.
  virtual HRESULT SetBackgroundColor(const DWORD* pColor) = 0;
  virtual HRESULT GetBackgroundColor(DWORD* pColor) = 0;
  virtual HRESULT SetBlendInfo(const Bitmap::BlendInfo* pBlendInfo) = 0;
  virtual HRESULT GetBlendInfo(Bitmap::BlendInfo* pBlendInfo) = 0;
  virtual HRESULT SetBackgroundImage(std::shared_ptr<Bitmap::IKivImageStream> pImage, const RECT* prcImage,
                                     const RECT* prcClient) = 0;
  virtual HRESULT GetBackgroundImage(std::shared_ptr<Bitmap::IKivImageStream>* ppImage, RECT* prcImage,
                                     RECT* prcClient) = 0;
  virtual HRESULT SetFrameImage(std::shared_ptr<Bitmap::IKivImageStream> pImage, const RECT* prcImage,
                                const RECT* prcClient) = 0;
  virtual HRESULT GetFrameImage(std::shared_ptr<Bitmap::IKivImageStream>* ppImage, RECT* prcImage, RECT* prcClient) = 0;
  virtual HRESULT GetSystemObject(std::shared_ptr<IKivUIPanelSystemObject>* ppSystemObject) = 0;
  virtual HRESULT GetFont(HFONT* phFont) = 0;
  virtual HRESULT SetFontName(const char* psFontName) = 0;
  virtual const char* GetFontName() = 0;
  virtual HRESULT SetText(const WCHAR* pcText) = 0;
  virtual const WCHAR* GetText() = 0;
  virtual bool IsTextEmpty() = 0;

  // States and property sets.
  virtual const char* GetState() = 0;
  virtual HRESULT GetDefinedState(std::vector<CStringA>* pStates) = 0;
  virtual HRESULT SetState(const char* pcState) = 0;
  virtual HRESULT GetStateProperties(const char* pcState, PropertyMap* pProperties) = 0;
  virtual HRESULT SetStateProperties(const char* pcState, const PropertyMap& properties) = 0;
  virtual HRESULT GetDefinedGlobalState(GlobalStateValuesMap* pGlobalStates) = 0;
  virtual HRESULT GetGlobalStateProperties(const char* pcStateName, const char* pcState, PropertyMap* pProperties) = 0;
  virtual HRESULT SetGlobalStateProperties(const char* pcStateName, const char* pcState,
                                           const PropertyMap& properties) = 0;
  virtual HRESULT GetDefinedCombinationGlobalStates(std::vector<GlobalStateMap>* pStates) = 0;
  virtual HRESULT GetCombinationGlobalStateProperties(const GlobalStateMap& states, PropertyMap* pProperties) = 0;
  virtual HRESULT SetCombinationGlobalStateProperties(const GlobalStateMap& states, const PropertyMap& properties) = 0;

 protected:
  IKivUIPanel() = default;
  IKivUIPanel(const IKivUIPanel&) = delete;
  IKivUIPanel& operator=(const IKivUIPanel&) = delete;
  ~IKivUIPanel() = default;
};

}  // namespace Kiv::UX::UI::Panel
