#pragma once
// The modal loop of a menu: a window's menu bar or a popup menu of
// TrackPopupMenu, with the popups open below it one per level. Internal to
// platform/menu.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/menu/MenuObject.h"
#include "platform/win/Messages.h"

namespace kiv::platform::menu {

// One open popup: its items as WM_INITMENUPOPUP left them, their rectangles
// in the popup's client coordinates, and the highlighted one.
struct MenuLevel {
  HMENU hMenu = nullptr;
  HWND hwnd = nullptr;
  std::vector<MenuItem> items;
  std::vector<RECT> rects;
  int nHot = -1;
};

struct MenuTrack {
  HWND hwndOwner = nullptr;
  HWND hwndCapture = nullptr;  // holds the mouse for the loop
  UINT uFlags = 0;             // TrackPopupMenu's flags
  bool bBar = false;           // the owner's menu bar is the first level
  HMENU hBar = nullptr;
  int nBarHot = -1;
  std::vector<MenuLevel> levels;  // the bar's popup (or the tracked popup) first
  bool bOwnerShown = false;       // as the loop began: hiding it ends the loop
  bool bOwnerEnabled = false;     // as the loop began: disabling it (or its top-level window) ends the loop
  // Where the loop last saw the pointer, from where it was as the loop
  // began: a popup that maps under a still pointer brings a move to the
  // same place, which must not take the choice from the keyboard.
  POINT ptLastMove{};
  bool bDone = false;
  bool bChosen = false;
  UINT nChosenId = 0;
};

MenuTrack* CurrentTrack();

// Notifications to the owner (none with TPM_NONOTIFY).
void Notify(MenuTrack& t, UINT msg, WPARAM wParam, LPARAM lParam);
// Shows the popup of hMenu at a screen point (nIndex: its item in the menu
// above, for WM_INITMENUPOPUP); false if no window could be made.
bool OpenLevel(MenuTrack& t, HMENU hMenu, int nIndex, POINT pt, UINT uAlign);
// Closes the levels from n on.
void CloseLevelsFrom(MenuTrack& t, size_t n);
// The popup level and item under a screen point; false when over none.
bool LevelAt(const MenuTrack& t, POINT ptScreen, size_t* pLevel, int* pItem);
void SetLevelHot(MenuTrack& t, size_t nLevel, int nItem, bool bMouse);
void InvalidateLevel(const MenuLevel& level);
void PaintLevel(HWND hwnd, const MenuLevel& level);
// A popup item's submenu opened to its right (below-left when no room), first item hot if bSelectFirst.
void OpenSubmenu(MenuTrack& t, size_t nLevel, bool bSelectFirst);

// The bar: highlights item n (-1 none), opens its popup when bOpen.
void SetBarHot(MenuTrack& t, int n, bool bOpen, bool bSelectFirst);
// Ends the loop with the item chosen, when it can be chosen.
void ChooseItem(MenuTrack& t, const MenuItem& item);

// What the loop does with a message; true when it took it.
bool MenuTakesKey(MenuTrack& t, const MSG& msg);
bool MenuTakesMouse(MenuTrack& t, const MSG& msg);

// Starts a loop (false while another runs): the mouse held, WM_ENTERMENULOOP.
bool BeginTrack(MenuTrack& t);
// Closes what is open, gives the mouse back, sends the closing WM_MENUSELECT
// and WM_EXITMENULOOP, and posts the chosen command unless TPM_RETURNCMD.
void EndTrack(MenuTrack& t);
// Runs the loop until an item is chosen or the menu is dismissed; the
// levels are open (or the bar highlighted) already.
void RunMenuLoop(MenuTrack& t);
// TrackPopupMenu at a screen point.
BOOL TrackPopup(HMENU hMenu, UINT uFlags, POINT pt, HWND hwndOwner);

// What ends a loop besides the user (MenuTrackEnd.cpp). The owner's state
// as the loop begins; whether the owner has since been destroyed, hidden or
// disabled; and the end of the loop from outside it, which wakes the loop.
void NoteOwner(MenuTrack& t);
bool OwnerLetGo(const MenuTrack& t);
void Dismiss(MenuTrack& t);
// The program lost the activation to a window not its own (WM_ACTIVATEAPP
// FALSE to the menu's windows).
void ProgramDeactivated();

bool Selectable(const MenuItem& it);
// A hidden window of the menu's class that holds the mouse for the loop.
HWND CreateCaptureHolder(HWND hwndOwner);

}  // namespace kiv::platform::menu
