// TestKivUI's text input and another X client (xclip) share the X
// clipboard: what the input copies, xclip reads, served by the program while
// it runs; what xclip holds, the input pastes.

#include <string>

#include "tests/e2e_support/Process.h"
#include "tests/e2e_support/XInput.h"
#include "tests/testapp/e2e/TestKivUIProgramE2e.h"

namespace kiv::test {
namespace {

namespace xi = e2e::xinput;

// The showcase's text input, in the client area.
constexpr int kInputX = 150, kInputY = 268;

std::string ReadClipboard() {
  e2e::ProcessResult r = e2e::RunProcess({"xclip", "-selection", "clipboard", "-o"});
  return r.Ok() ? r.sOutput : "<" + r.sOutput + ">";
}

// xclip keeps serving the text from the background once it holds the selection.
bool WriteClipboard(const std::string& sUtf8) {
  return e2e::RunProcess({"sh", "-c", "printf %s \"$1\" | xclip -selection clipboard -i >/dev/null 2>&1", "sh", sUtf8})
      .Ok();
}

class TestKivUIClipboardE2e : public TestKivUIProgramE2e {};

TEST_F(TestKivUIClipboardE2e, TheInputCopiesToAndPastesFromAnotherProgram) {
  ASSERT_NO_FATAL_FAILURE(ShowShowcase());
  ASSERT_TRUE(Click(kInputX, kInputY));
  ASSERT_TRUE(xi::Type("alpha beta"));
  ASSERT_TRUE(xi::Key("ctrl+a"));
  ASSERT_TRUE(xi::Key("ctrl+c"));
  std::string seen;
  EXPECT_TRUE(e2e::Eventually([&] { return (seen = ReadClipboard()) == "alpha beta"; })) << seen;

  // Pasted at the end, then the whole text copied back by Ctrl+Insert.
  ASSERT_TRUE(WriteClipboard("PASTED-日本"));
  ASSERT_TRUE(e2e::Eventually([&] { return ReadClipboard() == "PASTED-日本"; }));
  ASSERT_TRUE(xi::Key("End"));
  ASSERT_TRUE(xi::Key("ctrl+v"));
  ASSERT_TRUE(xi::Key("ctrl+a"));
  ASSERT_TRUE(xi::Key("ctrl+Insert"));
  EXPECT_TRUE(e2e::Eventually([&] { return (seen = ReadClipboard()) == "alpha betaPASTED-日本"; })) << seen;

  // A cut word goes to the clipboard and undo brings it back into the text.
  ASSERT_TRUE(xi::Key("Home"));
  ASSERT_TRUE(xi::Key("ctrl+shift+Right"));
  ASSERT_TRUE(xi::Key("ctrl+x"));
  EXPECT_TRUE(e2e::Eventually([&] { return (seen = ReadClipboard()) == "alpha "; })) << seen;
  ASSERT_TRUE(xi::Key("ctrl+z"));
  ASSERT_TRUE(xi::Key("ctrl+a"));
  ASSERT_TRUE(xi::Key("ctrl+c"));
  EXPECT_TRUE(e2e::Eventually([&] { return (seen = ReadClipboard()) == "alpha betaPASTED-日本"; })) << seen;
}

}  // namespace
}  // namespace kiv::test
