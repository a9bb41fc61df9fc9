#pragma once
// A fresh folder below the system's temporary folder, removed with everything
// in it when the object goes, and the file reading and writing the tests do
// in it. Header-only, so a suite of any layer can use it without linking.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Utf.h"

namespace kiv::test {

inline std::u16string Wide(const std::filesystem::path& path) { return kiv::platform::Utf8ToUtf16(path.string()); }

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  WriteFileBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

class CTempDir {
 public:
  // Throws when no folder can be made, which fails the test that wanted it.
  CTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kiv-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    m_Path = pattern;
  }
  ~CTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
  }
  CTempDir(const CTempDir&) = delete;
  CTempDir& operator=(const CTempDir&) = delete;

  const std::filesystem::path& Path() const { return m_Path; }
  std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }
  // The path of a name inside the folder as a plain string.
  std::string Native(const std::string& name) const { return (m_Path / name).string(); }
  // The wide path of a name inside the folder, with '\' separators when asked.
  std::u16string Wide(const std::string& name, bool bBackslashes = false) const {
    std::u16string w = kiv::test::Wide(m_Path / name);
    if (bBackslashes) {
      for (auto& c : w) c = c == u'/' ? u'\\' : c;
    }
    return w;
  }

  // Writes a file of the given bytes into the folder and returns its path.
  template <typename Bytes>
  std::filesystem::path Write(const std::string& name, const Bytes& bytes) const {
    const std::filesystem::path path = m_Path / name;
    WriteFileBytes(path, bytes);
    return path;
  }

 private:
  std::filesystem::path m_Path;
};

}  // namespace kiv::test
