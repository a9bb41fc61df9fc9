#pragma once
// The system object: a root (no dependency) or the child system object of a
// window frame, which forwards name and event interning to its dependency,
// offers its own panel factories before the dependency's and chains its
// resource manager to the dependency's.

#include <map>
#include <memory>
#include <vector>

#include "panel/IKivUIPanelSystemObject.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelSystemObject : public IKivUIPanelSystemObject {
 public:
  // An empty dependency makes a root. Must be owned by a shared pointer.
  explicit CKivUIPanelSystemObject(std::shared_ptr<IKivUIPanelSystemObject> pDependencySystemObject);
  virtual ~CKivUIPanelSystemObject();

  int RegisterPanelName(const char* psName) override;
  const char* GetPanelName(int nId) override;
  HRESULT CreateWindowFramePanel(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFramePanel) override;
  HRESULT CreateWindowFramePanel(const WCHAR* pcsXmlFilePath,
                                 std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFramePanel,
                                 HMODULE hDefaultResource) override;
  HRESULT GetImageStreamFactory(std::shared_ptr<Bitmap::IKivImageStreamFactory>* ppFactory) override;
  HRESULT GetImageStreamDevice(std::shared_ptr<Bitmap::IKivImageStreamDevice>* ppDevice) override;
  HRESULT GetResourceManager(std::shared_ptr<IKivUIPanelResourceManager>* ppResourceManager) override;
  HRESULT GetAnimationManager(std::shared_ptr<IKivUIPanelAnimationManager>* ppAnimationManager) override;
  HRESULT CreateAggregatePanel(IKivUIPanel* pOuter, int nPanelId, std::shared_ptr<IKivUIPanel>* ppPanel) override;
  HRESULT CreatePanel(int nPanelId, const char* psClassName, const char* psTemplateName,
                      std::shared_ptr<IKivUIPanel>* ppPanel) override;
  HRESULT CreateAnimation(const char* psClassName, std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) override;
  HRESULT CreateAnimationScenario(std::shared_ptr<IKivUIPanelAnimationScenario>* ppScenario) override;
  HRESULT RegisterPanelFactory(std::shared_ptr<IKivUIPanelFactory> pPanelFactory) override;
  HRESULT GetPanelFactory(PanelFactoryList* pPanelFactories) override;
  int RegisterEventName(const char* psName) override;
  const char* GetEventName(int nEventId) override;

 protected:
  // Makes this object's resource manager on first use, over the parent
  // manager (empty for a root).
  virtual HRESULT CreateResourceManager(std::shared_ptr<IKivUIPanelResourceManager> pParentResourceManager,
                                        std::shared_ptr<IKivUIPanelResourceManager>* ppResourceManager);

 private:
  // The image stream factory and its device; a failure is only a warning.
  void CreateImageServices();
  // Applies the panel template of the element and template name to the new panel.
  void ApplyPanelTemplate(const char* psElementName, const char* psTemplateName, std::shared_ptr<IKivUIPanel>* ppPanel);

  std::shared_ptr<IKivUIPanelSystemObject> m_pDependencySystemObject;
  std::shared_ptr<Bitmap::IKivImageStreamFactory> m_pImageStreamFactory;
  std::shared_ptr<Bitmap::IKivImageStreamDevice> m_pImageStreamDevice;
  std::shared_ptr<IKivUIPanelResourceManager> m_pResourceManager;
  std::shared_ptr<IKivUIPanelAnimationManager> m_pAnimationManager;
  std::shared_ptr<IKivUIPanelFactory> m_pBasicControlFactory;
  PanelFactoryList m_vecPanelFactories;
  std::map<CStringA, int> m_PanelNameToId;
  std::map<int, CStringA> m_PanelIdToName;
  int m_nNextPanelId = 1;
  std::map<CStringA, int> m_EventNameToId;
  std::map<int, CStringA> m_EventIdToName;
  int m_nNextEventId;
};

}  // namespace Kiv::UX::UI::Panel
