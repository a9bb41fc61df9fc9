#pragma once
// The program's command line: an optional definition file opened at start,
// and for unattended runs a screenshot of the window taken after a number of
// seconds, after which the program ends; or, for the start-up measurement,
// a line on standard output once the first frame is shown, after which the
// program ends.
//
//   testkivui [<definition.xml>] [--screenshot <file.png> --seconds <n>] [--first-frame]

#include <string>

#include "platform/Str.h"

namespace kiv::testapp {

struct SStartupOptions {
  CString sFilePath;         // empty: start empty
  std::string sScreenshot;   // empty: none
  int nSeconds = 0;          // 0: run until closed
  bool bFirstFrame = false;  // report the first frame and end
};

// False for an unknown option, a second path, a missing or non-positive
// number of seconds, or a screenshot without seconds.
bool ParseStartupOptions(int argc, const char* const* argv, SStartupOptions* pOptions);

}  // namespace kiv::testapp
