#pragma once
// The name-keyed store of fonts, colours, frame images, resource ids,
// strings and panel templates. A miss asks the parent manager (panel
// templates excepted), so a child shadows its parent's entries and inherits
// the rest; a miss at the root is logged there, once. A manager built
// without a parent predefines the default fonts, colours and control images.

#include <map>
#include <memory>

#include "panel/IKivUIPanelResourceManager.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Bitmap {
class IKivImageStreamFactory;
}  // namespace Kiv::UX::UI::Bitmap

namespace Kiv::UX::UI::Panel {

class CKivUIPanelResourceManager final : public IKivUIPanelResourceManager {
 public:
  // Never fails: a default image that cannot be made is logged and left out.
  CKivUIPanelResourceManager(std::shared_ptr<Bitmap::IKivImageStreamFactory> pImageStreamFactory,
                             std::shared_ptr<IKivUIPanelResourceManager> pParentResourceManager);
  ~CKivUIPanelResourceManager();
  CKivUIPanelResourceManager(const CKivUIPanelResourceManager&) = delete;
  CKivUIPanelResourceManager& operator=(const CKivUIPanelResourceManager&) = delete;

  // Getters: a null name is the empty name; a null out-pointer is E_POINTER.
  // *phFont is null until a font is found.
  HRESULT GetFont(const char* psName, HFONT* phFont) override;
  // An owned font is deleted when its entry is replaced by another font and
  // when the manager goes; storing the same handle again keeps it alive.
  HRESULT SetFont(const char* psName, HFONT hFont, bool bOwned) override;
  HRESULT GetColor(const char* psName, DWORD* pColor) override;
  HRESULT SetColor(const char* psName, const DWORD* pColor) override;
  // Hands out the stored record itself, shared.
  HRESULT GetImageInfo(const char* psName, std::shared_ptr<FrameImageInfo>* ppImageInfo) override;
  HRESULT SetImageInfo(const char* psName, const std::shared_ptr<FrameImageInfo>& pImageInfo) override;
  HRESULT SetResourceId(const char* psName, UINT nId) override;
  HRESULT GetResourceId(const char* psName, UINT* pnId) override;
  // Copies the text; null stores the empty text.
  HRESULT SetString(const char* psName, const WCHAR* pcsText) override;
  // Valid until the entry is replaced or its manager goes; null when no
  // manager of the chain has the name.
  const WCHAR* GetString(const char* psName) override;
  // A null or empty template name is "default".
  HRESULT SetPanelTemplate(const char* psElementName, const char* psTemplateName,
                           std::shared_ptr<IKivUIPanelTemplate> pTemplate) override;
  HRESULT GetPanelTemplate(const char* psElementName, const char* psTemplateName,
                           std::shared_ptr<IKivUIPanelTemplate>* ppTemplate) override;

 private:
  struct FontInfo {
    HFONT m_hFont;
    bool m_bOwned;
  };
  using TemplateMap = std::map<CStringA, std::shared_ptr<IKivUIPanelTemplate>>;

  void CreateDefaultResources();
  void CreateDefaultFonts();
  // Stops at the first image that cannot be made; the earlier ones stay.
  void CreateDefaultImages();

  std::shared_ptr<IKivUIPanelResourceManager> m_pParentResourceManager;
  std::shared_ptr<Bitmap::IKivImageStreamFactory> m_pImageStreamFactory;
  std::map<CStringA, FontInfo> m_Fonts;
  std::map<CStringA, DWORD> m_Colors;
  std::map<CStringA, std::shared_ptr<FrameImageInfo>> m_ImageInfos;
  std::map<CStringA, UINT> m_ResourceIds;
  std::map<CStringA, CStringW> m_Strings;
  std::map<CStringA, TemplateMap> m_PanelTemplates;
};

}  // namespace Kiv::UX::UI::Panel
