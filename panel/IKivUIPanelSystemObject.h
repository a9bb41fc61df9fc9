#pragma once
// The service hub of the panel framework: panel-name and event-name ids, the
// creation of window frames, panels, inner panels of controls, animations
// and scenarios, the ordered panel factories, and the image, resource and
// animation services that every panel created through it uses. Always owned
// by a shared pointer: it hands itself to what it creates.

#include <memory>
#include <vector>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {
class IKivImageStreamFactory;
class IKivImageStreamDevice;
}  // namespace Kiv::UX::UI::Bitmap

namespace Kiv::UX::UI::Panel {

class IKivUIPanel;
class IKivUIPanelAnimation;
class IKivUIPanelAnimationManager;
class IKivUIPanelAnimationScenario;
class IKivUIPanelFactory;
class IKivUIPanelResourceManager;
class IKivUIWindowFramePanel;

class IKivUIPanelSystemObject : public std::enable_shared_from_this<IKivUIPanelSystemObject> {
 public:
  using PanelFactoryList = std::vector<std::shared_ptr<IKivUIPanelFactory>>;

  // Ids from 1; null gives 0. The name pointers stay valid for the object's life.
  virtual int RegisterPanelName(const char* psName) = 0;
  virtual const char* GetPanelName(int nId) = 0;
  virtual HRESULT CreateWindowFramePanel(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFramePanel) = 0;
  virtual HRESULT CreateWindowFramePanel(const WCHAR* pcsXmlFilePath,
                                         std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFramePanel,
                                         HMODULE hDefaultResource) = 0;
  virtual HRESULT GetImageStreamFactory(std::shared_ptr<Bitmap::IKivImageStreamFactory>* ppFactory) = 0;
  virtual HRESULT GetImageStreamDevice(std::shared_ptr<Bitmap::IKivImageStreamDevice>* ppDevice) = 0;
  virtual HRESULT GetResourceManager(std::shared_ptr<IKivUIPanelResourceManager>* ppResourceManager) = 0;
  virtual HRESULT GetAnimationManager(std::shared_ptr<IKivUIPanelAnimationManager>* ppAnimationManager) = 0;
  // The inner panel of the control pOuter.
  virtual HRESULT CreateAggregatePanel(IKivUIPanel* pOuter, int nPanelId, std::shared_ptr<IKivUIPanel>* ppPanel) = 0;
  // A panel of the class from the first factory that makes one, with its
  // panel template applied (null template name: "default").
  virtual HRESULT CreatePanel(int nPanelId, const char* psClassName, const char* psTemplateName,
                              std::shared_ptr<IKivUIPanel>* ppPanel) = 0;
  virtual HRESULT CreateAnimation(const char* psClassName, std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) = 0;
  virtual HRESULT CreateAnimationScenario(std::shared_ptr<IKivUIPanelAnimationScenario>* ppScenario) = 0;
  virtual HRESULT RegisterPanelFactory(std::shared_ptr<IKivUIPanelFactory> pPanelFactory) = 0;
  // The object's own factories, then its dependency's.
  virtual HRESULT GetPanelFactory(PanelFactoryList* pPanelFactories) = 0;
  // Ids of names registered after the built-in events count from 0x80000000.
  virtual int RegisterEventName(const char* psName) = 0;
  virtual const char* GetEventName(int nEventId) = 0;

 protected:
  IKivUIPanelSystemObject() = default;
  IKivUIPanelSystemObject(const IKivUIPanelSystemObject&) = delete;
  IKivUIPanelSystemObject& operator=(const IKivUIPanelSystemObject&) = delete;
  ~IKivUIPanelSystemObject() = default;
};

}  // namespace Kiv::UX::UI::Panel
