#pragma once
// The unattended run's end: after a number of seconds the window is saved
// as a PNG file and closed (WM_CLOSE), which ends the program.

#include <memory>
#include <string>

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Bitmap {
class IKivImageStreamFactory;
}  // namespace Kiv::UX::UI::Bitmap

namespace kiv::testapp {

// Starts the one timer of the run; an empty path only closes the window.
bool StartScreenshotTimer(HWND hWnd, int nSeconds, const std::string& sPath,
                          std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pFactory);

// False once a screenshot could not be written.
bool ScreenshotSucceeded();

}  // namespace kiv::testapp
