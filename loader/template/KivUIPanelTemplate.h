#pragma once
// A panel template: its own copy of a definition element, so that it
// outlives the parsed document, reflected into new panels (or into a panel
// being created) by a short-lived loader with the factories of the loader
// that read it. It keeps the system object only weakly.

#include <tinyxml.h>

#include <memory>
#include <vector>

#include "loader/core/KivUIPanelLoader.h"
#include "panel/IKivUIPanelTemplate.h"

namespace Kiv::UX::UI::Panel {

class CKivUILoadBudget;

class CKivUIPanelLoader::CKivUIPanelTemplate final : public IKivUIPanelTemplate,
                                                     public std::enable_shared_from_this<CKivUIPanelTemplate> {
 public:
  CKivUIPanelTemplate(TiXmlElement* pElement, const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
                      const std::vector<std::shared_ptr<IKivUIPanelFactory>>& factories);
  ~CKivUIPanelTemplate() = default;
  CKivUIPanelTemplate(const CKivUIPanelTemplate&) = delete;
  CKivUIPanelTemplate& operator=(const CKivUIPanelTemplate&) = delete;

  // A reflection inside its own reflection, or past the load's budget,
  // fails with KIV_E_INVALID_STATE.
  HRESULT Reflect(std::shared_ptr<IKivUIPanel>* ppPanel) override;

 private:
  // The panels a reflection of the body would make, counted from the body
  // and the templates its panels name, none of them made: up to nLimit and
  // one, which is enough to refuse it.
  size_t CountPanels(const CKivUIPanelLoader& loader, IKivUIPanelResourceManager* pResourceManager,
                     const CKivUILoadBudget& budget, size_t nLimit) const;
  class CPanelCount;  // loader/template/KivUIPanelTemplateCount.cpp
  bool AffordsExpansion(const CKivUIPanelLoader& loader, IKivUIPanelSystemObject* pSystemObject,
                        CKivUILoadBudget& budget) const;

  std::unique_ptr<TiXmlElement> m_pElement;
  size_t m_nTextBytes;  // what a reflection spends of the load's text
  std::weak_ptr<IKivUIPanelSystemObject> m_pSystemObject;
  std::vector<std::shared_ptr<IKivUIPanelFactory>> m_vecPanelFactory;
};

}  // namespace Kiv::UX::UI::Panel
