#pragma once
// Saves what a window's client area shows as an 8-bit RGB PNG file.

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {
class IKivImageStreamFactory;
}  // namespace Kiv::UX::UI::Bitmap

namespace kiv::testapp {

HRESULT SaveWindowPng(HWND hWnd, Kiv::UX::UI::Bitmap::IKivImageStreamFactory* pFactory, const char* pszPath);

}  // namespace kiv::testapp
