#pragma once
// The error-log records a test caused, as "File Class::Method: message" (the
// process id and the line left out); a record of another shape is kept whole.

#include <regex>
#include <string>
#include <vector>

#include "tests/diagnostics/support/LogCapture.h"

namespace kiv::test {

inline std::vector<std::string> BitmapRecords(const kiv::test::CLogCapture& capture) {
  static const std::regex shape(R"(^\[[0-9A-F]+\]\[\d{5,}\]\[(\w+)\(Kiv::UX::UI::Bitmap::([\w:]+)\)\] (.*)$)");
  std::vector<std::string> records;
  for (const std::string& record : capture.ErrorRecords()) {
    std::smatch m;
    records.push_back(std::regex_match(record, m, shape) ? m[1].str() + " " + m[2].str() + ": " + m[3].str() : record);
  }
  return records;
}

}  // namespace kiv::test
