#include "loader/core/KivUIPanelLoader.h"

#include <utility>

#include "diagnostics/KivMethod.h"

#define KIV_LOG_NAMESPACE Kiv::UX::UI::Panel

namespace Kiv::UX::UI::Panel {

CKivUIPanelLoader::CKivUIPanelLoader(HMODULE hDefaultResource) : m_hDefaultResource(hDefaultResource) {}

HRESULT CKivUIPanelLoader::RegisterPanelFactory(std::shared_ptr<IKivUIPanelFactory> pPanelFactory) {
  KIV_METHOD(CKivUIPanelLoader, RegisterPanelFactory);
  try {
    KIV_ASSERT_POINTER(pPanelFactory);
    m_vecPanelFactory.push_back(pPanelFactory);
    std::vector<const char*> names;
    KIV_ASSERT_HR(pPanelFactory->GetSupportClassNames(&names),
                  u"pPanelFactory->GetSupportClassNames() failed.[0x%08X]");
    for (const char* psName : names) m_mapClassNameFactory.emplace(psName, pPanelFactory);
    names.clear();
    KIV_ASSERT_HR(pPanelFactory->GetSupportElementNames(&names),
                  u"pPanelFactory->GetSupportElementNames() failed.[0x%08X]");
    for (const char* psName : names) m_mapElementNameFactory.emplace(psName, pPanelFactory);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelLoader::Load(const WCHAR* pcsXmlFilePath, IKivUIWindowFramePanel* pWindowFramePanel) {
  KIV_METHOD(CKivUIPanelLoader, Load);
  try {
    KIV_ASSERT_POINTER(pcsXmlFilePath);
    KIV_ASSERT_POINTER(pWindowFramePanel);
    hr = E_NOTIMPL;  // reading definition files arrives with the loader
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelLoader::LoadPartialPanelFile(const WCHAR* pcsXmlFilePath, IKivUIWindowFramePanel*,
                                                std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIPanelLoader, LoadPartialPanelFile);
  try {
    KIV_ASSERT_POINTER(pcsXmlFilePath);
    KIV_ASSERT_POINTER(ppPanel);
    hr = E_NOTIMPL;  // reading partial panel files arrives with the loader
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
