/*
 * Reads folders and handles paths for the file-open dialog, taking UTF-16 strings at its edges and
 * converting to UTF-8 for std::filesystem inside. Listing a folder splits its entries into
 * folders, which are all kept, and files, which must match the patterns. File system errors are
 * not thrown by the listing and the type tests but show up as a shorter list or as false. Nothing
 * is kept between calls.
 */
#include "platform/dlg/FileDialogFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/base/Utf.h"
#include "platform/str/CrtCompare.h"

namespace kiv::platform::dlg {
namespace {

namespace fs = std::filesystem;

// Folds A to Z only; other letters must match exactly.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool Glob(std::u16string_view name, std::u16string_view pat) {
  size_t n = 0, p = 0, star = std::u16string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == u'?' || Lower(pat[p]) == Lower(name[n]))) {
      ++n, ++p;
    } else if (p < pat.size() && pat[p] == u'*') {
      // Remembers the star and lets it match nothing at first. On a later mismatch the branch
      // below returns here and lets it take one more character: for "abc.xml" and "*.xml" it grows
      // to "abc" before the rest fits. Going back to the latest star is enough.
      star = p++, mark = n;
    } else if (star != std::u16string_view::npos) {
      p = star + 1, n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == u'*') ++p;
  return p == pat.size();
}

fs::path ToPath(const std::u16string& s) { return fs::path(Utf16ToUtf8(s)); }
std::u16string FromPath(const fs::path& p) { return Utf8ToUtf16(p.generic_string()); }

bool Less(const std::u16string& a, const std::u16string& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; }

}  // namespace

bool MatchesFilter(const std::u16string& sName, const std::u16string& sPatterns) {
  if (sPatterns.empty()) return true;
  size_t start = 0;
  while (start <= sPatterns.size()) {
    size_t end = sPatterns.find(u';', start);
    std::u16string_view pat =
        std::u16string_view(sPatterns).substr(start, end == std::u16string::npos ? end : end - start);
    while (!pat.empty() && pat.front() == u' ') pat.remove_prefix(1);
    // "*.*" also accepts names without a dot, which Glob would refuse. Empty pieces, as after a
    // trailing ';', match nothing.
    if (pat == u"*.*" || (!pat.empty() && Glob(sName, pat))) return true;
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  return false;
}

FolderListing ListFolder(const std::u16string& sFolder, const std::u16string& sPatterns) {
  FolderListing out;
  std::error_code ec;
  fs::path folder = ToPath(sFolder);
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::u16string name = Utf8ToUtf16(it->path().filename().string());
    std::error_code ecType;
    // An entry whose type cannot be read counts as no folder and goes on to the pattern test.
    if (it->is_directory(ecType))
      out.folders.push_back(name);
    else if (MatchesFilter(name, sPatterns))
      out.files.push_back(name);
  }
  std::sort(out.folders.begin(), out.folders.end(), Less);
  std::sort(out.files.begin(), out.files.end(), Less);
  // Added after sorting so that it stays first. The root needs its own test, because its parent
  // path is itself and not empty.
  if (folder.has_parent_path() && folder != folder.root_path()) out.folders.insert(out.folders.begin(), u"..");
  return out;
}

std::u16string NormalFolder(const std::u16string& sPath) {
  std::error_code ec;
  // Normalizing "/a/b/.." leaves "/a/"; the loop below trims the slash but keeps a lone "/".
  fs::path p = fs::absolute(ToPath(sPath), ec).lexically_normal();
  std::u16string s = FromPath(p);
  while (s.size() > 1 && s.back() == u'/') s.pop_back();
  return s;
}

std::u16string Resolve(const std::u16string& sFolder, const std::u16string& sName) {
  std::u16string name = sName;
  std::replace(name.begin(), name.end(), u'\\', u'/');
  fs::path p = ToPath(name);
  // A typed ".." in "/home/a" gives "/home/"; an absolute name ignores the folder.
  if (p.is_relative()) p = ToPath(sFolder) / p;
  return FromPath(p.lexically_normal());
}

bool IsFolder(const std::u16string& sPath) {
  std::error_code ec;
  return fs::is_directory(ToPath(sPath), ec);
}

bool IsFile(const std::u16string& sPath) {
  std::error_code ec;
  return fs::is_regular_file(ToPath(sPath), ec);
}

std::vector<FilterEntry> ParseFilter(const char16_t* pszFilter) {
  std::vector<FilterEntry> out;
  if (!pszFilter) return out;
  const char16_t* p = pszFilter;
  while (*p) {
    FilterEntry e;
    e.sDescription = p;
    // Steps over the text and its 0. "XML\0*.xml\0\0" gives one entry, and the loop then stops at
    // the second 0.
    p += e.sDescription.size() + 1;
    if (!*p) {  // a description without patterns ends the list
      out.push_back(std::move(e));
      break;
    }
    e.sPatterns = p;
    p += e.sPatterns.size() + 1;
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace kiv::platform::dlg
