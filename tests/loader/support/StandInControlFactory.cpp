#include "tests/loader/support/StandInControlFactory.h"

#include <tinyxml.h>

#include <cstring>

#include "panel/IKivUIPanelLoader.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/core/KivUIPanelT.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Panel;

constexpr const char* kClassName = "CStandInControl";
constexpr const char* kElementName = "StandInPanel";

class CStandInControl : public CKivUIPanelT<IKivUIPanel> {
 public:
  using CKivUIPanelT::CKivUIPanelT;
  const char* GetClassName() override { return kClassName; }

  HRESULT Initialize(IKivUIPanelSystemObject* pSystemObject) {
    std::shared_ptr<IKivUIPanel> pPart;
    const HRESULT hr =
        pSystemObject->CreatePanel(pSystemObject->RegisterPanelName("standin.part"), "CKivUIPanel", "", &pPart);
    return FAILED(hr) ? hr : Add(pPart);
  }
};

class CStandInControlFactory final : public IKivUIPanelFactory {
 public:
  HRESULT GetSupportClassNames(std::vector<const char*>* pClassNames) override {
    pClassNames->push_back(kClassName);
    return S_OK;
  }
  const char* GetElementNameByClassName(const char* psClassName) override {
    return std::strcmp(psClassName, kClassName) == 0 ? kElementName : nullptr;
  }
  HRESULT GetSupportElementNames(std::vector<const char*>* pElementNames) override {
    pElementNames->push_back(kElementName);
    return S_OK;
  }
  HRESULT CreatePanel(IKivUIPanelSystemObject* pSystemObject, int nPanelId, const char* psClassName,
                      std::shared_ptr<IKivUIPanel>* ppPanel) override {
    if (std::strcmp(psClassName, kClassName) != 0) return E_INVALIDARG;
    auto pControl = std::make_shared<CStandInControl>(pSystemObject->weak_from_this().lock(), nPanelId);
    const HRESULT hr = pControl->Initialize(pSystemObject);
    if (FAILED(hr)) return hr;
    *ppPanel = std::move(pControl);
    return S_OK;
  }
  HRESULT CreatePanelFromXml(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                             std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader) override {
    std::shared_ptr<IKivUIPanel> pPanel = *ppPanel;
    if (!pPanel) {
      const char* psTemplateName = pPanelElement->Attribute("template-name");
      const int nPanelId = pSystemObject->RegisterPanelName(pPanelElement->Attribute("name"));
      const HRESULT hr =
          pSystemObject->CreatePanel(nPanelId, kClassName, psTemplateName ? psTemplateName : "default", &pPanel);
      if (FAILED(hr)) return hr;
    }
    HRESULT hr = pLoader->LoadPanelBasicProperties(pPanelElement, pSystemObject, pPanel.get());
    if (SUCCEEDED(hr)) hr = pLoader->LoadChildPanels(pPanel.get(), pPanelElement, pSystemObject);
    if (FAILED(hr)) return hr;
    *ppPanel = std::move(pPanel);
    return S_OK;
  }
  HRESULT CreateCustomPanelFromXml(const char*, TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                   std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader) override {
    return CreatePanelFromXml(pPanelElement, pSystemObject, ppPanel, pLoader);
  }
};

}  // namespace

std::shared_ptr<IKivUIPanelFactory> MakeStandInControlFactory() { return std::make_shared<CStandInControlFactory>(); }

}  // namespace kiv::test
