#include "testapp/app/WindowlessRun.h"

namespace kiv::testapp {

std::string WhyTheRunCannotGoOn(const SStartupOptions& options, const kiv::platform::backend::BackendStart& start) {
  using Outcome = kiv::platform::backend::BackendStart::Outcome;
  if (start.eOutcome == Outcome::ShowsWindows || options.nSeconds > 0 || options.bFirstFrame) return "";
  const std::string sInstead = "; --seconds <n> runs it that long without a window (--screenshot <file.png> saves it)";
  if (start.eOutcome == Outcome::HeadlessInstead) return "cannot show a window: " + start.sWhyNotTheOther + sInstead;
  return "KIV_PLATFORM=headless shows no window and takes no input, so nothing would end the program" + sInstead;
}

}  // namespace kiv::testapp
