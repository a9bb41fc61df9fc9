// CKivUIPanelSystemObject: creation of panels, inner panels, window frames
// and animations.
#include <cstring>
#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIDefinitionLoader.h"
#include "panel/IKivUIPanelFactory.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelTemplate.h"
#include "panel/animation/KivUIPanelAnimationScenario.h"
#include "panel/animation/KivUIPanelFadeInOutAnimation.h"
#include "panel/animation/KivUIPanelImageAnimation.h"
#include "panel/animation/KivUIPanelMoveAnimation.h"
#include "panel/animation/KivUIPanelResizeAnimation.h"
#include "panel/core/KivUIPanel.h"
#include "panel/frame/KivUIWindowFramePanel.h"
#include "panel/system/KivUIPanelSystemObject.h"

// Makes panels, window frames and animations on behalf of one system object. CreatePanel tries the
// joined factory list and then lets ApplyPanelTemplate dress the result, while a frame with an XML
// path is filled by a definition loader that knows this object's factories. Inner panels and
// frames receive a shared pointer to this object, so it must already be owned by one. Results are
// handed out through the last parameters, and exceptions become the returned HRESULT.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelSystemObject");

namespace Kiv::UX::UI::Panel {

HRESULT CKivUIPanelSystemObject::CreateAggregatePanel(IKivUIPanel* pOuter, int nPanelId,
                                                      std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIPanelSystemObject, CreateAggregatePanel);
  try {
    KIV_ASSERT_POINTER(pOuter);
    KIV_ASSERT_POINTER(ppPanel);
    // Gives an empty pointer when no shared pointer owns this object, for example while its
    // constructor is still running; the call then ends with E_UNEXPECTED.
    auto pThis = weak_from_this().lock();
    KIV_ASSERT(pThis, E_UNEXPECTED, u"pThis is null.");
    *ppPanel = std::make_shared<CKivUIPanel>(std::move(pThis), pOuter, nPanelId);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// List order decides which factory serves a class name. The constructor puts the basic control
// factory first, so a factory registered later on the same object cannot replace a class the basic
// one makes.
HRESULT CKivUIPanelSystemObject::CreatePanel(int nPanelId, const char* psClassName, const char* psTemplateName,
                                             std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIPanelSystemObject, CreatePanel);
  try {
    KIV_ASSERT_POINTER(psClassName);
    KIV_ASSERT_POINTER(ppPanel);
    PanelFactoryList factories;
    KIV_ASSERT_HR(GetPanelFactory(&factories), u"GetPanelFactory() failed.[0x%08X]");
    if (factories.empty()) return hr = S_OK;

    // The first factory that makes the panel wins; a failing one is passed
    // over without a record of its own.
    HRESULT hrFactory = E_FAIL;
    const char* psElementName = nullptr;
    std::shared_ptr<IKivUIPanel> pPanel;
    for (const auto& pFactory : factories) {
      // The factory gets this object even when it came from the dependency's list, so a child's
      // panels are made for the child.
      hrFactory = pFactory->CreatePanel(this, nPanelId, psClassName, &pPanel);
      if (SUCCEEDED(hrFactory) && !pPanel) hrFactory = E_UNEXPECTED;  // success without a panel
      if (FAILED(hrFactory)) continue;
      // The name must come from the factory that made the panel. The local list holds that factory
      // until the template step is over.
      psElementName = pFactory->GetElementNameByClassName(psClassName);
      break;
    }
    // When all factories fail, the caller gets the code of the last one tried; the earlier codes
    // are lost.
    KIV_ASSERT(SUCCEEDED(hrFactory), hrFactory, u"CreatePanel Failed.");
    *ppPanel = std::move(pPanel);
    // The panel is already handed out here, so nothing the template step reports can turn the
    // creation into a failure.
    if (psElementName && *psElementName) ApplyPanelTemplate(psElementName, psTemplateName, ppPanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIPanelSystemObject::ApplyPanelTemplate(const char* psElementName, const char* psTemplateName,
                                                 std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_FUNCTION(CKivUIPanelSystemObject, CreatePanel);
  // Without a resource manager or a template nothing more happens.
  std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
  if (FAILED(GetResourceManager(&pResourceManager)) || !pResourceManager) return;
  std::shared_ptr<IKivUIPanelTemplate> pTemplate;
  const char* psName = psTemplateName ? psTemplateName : "default";
  // CKivUIPanelResourceManager does not pass a template miss on to its parent, so with it a
  // template must be set on this object's own manager to be found.
  if (FAILED(pResourceManager->GetPanelTemplate(psElementName, psName, &pTemplate)) || !pTemplate) return;
  // Reflect receives the caller's pointer itself, not a copy of it. If it fails, the caller keeps
  // the panel.
  KIV_WARNING_HR(pTemplate->Reflect(ppPanel), u"pTemplate->Reflect() failed.[0x%08X]");
}

HRESULT CKivUIPanelSystemObject::CreateWindowFramePanel(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFramePanel) {
  KIV_METHOD(CKivUIPanelSystemObject, CreateWindowFramePanel);
  try {
    KIV_ASSERT_POINTER(ppWindowFramePanel);
    // The frame takes this object as its system object, under the same ownership rule as
    // CreateAggregatePanel.
    auto pThis = weak_from_this().lock();
    KIV_ASSERT(pThis, E_UNEXPECTED, u"pThis is null.");
    *ppWindowFramePanel = std::make_shared<CKivUIWindowFramePanel>(std::move(pThis));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Builds the frame in a local pointer and hands it out only after the load succeeds, so a failed
// load leaves the caller's pointer untouched.
HRESULT CKivUIPanelSystemObject::CreateWindowFramePanel(const WCHAR* pcsXmlFilePath,
                                                        std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFramePanel,
                                                        HMODULE hDefaultResource) {
  KIV_METHOD(CKivUIPanelSystemObject, CreateWindowFramePanel);
  try {
    KIV_ASSERT_POINTER(pcsXmlFilePath);
    KIV_ASSERT_POINTER(ppWindowFramePanel);
    auto pThis = weak_from_this().lock();
    KIV_ASSERT(pThis, E_UNEXPECTED, u"pThis is null.");
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFramePanel =
        std::make_shared<CKivUIWindowFramePanel>(std::move(pThis));
    // This object's own factories; the frame's child system object offers them after its own.
    const auto pLoader = CreateDefinitionLoader(hDefaultResource);
    // Must come before Load, so that the loader knows the factories when it reads the file. The
    // basic control factory is among them, as the first entry.
    for (const auto& pFactory : m_vecPanelFactories)
      KIV_ASSERT_HR(pLoader->RegisterPanelFactory(pFactory), u"loader.RegisterPanelFactory() failed.[0x%08X]");
    // The code is kept in a variable because it is needed twice, as the error to return and in the
    // message beside the path.
    const HRESULT hrLoad = pLoader->Load(pcsXmlFilePath, pWindowFramePanel.get());
    KIV_ASSERT(SUCCEEDED(hrLoad), hrLoad, u"loader.Load( \"%s\" ) failed.[0x%08X]", pcsXmlFilePath, hrLoad);
    *ppWindowFramePanel = std::move(pWindowFramePanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Class names must match exactly, including case: "moveAnimation" is unknown. The image animation
// is handed the image stream factory even if that is empty, which can happen because making it may
// fail with only a warning.
HRESULT CKivUIPanelSystemObject::CreateAnimation(const char* psClassName,
                                                 std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) {
  KIV_METHOD(CKivUIPanelSystemObject, CreateAnimation);
  try {
    KIV_ASSERT_POINTER(psClassName);
    KIV_ASSERT_POINTER(ppAnimation);
    // The show-hide animation is made by the loader alone.
    if (std::strcmp(psClassName, "MoveAnimation") == 0) {
      *ppAnimation = std::make_shared<CKivUIPanelMoveAnimation>();
    } else if (std::strcmp(psClassName, "ResizeAnimation") == 0) {
      *ppAnimation = std::make_shared<CKivUIPanelResizeAnimation>();
    } else if (std::strcmp(psClassName, "ImageAnimation") == 0) {
      *ppAnimation = std::make_shared<CKivUIPanelImageAnimation>(m_pImageStreamFactory);
    } else if (std::strcmp(psClassName, "FadeInOutAnimation") == 0) {
      *ppAnimation = std::make_shared<CKivUIPanelFadeInOutAnimation>();
    } else {
      // Ends in the handler below, so the caller gets E_INVALIDARG and its pointer is not changed.
      KIV_THROW_EXCEPTION(E_INVALIDARG, u"psClassName is unknown.");
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The scenario is given nothing of this object, so no shared owner is needed here.
HRESULT CKivUIPanelSystemObject::CreateAnimationScenario(std::shared_ptr<IKivUIPanelAnimationScenario>* ppScenario) {
  KIV_METHOD(CKivUIPanelSystemObject, CreateAnimationScenario);
  try {
    KIV_ASSERT_POINTER(ppScenario);
    *ppScenario = std::make_shared<CKivUIPanelAnimationScenario>();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
