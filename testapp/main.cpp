// TestKivUI: the dialog program that opens a UI definition file, shows it in
// its own window and inspects it.
//
//   testkivui [<definition.xml>] [--screenshot <file.png> --seconds <n>] [--first-frame]
//
// A path opens that definition at start, as the open command does. With
// --seconds the program ends by itself after n seconds; with --screenshot it
// saves its window as it shows then. With --first-frame it prints when its
// first frame is shown and ends (bench/startup measures start-up with it).
// Where no window can show (the headless backend), only a run that ends by
// itself goes on; any other ends at once with why on the error output.
#include <cstdio>
#include <string>

#include "testapp/app/AtlMyModule.h"
#include "testapp/app/ScreenshotTimer.h"
#include "testapp/app/TestKivUIApp.h"
#include "testapp/app/WindowlessRun.h"

CAtlMyModule _AtlModule;
CTestKivUIApp theApp;

int main(int argc, char** argv) {
  kiv::testapp::SStartupOptions options;
  if (!kiv::testapp::ParseStartupOptions(argc, argv, &options)) {
    std::fprintf(stderr, "usage: %s [<definition.xml>] [--screenshot <file.png> --seconds <n>] [--first-frame]\n",
                 argv[0]);
    return 2;
  }
  const std::string sWhyNot =
      kiv::testapp::WhyTheRunCannotGoOn(options, kiv::platform::backend::HowTheBackendStarted());
  if (!sWhyNot.empty()) {
    std::fprintf(stderr, "testkivui: %s\n", sWhyNot.c_str());
    return 1;
  }
  theApp.SetStartupOptions(options);
  const int nExitCode = AfxWinMain();
  return kiv::testapp::ScreenshotSucceeded() ? nExitCode : 1;
}
