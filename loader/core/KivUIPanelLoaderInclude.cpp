// CKivUIPanelLoader: including resource files and animation scenario list
// files, each read by a loader of its own so that relative paths inside it
// start from its own folder.
#include <tinyxml.h>

#include <cstring>
#include <memory>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIDefinitionDocument.h"
#include "loader/core/KivUIDefinitionPath.h"
#include "loader/core/KivUILoadBudget.h"
#include "loader/core/KivUIPanelLoader.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

// Brings the content of other definition files into the load in progress. IncludeFiles walks the
// including elements; for each one a fresh loader is made, and ReadIncludedFile hands that loader
// the parsed root, either from disk or from the documents the budget remembers. The root then goes
// to the same section readers that serve inline sections. The fresh loader takes on the included
// file's folder, so the including loader's folder stays as it was for the next element.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

CStringW CKivUIPanelLoader::ResolveFilePath(TiXmlElement* pElement) const {
  const CStringW sPath = CKivUIPanelLoadHelper::ConvertUtf8TextToString(pElement->Attribute("file-path"));
  // The base is the folder of the file this loader is reading, so the path has to be resolved on
  // the including loader, after that loader has read its own file.
  return CKivUIDefinitionPath::Resolve(m_sCurrectDirectory, sPath);
}

HRESULT CKivUIPanelLoader::IncludeResourceFile(TiXmlElement* pElement, IKivUIWindowFramePanel* pWindowFramePanel,
                                               IKivUIPanelResourceManager* pResourceManager) {
  KIV_FUNCTION(CKivUIPanelLoader, IncludeResourceFile);
  CKivUILoadBudget budget;
  // Spent before the file is touched, so a refused include opens nothing. Each use costs one, even
  // when the file turns out to be parsed already.
  if (!budget.Spend(CKivUILoadBudget::EKind::IncludedFile, 1, kivFunction_)) return E_FAIL;
  CKivUIPanelLoader loader(m_hDefaultResource);
  // The path is resolved on this loader, since the new one has no folder yet. The temporary string
  // lives until the call returns, which keeps the raw pointer valid throughout.
  return LoadResourceFile(ResolveFilePath(pElement), &loader, pWindowFramePanel, pResourceManager);
}

HRESULT CKivUIPanelLoader::IncludeAnimationScenarioFile(TiXmlElement* pElement,
                                                        IKivUIWindowFramePanel* pWindowFramePanel) {
  KIV_FUNCTION(CKivUIPanelLoader, IncludeAnimationScenarioFile);
  CKivUILoadBudget budget;
  if (!budget.Spend(CKivUILoadBudget::EKind::IncludedFile, 1, kivFunction_)) return E_FAIL;
  CKivUIPanelLoader loader(m_hDefaultResource);
  return LoadAnimationScenarioFile(&loader, ResolveFilePath(pElement), pWindowFramePanel);
}

// Reads the included file into the document and returns its root, or throws.
// A file the load has parsed before is not read, parsed or counted again:
// what its later uses apply and convert again is counted instead.
TiXmlElement* CKivUIPanelLoader::ReadIncludedFile(const WCHAR* pcsXmlFilePath,
                                                  std::shared_ptr<TiXmlDocument>* ppDocument, const char* psRootName) {
  KIV_FUNCTION(CKivUIPanelLoader, ReadIncludedFile);
  CKivUILoadBudget budget;
  // This path is the key both for the lookup and for remembering the file; the path as given is
  // what gets opened and what supplies the folder.
  const CStringW sCanonicalPath = CKivUIDefinitionPath::Canonical(pcsXmlFilePath);
  CKivUILoadBudget::SParsedFile file = budget.ParsedFile(sCanonicalPath);
  if (file.pDocument) {
    // ReadFileAndFolder does not run on this branch, so the folder has to be set here; otherwise
    // relative paths in the file would start from the wrong place.
    m_sCurrectDirectory = CKivUIDefinitionPath::FolderOf(pcsXmlFilePath);
    // A file of 200 nodes and 3000 text bytes that is used three times is parsed once; its second
    // and third uses add 200 nodes and 3000 bytes each, so 400 and 6000 together.
    if (!budget.Spend(CKivUILoadBudget::EKind::ReappliedNodes, file.nNodes, kivFunction_) ||
        !budget.Spend(CKivUILoadBudget::EKind::RepeatedText, file.nTextBytes, kivFunction_))
      throw CKivException(E_FAIL);
  } else {
    XmlBuffer buffer;
    const HRESULT hrRead = ReadFileAndFolder(pcsXmlFilePath, &buffer);
    KIV_ASSERT(SUCCEEDED(hrRead), hrRead, u"ReadXmlFile( \"%s\" ) failed.[0x%08X]", pcsXmlFilePath, hrRead);
    // Counted before the file is parsed, so that a spent budget parses nothing.
    if (!budget.Spend(CKivUILoadBudget::EKind::RepeatedText, std::strlen(buffer.get()), kivFunction_))
      throw CKivException(E_FAIL);
    file.pDocument = std::make_shared<TiXmlDocument>();
    CKivUIDefinitionDocument::Parse(buffer.get(), file.pDocument.get(), kivFunction_, &file.nNodes);
    // Kept with the document so that a later use can be charged without walking the tree again.
    file.nTextBytes = CKivUILoadBudget::TextBytes(*file.pDocument);
    // This must come before the move below, which empties file.pDocument. The remembered document
    // is the same tree that the caller gets, so readers must not modify it.
    budget.RememberFile(sCanonicalPath, file);
  }
  *ppDocument = std::move(file.pDocument);
  // The element belongs to the document, so the caller must hold ppDocument for as long as it uses
  // the result. The result is null when the root has another name, and the callers check for that.
  return (*ppDocument)->FirstChildElement(psRootName);
}

HRESULT CKivUIPanelLoader::LoadResourceFile(const WCHAR* pcsXmlFilePath, CKivUIPanelLoader* pLoader,
                                            IKivUIWindowFramePanel* pWindowFramePanel,
                                            IKivUIPanelResourceManager* pResourceManager) {
  KIV_METHOD(CKivUIPanelLoader, LoadResourceFile);
  try {
    KIV_ASSERT_POINTER(pcsXmlFilePath);
    KIV_ASSERT_POINTER(pResourceManager);
    KIV_ASSERT_POINTER(pLoader);
    // The frame panel is optional here, unlike the resource manager. Without one, the loader's
    // reference stays as it was.
    if (pWindowFramePanel) pLoader->m_pWindowFramePanel = WeakReference(pWindowFramePanel);
    std::shared_ptr<TiXmlDocument> pDocument;
    TiXmlElement* pResourceElement = pLoader->ReadIncludedFile(pcsXmlFilePath, &pDocument, "KivUIResource");
    KIV_ASSERT(pResourceElement, E_FAIL, u"pResourceElement element was not found.");
    KIV_ASSERT_HR(pLoader->LoadResource(pResourceElement, pResourceManager), u"LoadResource() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelLoader::LoadAnimationScenarioFile(CKivUIPanelLoader* pLoader, const WCHAR* pcsXmlFilePath,
                                                     IKivUIWindowFramePanel* pWindowFramePanel) {
  KIV_METHOD(CKivUIPanelLoader, LoadAnimationScenarioFile);
  try {
    KIV_ASSERT_POINTER(pcsXmlFilePath);
    KIV_ASSERT_POINTER(pWindowFramePanel);
    KIV_ASSERT_POINTER(pLoader);
    // Owns the tree that the element below points into, so it is declared outside the call and
    // lives until the scenarios are read.
    std::shared_ptr<TiXmlDocument> pDocument;
    TiXmlElement* pAnimationScenarioElement =
        pLoader->ReadIncludedFile(pcsXmlFilePath, &pDocument, "KivUIAnimationScenarioList");
    KIV_ASSERT(pAnimationScenarioElement, E_FAIL, u"pAnimationScenarioElement element was not found.");
    KIV_ASSERT_HR(pLoader->LoadAnimationScenarioList(pAnimationScenarioElement, pWindowFramePanel),
                  u"LoadAnimationScenarioList() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

void CKivUIPanelLoader::IncludeFiles(TiXmlElement* pRootElement, IKivUIWindowFramePanel* pWindowFramePanel,
                                     IKivUIPanelResourceManager* pResourceManager) {
  KIV_FUNCTION(CKivUIPanelLoader, IncludeFiles);
  // All resource files go before all scenario list files, whatever their order in the document: a
  // scenario file A written above a resource file B is still read after B. The first failure stops
  // the rest.
  for (TiXmlElement* pElement = pRootElement->FirstChildElement("ResourceFile"); pElement;
       pElement = pElement->NextSiblingElement("ResourceFile"))
    KIV_ASSERT_HR(IncludeResourceFile(pElement, pWindowFramePanel, pResourceManager),
                  u"LoadResource() failed.[0x%08X]");
  for (TiXmlElement* pElement = pRootElement->FirstChildElement("AnimationScenarioListFile"); pElement;
       pElement = pElement->NextSiblingElement("AnimationScenarioListFile"))
    KIV_ASSERT_HR(IncludeAnimationScenarioFile(pElement, pWindowFramePanel),
                  u"LoadAnimationScenarioFile() failed.[0x%08X]");
}

}  // namespace Kiv::UX::UI::Panel
