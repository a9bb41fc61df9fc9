#include "platform/sys/Path.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/Utf.h"
#include "platform/sys/NativePath.h"

using kiv::platform::WideLength;

namespace {

bool IsSep(WCHAR c) { return c == u'\\' || c == u'/'; }

bool HasDrive(std::u16string_view p) {
  return p.size() >= 2 && p[1] == u':' && ((p[0] >= u'A' && p[0] <= u'Z') || (p[0] >= u'a' && p[0] <= u'z'));
}

// Units of the root: "/" or "X:/" (or a bare "X:").
size_t RootLength(std::u16string_view p) {
  if (!p.empty() && IsSep(p[0])) return 1;
  if (HasDrive(p)) return p.size() > 2 && IsSep(p[2]) ? 3 : 2;
  return 0;
}

bool IsAbsolute(std::u16string_view p) { return RootLength(p) > 0; }

// Separators become '/', runs of them one, "." goes and ".." takes the
// component before it along; a trailing separator stays.
std::u16string Canonical(std::u16string_view p) {
  const size_t root = RootLength(p);
  std::u16string out(p.substr(0, root));
  for (auto& c : out) c = IsSep(c) ? u'/' : c;
  std::vector<std::u16string_view> parts;
  size_t i = root;
  while (i < p.size()) {
    size_t j = i;
    while (j < p.size() && !IsSep(p[j])) ++j;
    auto part = p.substr(i, j - i);
    if (part == u"..") {
      if (!parts.empty() && parts.back() != u"..")
        parts.pop_back();
      else if (root == 0)
        parts.push_back(part);
    } else if (!part.empty() && part != u".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k) out += u'/';
    out += parts[k];
  }
  if (!parts.empty() && !p.empty() && IsSep(p.back())) out += u'/';
  return out;
}

bool StoreLimited(LPWSTR pszDest, const std::u16string& s) {
  if (s.size() >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
  }
  s.copy(pszDest, s.size());
  pszDest[s.size()] = 0;
  return true;
}

std::u16string_view PathView(LPCWSTR psz) {
  return psz ? std::u16string_view(psz, WideLength(psz)) : std::u16string_view();
}

std::u16string Combined(std::u16string_view dir, std::u16string_view file) {
  if (file.empty()) return Canonical(dir);
  if (dir.empty() || IsAbsolute(file)) return Canonical(file);
  std::u16string joined(dir);
  if (!IsSep(joined.back())) joined += u'/';
  joined += file;
  return Canonical(joined);
}

}  // namespace

LPWSTR PathFindFileNameW(LPCWSTR pszPath) {
  if (!pszPath) return nullptr;
  const size_t root = HasDrive(PathView(pszPath)) ? 2 : 0;
  LPCWSTR name = pszPath + root;
  for (LPCWSTR p = name; *p; ++p) {
    if (IsSep(*p) && p[1] && !IsSep(p[1])) name = p + 1;
  }
  return const_cast<LPWSTR>(name);
}

LPWSTR PathFindExtensionW(LPCWSTR pszPath) {
  if (!pszPath) return nullptr;
  LPCWSTR dot = nullptr;
  LPCWSTR p = PathFindFileNameW(pszPath);
  for (; *p; ++p) {
    if (*p == u'.')
      dot = p;
    else if (IsSep(*p))
      dot = nullptr;
  }
  return const_cast<LPWSTR>(dot ? dot : p);
}

LPWSTR PathCombineW(LPWSTR pszDest, LPCWSTR pszDir, LPCWSTR pszFile) {
  if (!pszDest) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!pszDir && !pszFile) {
    pszDest[0] = 0;
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::u16string result = Combined(PathView(pszDir), PathView(pszFile));
  if (!StoreLimited(pszDest, result)) {
    pszDest[0] = 0;
    return nullptr;
  }
  return pszDest;
}

BOOL PathAppendW(LPWSTR pszPath, LPCWSTR pszMore) {
  if (!pszPath || !pszMore) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto more = PathView(pszMore);
  if (!HasDrive(more)) {
    while (!more.empty() && IsSep(more.front())) more.remove_prefix(1);  // appended, not absolute
  }
  return StoreLimited(pszPath, Combined(PathView(pszPath), more)) ? TRUE : FALSE;
}

BOOL PathRemoveFileSpecW(LPWSTR pszPath) {
  if (!pszPath || !*pszPath) return FALSE;
  const auto p = PathView(pszPath);
  const size_t root = RootLength(p);
  size_t cut = p.size();
  while (cut > root && !IsSep(p[cut - 1])) --cut;
  if (cut > root)
    --cut;  // drop the separator too
  else
    cut = root;  // the component right after the root
  if (cut == p.size()) return FALSE;
  pszPath[cut] = 0;
  return TRUE;
}

BOOL PathRenameExtensionW(LPWSTR pszPath, LPCWSTR pszExt) {
  if (!pszPath || !pszExt) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  LPWSTR ext = PathFindExtensionW(pszPath);
  const size_t keep = static_cast<size_t>(ext - pszPath);
  const size_t add = WideLength(pszExt);
  if (keep + add >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return FALSE;
  }
  for (size_t i = 0; i <= add; ++i) ext[i] = pszExt[i];
  return TRUE;
}

LPWSTR PathAddBackslashW(LPWSTR pszPath) {
  if (!pszPath) return nullptr;
  const size_t n = WideLength(pszPath);
  if (n == 0 || IsSep(pszPath[n - 1])) return pszPath + n;
  if (n + 1 >= MAX_PATH) return nullptr;
  pszPath[n] = u'/';
  pszPath[n + 1] = 0;
  return pszPath + n + 1;
}

BOOL PathIsRelativeW(LPCWSTR pszPath) { return IsAbsolute(PathView(pszPath)) ? FALSE : TRUE; }

BOOL PathFileExistsW(LPCWSTR pszPath) {
  auto path = kiv::platform::ToNativePath(pszPath);
  if (!path) return FALSE;
  struct stat st {};
  if (::stat(path->c_str(), &st) != 0) {
    kiv::platform::SetLastErrorForPath(errno, *path);
    return FALSE;
  }
  return TRUE;
}

namespace {

struct Part {
  WCHAR* buffer;
  size_t size;
  std::u16string_view text;
};

}  // namespace

errno_t _wsplitpath_s(const WCHAR* path, WCHAR* drive, size_t driveNumberOfElements, WCHAR* dir,
                      size_t dirNumberOfElements, WCHAR* fname, size_t nameNumberOfElements, WCHAR* ext,
                      size_t extNumberOfElements) {
  Part parts[] = {{drive, driveNumberOfElements, {}},
                  {dir, dirNumberOfElements, {}},
                  {fname, nameNumberOfElements, {}},
                  {ext, extNumberOfElements, {}}};
  for (const auto& part : parts) {
    if (!path || (part.buffer == nullptr) != (part.size == 0)) return EINVAL;
  }
  auto rest = PathView(path);
  const size_t driveLen = HasDrive(rest) ? 2 : 0;
  parts[0].text = rest.substr(0, driveLen);
  rest.remove_prefix(driveLen);
  size_t dirLen = rest.size();
  while (dirLen > 0 && !IsSep(rest[dirLen - 1])) --dirLen;
  parts[1].text = rest.substr(0, dirLen);
  rest.remove_prefix(dirLen);
  const size_t dot = rest.rfind(u'.');
  parts[2].text = rest.substr(0, dot);
  parts[3].text = dot == std::u16string_view::npos ? std::u16string_view() : rest.substr(dot);
  for (const auto& part : parts) {
    if (part.buffer && part.text.size() >= part.size) {
      for (auto& q : parts) {
        if (q.buffer) q.buffer[0] = 0;
      }
      return ERANGE;
    }
  }
  for (auto& part : parts) {
    if (!part.buffer) continue;
    part.text.copy(part.buffer, part.text.size());
    part.buffer[part.text.size()] = 0;
  }
  return 0;
}
