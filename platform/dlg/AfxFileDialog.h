#pragma once
// CFileDialog: the file-open dialog (dlg/FileDialog.h) with an MFC filter
// ("XML (*.xml)|*.xml||"). Saving is not offered: a save dialog opens the
// same dialog.

#include <vector>

#include "platform/dlg/AfxWnd.h"
#include "platform/dlg/DialogApi.h"
#include "platform/dlg/FileDialog.h"

class CFileDialog {
 public:
  CFileDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
  virtual ~CFileDialog() = default;
  virtual INT_PTR DoModal();
  CString GetPathName() const { return CString(m_szFile.data()); }
  CString GetFileName() const;

  OPENFILENAMEW m_ofn{};

 private:
  std::vector<WCHAR> m_filter;
  std::vector<WCHAR> m_szFile;
  CString m_sDefExt;
};
