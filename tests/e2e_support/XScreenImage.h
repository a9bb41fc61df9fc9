#pragma once
// The screen of the test's X server read by the test process itself, on a
// connection of its own: a capture without starting xwd, quick enough to
// catch what shows for a quarter of a second on a loaded machine.

#include <string>

#include "tests/e2e_support/XwdImage.h"

namespace kiv::test::e2e {

// False, with the reason in *pError, when the server cannot be asked or its
// screen is not of 24-bit true colour (what the harness's Xvfb gives).
bool CaptureScreenDirectly(XwdImage* pImage, std::string* pError);

}  // namespace kiv::test::e2e
