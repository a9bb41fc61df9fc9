// The loader tests' scratch folder fails loudly when no folder can be made.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <system_error>

#include "tests/loader/support/LoaderTestSupport.h"

namespace {

// Points the temporary folder elsewhere for one test.
class CTemporaryFolderVariable {
 public:
  explicit CTemporaryFolderVariable(const char* psValue) {
    if (const char* psOld = getenv("TMPDIR")) m_Old = psOld;
    setenv("TMPDIR", psValue, 1);
  }
  ~CTemporaryFolderVariable() {
    if (m_Old) {
      setenv("TMPDIR", m_Old->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> m_Old;
};

// /proc is a folder in which nobody, root included, can make one; a folder
// without a name would send every Write to the root.
TEST(ScratchFolder, ThatCannotBeMadeThrows) {
  const CTemporaryFolderVariable tmp("/proc");
  EXPECT_THROW(kiv::test::CScratchFolder folder, std::system_error);
}

}  // namespace
