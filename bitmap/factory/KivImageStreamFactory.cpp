/*
 * Creates the factory, its devices and its image streams, and hands them out as shared pointers.
 * The methods that make streams follow one path: check the arguments, fill a new local stream, and
 * move it into the caller's pointer once that has succeeded. A failed load therefore leaves the
 * caller's previous image in place. Failures are thrown inside each method and turned into its
 * HRESULT at the end.
 */
#include "bitmap/factory/KivImageStreamFactory.h"

#include <climits>

#include "bitmap/device/KivImageStreamDevice.h"
#include "bitmap/factory/KivResourceTypeKeyword.h"
#include "bitmap/stream/KivImageStream.h"
#include "diagnostics/KivMethod.h"
#include "platform/Res.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap);

namespace Kiv::UX::UI::Bitmap {

// Every call makes a separate factory. The new object is complete before it is assigned, so a
// failure leaves *ppFactory as it was.
HRESULT CreateKivImageFactory(std::shared_ptr<IKivImageStreamFactory>* ppFactory) {
  KIV_METHOD_NAMED(u"CKivImageStreamFactory", u"Kiv::UX::UI::Bitmap::CreateKivImageFactory");
  try {
    KIV_ASSERT_POINTER(ppFactory);
    *ppFactory = std::make_shared<CKivImageStreamFactory>();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Each call gives a new device; the factory keeps no reference to it.
HRESULT CKivImageStreamFactory::CreateDevice(std::shared_ptr<IKivImageStreamDevice>* ppDevice) {
  KIV_METHOD(CKivImageStreamFactory, CreateDevice);
  try {
    KIV_ASSERT_POINTER(ppDevice);
    *ppDevice = std::make_shared<CKivImageStreamDevice>();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStreamFactory::OpenImage(LPCWSTR pszFileName, std::shared_ptr<IKivImageStream>* ppImageStream) {
  KIV_METHOD(CKivImageStreamFactory, OpenImage);
  try {
    KIV_ASSERT(pszFileName, E_POINTER, u"FileName is null.");
    KIV_ASSERT_POINTER(ppImageStream);
    auto pobj = std::make_shared<CKivImageStream>();
    const HRESULT hrLoad = pobj->LoadImage(pszFileName);
    // The loader's own code is passed on as the result, and the record also names the file.
    KIV_ASSERT(SUCCEEDED(hrLoad), hrLoad, u"pobj->LoadImage( %s ) failed.[0x%08X]", pszFileName, hrLoad);
    *ppImageStream = std::move(pobj);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStreamFactory::LoadImage(const BYTE* pData, int nLength,
                                          std::shared_ptr<IKivImageStream>* ppImageStream) {
  KIV_METHOD(CKivImageStreamFactory, LoadImage);
  try {
    KIV_ASSERT_POINTER(pData);
    // A length of zero or less gives E_POINTER, the same code as missing data, so a caller cannot
    // tell the two apart by the result.
    KIV_ASSERT(nLength > 0, E_POINTER, u"nLength <= 0.");
    KIV_ASSERT_POINTER(ppImageStream);
    auto pobj = std::make_shared<CKivImageStream>();
    KIV_ASSERT_HR(pobj->LoadImageOnMemory(pData, nLength), u"pobj->LoadImageOnMemory() failed.[0x%08X]");
    *ppImageStream = std::move(pobj);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivImageStreamFactory::CreateImage(int nWidth, int nHeight, int nBpp,
                                            std::shared_ptr<IKivImageStream>* ppImageStream) {
  KIV_METHOD(CKivImageStreamFactory, CreateImage);
  try {
    // Sizes of zero or less also give E_POINTER. The bit depth is not tested here: it goes to
    // CreateDIB as given, and a failure code from there is returned.
    KIV_ASSERT(nWidth > 0, E_POINTER, u"Width <= 0.");
    KIV_ASSERT(nHeight > 0, E_POINTER, u"Height <= 0.");
    KIV_ASSERT_POINTER(ppImageStream);
    auto pImageStream = std::make_shared<CKivImageStream>();
    pImageStream->Close();
    const HRESULT hrCreate = pImageStream->CreateDIB(nWidth, nHeight, nBpp);
    KIV_ASSERT(SUCCEEDED(hrCreate), hrCreate, u"pImageStream->CreateImage( %d, %d, %d ) failed.[0x%08X]", nWidth,
               nHeight, nBpp, hrCreate);
    *ppImageStream = std::move(pImageStream);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The type is passed on unchanged, so the text "BITMAP" here looks for a custom type of that name;
// the translation of keywords into standard types belongs to LoadFromResourceById.
HRESULT CKivImageStreamFactory::LoadFromResourceByName(HMODULE hModule, LPCWSTR pszResourceName,
                                                       LPCWSTR pszResourceType,
                                                       std::shared_ptr<IKivImageStream>* ppImageStream) {
  KIV_METHOD(CKivImageStreamFactory, LoadFromResourceByName);
  try {
    KIV_ASSERT(pszResourceName, E_POINTER, u"ResourceName is null.");
    KIV_ASSERT(pszResourceType, E_POINTER, u"ResourceType is null.");
    KIV_ASSERT_POINTER(ppImageStream);
    auto pImageStream = std::make_shared<CKivImageStream>();
    DecodeResource(hModule, pszResourceName, pszResourceType, *pImageStream);
    *ppImageStream = std::move(pImageStream);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// MAKEINTRESOURCEW keeps the low 16 bits of the id, so ids must lie within 0 to 65535; 65537 would
// look up resource 1.
HRESULT CKivImageStreamFactory::LoadFromResourceById(HMODULE hModule, UINT nResourceId, LPCWSTR pszResourceType,
                                                     std::shared_ptr<IKivImageStream>* ppImageStream) {
  KIV_METHOD(CKivImageStreamFactory, LoadFromResourceById);
  try {
    KIV_ASSERT(pszResourceType, E_POINTER, u"ResourceType is null.");
    KIV_ASSERT_POINTER(ppImageStream);
    auto pImageStream = std::make_shared<CKivImageStream>();
    DecodeResource(hModule, MAKEINTRESOURCEW(nResourceId), ResourceTypeFromKeyword(pszResourceType), *pImageStream);
    *ppImageStream = std::move(pImageStream);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Reports failure by throwing, so it must be called inside a try block such as those of the two
// resource loaders. The stream belongs to the caller, which hands it out only if this returns
// normally.
void CKivImageStreamFactory::DecodeResource(HMODULE hModule, LPCWSTR pszName, LPCWSTR pszType,
                                            CKivImageStream& stream) {
  KIV_FUNCTION(CKivImageStreamFactory, DecodeResource);
  const HRSRC hResource = FindResourceW(hModule, pszName, pszType);
  KIV_ASSERT(hResource, E_FAIL, u"FindResource() is null.");
  const DWORD dwSize = SizeofResource(hModule, hResource);
  const HGLOBAL hData = LoadResource(hModule, hResource);
  KIV_ASSERT(hData, E_FAIL, u"LoadResource() is null.");
  const auto* pData = static_cast<const BYTE*>(LockResource(hData));
  // The handle is released by hand before the throw, because no guard object owns it.
  if (!pData) {
    FreeResource(hData);
    KIV_THROW_EXCEPTION(E_FAIL, u"LockResource() failed.");
  }
  // The decoder takes an int length, so a larger size is capped: 3000000000 bytes are passed as
  // 2147483647, where a plain cast would turn negative.
  const int nLength = dwSize > INT_MAX ? INT_MAX : static_cast<int>(dwSize);
  const HRESULT hrLoad = stream.LoadImageOnMemory(pData, nLength);
  // Released before the result is tested, so that success and failure both give the handle back.
  FreeResource(hData);
  if (FAILED(hrLoad)) KIV_THROW_EXCEPTION(hrLoad, u"pImageStream->LoadImageOnMemory() failed.[0x%08X]", hrLoad);
}

}  // namespace Kiv::UX::UI::Bitmap
