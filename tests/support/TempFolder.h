#pragma once
// The one way tests, benchmarks and fuzz targets make a scratch folder: a
// fresh folder below the system's temporary folder (or a given one), removed
// with everything in it when the object goes. A folder that cannot be made
// throws std::system_error with the system's reason, so nothing is ever
// written beside the intended place; a test fails, a benchmark or fuzz
// target stops. Header-only and standard C++ only, so every program can use
// it without linking anything.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace kiv::test {

class CTempFolder {
 public:
  explicit CTempFolder(std::string_view prefix = "kiv",
                       const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    m_Path = pattern;
  }
  ~CTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_Path; }
  std::filesystem::path operator/(std::string_view name) const { return m_Path / name; }

 private:
  std::filesystem::path m_Path;
};

}  // namespace kiv::test
