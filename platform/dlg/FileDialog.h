#pragma once
// The file-open dialog: the folder's path, a list of its folders ("[name]",
// ".." first) and of its files that match the chosen filter, a file-name
// field, OK and Cancel; it returns the full path. Tests can script it: the
// hook runs once the dialog is up, with the dialog's window, and may fill
// the controls and press the buttons.

#include <functional>

#include "platform/base/Types.h"

#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_EXPLORER 0x00080000u

#define FNERR_BUFFERTOOSMALL 0x3003u
#define CDERR_INITIALIZATION 0x0002u

struct OPENFILENAMEW {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCWSTR lpstrFilter;  // pairs of description and patterns ("*.xml;*.txt"), each ended by 0, the list by a second 0
  LPWSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;  // 1-based; 0 takes the first
  LPWSTR lpstrFile;    // in: the initial name; out: the full path
  DWORD nMaxFile;
  LPWSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCWSTR lpstrInitialDir;
  LPCWSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCWSTR lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  LPCWSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};
using LPOPENFILENAMEW = OPENFILENAMEW*;

// TRUE with the path in lpstrFile after OK; FALSE after Cancel
// (CommDlgExtendedError 0) or on failure (its code).
BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn);
DWORD CommDlgExtendedError();

namespace kiv::platform::dlg {

// The controls of the file-open dialog.
inline constexpr int kFileDialogFolder = 1152;  // the folder's path (read-only)
inline constexpr int kFileDialogList = 1120;    // folders and files
inline constexpr int kFileDialogName = 1148;    // the file name
inline constexpr int kFileDialogFilter = 1136;  // the filter's description

using FileDialogHook = std::function<void(HWND hDlg)>;
// Replaces the hook (an empty one removes it); runs for every file dialog.
void SetFileDialogHook(FileDialogHook hook);

}  // namespace kiv::platform::dlg
