#include "tests/e2e_support/LogExcerpt.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>
#include <utility>

namespace kiv::test::e2e {

std::string LogExcerpt(std::istream& in, size_t nKeep) {
  std::string sHead;
  std::deque<std::string> tail;
  size_t nLines = 0;
  for (std::string sLine; std::getline(in, sLine); ++nLines) {
    if (nLines < nKeep) {
      sHead += sLine + "\n";
      continue;
    }
    tail.push_back(std::move(sLine));
    if (tail.size() > nKeep) tail.pop_front();
  }
  const size_t nLeftOut = nLines - std::min(nLines, nKeep) - tail.size();
  std::string sOut = sHead;
  if (nLeftOut > 0)
    sOut += "[... " + std::to_string(nLeftOut) + (nLeftOut == 1 ? " line" : " lines") + " left out ...]\n";
  for (const std::string& sLine : tail) sOut += sLine + "\n";
  return sOut;
}

std::string LogExcerptOfText(const std::string& sText, size_t nKeep) {
  std::istringstream in(sText);
  return LogExcerpt(in, nKeep);
}

std::string LogExcerptOfFile(const std::string& sPath, size_t nKeep) {
  std::ifstream in(sPath);
  if (!in) return "(no log at " + sPath + ")\n";
  return LogExcerpt(in, nKeep);
}

}  // namespace kiv::test::e2e
