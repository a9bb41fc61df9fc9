/*
 * Fills an OPENFILENAMEW from MFC-style constructor arguments, shows the open dialog with it and
 * reads the chosen path back from the same buffer.
 */
#include "platform/dlg/AfxFileDialog.h"

#include <algorithm>

CFileDialog::CFileDialog(BOOL /*bOpenFileDialog*/, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                         LPCWSTR lpszFilter, CWnd* pParentWnd, DWORD /*dwSize*/, BOOL /*bVistaStyle*/)
    : m_szFile(1024, 0), m_sDefExt(lpszDefExt ? lpszDefExt : u"") {
  if (lpszFilter) {
    std::u16string_view f(lpszFilter);
    m_filter.assign(f.begin(), f.end());
    // The pipes become NULs and two more NULs follow, so the list ends in a double NUL even when
    // the filter is null: "A|*.a" becomes A, NUL, *.a, NUL, NUL.
    std::replace(m_filter.begin(), m_filter.end(), u'|', u'\0');
  }
  m_filter.push_back(0);
  m_filter.push_back(0);
  if (lpszFileName) {
    std::u16string_view n(lpszFileName);
    std::copy_n(n.begin(), std::min(n.size(), m_szFile.size() - 1), m_szFile.begin());
  }
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
  m_ofn.lpstrFilter = m_filter.data();
  m_ofn.nFilterIndex = 1;
  // m_ofn points into the members, so neither vector may be resized from here on.
  m_ofn.lpstrFile = m_szFile.data();
  m_ofn.nMaxFile = static_cast<DWORD>(m_szFile.size());
  m_ofn.lpstrDefExt = m_sDefExt.IsEmpty() ? nullptr : m_sDefExt.GetString();
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal() { return ::GetOpenFileNameW(&m_ofn) ? IDOK : IDCANCEL; }

CString CFileDialog::GetFileName() const {
  std::u16string_view path(m_szFile.data());
  size_t slash = path.rfind(u'/');
  return CString(std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1)).c_str());
}
