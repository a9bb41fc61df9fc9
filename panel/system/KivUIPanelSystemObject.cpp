// CKivUIPanelSystemObject: construction, panel-name and event-name ids, and
// the panel factory list.
#include "panel/system/KivUIPanelSystemObject.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelFactory.h"
#include "panel/event/PanelEventId.h"

// Keeps the ids of panel and event names and the ordered list of panel factories. With a
// dependency, name calls go up the chain to the root, so all objects over one root agree on the
// ids; the factory list is instead kept per object and joined on request. The constructor fills in
// the basic controls and, in a root, the built-in events before anything can be registered.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelSystemObject");

namespace Kiv::UX::UI::Panel {

namespace {

// The id of the name, interned with the next counter value when it is new.
int Intern(std::map<CStringA, int>& nameToId, std::map<int, CStringA>& idToName, int& nNextId, const char* psName) {
  // Both maps are filled together, so every id given out can be turned back into its name. A known
  // name gets its old id and uses up no counter value.
  const CStringA sName(psName);
  const auto it = nameToId.find(sName);
  if (it != nameToId.end()) return it->second;
  const int nId = nNextId++;
  nameToId.emplace(sName, nId);
  idToName.emplace(nId, sName);
  return nId;
}

const char* NameOf(const std::map<int, CStringA>& idToName, int nId) {
  // The pointer leads into the map's own string. Adding further names does not move it, as
  // std::map keeps its nodes in place.
  const auto it = idToName.find(nId);
  return it == idToName.end() ? nullptr : it->second.GetString();
}

}  // namespace

CKivUIPanelSystemObject::CKivUIPanelSystemObject(std::shared_ptr<IKivUIPanelSystemObject> pDependencySystemObject)
    : m_pDependencySystemObject(std::move(pDependencySystemObject)), m_nNextEventId(PANEL_EVENT_FIRST_REGISTERED_ID) {
  m_pBasicControlFactory = CreateBasicControlFactory();
  m_vecPanelFactories.push_back(m_pBasicControlFactory);
  if (!m_pDependencySystemObject) {
    // Built-in events keep their index as id, so registering such a name later returns that index.
    // PANEL_EVENT_FIRST_REGISTERED_ID must not be below PANEL_EVENT_BUILTIN_COUNT, or new ids
    // would collide with these.
    for (int nId = 0; nId < PANEL_EVENT_BUILTIN_COUNT; ++nId) {
      m_EventNameToId.emplace(GetBuiltInPanelEventName(nId), nId);
      m_EventIdToName.emplace(nId, GetBuiltInPanelEventName(nId));
    }
  }
  CreateImageServices();
}

CKivUIPanelSystemObject::~CKivUIPanelSystemObject() = default;

int CKivUIPanelSystemObject::RegisterPanelName(const char* psName) {
  if (!psName) return 0;
  if (m_pDependencySystemObject) return m_pDependencySystemObject->RegisterPanelName(psName);
  return Intern(m_PanelNameToId, m_PanelIdToName, m_nNextPanelId, psName);
}

const char* CKivUIPanelSystemObject::GetPanelName(int nId) {
  if (m_pDependencySystemObject) return m_pDependencySystemObject->GetPanelName(nId);
  return NameOf(m_PanelIdToName, nId);
}

int CKivUIPanelSystemObject::RegisterEventName(const char* psName) {
  if (!psName) return 0;
  if (m_pDependencySystemObject) return m_pDependencySystemObject->RegisterEventName(psName);
  return Intern(m_EventNameToId, m_EventIdToName, m_nNextEventId, psName);
}

const char* CKivUIPanelSystemObject::GetEventName(int nEventId) {
  if (m_pDependencySystemObject) return m_pDependencySystemObject->GetEventName(nEventId);
  return NameOf(m_EventIdToName, nEventId);
}

HRESULT CKivUIPanelSystemObject::RegisterPanelFactory(std::shared_ptr<IKivUIPanelFactory> pPanelFactory) {
  KIV_METHOD(CKivUIPanelSystemObject, RegisterPanelFactory);
  try {
    KIV_ASSERT_POINTER(pPanelFactory);
    m_vecPanelFactories.push_back(std::move(pPanelFactory));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelSystemObject::GetPanelFactory(PanelFactoryList* pPanelFactories) {
  KIV_METHOD(CKivUIPanelSystemObject, GetPanelFactory);
  try {
    KIV_ASSERT_POINTER(pPanelFactories);
    // Works on a copy, so the caller's list changes only on success. A child with basic and A over
    // a root with basic and B yields basic, A, basic, B; if the dependency fails, its part is left
    // out.
    PanelFactoryList factories = m_vecPanelFactories;
    if (m_pDependencySystemObject) {
      PanelFactoryList dependencyFactories;
      if (SUCCEEDED(m_pDependencySystemObject->GetPanelFactory(&dependencyFactories)))
        factories.insert(factories.end(), dependencyFactories.begin(), dependencyFactories.end());
    }
    *pPanelFactories = std::move(factories);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
