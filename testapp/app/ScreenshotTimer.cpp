#include "testapp/app/ScreenshotTimer.h"

#include <cstdio>

#include "bitmap/IKivImageStreamFactory.h"
#include "platform/Win.h"
#include "testapp/support/Screenshot.h"

namespace kiv::testapp {
namespace {

constexpr UINT_PTR kScreenshotTimerId = 0x5C5C;

struct SScreenshot {
  std::string sPath;
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pFactory;
  bool bSucceeded = true;
};

SScreenshot& Screenshot() {
  static SScreenshot s;
  return s;
}

void CALLBACK OnScreenshotTimer(HWND hWnd, UINT /*uMsg*/, UINT_PTR nId, DWORD /*dwTime*/) {
  KillTimer(hWnd, nId);
  SScreenshot& shot = Screenshot();
  if (!shot.sPath.empty()) {
    // What is on the screen now, composed.
    UpdateWindow(hWnd);
    const HRESULT hr = SaveWindowPng(hWnd, shot.pFactory.get(), shot.sPath.c_str());
    if (FAILED(hr)) {
      std::fprintf(stderr, "could not save %s [0x%08X]\n", shot.sPath.c_str(), static_cast<unsigned>(hr));
      shot.bSucceeded = false;
    }
  }
  shot.pFactory.reset();
  PostMessageW(hWnd, WM_CLOSE, 0, 0);
}

}  // namespace

bool StartScreenshotTimer(HWND hWnd, int nSeconds, const std::string& sPath,
                          std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pFactory) {
  if (nSeconds <= 0 || (!sPath.empty() && !pFactory)) return false;
  Screenshot() = SScreenshot{sPath, std::move(pFactory), true};
  return SetTimer(hWnd, kScreenshotTimerId, static_cast<UINT>(nSeconds) * 1000, &OnScreenshotTimer) != 0;
}

bool ScreenshotSucceeded() { return Screenshot().bSucceeded; }

}  // namespace kiv::testapp
