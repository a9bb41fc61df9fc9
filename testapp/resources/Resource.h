#pragma once
// The numeric ids of the test application's own resources and menu commands.

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_TESTKIVUI_DIALOG 102
#define IDR_MAINFRAME 128
#define IDR_MENU_MAIN 134

#define IDM_ABOUTBOX 0x0010

#define ID_FILE_EXIT 32777
#define ID_HELP_VERSION 32778
#define ID_FILE_OPEN_CONFIG 32779
#define ID_VIEW_ANIMATION_MANAGER 32783
#define ID_VIEW_GLOBAL_STATE_MANAGER 32784
#define ID_VIEW_PANEL_MANAGER 32785
#define ID_TEST_2 32787
#define ID_TEST_3 32788
#define ID_TEST_4 32789

// The about box's second line of text.
#define IDC_ABOUT_SECOND_LINE 1001
