/*
 * Turns each input or window request into one run of xdotool and waits for it to end. Actions
 * report only whether the run succeeded; queries parse its standard output, either as NAME=value
 * lines or as plain window ids. No state is kept here between calls.
 */
#include "tests/e2e_support/XInput.h"

#include <cstdlib>
#include <map>
#include <sstream>

#include "tests/e2e_support/Process.h"

namespace kiv::test::e2e::xinput {
namespace {

ProcessResult Xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  return RunProcess(args);
}

bool Ok(std::vector<std::string> args) { return Xdotool(std::move(args)).Ok(); }

// The NAME=value lines of xdotool's --shell output; empty if it failed.
std::map<std::string, int> ShellValues(std::vector<std::string> args) {
  ProcessResult r = Xdotool(std::move(args));
  std::map<std::string, int> values;
  if (!r.Ok()) return values;
  std::istringstream lines(r.sOutput);
  // A line "X=120" stores 120 under "X"; a line without an equals sign is skipped.
  for (std::string line; std::getline(lines, line);)
    if (auto eq = line.find('='); eq != std::string::npos)
      values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
  return values;
}

bool PointerIsAt(int x, int y) {
  std::map<std::string, int> at = ShellValues({"getmouselocation", "--shell"});
  // The counts come first because operator[] would insert 0 for a missing name, and a failed query
  // would then pass for a pointer at (0, 0).
  return at.count("X") && at.count("Y") && at["X"] == x && at["Y"] == y;
}

}  // namespace

// --sync waits until the pointer has moved, which it never does when it is
// there already.
bool MoveMouse(int x, int y) {
  return PointerIsAt(x, y) || Ok({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
}
bool Click(int nButton) { return Ok({"click", std::to_string(nButton)}); }
bool Key(const std::string& sKeys) { return Ok({"key", sKeys}); }
// The key stays down after the run ends, until KeyUp() releases it.
bool KeyDown(const std::string& sKey) { return Ok({"keydown", sKey}); }
bool KeyUp(const std::string& sKey) { return Ok({"keyup", sKey}); }
bool Type(const std::string& sUtf8) { return Ok({"type", sUtf8}); }

std::vector<unsigned long> FindWindows(const std::string& sNamePattern) {
  ProcessResult r = Xdotool({"search", "--name", sNamePattern});
  std::vector<unsigned long> ids;
  std::istringstream lines(r.sOutput);
  // Reads one decimal id after another and stops at the first text that is not a number; no output
  // gives an empty list.
  for (unsigned long id = 0; lines >> id;) ids.push_back(id);
  return ids;
}

bool ResizeWindow(unsigned long nWindow, int cx, int cy) {
  return Ok({"windowsize", std::to_string(nWindow), std::to_string(cx), std::to_string(cy)});
}

bool MoveWindow(unsigned long nWindow, int x, int y) {
  return Ok({"windowmove", std::to_string(nWindow), std::to_string(x), std::to_string(y)});
}

bool WindowGeometry(unsigned long nWindow, int* pX, int* pY, int* pWidth, int* pHeight) {
  std::map<std::string, int> values = ShellValues({"getwindowgeometry", "--shell", std::to_string(nWindow)});
  // On failure the outputs are left untouched, which Geometry() relies on for its all-zero answer.
  if (!values.count("X") || !values.count("WIDTH")) return false;
  *pX = values["X"];
  *pY = values["Y"];
  *pWidth = values["WIDTH"];
  *pHeight = values["HEIGHT"];
  return true;
}

unsigned long FocusedWindow() {
  // With -f xdotool reports the very window that has the focus; without it, it would climb to a
  // parent that looks like a client's top-level window.
  ProcessResult r = Xdotool({"getwindowfocus", "-f"});
  return r.Ok() ? std::strtoul(r.sOutput.c_str(), nullptr, 10) : 0;
}

bool FocusWindow(unsigned long nWindow) { return Ok({"windowfocus", "--sync", std::to_string(nWindow)}); }

bool FocusTheRoot() {
  // Depth 0 keeps the search at the root window itself, whose id is then focused like any other;
  // if none could be read, no focus is requested.
  ProcessResult r = Xdotool({"search", "--maxdepth", "0", "--name", ""});
  unsigned long root = r.Ok() ? std::strtoul(r.sOutput.c_str(), nullptr, 10) : 0;
  return root != 0 && FocusWindow(root);
}

std::string WindowName(unsigned long nWindow) {
  // The name comes with a line end, which would spoil a comparison with the title.
  std::string name = Xdotool({"getwindowname", std::to_string(nWindow)}).sOutput;
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

}  // namespace kiv::test::e2e::xinput
