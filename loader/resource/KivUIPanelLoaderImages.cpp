// CKivUIPanelLoader: the ImageList of a resource section. An Image loads
// one stream (a file, or a module resource by id or by name) and enters
// nothing itself; each of its ImageInfo children enters a cell of it.
#include <tinyxml.h>

#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/KivImageFileHeader.h"
#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIDefinitionPath.h"
#include "loader/core/KivUILoadBudget.h"
#include "loader/core/KivUIPanelLoader.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/resource/KivUIImageCell.h"
#include "loader/resource/KivUIResourceAttributes.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

using Bitmap::IKivImageStream;
using Bitmap::IKivImageStreamFactory;
using ImageStreamPtr = std::shared_ptr<IKivImageStream>;

namespace {

// A file that several entries of the load name is decoded once, and what the
// load decodes has a total, charged from the file's header before it is
// decoded (after it, when the header says nothing the decoder accepts).
// Throws after a record in the name of pszFunction.
ImageStreamPtr OpenImageOnce(const CStringW& sPath, IKivImageStreamFactory* pImageStreamFactory,
                             const WCHAR* pszFunction) {
  // Records made in this helper carry the caller's function name.
  KIV_REPORTS_AS(pszFunction);
  CKivUILoadBudget budget;
  // The same canonical path keys the lookup here and RememberImage at the end; with two different
  // keys a file would be decoded and charged again.
  const CStringW sCanonicalPath = CKivUIDefinitionPath::Canonical(sPath);
  // A hit returns before any charge, so a shared file counts once, and it is still served when the
  // total is already spent.
  if (ImageStreamPtr pImage = budget.DecodedImage(sCanonicalPath)) return pImage;
  KIV_ASSERT(!budget.IsSpent(CKivUILoadBudget::EKind::ImageBytes), E_FAIL, u"\"%s\" is not decoded.",
             sPath.GetString());
  // Starts at 0 so that, when the header yields no size, the whole decoded size is charged after
  // decoding.
  size_t nCharged = 0;
  // Spend runs only when the header gave a size. It receives pszFunction for its own record, so
  // the throw adds none.
  if (Bitmap::DecodedImageFileBytes(sPath, &nCharged) &&
      !budget.Spend(CKivUILoadBudget::EKind::ImageBytes, nCharged, pszFunction))
    throw CKivException(E_FAIL);
  ImageStreamPtr pImage;
  KIV_ASSERT_HR(pImageStreamFactory->OpenImage(sPath, &pImage), u"pImageStreamFactory->OpenImage() failed.[0x%08X]");
  Bitmap::SImageStreamInfo info{};
  KIV_ASSERT_HR(pImage->GetImageInfo(&info), u"pImage->GetImageInfo() failed.[0x%08X]");
  // Multiplied as size_t: 40,000 * 60,000 = 2,400,000,000 is beyond the range of int. If the
  // header announced 4,000 bytes and the stream takes 4,096, the further 96 are charged; the
  // comparison below keeps the unsigned difference from wrapping, and a smaller stream gets no
  // refund.
  const size_t nBytes = static_cast<size_t>(info.m_nStride) * static_cast<size_t>(info.m_nHeight);
  // What the header did not announce is charged now.
  if (nBytes > nCharged && !budget.Spend(CKivUILoadBudget::EKind::ImageBytes, nBytes - nCharged, pszFunction))
    throw CKivException(E_FAIL);
  // Remembered last, so that an image which failed to open or exceeded the total is not handed to
  // a later entry.
  budget.RememberImage(sCanonicalPath, pImage);
  return pImage;
}

}  // namespace

// Picks the source by "type" and returns the one stream that the Image's cells share. A load that
// fails throws, but a type that matches none of the three returns a null pointer, which
// LoadImageList must handle.
std::shared_ptr<IKivImageStream> CKivUIPanelLoader::LoadImageStream(TiXmlElement* pImageElement,
                                                                    IKivImageStreamFactory* pImageStreamFactory,
                                                                    IKivUIPanelResourceManager* pResourceManager) {
  // Named after LoadImageList, so that records show the list being read.
  KIV_FUNCTION(CKivUIPanelLoader, LoadImageList);
  using Attributes = CKivUIResourceAttributes;
  const char* psType = Attributes::Required(pImageElement, "type", u"pImageElement", kivFunction_);
  ImageStreamPtr pImage;
  if (Attributes::TypeIs(psType, "file")) {
    // The path is resolved against the loader's current directory, so that member must be set
    // before the list is read.
    const CStringW sPath = CKivUIDefinitionPath::Resolve(
        m_sCurrectDirectory, CKivUIPanelLoadHelper::ConvertUtf8TextToString(pImageElement->Attribute("file-path")));
    // Only files go through the load's image cache and total; the two resource cases ask the
    // factory anew for each Image element.
    pImage = OpenImageOnce(sPath, pImageStreamFactory, kivFunction_);
  } else if (Attributes::TypeIs(psType, "resource-id")) {
    const char* psId = Attributes::Required(pImageElement, "resource-id", u"pImageElement", kivFunction_);
    const char* psResourceType = Attributes::Required(pImageElement, "resource-type", u"pImageElement", kivFunction_);
    // The lookup is given the resource manager. LoadResource reads the ResourceIdList before the
    // ImageList, so ids entered by the same section are there by now.
    const UINT nId = Attributes::ResourceId(psId, pResourceManager, kivFunction_);
    const CStringW sResourceType(psResourceType);  // the ANSI code page
    const HRESULT hrLoad = pImageStreamFactory->LoadFromResourceById(m_hDefaultResource, nId, sResourceType, &pImage);
    KIV_ASSERT(SUCCEEDED(hrLoad), hrLoad, u"pImageStreamFactory->LoadFromResourceById( %u, %hs ) failed.[0x%08X]", nId,
               psResourceType, hrLoad);
  } else if (Attributes::TypeIs(psType, "resource-name")) {
    const CStringW sName = CKivUIPanelLoadHelper::ConvertUtf8TextToString(pImageElement->Attribute("resource-name"));
    // Read as UTF-8, unlike the type in the resource-id case. For plain ASCII such as "PNG" both
    // conversions give the same text.
    const CStringW sResourceType =
        CKivUIPanelLoadHelper::ConvertUtf8TextToString(pImageElement->Attribute("resource-type"));
    const HRESULT hrLoad =
        pImageStreamFactory->LoadFromResourceByName(m_hDefaultResource, sName, sResourceType, &pImage);
    KIV_ASSERT(SUCCEEDED(hrLoad), hrLoad, u"pImageStreamFactory->LoadFromResourceByName( %s, %s ) failed.[0x%08X]",
               sName.GetString(), sResourceType.GetString(), hrLoad);
  }
  return pImage;
}

// Fetches the image stream factory once, from the default frame panel through its system object,
// then walks the Image elements. An exception from either nested walk ends the whole list and
// becomes the returned HRESULT; cells entered before it stay.
HRESULT CKivUIPanelLoader::LoadImageList(TiXmlElement* pImageListElement,
                                         IKivUIPanelResourceManager* pResourceManager) {
  KIV_METHOD(CKivUIPanelLoader, LoadImageList);
  try {
    KIV_ASSERT_POINTER(pImageListElement);
    KIV_ASSERT_POINTER(pResourceManager);
    std::shared_ptr<IKivUIWindowFramePanel> pWindowFramePanel;
    KIV_ASSERT_HR(GetDefaultWindowFramePanel(&pWindowFramePanel), u"GetDefaultWindowFramePanel() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pWindowFramePanel);
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(pWindowFramePanel->GetSystemObject(&pSystemObject),
                  u"pWindowFramePanel->GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pSystemObject);
    // This shared pointer keeps the factory alive through the walk, while LoadImageStream borrows
    // it as a raw pointer.
    std::shared_ptr<IKivImageStreamFactory> pImageStreamFactory;
    KIV_ASSERT_HR(pSystemObject->GetImageStreamFactory(&pImageStreamFactory),
                  u"pSystemObject->GetImageStreamFactory() failed.[0x%08X]");
    KIV_ASSERT_POINTER(pImageStreamFactory);
    CKivUIXmlChildren::ForEachFromFirst(pImageListElement, "Image", [&](TiXmlElement* pImageElement) {
      // Loaded once per Image, before its children: an Image with three ImageInfo children loads
      // one stream and enters three cells over it.
      const ImageStreamPtr pImage = LoadImageStream(pImageElement, pImageStreamFactory.get(), pResourceManager);
      CKivUIXmlChildren::ForEachFromFirst(pImageElement, "ImageInfo", [&](TiXmlElement* pImageInfoElement) {
        const char* psName =
            CKivUIResourceAttributes::Required(pImageInfoElement, "name", u"pImageInfoElement", kivFunction_);
        // Tested after the name is read, so that the warning can tell which entry is absent.
        if (!pImage) {
          // A cell of no image would read through a null stream; later uses of the name miss instead.
          KIV_WARNING(u"image info \"%hs\" has no image; it is not entered.", psName);
          // Leaves the inner lambda only; the walk goes on with the next ImageInfo and the list
          // can still succeed.
          return;
        }
        // Make throws for a cell outside the image before SetImageInfo is called, so a refused
        // cell is not entered.
        KIV_ASSERT_HR(
            pResourceManager->SetImageInfo(psName, CKivUIImageCell::Make(pImageInfoElement, pImage, kivFunction_)),
            u"pResourceManager->SetImageInfo() failed.[0x%08X]");
      });
    });
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
