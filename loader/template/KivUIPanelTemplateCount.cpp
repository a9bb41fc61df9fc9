// CKivUIPanelLoader::CKivUIPanelTemplate: what a reflection will make,
// counted before anything is made. Bodies that hold two panels of the next
// template double at every step, so making panels until the budget refuses
// them takes seconds; the count reads each body once and stops as soon as
// it passes what the load has left.
//
// It counts the elements a factory serves, as the loader spends a panel for
// each, with the template each names (or its element's default), and leaves
// out what the reflection refuses on its own: a template already being
// reflected and panels nested deeper than the load allows. A panel element
// its parent's reader passes over (one straight inside a stack, outside a
// layout item) is counted all the same; that only matters within so many
// panels of the limit.
#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "loader/core/KivUILoadBudget.h"
#include "loader/template/KivUIPanelTemplate.h"
#include "panel/IKivUIPanelResourceManager.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPanelLoader::CKivUIPanelTemplate::CPanelCount {
 public:
  using Factories = std::map<CStringA, std::shared_ptr<IKivUIPanelFactory>>;
  CPanelCount(const Factories& factories, IKivUIPanelResourceManager* pResourceManager, const CKivUILoadBudget& budget,
              size_t nLimit)
      : m_Factories(factories),
        m_pResourceManager(pResourceManager),
        m_Budget(budget),
        m_nLimit(std::min(nLimit, SIZE_MAX - 1)) {}

  size_t Of(const CKivUIPanelTemplate& body) {
    bool bWhole = true;
    m_vecCounting.push_back(&body);
    return Element(body.m_pElement.get(), 0, true, &bWhole);
  }

 private:
  // Deep enough for panels at the load's depth inside layout items; deeper
  // ones are refused by the depth.
  static constexpr size_t kMaxDepth = 2 * CKivUILoadBudget::kMaxPanelDepth;

  const CKivUIPanelTemplate* Named(const TiXmlElement* pElement) const;
  size_t Body(const CKivUIPanelTemplate& body, size_t nDepth, bool* pbWhole);
  size_t Element(const TiXmlElement* pElement, size_t nDepth, bool bBody, bool* pbWhole);
  // Held at the limit and one.
  size_t Add(size_t nPanels, size_t nMore) const {
    return nPanels > m_nLimit || nMore > m_nLimit - nPanels ? m_nLimit + 1 : nPanels + nMore;
  }

  const Factories& m_Factories;
  IKivUIPanelResourceManager* m_pResourceManager;
  const CKivUILoadBudget& m_Budget;
  size_t m_nLimit;
  std::vector<const CKivUIPanelTemplate*> m_vecCounting;  // the templates being counted, outermost first
  // Each body counted whole, once: a chain of templates that each name the
  // next twice is counted in as many steps as it has templates. A kept count
  // holds wherever the templates it names are not being reflected, which
  // only a cycle of templates (refused on its own) makes them.
  std::map<const CKivUIPanelTemplate*, size_t> m_mapCounted;
};

// The template an element names (or its element's default), or null; one
// that code made is not counted.
const CKivUIPanelLoader::CKivUIPanelTemplate* CKivUIPanelLoader::CKivUIPanelTemplate::CPanelCount::Named(
    const TiXmlElement* pElement) const {
  const char* psName = pElement->Attribute("template-name");
  std::shared_ptr<IKivUIPanelTemplate> pTemplate;
  if (FAILED(m_pResourceManager->GetPanelTemplate(pElement->Value(), psName ? psName : "default", &pTemplate)))
    return nullptr;
  return dynamic_cast<const CKivUIPanelTemplate*>(pTemplate.get());
}

// *pbWhole is cleared where something was left out (a template inside its
// own reflection, the depth), so that the count depends on where it was
// made and is not kept.
size_t CKivUIPanelLoader::CKivUIPanelTemplate::CPanelCount::Body(const CKivUIPanelTemplate& body, size_t nDepth,
                                                                 bool* pbWhole) {
  if (const auto it = m_mapCounted.find(&body); it != m_mapCounted.end()) return it->second;
  // A template inside its own reflection is refused, and makes nothing:
  // one being counted, or one a reflection around this one is making.
  const bool bCounting = std::find(m_vecCounting.begin(), m_vecCounting.end(), &body) != m_vecCounting.end();
  if (bCounting || m_Budget.IsReading(&body)) {
    *pbWhole = false;
    return 0;
  }
  bool bWhole = true;
  m_vecCounting.push_back(&body);
  const size_t nPanels = Element(body.m_pElement.get(), nDepth, true, &bWhole);
  m_vecCounting.pop_back();
  if (bWhole) m_mapCounted.emplace(&body, nPanels);
  *pbWhole = *pbWhole && bWhole;
  return nPanels;
}

// The body's own element is the panel being configured: it names no template.
size_t CKivUIPanelLoader::CKivUIPanelTemplate::CPanelCount::Element(const TiXmlElement* pElement, size_t nDepth,
                                                                    bool bBody, bool* pbWhole) {
  if (nDepth > kMaxDepth) {
    *pbWhole = false;
    return 0;
  }
  size_t nPanels = 0;
  if (m_Factories.count(pElement->Value())) {
    nPanels = 1;
    if (const CKivUIPanelTemplate* pTemplate = bBody ? nullptr : Named(pElement))
      nPanels = Add(nPanels, Body(*pTemplate, nDepth + 1, pbWhole));
  }
  for (const TiXmlElement* pChild = pElement->FirstChildElement(); pChild && nPanels <= m_nLimit;
       pChild = pChild->NextSiblingElement())
    nPanels = Add(nPanels, Element(pChild, nDepth + 1, false, pbWhole));
  return nPanels;
}

size_t CKivUIPanelLoader::CKivUIPanelTemplate::CountPanels(const CKivUIPanelLoader& loader,
                                                           IKivUIPanelResourceManager* pResourceManager,
                                                           const CKivUILoadBudget& budget, size_t nLimit) const {
  return CPanelCount(loader.m_mapElementNameFactory, pResourceManager, budget, nLimit).Of(*this);
}

}  // namespace Kiv::UX::UI::Panel
