#pragma once
// The one place where image streams and image stream devices are made: blank
// streams, streams decoded from a file, from bytes or from a module resource,
// and devices. Every operation hands its object back through the last
// argument, which is replaced only on success.

#include <memory>

#include "bitmap/IKivImageStream.h"
#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {

class IKivImageStreamDevice;

class IKivImageStreamFactory {
 public:
  virtual HRESULT CreateDevice(std::shared_ptr<IKivImageStreamDevice>* ppDevice) = 0;
  // A BMP or PNG file.
  virtual HRESULT OpenImage(LPCWSTR pszFileName, std::shared_ptr<IKivImageStream>* ppImageStream) = 0;
  // BMP (with or without file header) or PNG bytes.
  virtual HRESULT LoadImage(const BYTE* pData, int nLength, std::shared_ptr<IKivImageStream>* ppImageStream) = 0;
  // A zero-filled stream of 8 to 32 bits per pixel.
  virtual HRESULT CreateImage(int nWidth, int nHeight, int nBpp, std::shared_ptr<IKivImageStream>* ppImageStream) = 0;
  // The bytes of a module resource; the type is a resource type name or a
  // MAKEINTRESOURCEW number, as FindResourceW takes it.
  virtual HRESULT LoadFromResourceByName(HMODULE hModule, LPCWSTR pszResourceName, LPCWSTR pszResourceType,
                                         std::shared_ptr<IKivImageStream>* ppImageStream) = 0;
  // The same with a numeric id (its low 16 bits); a type text that is one of
  // the standard type keywords ("BITMAP", "RCDATA" ...) stands for that
  // type's number.
  virtual HRESULT LoadFromResourceById(HMODULE hModule, UINT nResourceId, LPCWSTR pszResourceType,
                                       std::shared_ptr<IKivImageStream>* ppImageStream) = 0;

 protected:
  // Factories are released through the shared pointer that created them.
  ~IKivImageStreamFactory() = default;
};

}  // namespace Kiv::UX::UI::Bitmap
