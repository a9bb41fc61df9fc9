#pragma once
// A program's log cut down for a failure message: a server that tries every
// display number may write a hundred thousand lines, and what says why it
// gave up comes last.

#include <cstddef>
#include <istream>
#include <string>

namespace kiv::test::e2e {

inline constexpr size_t kExcerptLines = 10;

// The first and the last nKeep lines, and between them a line that counts
// those left out; the text whole when it has no more than 2 * nKeep lines.
std::string LogExcerpt(std::istream& in, size_t nKeep = kExcerptLines);
std::string LogExcerptOfText(const std::string& sText, size_t nKeep = kExcerptLines);
std::string LogExcerptOfFile(const std::string& sPath, size_t nKeep = kExcerptLines);

}  // namespace kiv::test::e2e
