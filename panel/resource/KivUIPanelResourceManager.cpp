// CKivUIPanelResourceManager: the maps, lookups with fallback and replacement.
#include "panel/resource/KivUIPanelResourceManager.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/resource/KivUIPanelResourceManagerMethod.h"
#include "platform/Gdi.h"

// Stores fonts, colours, image infos, ids, strings and panel templates by name. Setting a name
// again replaces its entry. Apart from templates, a name missing here is looked up in the parent
// manager, so an entry in a child hides the parent's entry of that name, and the manager without a
// parent is the one that reports it as missing. Fonts also carry an ownership flag that decides
// who deletes the handle.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelResourceManager");

namespace Kiv::UX::UI::Panel {

namespace {

const char kDefaultTemplateName[] = "default";

// Null, an empty name and "default" all lead to the same key, both when storing and when looking
// up.
CStringA TemplateKey(const char* psTemplateName) {
  return CStringA(psTemplateName && *psTemplateName ? psTemplateName : kDefaultTemplateName);
}

// Replaces an existing value; a plain insert() would keep the old one.
template <typename Value>
void Store(std::map<CStringA, Value>& map, const char* psName, Value value) {
  map.insert_or_assign(CStringA(psName), std::move(value));
}

// Points into the map without copying, or is null when the name is missing. The pointer holds
// until that entry is removed, and replacing the entry changes what it points to.
template <typename Value>
const Value* Find(const std::map<CStringA, Value>& map, const char* psName) {
  const auto it = map.find(CStringA(psName));
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

CKivUIPanelResourceManager::CKivUIPanelResourceManager(
    std::shared_ptr<Bitmap::IKivImageStreamFactory> pImageStreamFactory,
    std::shared_ptr<IKivUIPanelResourceManager> pParentResourceManager)
    : m_pParentResourceManager(std::move(pParentResourceManager)),
      m_pImageStreamFactory(std::move(pImageStreamFactory)) {
  // Only a manager without a parent creates the defaults, since the others can reach their
  // parent's entries by lookup.
  if (!m_pParentResourceManager) CreateDefaultResources();
}

CKivUIPanelResourceManager::~CKivUIPanelResourceManager() {
  for (const auto& entry : m_Fonts) {
    // Handles stored with bOwned false belong to someone else and are left alone.
    if (entry.second.m_bOwned) DeleteObject(entry.second.m_hFont);
  }
}

// The handle is lent: the caller must not delete it, and an owned one becomes invalid once
// SetFont() replaces it or the manager holding it is destroyed. The result is cleared first, so a
// missing font leaves null.
HRESULT CKivUIPanelResourceManager::GetFont(const char* psName, HFONT* phFont) {
  KIV_METHOD(CKivUIPanelResourceManager, GetFont);
  try {
    KIV_ASSERT_POINTER(phFont);
    *phFont = nullptr;
    if (const FontInfo* pFont = Find(m_Fonts, psName)) {
      *phFont = pFont->m_hFont;
      hr = S_OK;
    } else if (m_pParentResourceManager) {
      hr = m_pParentResourceManager->GetFont(psName, phFont);
    } else {
      KIV_THROW_EXCEPTION(KIV_E_NOT_FOUND, u"font is not found.");
    }
  }
  KIV_CATCH(hr)
  return hr;
}

// With bOwned true the manager takes over the handle and deletes it on replacement or destruction.
// If owned H1 is stored and H2 is set under the same name, H1 is deleted at that point.
HRESULT CKivUIPanelResourceManager::SetFont(const char* psName, HFONT hFont, bool bOwned) {
  KIV_METHOD(CKivUIPanelResourceManager, SetFont);
  try {
    const CStringA sName(psName);
    const auto it = m_Fonts.find(sName);
    if (it == m_Fonts.end()) {
      m_Fonts.emplace(sName, FontInfo{hFont, bOwned});
    } else {
      // The same handle stored again is still in use.
      if (it->second.m_bOwned && it->second.m_hFont != hFont) DeleteObject(it->second.m_hFont);
      // Also needed when the handle is unchanged, because bOwned may differ and the latest flag
      // counts.
      it->second = FontInfo{hFont, bOwned};
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Writes *pColor only when the name is found here; unlike GetFont(), it does not clear the result
// first.
HRESULT CKivUIPanelResourceManager::GetColor(const char* psName, DWORD* pColor) {
  KIV_METHOD(CKivUIPanelResourceManager, GetColor);
  try {
    KIV_ASSERT_POINTER(pColor);
    if (const DWORD* pFound = Find(m_Colors, psName)) {
      *pColor = *pFound;
      hr = S_OK;
    } else if (m_pParentResourceManager) {
      hr = m_pParentResourceManager->GetColor(psName, pColor);
    } else {
      KIV_THROW_EXCEPTION(KIV_E_NOT_FOUND, u"color info is not found.");
    }
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelResourceManager::SetColor(const char* psName, const DWORD* pColor) {
  KIV_METHOD(CKivUIPanelResourceManager, SetColor);
  try {
    KIV_ASSERT_POINTER(pColor);
    Store(m_Colors, psName, *pColor);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Hands out the stored object itself, not a copy, so a change made through the pointer is seen by
// everyone who holds it. After a replacement, earlier holders keep the old object alive.
HRESULT CKivUIPanelResourceManager::GetImageInfo(const char* psName, std::shared_ptr<FrameImageInfo>* ppImageInfo) {
  KIV_METHOD(CKivUIPanelResourceManager, GetImageInfo);
  try {
    KIV_ASSERT_POINTER(ppImageInfo);
    if (const auto* pFound = Find(m_ImageInfos, psName)) {
      *ppImageInfo = *pFound;
      hr = S_OK;
    } else if (m_pParentResourceManager) {
      hr = m_pParentResourceManager->GetImageInfo(psName, ppImageInfo);
    } else {
      KIV_THROW_EXCEPTION(KIV_E_NOT_FOUND, u"image info is not found.");
    }
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelResourceManager::SetImageInfo(const char* psName,
                                                 const std::shared_ptr<FrameImageInfo>& pImageInfo) {
  KIV_METHOD(CKivUIPanelResourceManager, SetImageInfo);
  try {
    KIV_ASSERT_POINTER(pImageInfo);
    Store(m_ImageInfos, psName, pImageInfo);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelResourceManager::SetResourceId(const char* psName, UINT nId) {
  KIV_METHOD(CKivUIPanelResourceManager, SetResourceId);
  try {
    Store(m_ResourceIds, psName, nId);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelResourceManager::GetResourceId(const char* psName, UINT* pnId) {
  KIV_METHOD(CKivUIPanelResourceManager, GetResourceId);
  try {
    KIV_ASSERT_POINTER(pnId);
    if (const UINT* pFound = Find(m_ResourceIds, psName)) {
      *pnId = *pFound;
      hr = S_OK;
    } else if (m_pParentResourceManager) {
      hr = m_pParentResourceManager->GetResourceId(psName, pnId);
    } else {
      KIV_THROW_EXCEPTION(KIV_E_NOT_FOUND, u"resource id is not found.");
    }
  }
  KIV_CATCH(hr)
  return hr;
}

// A null text is stored as an empty string. The name then exists, so GetString() returns the empty
// text and does not ask the parent.
HRESULT CKivUIPanelResourceManager::SetString(const char* psName, const WCHAR* pcsText) {
  KIV_METHOD(CKivUIPanelResourceManager, SetString);
  try {
    Store(m_Strings, psName, CStringW(pcsText));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Returns a pointer into the stored string, so a caller must copy it before the name is set again
// or the manager goes away. Null means that the name is unknown throughout the chain.
const WCHAR* CKivUIPanelResourceManager::GetString(const char* psName) {
  const WCHAR* pcsText = nullptr;
  KIV_TRACE_RESULT(CKivUIPanelResourceManager, GetString, pcsText);
  try {
    if (const CStringW* pFound = Find(m_Strings, psName))
      pcsText = pFound->GetString();
    else if (m_pParentResourceManager)
      pcsText = m_pParentResourceManager->GetString(psName);
  } catch (const std::exception&) {
    // There is no HRESULT to carry a failure, so an exception while building the key or searching
    // gives the same null as an unknown name.
    pcsText = nullptr;
  } catch (const CAtlException&) {
    pcsText = nullptr;
  }
  return pcsText;
}

HRESULT CKivUIPanelResourceManager::SetPanelTemplate(const char* psElementName, const char* psTemplateName,
                                                     std::shared_ptr<IKivUIPanelTemplate> pTemplate) {
  KIV_METHOD(CKivUIPanelResourceManager, SetPanelTemplate);
  try {
    KIV_ASSERT_POINTER(pTemplate);
    // Templates are keyed twice, first by element and then by template name, so "default" can
    // exist once for each element.
    m_PanelTemplates[CStringA(psElementName)].insert_or_assign(TemplateKey(psTemplateName), std::move(pTemplate));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Searches this manager only, without the parent. A missing template still gives S_OK and leaves
// *ppTemplate as it was, so the caller must pass in a null pointer and test that, not the result
// code.
HRESULT CKivUIPanelResourceManager::GetPanelTemplate(const char* psElementName, const char* psTemplateName,
                                                     std::shared_ptr<IKivUIPanelTemplate>* ppTemplate) {
  KIV_METHOD(CKivUIPanelResourceManager, GetPanelTemplate);
  try {
    KIV_ASSERT_POINTER(ppTemplate);
    if (const TemplateMap* pTemplates = Find(m_PanelTemplates, psElementName)) {
      const auto it = pTemplates->find(TemplateKey(psTemplateName));
      if (it != pTemplates->end()) *ppTemplate = it->second;
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
