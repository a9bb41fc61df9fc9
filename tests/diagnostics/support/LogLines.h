#pragma once
// The lines of a log file's text: the log writes CR LF after every line.

#include <string>
#include <vector>

namespace kiv::test {

// The CR LF terminated lines of a text, without their terminators.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));  // an unterminated rest
  return lines;
}

}  // namespace kiv::test
