#pragma once
// The resource and control ids of the inspector dialogs, their edit dialogs
// and the panel inspector's context menu.

#define IDD_ANIMATION_MANAGER 136
#define IDD_STATE_MANAGER 137
#define IDD_EDIT_GLOBAL_STATE 138
#define IDD_PANEL_MANAGER 139
#define IDD_EDIT_STATE 140
#define IDD_EDIT_PROPERTY 141
#define IDR_MENU_PANEL_EDIT 142

#define IDC_LIST_ANIMATION 1004
#define IDC_BUTTON_START 1005
#define IDC_LIST_STATE 1006
#define IDC_BUTTON_CHANGE 1007
#define IDC_EDIT_NAME 1009
#define IDC_COMBO_STATE 1010
#define IDC_TREE_PANEL 1011
#define IDC_LIST_PROPERTY 1012
#define IDC_COMBO_VALUE 1013
#define IDC_RADIO_BOOLEAN 1014

#define ID_PANELEDIT_HIGHLIGHT 32792
