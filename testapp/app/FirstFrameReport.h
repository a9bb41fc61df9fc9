#pragma once
// The start-up measurement's end: once the main window's first frame is on
// the screen, one line goes to standard output and the window is closed
// (WM_CLOSE), which ends the program:
//
//   first frame <CLOCK_MONOTONIC nanoseconds> <client width>x<client height>
//
// A script that reads the same clock before it starts the program gets the
// time from exec to the first frame, without the program's exit.

#include "platform/base/Types.h"

namespace kiv::testapp {

// Waits for the first idle moment after the window is shown: paints come
// before timers, and the timer paints what is still pending first.
bool StartFirstFrameReport(HWND hWnd);

}  // namespace kiv::testapp
