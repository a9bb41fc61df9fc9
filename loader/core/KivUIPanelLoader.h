#pragma once
// The UI definition loader: reads a definition file (or a partial panel file)
// into a window frame panel through the registered panel factories, and is the
// IKivUIPanelLoader that every factory receives while it reads an element. A
// short-lived value, made on the stack for one file.

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "panel/IKivUIPanelFactory.h"
#include "panel/IKivUIPanelLoader.h"
#include "platform/base/Types.h"
#include "platform/str/StringT.h"

class TiXmlDocument;
class TiXmlElement;

namespace Kiv::UX::UI::Bitmap {
class IKivImageStream;
class IKivImageStreamFactory;
}  // namespace Kiv::UX::UI::Bitmap

namespace Kiv::UX::UI::Panel {

class IKivUIPanel;
class IKivUIPanelAnimation;
class IKivUIPanelAnimationScenario;
class IKivUIPanelResourceManager;
class IKivUIPanelSystemObject;
class IKivUIWindowFramePanel;

class CKivUIPanelLoader final : public IKivUIPanelLoader {
 public:
  // A file's bytes with a terminating NUL, freed with the allocator that made them.
  struct SFreeBuffer {
    void operator()(char* p) const { std::free(p); }
  };
  using XmlBuffer = std::unique_ptr<char, SFreeBuffer>;

  explicit CKivUIPanelLoader(HMODULE hDefaultResource);
  CKivUIPanelLoader(const CKivUIPanelLoader&) = delete;
  class CKivUIPanelTemplate;  // loader/template/KivUIPanelTemplate.h
  // Builds one animation of a scenario element.
  using CreateAnimationFunc = HRESULT (*)(TiXmlElement* pAnimationElement, IKivUIWindowFramePanel* pWindowFramePanel,
                                          std::shared_ptr<IKivUIPanelAnimation>* ppAnimation,
                                          IKivUIPanelLoader* pDefaultLoader);
  CKivUIPanelLoader& operator=(const CKivUIPanelLoader&) = delete;

  // Maps every class and element name the factory reports to it; the first
  // factory registered for a name keeps it.
  HRESULT RegisterPanelFactory(std::shared_ptr<IKivUIPanelFactory> pPanelFactory);
  HRESULT Load(const WCHAR* pcsXmlFilePath, IKivUIWindowFramePanel* pWindowFramePanel);
  HRESULT LoadPartialPanelFile(const WCHAR* pcsXmlFilePath, IKivUIWindowFramePanel* pWindowFramePanel,
                               std::shared_ptr<IKivUIPanel>* ppPanel);
  // The whole file, NUL-terminated. Files over 64 MiB are refused.
  static HRESULT ReadXmlFile(const WCHAR* pcsXmlFilePath, XmlBuffer* pBuffer);

  HRESULT CreatePanelFromXml(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                             std::shared_ptr<IKivUIPanel>* ppPanel) override;
  HRESULT CreateCustomPanelFromXml(const char* psClassName, TiXmlElement* pPanelElement,
                                   IKivUIPanelSystemObject* pSystemObject,
                                   std::shared_ptr<IKivUIPanel>* ppPanel) override;
  HRESULT LoadPanelBasicProperties(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                   IKivUIPanel* pTargetPanel) override;
  HRESULT LoadChildPanels(IKivUIPanel* pParentPanel, TiXmlElement* pPanelElement,
                          IKivUIPanelSystemObject* pSystemObject) override;
  HRESULT GetCurrentDirectory(CStringW* psDirectory) override;
  HRESULT GetDefaultResource(HMODULE* phModule) override;
  HRESULT GetDefaultWindowFramePanel(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFramePanel) override;

 private:
  // A weak reference from the frame's own shared-from-this facility.
  static std::weak_ptr<IKivUIWindowFramePanel> WeakReference(IKivUIWindowFramePanel* pWindowFramePanel);
  // Reads the file and makes its folder the one relative paths start from.
  HRESULT ReadFileAndFolder(const WCHAR* pcsXmlFilePath, XmlBuffer* pBuffer);
  HRESULT LoadXML(const char* pcsXml, IKivUIWindowFramePanel* pWindowFramePanel);
  // The ResourceFile and AnimationScenarioListFile children of a root, each by a loader of its own.
  void IncludeFiles(TiXmlElement* pRootElement, IKivUIWindowFramePanel* pWindowFramePanel,
                    IKivUIPanelResourceManager* pResourceManager);
  HRESULT IncludeResourceFile(TiXmlElement* pElement, IKivUIWindowFramePanel* pWindowFramePanel,
                              IKivUIPanelResourceManager* pResourceManager);
  HRESULT IncludeAnimationScenarioFile(TiXmlElement* pElement, IKivUIWindowFramePanel* pWindowFramePanel);
  // The element's "file-path", relative to this loader's folder.
  CStringW ResolveFilePath(TiXmlElement* pElement) const;
  // Reads and parses an included file (throws on failure), once a load; its
  // root of that name or null, in *ppDocument.
  TiXmlElement* ReadIncludedFile(const WCHAR* pcsXmlFilePath, std::shared_ptr<TiXmlDocument>* ppDocument,
                                 const char* psRootName);
  static HRESULT LoadResourceFile(const WCHAR* pcsXmlFilePath, CKivUIPanelLoader* pLoader,
                                  IKivUIWindowFramePanel* pWindowFramePanel,
                                  IKivUIPanelResourceManager* pResourceManager);
  static HRESULT LoadAnimationScenarioFile(CKivUIPanelLoader* pLoader, const WCHAR* pcsXmlFilePath,
                                           IKivUIWindowFramePanel* pWindowFramePanel);
  HRESULT LoadWindowFramePanel(TiXmlElement* pContainerPanelElement, IKivUIWindowFramePanel* pWindowFramePanel);
  void LoadDefaultGlobalStates(TiXmlElement* pListElement, IKivUIWindowFramePanel* pWindowFramePanel);
  // The section readers: resources (loader/resource), templates
  // (loader/template) and animation scenarios (loader/scenario).
  HRESULT LoadResource(TiXmlElement* pResourceElement, IKivUIPanelResourceManager* pResourceManager);
  HRESULT LoadResourceIdList(TiXmlElement* pResourceIdListElement, IKivUIPanelResourceManager* pResourceManager);
  HRESULT LoadStringList(TiXmlElement* pStringListElement, IKivUIPanelResourceManager* pResourceManager);
  HRESULT LoadFontList(TiXmlElement* pFontListElement, IKivUIPanelResourceManager* pResourceManager);
  HRESULT LoadColorList(TiXmlElement* pColorListElement, IKivUIPanelResourceManager* pResourceManager);
  HRESULT LoadImageList(TiXmlElement* pImageListElement, IKivUIPanelResourceManager* pResourceManager);
  // Null when the type loads no image.
  std::shared_ptr<Bitmap::IKivImageStream> LoadImageStream(TiXmlElement* pImageElement,
                                                           Bitmap::IKivImageStreamFactory* pImageStreamFactory,
                                                           IKivUIPanelResourceManager* pResourceManager);
  HRESULT LoadTemplateList(TiXmlElement* pTemplateListElement, IKivUIPanelSystemObject* pSystemObject,
                           IKivUIPanelResourceManager* pResourceManager);
  HRESULT LoadAnimationScenarioList(TiXmlElement* pScenarioListElement, IKivUIWindowFramePanel* pWindowFramePanel);
  HRESULT LoadAnimationScenario(TiXmlElement* pAnimationScenarioElement, IKivUIWindowFramePanel* pWindowFramePanel,
                                std::shared_ptr<IKivUIPanelAnimationScenario>* ppAnimationScenario);
  HRESULT CreateAnimationFromXml(TiXmlElement* pAnimationElement, IKivUIWindowFramePanel* pWindowFramePanel,
                                 std::shared_ptr<IKivUIPanelAnimation>* ppAnimation);
  // The creators of the animation creator map, element name to creator.
  static std::map<CStringA, CreateAnimationFunc> AnimationCreators();
  static HRESULT CreateMoveAnimation(TiXmlElement* pAnimationElement, IKivUIWindowFramePanel* pWindowFramePanel,
                                     std::shared_ptr<IKivUIPanelAnimation>* ppAnimation,
                                     IKivUIPanelLoader* pDefaultLoader);
  static HRESULT CreateResizeAnimation(TiXmlElement* pAnimationElement, IKivUIWindowFramePanel* pWindowFramePanel,
                                       std::shared_ptr<IKivUIPanelAnimation>* ppAnimation,
                                       IKivUIPanelLoader* pDefaultLoader);
  static HRESULT CreateImageAnimation(TiXmlElement* pAnimationElement, IKivUIWindowFramePanel* pWindowFramePanel,
                                      std::shared_ptr<IKivUIPanelAnimation>* ppAnimation,
                                      IKivUIPanelLoader* pDefaultLoader);
  static HRESULT CreateFadeInOutAnimation(TiXmlElement* pAnimationElement, IKivUIWindowFramePanel* pWindowFramePanel,
                                          std::shared_ptr<IKivUIPanelAnimation>* ppAnimation,
                                          IKivUIPanelLoader* pDefaultLoader);
  static HRESULT CreateShowHideAnimation(TiXmlElement* pAnimationElement, IKivUIWindowFramePanel* pWindowFramePanel,
                                         std::shared_ptr<IKivUIPanelAnimation>* ppAnimation,
                                         IKivUIPanelLoader* pDefaultLoader);

  HMODULE m_hDefaultResource;
  std::weak_ptr<IKivUIWindowFramePanel> m_pWindowFramePanel;
  std::map<CStringA, CreateAnimationFunc> m_mapAnimationCreator;
  CStringW m_sCurrectDirectory;
  std::map<CStringA, std::shared_ptr<IKivUIPanelFactory>> m_mapClassNameFactory;
  std::map<CStringA, std::shared_ptr<IKivUIPanelFactory>> m_mapElementNameFactory;
  std::vector<std::shared_ptr<IKivUIPanelFactory>> m_vecPanelFactory;
};

}  // namespace Kiv::UX::UI::Panel
