#pragma once
// What the Linux desktop has nothing to offer for, in one place. Each of
// these succeeds and does nothing more:
// - icons: LoadIconW gives an icon handle (one per resource id, the same
//   every time) whether or not the module holds the icon; DrawIcon draws
//   nothing; DestroyIcon succeeds; WM_SETICON is answered by DefWindowProc
//   with 0 (no previous icon) and not shown anywhere;
// - common-control initialisation: InitCommonControlsEx (controls/CommCtrl.h)
//   registers the classes, which are registered on first use anyway;
// - OLE: OleInitialize and OleUninitialize (com/DragDrop.h) keep the
//   bookkeeping drag and drop needs;
// - the shell manager: CShellManager (dlg/AfxApp.h) is an empty object;
// - the registry: CWinApp::SetRegistryKey keeps the key's name; nothing is
//   written;
// - restart-manager support: CWinApp's flags are kept and never used;
// - the system menu: GetSystemMenu returns NULL (menu/MenuApi.h), so the
//   about-box entry is not added.

#include "platform/base/Types.h"

#define IDI_APPLICATION MAKEINTRESOURCEW(32512)

HICON LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName);
BOOL DestroyIcon(HICON hIcon);
BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
