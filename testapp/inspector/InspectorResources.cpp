/*
 * Describes the inspector dialogs and the panel context menu as constant tables and registers them
 * as resources of the main module. The item arrays come first, then the templates that point at
 * them, then the functions that register both. RegisterInspectorResources is the way in: its first
 * call runs RegisterAll, and later calls return the stored result. Dialog constructors such as
 * CEditStateDlg's call it, so that the template is there before the window is created from its
 * IDD.
 */
#include "testapp/inspector/InspectorResources.h"

#include <iterator>
#include <vector>

#include "platform/Dlg.h"
#include "platform/menu/MenuTemplate.h"
#include "platform/res/ResourceTable.h"
#include "testapp/inspector/InspectorResource.h"

namespace kiv::testapp {
namespace {

using platform::dlg::DialogItemTemplate;
using platform::dlg::DialogTemplate;

// The sizable frame lets the user resize an inspector, so its controls need a layout that follows;
// the edit dialogs below have a fixed frame and go without one.
constexpr DWORD kInspectorStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SHELLFONT;
constexpr DWORD kModalStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT;
constexpr DWORD kPushButton = BS_PUSHBUTTON | WS_TABSTOP;
// Enter presses this button, so a dialog should have just one; the edit dialogs give it to OK.
constexpr DWORD kDefaultButton = BS_DEFPUSHBUTTON | WS_TABSTOP;
// CBS_DROPDOWN allows typed text besides the listed values. CBS_SORT orders the entries by text,
// so an entry's index need not match its place in the vector of states.
constexpr DWORD kEditableCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_SORT | WS_VSCROLL | WS_TABSTOP;

// An item gives window class, text, id, x, y, width, height and style, in dialog units. The list
// ends at 6 + 258 = 264 and the button at 210 + 54 = 264, so their right edges line up.
const DialogItemTemplate kAnimationItems[] = {
    {WC_LISTVIEWW, u"", IDC_LIST_ANIMATION, 6, 6, 258, 204, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP},
    {u"Button", u"開始", IDC_BUTTON_START, 210, 216, 54, 18, kPushButton},
};

const DialogItemTemplate kStateItems[] = {
    {WC_LISTVIEWW, u"", IDC_LIST_STATE, 6, 6, 246, 114, LVS_REPORT | WS_BORDER | WS_TABSTOP},
    {u"Button", u"変更", IDC_BUTTON_CHANGE, 258, 6, 50, 14, kPushButton},
};

// The labels share the id 0xFFFF, the usual one for static controls that no code looks up. A combo
// box's height includes its dropped list, hence 72 here against 14 for the edit field.
const DialogItemTemplate kEditGlobalStateItems[] = {
    {u"Static", u"グローバル状態名：", 0xFFFF, 6, 6, 64, 8, SS_LEFT},
    {u"Edit", u"", IDC_EDIT_NAME, 72, 6, 168, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP},
    {u"Static", u"グローバル状態：", 0xFFFF, 6, 24, 64, 8, SS_LEFT},
    {u"ComboBox", u"", IDC_COMBO_STATE, 72, 24, 168, 72, kEditableCombo},
    {u"Button", u"OK", IDOK, 138, 48, 50, 14, kDefaultButton},
    {u"Button", u"キャンセル", IDCANCEL, 192, 48, 50, 14, kPushButton},
};

const DialogItemTemplate kEditStateItems[] = {
    {u"Static", u"状態：", 0xFFFF, 6, 12, 28, 8, SS_LEFT},
    {u"ComboBox", u"", IDC_COMBO_STATE, 36, 12, 204, 72, kEditableCombo},
    {u"Button", u"OK", IDOK, 138, 36, 50, 14, kDefaultButton},
    {u"Button", u"キャンセル", IDCANCEL, 192, 36, 50, 14, kPushButton},
};

// OnInitDialog puts both controls under a splitter, tree on the left; the tree ends at 6 + 162 =
// 168 and the list starts at 174.
const DialogItemTemplate kPanelItems[] = {
    {WC_TREEVIEWW, u"", IDC_TREE_PANEL, 6, 6, 162, 276,
     TVS_HASBUTTONS | TVS_HASLINES | WS_BORDER | WS_HSCROLL | WS_TABSTOP},
    {WC_LISTVIEWW, u"", IDC_LIST_PROPERTY, 174, 6, 278, 276, LVS_REPORT | WS_BORDER | WS_TABSTOP},
};

// CBS_DROPDOWNLIST takes no typed text, unlike the state combos: CEditPropertyDlg::OnOK compares
// the choice with "true", so other text would count as false.
const DialogItemTemplate kEditPropertyItems[] = {
    {u"Button", u"boolean", IDC_RADIO_BOOLEAN, 6, 6, 54, 12, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {u"ComboBox", u"", IDC_COMBO_VALUE, 66, 6, 48, 30, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {u"Button", u"OK", IDOK, 156, 90, 50, 14, kDefaultButton},
    {u"Button", u"キャンセル", IDCANCEL, 210, 90, 50, 14, kPushButton},
};

// A logical font name that Windows maps to a real font; it goes together with DS_SHELLFONT in the
// styles.
constexpr const char16_t* kFace = u"MS Shell Dlg";

// The three inspectors cascade from the main window's client origin, one
// caption apart, instead of all opening on the same spot.
const DialogTemplate kAnimationDialog = {
    kInspectorStyle,           0, 0, 0, 267, 237, u"アニメーション管理", kFace, 8, 0, kAnimationItems,
    std::size(kAnimationItems)};
const DialogTemplate kStateDialog = {kInspectorStyle, 0,     16, 16, 317,         129,
                                     u"状態管理",     kFace, 8,  0,  kStateItems, std::size(kStateItems)};
const DialogTemplate kEditGlobalStateDialog = {kModalStyle,
                                               0,
                                               0,
                                               0,
                                               244,
                                               69,
                                               u"グローバル状態の編集",
                                               kFace,
                                               8,
                                               0,
                                               kEditGlobalStateItems,
                                               std::size(kEditGlobalStateItems)};
const DialogTemplate kPanelDialog = {kInspectorStyle, 0,     32, 32, 459,         285,
                                     u"パネル管理",   kFace, 8,  0,  kPanelItems, std::size(kPanelItems)};
const DialogTemplate kEditStateDialog = {
    kModalStyle, 0, 0, 0, 244, 57, u"状態の編集", kFace, 8, 0, kEditStateItems, std::size(kEditStateItems)};
const DialogTemplate kEditPropertyDialog = {kModalStyle,
                                            0,
                                            0,
                                            0,
                                            268,
                                            111,
                                            u"プロパティの編集",
                                            kFace,
                                            8,
                                            0,
                                            kEditPropertyItems,
                                            std::size(kEditPropertyItems)};

// The outer entry is a popup that holds the command, because ShowContextMenu loads the menu and
// tracks its first submenu. The static vector keeps the bytes at one address for the resource
// entry that points to them.
const std::vector<BYTE>& PanelEditMenu() {
  static const std::vector<BYTE> bytes =
      platform::menu::BuildMenuTemplate({{u"Panel Edit", 0, MF_POPUP, {{u"強調表示", ID_PANELEDIT_HIGHLIGHT, 0, {}}}}});
  return bytes;
}

bool RegisterMenu() {
  // Static, because the registration gets only the address of the entries and, inside them, of the
  // menu's bytes.
  static const platform::SResourceEntry entries[] = {
      {RT_MENU, MAKEINTRESOURCEW(IDR_MENU_PANEL_EDIT), PanelEditMenu().data(),
       static_cast<DWORD>(PanelEditMenu().size())},
  };
  return platform::RegisterResourceTable(platform::kMainResourceModule, entries, std::size(entries));
}

bool RegisterAll() {
  // This list may go when the function returns: the templates it points to live at namespace
  // scope.
  struct {
    WORD nId;
    const DialogTemplate* pTemplate;
  } const dialogs[] = {
      {IDD_ANIMATION_MANAGER, &kAnimationDialog},
      {IDD_STATE_MANAGER, &kStateDialog},
      {IDD_EDIT_GLOBAL_STATE, &kEditGlobalStateDialog},
      {IDD_PANEL_MANAGER, &kPanelDialog},
      {IDD_EDIT_STATE, &kEditStateDialog},
      {IDD_EDIT_PROPERTY, &kEditPropertyDialog},
  };
  bool bOk = RegisterMenu();
  // The call stands left of &&, so an earlier failure does not keep the remaining templates from
  // being registered; the result is true only if all succeeded.
  for (const auto& d : dialogs)
    bOk = platform::dlg::RegisterDialogTemplate(platform::kMainResourceModule, d.nId, d.pTemplate) && bOk;
  return bOk;
}

}  // namespace

bool RegisterInspectorResources() {
  // The static's initializer runs once, even with several threads calling, and a failure is
  // remembered rather than tried again.
  static const bool bRegistered = RegisterAll();
  return bRegistered;
}

}  // namespace kiv::testapp
