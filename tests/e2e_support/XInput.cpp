#include "e2e_support/XInput.h"

#include <sstream>

#include "e2e_support/Process.h"

namespace kiv::e2e::xinput {
namespace {

ProcessResult Xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  return RunProcess(args);
}

bool Ok(std::vector<std::string> args) { return Xdotool(std::move(args)).Ok(); }

}  // namespace

bool MoveMouse(int x, int y) { return Ok({"mousemove", "--sync", std::to_string(x), std::to_string(y)}); }
bool Click(int nButton) { return Ok({"click", std::to_string(nButton)}); }
bool Key(const std::string& sKeys) { return Ok({"key", sKeys}); }
bool KeyDown(const std::string& sKey) { return Ok({"keydown", sKey}); }
bool KeyUp(const std::string& sKey) { return Ok({"keyup", sKey}); }
bool Type(const std::string& sUtf8) { return Ok({"type", sUtf8}); }

std::vector<unsigned long> FindWindows(const std::string& sNamePattern) {
  ProcessResult r = Xdotool({"search", "--name", sNamePattern});
  std::vector<unsigned long> ids;
  std::istringstream lines(r.sOutput);
  for (unsigned long id = 0; lines >> id;) ids.push_back(id);
  return ids;
}

bool ResizeWindow(unsigned long nWindow, int cx, int cy) {
  return Ok({"windowsize", std::to_string(nWindow), std::to_string(cx), std::to_string(cy)});
}

bool FocusWindow(unsigned long nWindow) { return Ok({"windowfocus", "--sync", std::to_string(nWindow)}); }

std::string WindowName(unsigned long nWindow) {
  std::string name = Xdotool({"getwindowname", std::to_string(nWindow)}).sOutput;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

}  // namespace kiv::e2e::xinput
