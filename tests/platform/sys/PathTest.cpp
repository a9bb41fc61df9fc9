#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/base/Errors.h"
#include "platform/sys/Path.h"
#include "tests/platform/support/TempDir.h"

namespace {

std::u16string Buffer(const std::u16string& s) {
  std::u16string b(MAX_PATH, u'\0');
  s.copy(b.data(), s.size());
  return b;
}

std::u16string Text(const std::u16string& b) { return std::u16string(b.c_str()); }

TEST(Path, FindFileNameAndExtension) {
  struct Case {
    std::u16string path, name, ext;
  } cases[] = {
      {u"/a/b/file.txt", u"file.txt", u".txt"},
      {u"C:\\dir\\KivUIPanel", u"KivUIPanel", u""},
      {u"dir\\sub/file.tar.gz", u"file.tar.gz", u".gz"},
      {u"/a/dir.d/", u"dir.d/", u""},
      {u"name", u"name", u""},
      {u"C:name.x", u"name.x", u".x"},
      {u"/", u"/", u""},
      {u"", u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::u16string(PathFindFileNameW(c.path.c_str())), c.name) << kiv::platform::Utf16ToUtf8(c.path);
    EXPECT_EQ(std::u16string(PathFindExtensionW(c.path.c_str())), c.ext) << kiv::platform::Utf16ToUtf8(c.path);
  }
  EXPECT_EQ(PathFindFileNameW(nullptr), nullptr);
}

TEST(Path, AppendAndCombine) {
  struct Case {
    std::u16string path, more, appended, combined;
  } cases[] = {
      {u"/exe/dir/", u".\\logs", u"/exe/dir/logs", u"/exe/dir/logs"},
      {u"/exe/dir", u"logs", u"/exe/dir/logs", u"/exe/dir/logs"},
      {u"\\exe\\dir", u"sub\\..\\img.png", u"/exe/dir/img.png", u"/exe/dir/img.png"},
      {u"/exe/dir", u"../up", u"/exe/up", u"/exe/up"},
      {u"/exe/dir", u"/abs/x", u"/exe/dir/abs/x", u"/abs/x"},
      {u"", u"piece", u"piece", u"piece"},
      {u"/", u"home", u"/home", u"/home"},
      {u"rel", u"../../x", u"../x", u"../x"},
      {u"/a", u"../../x", u"/x", u"/x"},
      {u"a//b", u"c", u"a/b/c", u"a/b/c"},
      {u"/dir/", u"", u"/dir/", u"/dir/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(kiv::platform::Utf16ToUtf8(c.path + u" + " + c.more));
    auto appended = Buffer(c.path);
    EXPECT_TRUE(PathAppendW(appended.data(), c.more.c_str()));
    EXPECT_EQ(Text(appended), c.appended);
    std::u16string combined(MAX_PATH, u'\0');
    EXPECT_EQ(PathCombineW(combined.data(), c.path.c_str(), c.more.c_str()), combined.data());
    EXPECT_EQ(Text(combined), c.combined);
  }
}

TEST(Path, JoinsThatDoNotFitFail) {
  auto path = Buffer(u"/" + std::u16string(200, u'a'));
  const std::u16string before = Text(path);
  EXPECT_FALSE(PathAppendW(path.data(), std::u16string(60, u'b').c_str()));
  EXPECT_EQ(Text(path), before);
  EXPECT_TRUE(PathAppendW(path.data(), std::u16string(57, u'b').c_str()));  // 259 units
  std::u16string dest(MAX_PATH, u'x');
  EXPECT_EQ(PathCombineW(dest.data(), before.c_str(), std::u16string(60, u'b').c_str()), nullptr);
  EXPECT_EQ(Text(dest), u"");
  EXPECT_EQ(PathCombineW(dest.data(), nullptr, nullptr), nullptr);
  auto same = Buffer(u"/x");
  EXPECT_EQ(PathCombineW(same.data(), same.data(), u"y"), same.data());  // the destination may be the folder
  EXPECT_EQ(Text(same), u"/x/y");
}

TEST(Path, RemoveFileSpec) {
  struct Case {
    std::u16string path, result;
    bool bRemoved;
  } cases[] = {
      {u"/dir/file.xml", u"/dir", true},
      {u"C:\\TEST\\sample.txt", u"C:\\TEST", true},
      {u"/dir/sub/", u"/dir/sub", true},
      {u"/file", u"/", true},
      {u"C:\\file", u"C:\\", true},
      {u"/", u"/", false},
      {u"C:\\", u"C:\\", false},
      {u"file.xml", u"", true},
      {u"", u"", false},
      {u"rel\\file", u"rel", true},
  };
  for (const auto& c : cases) {
    auto b = Buffer(c.path);
    EXPECT_EQ(PathRemoveFileSpecW(b.data()), c.bRemoved ? TRUE : FALSE) << kiv::platform::Utf16ToUtf8(c.path);
    EXPECT_EQ(Text(b), c.result) << kiv::platform::Utf16ToUtf8(c.path);
  }
}

TEST(Path, RenameExtensionAndAddSeparator) {
  struct Case {
    std::u16string path, ext, result;
  } cases[] = {
      {u"/logs/TestKivUI.log", u".bak", u"/logs/TestKivUI.bak"},
      {u"C:\\logs\\app", u".bak", u"C:\\logs\\app.bak"},
      {u"/a.b/c", u".d", u"/a.b/c.d"},
      {u"x.tar.gz", u".zip", u"x.tar.zip"},
  };
  for (const auto& c : cases) {
    auto b = Buffer(c.path);
    EXPECT_TRUE(PathRenameExtensionW(b.data(), c.ext.c_str()));
    EXPECT_EQ(Text(b), c.result);
  }
  auto longName = Buffer(std::u16string(257, u'a') + u".x");
  EXPECT_FALSE(PathRenameExtensionW(longName.data(), u".bak"));

  struct Sep {
    std::u16string path, result;
  } seps[] = {{u"/dir", u"/dir/"}, {u"C:\\dir\\", u"C:\\dir\\"}, {u"dir/", u"dir/"}, {u"", u""}};
  for (const auto& c : seps) {
    auto b = Buffer(c.path);
    EXPECT_EQ(PathAddBackslashW(b.data()), b.data() + c.result.size());
    EXPECT_EQ(Text(b), c.result);
  }
}

TEST(Path, IsRelative) {
  struct Case {
    std::u16string path;
    bool bRelative;
  } cases[] = {{u"images/a.png", true}, {u".\\logs", true}, {u"..\\x", true},  {u"", true},
               {u"/usr/x", false},      {u"\\x", false},    {u"C:\\x", false}, {u"C:x", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(PathIsRelativeW(c.path.c_str()), c.bRelative ? TRUE : FALSE) << kiv::platform::Utf16ToUtf8(c.path);
  }
}

TEST(Path, SplitPath) {
  struct Case {
    std::u16string path, drive, dir, name, ext;
  } cases[] = {
      {u"/home/u/bin/TestKivUI", u"", u"/home/u/bin/", u"TestKivUI", u""},
      {u"C:\\Apps\\TestKivUI.exe", u"C:", u"\\Apps\\", u"TestKivUI", u".exe"},
      {u"mixed\\dir/file.tar.gz", u"", u"mixed\\dir/", u"file.tar", u".gz"},
      {u"file", u"", u"", u"file", u""},
      {u"/dir.d/", u"", u"/dir.d/", u"", u""},
  };
  for (const auto& c : cases) {
    WCHAR drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    EXPECT_EQ(_wsplitpath_s(c.path.c_str(), drive, dir, name, ext), 0);
    EXPECT_EQ(std::u16string(drive), c.drive);
    EXPECT_EQ(std::u16string(dir), c.dir);
    EXPECT_EQ(std::u16string(name), c.name);
    EXPECT_EQ(std::u16string(ext), c.ext);
  }
  WCHAR dir[MAX_PATH];
  EXPECT_EQ(_wsplitpath_s(u"/a/b", nullptr, 0, dir, MAX_PATH, nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(std::u16string(dir), u"/a/");
  EXPECT_EQ(_wsplitpath_s(u"/a/b", nullptr, 3, dir, MAX_PATH, nullptr, 0, nullptr, 0), EINVAL);
  EXPECT_EQ(_wsplitpath_s(nullptr, nullptr, 0, dir, MAX_PATH, nullptr, 0, nullptr, 0), EINVAL);
  WCHAR tiny[3], name[MAX_PATH] = u"untouched";
  EXPECT_EQ(_wsplitpath_s(u"/long/x", nullptr, 0, tiny, 3, name, MAX_PATH, nullptr, 0), ERANGE);
  EXPECT_EQ(tiny[0], 0);
  EXPECT_EQ(name[0], 0);
}

TEST(Path, FileExists) {
  kiv::test::CTempDir dir;
  EXPECT_TRUE(PathFileExistsW(dir.Wide("", true).c_str()));
  EXPECT_FALSE(PathFileExistsW(dir.Wide("none").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(PathFileExistsW(nullptr));
}

}  // namespace
