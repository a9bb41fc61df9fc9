#pragma once
// Menu objects and the window's menu.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/menu/MenuDefs.h"

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
BOOL InsertMenuW(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
int GetMenuItemCount(HMENU hMenu);
UINT GetMenuItemID(HMENU hMenu, int nPos);
HMENU GetSubMenu(HMENU hMenu, int nPos);
int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags);
BOOL GetMenuItemInfoW(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOW lpmii);
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
DWORD CheckMenuItem(HMENU hmenu, UINT uIDCheckItem, UINT uCheck);
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);
BOOL DrawMenuBar(HWND hWnd);
// The window manager owns the system menu: always NULL.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
HMENU LoadMenuIndirectW(LPCMENUTEMPLATEW lpMenuTemplate);
// The RT_MENU resource lpMenuName (a name or MAKEINTRESOURCEW id) of the
// module (NULL: the main program). NULL with FindResourceW's error when the
// module has no such menu, ERROR_INVALID_DATA when the template is malformed.
HMENU LoadMenuW(HINSTANCE hInstance, LPCWSTR lpMenuName);
// Shows the popup menu at the screen point and runs its loop until an item
// is chosen (a click, or Enter on the highlighted item) or the menu is
// dismissed (Esc, a click elsewhere). The chosen command is posted to hWnd
// as WM_COMMAND, or returned with TPM_RETURNCMD; grayed and disabled items
// cannot be chosen. Submenus are shown as items and not opened.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
