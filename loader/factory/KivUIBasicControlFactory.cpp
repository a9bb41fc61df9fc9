// CKivUIBasicControlFactory: the table's lookups, creation by class name and
// the dispatch of elements to their creators.
#include "loader/factory/KivUIBasicControlFactory.h"

#include <tinyxml.h>

#include <cstring>
#include <utility>

#include "controls/bind/KivUIWindowControlBindPanel.h"
#include "controls/button/KivUIButton.h"
#include "controls/input/KivUIInput.h"
#include "controls/label/KivUILabel.h"
#include "diagnostics/KivMethod.h"
#include "loader/factory/KivUIBasicControlFactoryTable.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/core/KivUIPanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

namespace {

// A button with its second construction step done.
std::shared_ptr<IKivUIPanel> CreateButton(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId) {
  KIV_FUNCTION(CKivUIBasicControlFactory, CreatePanel);
  auto pButton = std::make_shared<CKivUIButton>(std::move(pSystemObject), nPanelId);
  KIV_ASSERT_HR(pButton->Initialize(), u"pButton->Initialize() failed.[0x%08X]");
  return pButton;
}

// An input with its second construction step done.
std::shared_ptr<IKivUIPanel> CreateInput(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId) {
  KIV_FUNCTION(CKivUIBasicControlFactory, CreatePanel);
  auto pInput = std::make_shared<CKivUIInput>(std::move(pSystemObject), nPanelId);
  KIV_ASSERT_HR(pInput->Initialize(), u"pInput->Initialize() failed.[0x%08X]");
  return pInput;
}

}  // namespace

std::shared_ptr<IKivUIPanelFactory> CreateBasicControlFactory() {
  return std::make_shared<CKivUIBasicControlFactory>();
}

CKivUIBasicControlFactory::CKivUIBasicControlFactory() {
  for (const auto& info : g_BasicControlInfos) {
    if (*info.psClassName) m_ClassNameMap.emplace(info.psClassName, info.pCreator);
    m_ElementNameMap.emplace(info.psElementName, info.pCreator);
  }
}

HRESULT CKivUIBasicControlFactory::GetSupportClassNames(std::vector<const char*>* pClassNames) {
  KIV_METHOD(CKivUIBasicControlFactory, GetSupportClassNames);
  try {
    KIV_ASSERT_POINTER(pClassNames);
    for (const auto& info : g_BasicControlInfos) pClassNames->push_back(info.psClassName);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

const char* CKivUIBasicControlFactory::GetElementNameByClassName(const char* psClassName) {
  if (!psClassName) return nullptr;
  for (const auto& info : g_BasicControlInfos)
    if (std::strcmp(info.psClassName, psClassName) == 0) return info.psElementName;
  return nullptr;
}

HRESULT CKivUIBasicControlFactory::GetSupportElementNames(std::vector<const char*>* pElementNames) {
  KIV_METHOD(CKivUIBasicControlFactory, GetSupportElementNames);
  try {
    KIV_ASSERT_POINTER(pElementNames);
    for (const auto& info : g_BasicControlInfos) pElementNames->push_back(info.psElementName);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIBasicControlFactory::CreatePanel(IKivUIPanelSystemObject* pSystemObject, int nPanelId,
                                               const char* psClassName, std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIBasicControlFactory, CreatePanel);
  try {
    KIV_ASSERT_POINTER(pSystemObject);
    KIV_ASSERT_POINTER(psClassName);
    KIV_ASSERT_POINTER(ppPanel);
    auto pSharedSystemObject = pSystemObject->weak_from_this().lock();
    KIV_ASSERT(pSharedSystemObject, E_UNEXPECTED, u"pSharedSystemObject is null.");
    std::shared_ptr<IKivUIPanel> pPanel;
    if (std::strcmp(psClassName, "CKivUIPanel") == 0)
      pPanel = std::make_shared<CKivUIPanel>(std::move(pSharedSystemObject), nPanelId);
    else if (std::strcmp(psClassName, "CKivUIButton") == 0)
      pPanel = CreateButton(std::move(pSharedSystemObject), nPanelId);
    else if (std::strcmp(psClassName, "CKivUILabel") == 0)
      pPanel = std::make_shared<CKivUILabel>(std::move(pSharedSystemObject), nPanelId);
    else if (std::strcmp(psClassName, "CKivUIInput") == 0)
      pPanel = CreateInput(std::move(pSharedSystemObject), nPanelId);
    else if (std::strcmp(psClassName, "CKivUIWindowControlBindPanel") == 0)
      pPanel = std::make_shared<CKivUIWindowControlBindPanel>(std::move(pSharedSystemObject), nPanelId);
    else
      KIV_THROW_EXCEPTION(E_INVALIDARG, u"psClassName is unknown.");
    *ppPanel = std::move(pPanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIBasicControlFactory::CreatePanelFromXml(TiXmlElement* pPanelElement,
                                                      IKivUIPanelSystemObject* pSystemObject,
                                                      std::shared_ptr<IKivUIPanel>* ppPanel,
                                                      IKivUIPanelLoader* pLoader) {
  KIV_METHOD(CKivUIBasicControlFactory, CreatePanelFromXml);
  try {
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    const auto it = m_ElementNameMap.find(pPanelElement->Value());
    if (it == m_ElementNameMap.end()) return hr = E_FAIL;
    KIV_ASSERT_HR((it->second)(pPanelElement, pSystemObject, ppPanel, pLoader), u"((*it).second)() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIBasicControlFactory::CreateCustomPanelFromXml(const char* psClassName, TiXmlElement* pPanelElement,
                                                            IKivUIPanelSystemObject* pSystemObject,
                                                            std::shared_ptr<IKivUIPanel>* ppPanel,
                                                            IKivUIPanelLoader* pLoader) {
  KIV_METHOD(CKivUIBasicControlFactory, CreateCustomPanelFromXml);
  try {
    KIV_ASSERT(psClassName, E_POINTER, u"pClassName is null.");
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    const auto it = m_ClassNameMap.find(psClassName);
    if (it == m_ClassNameMap.end()) return hr = E_FAIL;
    KIV_ASSERT_HR((it->second)(pPanelElement, pSystemObject, ppPanel, pLoader), u"((*it).second)() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
