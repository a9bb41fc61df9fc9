#pragma once
// The scratch folder (tests/support/TempFolder.h) and the file reading and
// writing the tests do in it. Header-only, so a suite of any layer can use it
// without linking.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Utf.h"
#include "tests/support/TempFolder.h"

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

// The scratch folder with the conversions and file writing the platform
// tests want.
class CTempDir : public CTempFolder {
 public:
  CTempDir() : CTempFolder("kiv-test") {}

  // The path of a name inside the folder as a plain string.
  std::string Native(const std::string& name) const { return (Path() / name).string(); }
  // The wide path of a name inside the folder, with '\' separators when asked.
  std::u16string Wide(const std::string& name, bool bBackslashes = false) const {
    std::u16string w = kiv::test::Wide(Path() / name);
    if (bBackslashes) {
      for (auto& c : w) c = c == u'/' ? u'\\' : c;
    }
    return w;
  }

  // Writes a file of the given bytes into the folder and returns its path.
  template <typename Bytes>
  std::filesystem::path Write(const std::string& name, const Bytes& bytes) const {
    const std::filesystem::path path = Path() / name;
    WriteFileBytes(path, bytes);
    return path;
  }
};

}  // namespace kiv::test
