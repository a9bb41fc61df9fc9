// CKivUIPanelSystemObject: the image stream factory and device, the resource
// manager and the animation manager.
#include <utility>

#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/factory/KivImageStreamFactory.h"
#include "diagnostics/KivMethod.h"
#include "panel/animation/KivUIPanelAnimationManager.h"
#include "panel/resource/KivUIPanelResourceManager.h"
#include "panel/system/KivUIPanelSystemObject.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelSystemObject");

namespace Kiv::UX::UI::Panel {

void CKivUIPanelSystemObject::CreateImageServices() {
  KIV_FUNCTION(CKivUIPanelSystemObject, CKivUIPanelSystemObject);
  // Without them the object still works; GetImageStreamFactory and
  // GetImageStreamDevice then answer E_UNEXPECTED.
  const HRESULT hrFactory = Bitmap::CreateKivImageFactory(&m_pImageStreamFactory);
  if (FAILED(hrFactory)) {
    KIV_WARNING_HR(hrFactory, u"CreateKivImageFactory() failed.[0x%08X]");
    return;
  }
  if (m_pImageStreamFactory)
    KIV_WARNING_HR(m_pImageStreamFactory->CreateDevice(&m_pImageStreamDevice),
                   u"m_pImageStreamFactory->CreateDevice() failed.[0x%08X]");
}

HRESULT CKivUIPanelSystemObject::GetImageStreamFactory(std::shared_ptr<Bitmap::IKivImageStreamFactory>* ppFactory) {
  KIV_METHOD(CKivUIPanelSystemObject, GetImageStreamFactory);
  try {
    KIV_ASSERT_POINTER(ppFactory);
    KIV_ASSERT_MEMBER(m_pImageStreamFactory);
    *ppFactory = m_pImageStreamFactory;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelSystemObject::GetImageStreamDevice(std::shared_ptr<Bitmap::IKivImageStreamDevice>* ppDevice) {
  KIV_METHOD(CKivUIPanelSystemObject, GetImageStreamDevice);
  try {
    KIV_ASSERT_POINTER(ppDevice);
    KIV_ASSERT_MEMBER(m_pImageStreamDevice);
    *ppDevice = m_pImageStreamDevice;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelSystemObject::GetResourceManager(std::shared_ptr<IKivUIPanelResourceManager>* ppResourceManager) {
  KIV_METHOD(CKivUIPanelSystemObject, GetResourceManager);
  try {
    KIV_ASSERT_POINTER(ppResourceManager);
    if (!m_pResourceManager) {
      std::shared_ptr<IKivUIPanelResourceManager> pParent;
      if (m_pDependencySystemObject)
        KIV_ASSERT_HR(m_pDependencySystemObject->GetResourceManager(&pParent),
                      u"m_pDependencySystemObject->GetResourceManager() failed.[0x%08X]");
      std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
      KIV_JUDGE_HR(CreateResourceManager(std::move(pParent), &pResourceManager));
      KIV_ASSERT(pResourceManager, E_UNEXPECTED, u"pResourceManager is null.");
      m_pResourceManager = std::move(pResourceManager);
    }
    *ppResourceManager = m_pResourceManager;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelSystemObject::CreateResourceManager(
    std::shared_ptr<IKivUIPanelResourceManager> pParentResourceManager,
    std::shared_ptr<IKivUIPanelResourceManager>* ppResourceManager) {
  *ppResourceManager =
      std::make_shared<CKivUIPanelResourceManager>(m_pImageStreamFactory, std::move(pParentResourceManager));
  return S_OK;
}

HRESULT CKivUIPanelSystemObject::GetAnimationManager(std::shared_ptr<IKivUIPanelAnimationManager>* ppAnimationManager) {
  KIV_METHOD(CKivUIPanelSystemObject, GetAnimationManager);
  try {
    KIV_ASSERT_POINTER(ppAnimationManager);
    // Every system object keeps scenarios of its own; the dependency's are never asked.
    if (!m_pAnimationManager) m_pAnimationManager = std::make_shared<CKivUIPanelAnimationManager>();
    *ppAnimationManager = m_pAnimationManager;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
