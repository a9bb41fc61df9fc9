#pragma once
// The image stream factory. It holds no state; each stream it makes has its
// own lock, and the caller's shared pointer owns it.

#include <memory>

#include "bitmap/IKivImageStreamFactory.h"

namespace Kiv::UX::UI::Bitmap {

class CKivImageStream;

class CKivImageStreamFactory final : public IKivImageStreamFactory,
                                     public std::enable_shared_from_this<IKivImageStreamFactory> {
 public:
  HRESULT CreateDevice(std::shared_ptr<IKivImageStreamDevice>* ppDevice) override;
  HRESULT OpenImage(LPCWSTR pszFileName, std::shared_ptr<IKivImageStream>* ppImageStream) override;
  HRESULT LoadImage(const BYTE* pData, int nLength, std::shared_ptr<IKivImageStream>* ppImageStream) override;
  HRESULT CreateImage(int nWidth, int nHeight, int nBpp, std::shared_ptr<IKivImageStream>* ppImageStream) override;
  HRESULT LoadFromResourceByName(HMODULE hModule, LPCWSTR pszResourceName, LPCWSTR pszResourceType,
                                 std::shared_ptr<IKivImageStream>* ppImageStream) override;
  HRESULT LoadFromResourceById(HMODULE hModule, UINT nResourceId, LPCWSTR pszResourceType,
                               std::shared_ptr<IKivImageStream>* ppImageStream) override;

 private:
  // Finds, loads and decodes a resource into the stream.
  static void DecodeResource(HMODULE hModule, LPCWSTR pszName, LPCWSTR pszType, CKivImageStream& stream);
};

// Creates a factory and stores it in *ppFactory (releasing what was there).
HRESULT CreateKivImageFactory(std::shared_ptr<IKivImageStreamFactory>* ppFactory);

}  // namespace Kiv::UX::UI::Bitmap
