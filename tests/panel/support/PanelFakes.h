#pragma once
// Stand-ins for the services the system object calls: a panel factory that
// records its calls, a panel template, a resource manager that holds only
// panel templates, and a system object whose resource manager is that one.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "panel/IKivUIPanelFactory.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelTemplate.h"
#include "panel/system/KivUIPanelSystemObject.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace kiv::test {

// Makes plain panels for one class name (or fails with m_hrCreate), and
// records "<name>.CreatePanel:<class>" for every call.
class CFakePanelFactory final : public IKivUIPanelFactory {
 public:
  CFakePanelFactory(Journal journal, std::string sName, std::string sClassName = "CFakePanel",
                    const char* psElementName = "FakePanel")
      : m_Journal(std::move(journal)),
        m_sName(std::move(sName)),
        m_sClassName(std::move(sClassName)),
        m_psElementName(psElementName) {}

  HRESULT GetSupportClassNames(std::vector<const char*>* pClassNames) override;
  const char* GetElementNameByClassName(const char* psClassName) override;
  HRESULT GetSupportElementNames(std::vector<const char*>* pElementNames) override;
  HRESULT CreatePanel(IKivUIPanelSystemObject* pSystemObject, int nPanelId, const char* psClassName,
                      std::shared_ptr<IKivUIPanel>* ppPanel) override;
  HRESULT CreatePanelFromXml(TiXmlElement*, IKivUIPanelSystemObject*, std::shared_ptr<IKivUIPanel>*,
                             IKivUIPanelLoader*) override {
    return E_NOTIMPL;
  }
  HRESULT CreateCustomPanelFromXml(const char*, TiXmlElement*, IKivUIPanelSystemObject*, std::shared_ptr<IKivUIPanel>*,
                                   IKivUIPanelLoader*) override {
    return E_NOTIMPL;
  }

  HRESULT m_hrCreate = S_OK;
  bool m_bCreateNothing = false;        // succeed without a panel
  IKivUIPanel* m_pLastPanel = nullptr;  // not owned: the panel owns the system object that holds this factory

 private:
  Journal m_Journal;
  std::string m_sName;
  std::string m_sClassName;
  const char* m_psElementName;
};

// Records the panel it is applied to.
class CFakePanelTemplate final : public IKivUIPanelTemplate {
 public:
  HRESULT Reflect(std::shared_ptr<IKivUIPanel>* ppPanel) override {
    m_Reflected.push_back(ppPanel ? ppPanel->get() : nullptr);
    return m_hrReflect;
  }
  HRESULT m_hrReflect = S_OK;
  std::vector<IKivUIPanel*> m_Reflected;  // not owned, as above
};

// Holds panel templates by element and template name; nothing else.
class CFakeResourceManager final : public IKivUIPanelResourceManager {
 public:
  HRESULT GetFont(const char*, HFONT*) override { return E_NOTIMPL; }
  HRESULT SetFont(const char*, HFONT, bool) override { return E_NOTIMPL; }
  HRESULT GetColor(const char*, DWORD*) override { return E_NOTIMPL; }
  HRESULT SetColor(const char*, const DWORD*) override { return E_NOTIMPL; }
  HRESULT GetImageInfo(const char*, std::shared_ptr<FrameImageInfo>*) override { return E_NOTIMPL; }
  HRESULT SetImageInfo(const char*, const std::shared_ptr<FrameImageInfo>&) override { return E_NOTIMPL; }
  HRESULT SetResourceId(const char*, UINT) override { return E_NOTIMPL; }
  HRESULT GetResourceId(const char*, UINT*) override { return E_NOTIMPL; }
  HRESULT SetString(const char*, const WCHAR*) override { return E_NOTIMPL; }
  const WCHAR* GetString(const char*) override { return nullptr; }
  HRESULT SetPanelTemplate(const char* psElementName, const char* psTemplateName,
                           std::shared_ptr<IKivUIPanelTemplate> pTemplate) override {
    m_Templates[{psElementName, psTemplateName ? psTemplateName : "default"}] = std::move(pTemplate);
    return S_OK;
  }
  HRESULT GetPanelTemplate(const char* psElementName, const char* psTemplateName,
                           std::shared_ptr<IKivUIPanelTemplate>* ppTemplate) override {
    m_Lookups.push_back(std::string(psElementName) + "/" + (psTemplateName ? psTemplateName : "(null)"));
    const auto it = m_Templates.find({psElementName, psTemplateName && *psTemplateName ? psTemplateName : "default"});
    if (it != m_Templates.end()) *ppTemplate = it->second;
    return S_OK;
  }

  std::map<std::pair<std::string, std::string>, std::shared_ptr<IKivUIPanelTemplate>> m_Templates;
  std::vector<std::string> m_Lookups;
};

// A system object whose resource manager is a CFakeResourceManager, made
// on first use like the real one.
class CTemplateSystemObject : public CKivUIPanelSystemObject {
 public:
  using CKivUIPanelSystemObject::CKivUIPanelSystemObject;
  std::shared_ptr<CFakeResourceManager> m_pManager = std::make_shared<CFakeResourceManager>();
  std::shared_ptr<IKivUIPanelResourceManager> m_pParentGiven;
  int m_nCreated = 0;

 protected:
  HRESULT CreateResourceManager(std::shared_ptr<IKivUIPanelResourceManager> pParent,
                                std::shared_ptr<IKivUIPanelResourceManager>* ppResourceManager) override {
    ++m_nCreated;
    m_pParentGiven = std::move(pParent);
    *ppResourceManager = m_pManager;
    return S_OK;
  }
};

}  // namespace kiv::test
