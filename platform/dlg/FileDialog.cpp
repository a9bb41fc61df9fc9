// GetOpenFileNameW: a modal dialog of the layer's own controls.

#include "platform/dlg/FileDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dlg/DialogApi.h"
#include "platform/dlg/FileDialogFolder.h"
#include "platform/sys/FileSystem.h"

namespace kiv::platform::dlg {
namespace {

// One per thread, cleared when GetOpenFileNameW starts, so CommDlgExtendedError reports on the
// calling thread's last dialog.
thread_local DWORD t_dwError = 0;

FileDialogHook& Hook() {
  static kiv::platform::NeverDestroyed<FileDialogHook> h;
  return *h;
}

const DialogItemTemplate kItems[] = {
    {u"Static", u"Folder:", 0xFFFF, 6, 8, 36, 8, SS_LEFT},
    {u"Edit", u"", kFileDialogFolder, 44, 6, 230, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP},
    {u"ListBox", u"", kFileDialogList, 6, 22, 268, 120, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP},
    {u"Static", u"File name:", 0xFFFF, 6, 150, 36, 8, SS_LEFT},
    {u"Edit", u"", kFileDialogName, 44, 148, 176, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {u"Static", u"", kFileDialogFilter, 44, 164, 176, 8, SS_LEFT},
    {u"Button", u"OK", IDOK, 224, 147, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {u"Button", u"Cancel", IDCANCEL, 224, 163, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                                  0,
                                  0,
                                  0,
                                  280,
                                  182,
                                  u"Open",
                                  u"DejaVu Sans",
                                  8,
                                  0,
                                  kItems,
                                  std::size(kItems)};

// Lives on the stack of GetOpenFileNameW and is reached through DWLP_USER, so it is valid only
// while that call runs. The listing must match the rows of the list box, because rows are looked
// up in it by number.
struct FileDialogState {
  OPENFILENAMEW* pOfn;
  std::u16string sFolder;
  std::u16string sPatterns;
  FolderListing listing;
};

std::u16string ItemText(HWND hDlg, int id) {
  HWND h = GetDlgItem(hDlg, id);
  int n = GetWindowTextLengthW(h);
  // One unit more than the text for the terminator, which is cut off again below.
  std::u16string s(static_cast<size_t>(n) + 1, u'\0');
  GetWindowTextW(h, s.data(), n + 1);
  s.resize(static_cast<size_t>(n));
  return s;
}

void ShowFolder(HWND hDlg, FileDialogState& st, const std::u16string& sFolder) {
  st.sFolder = NormalFolder(sFolder);
  st.listing = ListFolder(st.sFolder, st.sPatterns);
  SetDlgItemTextW(hDlg, kFileDialogFolder, st.sFolder.c_str());
  HWND list = GetDlgItem(hDlg, kFileDialogList);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  // Folders first, then files, in listing order: RowName depends on it, and the list box must
  // therefore not get LBS_SORT.
  for (const auto& f : st.listing.folders)
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((u"[" + f + u"]").c_str()));
  for (const auto& f : st.listing.files) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.c_str()));
}

// Row n names a folder (its index among the folders) or a file.
bool RowIsFolder(const FileDialogState& st, int n) {
  return n >= 0 && static_cast<size_t>(n) < st.listing.folders.size();
}
std::u16string RowName(const FileDialogState& st, int n) {
  size_t i = static_cast<size_t>(n);
  // With 3 folders and 2 files, row 2 is folders[2] and row 3 is files[0]. The row must exist;
  // ListNotice rejects negative ones.
  return RowIsFolder(st, n) ? st.listing.folders[i] : st.listing.files[i - st.listing.folders.size()];
}

bool Store(OPENFILENAMEW& ofn, const std::u16string& sPath) {
  // The terminator needs room too: a path of 9 units fits a buffer of 10, a path of 10 does not.
  if (!ofn.lpstrFile || ofn.nMaxFile <= sPath.size()) {
    t_dwError = FNERR_BUFFERTOOSMALL;
    // The caller finds the needed size, terminator included, in the first unit of its buffer.
    if (ofn.lpstrFile && ofn.nMaxFile >= 2)
      *reinterpret_cast<WORD*>(ofn.lpstrFile) = static_cast<WORD>(sPath.size() + 1);
    return false;
  }
  std::copy(sPath.begin(), sPath.end(), ofn.lpstrFile);
  ofn.lpstrFile[sPath.size()] = 0;
  size_t slash = sPath.rfind(u'/');
  size_t name = slash == std::u16string::npos ? 0 : slash + 1;
  size_t dot = sPath.rfind(u'.');
  // For "/home/a/b.txt" the name starts at 8 and the extension at 10. In "/a.d/file" the dot
  // belongs to the folder, so the extension offset is 9, the position of the terminator.
  ofn.nFileOffset = static_cast<WORD>(name);
  ofn.nFileExtension = static_cast<WORD>(dot == std::u16string::npos || dot < name ? sPath.size() : dot + 1);
  // The title is optional: if it does not fit with its terminator it is left untouched and the
  // call still succeeds.
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > sPath.size() - name) {
    std::copy(sPath.begin() + static_cast<ptrdiff_t>(name), sPath.end(), ofn.lpstrFileTitle);
    ofn.lpstrFileTitle[sPath.size() - name] = 0;
  }
  return true;
}

// OK: a typed folder is opened, a file ends the dialog with its full path.
void Accept(HWND hDlg, FileDialogState& st) {
  std::u16string name = ItemText(hDlg, kFileDialogName);
  if (name.empty()) return;
  std::u16string path = Resolve(st.sFolder, name);
  if (IsFolder(path)) {
    ShowFolder(hDlg, st, path);
    SetDlgItemTextW(hDlg, kFileDialogName, u"");
    return;
  }
  size_t slash = path.rfind(u'/');
  // The search starts at the last slash, so a dot in a folder name does not count: "/a.d/report"
  // with default extension "txt" becomes "/a.d/report.txt".
  bool bHasExt = path.find(u'.', slash == std::u16string::npos ? 0 : slash) != std::u16string::npos;
  if (!bHasExt && st.pOfn->lpstrDefExt && *st.pOfn->lpstrDefExt) path += u"." + std::u16string(st.pOfn->lpstrDefExt);
  // Tested after the extension was added, so on the path that would be returned. A failed test
  // leaves the dialog open with the name still in its field.
  if ((st.pOfn->Flags & OFN_FILEMUSTEXIST) && !IsFile(path)) return;
  // The slash is kept in the folder part, so that "/b.txt" tests "/" and not an empty path.
  if ((st.pOfn->Flags & OFN_PATHMUSTEXIST) && !IsFolder(path.substr(0, path.rfind(u'/') + 1))) return;
  // The -2 is neither IDOK nor the -1 of a failed dialog: the caller gets FALSE, with the code
  // that Store has set.
  EndDialog(hDlg, Store(*st.pOfn, path) ? IDOK : -2);
}

void ListNotice(HWND hDlg, FileDialogState& st, WORD code) {
  int n = static_cast<int>(SendDlgItemMessageW(hDlg, kFileDialogList, LB_GETCURSEL, 0, 0));
  if (n < 0) return;
  // A copy, because ShowFolder replaces the listing the name comes from.
  std::u16string name = RowName(st, n);
  // Selecting a folder leaves the name field as it is. Accept reads that field and not the row, so
  // a double-clicked file is taken by the name its selection put there.
  if (code == LBN_SELCHANGE && !RowIsFolder(st, n)) SetDlgItemTextW(hDlg, kFileDialogName, name.c_str());
  if (code != LBN_DBLCLK) return;
  if (RowIsFolder(st, n))
    ShowFolder(hDlg, st, Resolve(st.sFolder, name));
  else
    Accept(hDlg, st);
}

void Init(HWND hDlg, FileDialogState& st) {
  OPENFILENAMEW& ofn = *st.pOfn;
  auto filters = ParseFilter(ofn.lpstrFilter);
  if (!filters.empty()) {
    // The index is 1-based and clamped: with 3 filters, 0 and 1 take the first and 5 takes the
    // last. With no filters the patterns stay empty, which matches every file.
    size_t i = ofn.nFilterIndex ? std::min<size_t>(ofn.nFilterIndex, filters.size()) - 1 : 0;
    st.sPatterns = filters[i].sPatterns;
    SetDlgItemTextW(hDlg, kFileDialogFilter, filters[i].sDescription.c_str());
  }
  if (ofn.lpstrTitle) SetWindowTextW(hDlg, ofn.lpstrTitle);
  std::u16string initial = ofn.lpstrInitialDir ? std::u16string(ofn.lpstrInitialDir) : std::u16string();
  // A missing or unusable start folder falls back to the current directory.
  if (initial.empty() || !IsFolder(initial)) {
    WCHAR cwd[1024] = {0};
    GetCurrentDirectoryW(1024, cwd);
    initial = cwd;
  }
  // Must follow the choice of filter, since the listing is made with st.sPatterns.
  ShowFolder(hDlg, st, initial);
  if (ofn.lpstrFile && *ofn.lpstrFile) SetDlgItemTextW(hDlg, kFileDialogName, ofn.lpstrFile);
  if (Hook()) PostMessageW(hDlg, WM_USER + 100, 0, 0);  // the script runs once the loop is up
}

INT_PTR CALLBACK FileDialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = reinterpret_cast<FileDialogState*>(GetWindowLongPtrW(hDlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      // Stored before Init, because filling the controls can send WM_COMMAND back here. Commands
      // that arrive before this point find a null state and are left unhandled.
      SetWindowLongPtrW(hDlg, DWLP_USER, lParam);
      Init(hDlg, *reinterpret_cast<FileDialogState*>(lParam));
      SetFocus(GetDlgItem(hDlg, kFileDialogName));
      // FALSE keeps the focus just set on the name field; TRUE would ask for the default focus.
      return FALSE;
    case WM_USER + 100:
      // Tested again because the hook may have been removed since the message was posted.
      if (Hook()) Hook()(hDlg);
      return TRUE;
    case WM_COMMAND:
      if (!st) return FALSE;
      if (LOWORD(wParam) == IDOK) Accept(hDlg, *st);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(hDlg, IDCANCEL);
      if (LOWORD(wParam) == kFileDialogList) ListNotice(hDlg, *st, HIWORD(wParam));
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

void SetFileDialogHook(FileDialogHook hook) { Hook() = std::move(hook); }

}  // namespace kiv::platform::dlg

namespace dlg = kiv::platform::dlg;

BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn) {
  dlg::t_dwError = 0;
  if (!lpofn || lpofn->lStructSize != sizeof(OPENFILENAMEW)) {
    dlg::t_dwError = CDERR_INITIALIZATION;
    return FALSE;
  }
  dlg::FileDialogState st{lpofn, {}, {}, {}};
  INT_PTR r = DialogBoxIndirectParamW(nullptr, &dlg::kTemplate, lpofn->hwndOwner, dlg::FileDialogProc,
                                      reinterpret_cast<LPARAM>(&st));
  // -1 means that the dialog was not created or its loop stopped without a result. Cancel arrives
  // as IDCANCEL and leaves the code at 0.
  if (r == -1 && dlg::t_dwError == 0) dlg::t_dwError = CDERR_INITIALIZATION;
  return r == IDOK ? TRUE : FALSE;
}

DWORD CommDlgExtendedError() { return dlg::t_dwError; }
