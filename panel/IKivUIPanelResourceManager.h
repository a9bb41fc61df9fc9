#pragma once
// The name-keyed store of fonts, colours, frame images, resource ids,
// strings and panel templates. Lookups fall back to the parent manager,
// panel templates excepted.

#include <memory>
#include <utility>

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {
class IKivImageStream;
}  // namespace Kiv::UX::UI::Bitmap

namespace Kiv::UX::UI::Panel {

class IKivUIPanelTemplate;

class IKivUIPanelResourceManager : public std::enable_shared_from_this<IKivUIPanelResourceManager> {
 public:
  // An image, its cell in the stream and the client part inside the cell;
  // the strips between the two are the frame margins. Shares the stream.
  struct FrameImageInfo {
    FrameImageInfo(std::shared_ptr<Bitmap::IKivImageStream> pImageStream, const RECT* prcImage, const RECT* prcClient)
        : m_pImageStream(std::move(pImageStream)), m_rcImage(*prcImage), m_rcClient(*prcClient) {}

    std::shared_ptr<Bitmap::IKivImageStream> m_pImageStream;
    RECT m_rcImage;
    RECT m_rcClient;
  };

  virtual HRESULT GetFont(const char* psName, HFONT* phFont) = 0;
  virtual HRESULT SetFont(const char* psName, HFONT hFont, bool bOwned) = 0;
  virtual HRESULT GetColor(const char* psName, DWORD* pColor) = 0;
  virtual HRESULT SetColor(const char* psName, const DWORD* pColor) = 0;
  virtual HRESULT GetImageInfo(const char* psName, std::shared_ptr<FrameImageInfo>* ppImageInfo) = 0;
  virtual HRESULT SetImageInfo(const char* psName, const std::shared_ptr<FrameImageInfo>& pImageInfo) = 0;
  virtual HRESULT SetResourceId(const char* psName, UINT nId) = 0;
  virtual HRESULT GetResourceId(const char* psName, UINT* pnId) = 0;
  virtual HRESULT SetString(const char* psName, const WCHAR* pcsText) = 0;
  virtual const WCHAR* GetString(const char* psName) = 0;
  // Null template name: "default".
  virtual HRESULT SetPanelTemplate(const char* psElementName, const char* psTemplateName,
                                   std::shared_ptr<IKivUIPanelTemplate> pTemplate) = 0;
  // S_OK always; a miss leaves *ppTemplate untouched. No parent is asked.
  virtual HRESULT GetPanelTemplate(const char* psElementName, const char* psTemplateName,
                                   std::shared_ptr<IKivUIPanelTemplate>* ppTemplate) = 0;

 protected:
  IKivUIPanelResourceManager() = default;
  IKivUIPanelResourceManager(const IKivUIPanelResourceManager&) = delete;
  IKivUIPanelResourceManager& operator=(const IKivUIPanelResourceManager&) = delete;
  ~IKivUIPanelResourceManager() = default;
};

}  // namespace Kiv::UX::UI::Panel
