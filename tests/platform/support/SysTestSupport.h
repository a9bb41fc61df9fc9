#pragma once
// Helpers of the system-services tests: a private temporary folder and wide
// paths inside it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/base/Types.h"
#include "platform/base/Utf.h"

namespace kiv::test {

class CTempFolder {
 public:
  CTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kiv-sys-XXXXXX").string();
    if (::mkdtemp(pattern.data())) m_path = pattern;
  }
  ~CTempFolder() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string Native(const std::string& name) const { return m_path + "/" + name; }
  // The wide path of a name inside the folder, with '\' separators when asked.
  std::u16string Wide(const std::string& name, bool bBackslashes = false) const {
    std::u16string w = platform::Utf8ToUtf16(Native(name));
    if (bBackslashes) {
      for (auto& c : w) c = c == u'/' ? u'\\' : c;
    }
    return w;
  }

 private:
  std::string m_path;
};

}  // namespace kiv::test
