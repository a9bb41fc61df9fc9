#include "platform/gdi/WindowDC.h"

#include <atomic>

#include "platform/base/Errors.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Surface.h"

namespace kiv::platform {
namespace {

std::atomic<IWindowDCProvider*> g_pProvider{nullptr};

bool IsScreen(HWND hWnd) { return !hWnd || hWnd == DesktopWindowHandle(); }

HDC CreateScreenDC() { return RegisterDC(std::make_shared<CDeviceContext>(DCKind::Screen)); }

HDC WindowDC(HWND hWnd, bool bWholeWindow) {
  if (IsScreen(hWnd)) return CreateScreenDC();
  IWindowDCProvider* pProvider = g_pProvider.load();
  if (!pProvider) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return pProvider->GetWindowDC(hWnd, bWholeWindow);
}

}  // namespace

void SetWindowDCProvider(IWindowDCProvider* pProvider) { g_pProvider.store(pProvider); }

}  // namespace kiv::platform

HWND GetDesktopWindow() { return kiv::platform::DesktopWindowHandle(); }

HDC GetDC(HWND hWnd) { return kiv::platform::WindowDC(hWnd, false); }

HDC GetWindowDC(HWND hWnd) { return kiv::platform::WindowDC(hWnd, true); }

int ReleaseDC(HWND hWnd, HDC hDC) {
  using namespace kiv::platform;
  if (!hDC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  auto pDC = HandleCast<CDeviceContext>(hDC, HandleKind::DC);
  if (pDC && pDC->Kind() == DCKind::Screen) return UnregisterHandle(reinterpret_cast<uintptr_t>(hDC)) ? 1 : 0;
  IWindowDCProvider* pProvider = g_pProvider.load();
  if (!pDC || !pProvider || pDC->Kind() != DCKind::Surface) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return pProvider->ReleaseWindowDC(hWnd, hDC);
}
