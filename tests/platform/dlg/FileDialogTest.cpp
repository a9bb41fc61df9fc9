/*
 * Runs the file-open dialog against a small temporary folder, through GetOpenFileNameW and through
 * CFileDialog. A hook receives the dialog's window and acts as the user, filling in the name box,
 * choosing list rows and pressing buttons by message. The tests then compare the returned path or
 * the extended error code. The hook is global state, so it is set before each dialog opens and
 * removed in TearDown.
 */
#include <gtest/gtest.h>

#include "platform/Dlg.h"
#include "tests/platform/support/TempDir.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;
namespace dlg = kiv::platform::dlg;

class FileDialog : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    std::filesystem::create_directory(dir / "sub");
    // The folder "sub" must exist before its file is written. The names are created out of order
    // and in mixed case, so sorting and case-blind filtering both show in the listing.
    for (const char* name : {"b.xml", "a.XML", "notes.txt", "sub/inner.xml"}) WriteFileBytes(dir / name, "x");
    folder = Wide(dir.Path());
  }
  void TearDown() override {
    // Hooks capture locals of the test by reference and must not stay installed after it.
    dlg::SetFileDialogHook(nullptr);
    WinTest::TearDown();
  }
  std::vector<std::u16string> Rows(HWND hDlg) {
    std::vector<std::u16string> rows;
    HWND list = GetDlgItem(hDlg, dlg::kFileDialogList);
    for (LRESULT i = 0, n = SendMessageW(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
      char16_t buf[260];
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
      rows.push_back(buf);
    }
    return rows;
  }
  // Runs the dialog with the script; the path it returned, or "" after Cancel.
  std::u16string Run(std::function<void(HWND)> script, DWORD flags = OFN_FILEMUSTEXIST) {
    dlg::SetFileDialogHook(std::move(script));
    char16_t file[260] = {0};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    // Pairs of label and pattern, each ended by a zero. The literal's own terminator supplies the
    // second zero that closes the list.
    ofn.lpstrFilter = u"XML (*.xml)\0*.xml\0All\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = 260;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrDefExt = u"xml";
    ofn.Flags = flags;
    // Cancel and failure both give an empty string here; CommDlgExtendedError tells them apart.
    return GetOpenFileNameW(&ofn) ? std::u16string(file) : std::u16string();
  }
  CTempDir dir;
  std::u16string folder;
};

TEST_F(FileDialog, ListsFoldersAndTheFilteredFilesAndReturnsTheFullPath) {
  std::vector<std::u16string> rows;
  std::u16string shown;
  std::u16string path = Run([&](HWND h) {
    rows = Rows(h);
    char16_t buf[1024];
    GetDlgItemTextW(h, dlg::kFileDialogFolder, buf, 1024);
    shown = buf;
    SetDlgItemTextW(h, dlg::kFileDialogName, u"b");  // the default extension is added
    // Posted, not sent, so the script returns before the dialog handles OK.
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  // Folders come first in brackets, then the files in order. "a.XML" passes the *.xml filter
  // despite its case, and "notes.txt" is left out.
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"[..]", u"[sub]", u"a.XML", u"b.xml"}));
  EXPECT_EQ(shown, folder);
  EXPECT_EQ(path, folder + u"/b.xml");
}

TEST_F(FileDialog, DoubleClickOpensAFolderAndAMissingFileKeepsTheDialogOpen) {
  std::vector<std::u16string> inner;
  int step = 0;
  std::u16string path = Run([&](HWND h) {
    HWND list = GetDlgItem(h, dlg::kFileDialogList);
    SendMessageW(list, LB_SETCURSEL, 1, 0);  // [sub]
    SendMessageW(h, WM_COMMAND, MAKEWPARAM(dlg::kFileDialogList, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    inner = Rows(h);
    SetDlgItemTextW(h, dlg::kFileDialogName, u"missing.xml");
    // Sent, so the dialog has already dealt with the missing file when the next line looks at it.
    SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // 1 means the dialog stayed open and 2 that it closed; 0 would mean the script never got this
    // far.
    step = IsWindowVisible(h) ? 1 : 2;
    SendMessageW(list, LB_SETCURSEL, 1, 0);  // inner.xml
    // LB_SETCURSEL sends no notification, so the change is announced by hand; this is what
    // replaces "missing.xml" as the chosen name.
    SendMessageW(h, WM_COMMAND, MAKEWPARAM(dlg::kFileDialogList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    SendMessageW(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(inner, (std::vector<std::u16string>{u"[..]", u"inner.xml"}));
  EXPECT_EQ(step, 1);
  EXPECT_EQ(path, folder + u"/sub/inner.xml");
}

TEST_F(FileDialog, CancelAndEscapeReturnNothingAndASmallBufferFails) {
  EXPECT_EQ(Run([](HWND h) { PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }), u"");
  // Zero marks a plain cancel, not an error.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(Run([](HWND) {
              hl::KeyDown(VK_ESCAPE);
              hl::KeyUp(VK_ESCAPE);
            }),
            u"");
  dlg::SetFileDialogHook([](HWND h) {
    SetDlgItemTextW(h, dlg::kFileDialogName, u"a.XML");
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  // Four characters, terminator included, cannot hold the full path of "a.XML".
  char16_t tiny[4] = {0};
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.lpstrFile = tiny;
  ofn.nMaxFile = 4;
  ofn.lpstrInitialDir = folder.c_str();
  EXPECT_FALSE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  // A structure size that matches no OPENFILENAMEW is refused with its own error code.
  ofn.lStructSize = 1;
  EXPECT_FALSE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
}

TEST_F(FileDialog, TheMfcStyleDialogTakesAPipeSeparatedFilter) {
  dlg::SetFileDialogHook([](HWND h) {
    SetDlgItemTextW(h, dlg::kFileDialogName, u"notes");
    PostMessageW(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  std::u16string initial = folder + u"/";
  // Pipes stand where the plain API has zeros, and the double pipe ends the list. The default
  // extension turns "notes" into "notes.txt".
  CFileDialog fd(TRUE, u"txt", nullptr, OFN_READONLY | OFN_HIDEREADONLY, u"Text (*.txt)|*.txt||");
  fd.m_ofn.lpstrInitialDir = folder.c_str();
  ASSERT_EQ(fd.DoModal(), IDOK);
  EXPECT_EQ(std::u16string(fd.GetPathName().GetString()), folder + u"/notes.txt");
  EXPECT_EQ(std::u16string(fd.GetFileName().GetString()), u"notes.txt");
}

}  // namespace
}  // namespace kiv::test
