/*
 * Gives the constants that the controls and their parents exchange through window styles, messages
 * and WM_COMMAND. Style values are reused between classes: ES_CENTER, BS_DEFPUSHBUTTON, SS_CENTER
 * and LBS_NOTIFY are all 1, so a style bit can be read only when the window's class is known.
 */
#pragma once
// Styles, messages and notification codes of the edit box, the static text
// and the buttons, with the platform's values.

#define WC_EDITW u"Edit"
#define WC_STATICW u"Static"
#define WC_BUTTONW u"Button"

// Edit box styles
#define ES_LEFT 0x0000u
#define ES_CENTER 0x0001u
#define ES_RIGHT 0x0002u
#define ES_MULTILINE 0x0004u
#define ES_UPPERCASE 0x0008u
#define ES_LOWERCASE 0x0010u
#define ES_PASSWORD 0x0020u
#define ES_AUTOVSCROLL 0x0040u
#define ES_AUTOHSCROLL 0x0080u
#define ES_NOHIDESEL 0x0100u
#define ES_READONLY 0x0800u
#define ES_WANTRETURN 0x1000u
#define ES_NUMBER 0x2000u

// Edit box messages
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_SETREADONLY 0x00CF
#define EM_GETPASSWORDCHAR 0x00D2
// The edit box's dispatcher treats EM_GETSEL up to this value as its own range; an edit message
// numbered outside it would not reach EditMessage.
#define EM_GETLIMITTEXT 0x00D5

// The clipboard and undo messages that edit boxes answer
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304

// Edit box notifications (HIWORD of WM_COMMAND's wParam)
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
// The same number as WM_CUT, without a clash: this one travels in the high word of WM_COMMAND's
// wParam and is not a message itself.
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

// Button styles
#define BS_PUSHBUTTON 0x0000u
#define BS_DEFPUSHBUTTON 0x0001u
#define BS_CHECKBOX 0x0002u
#define BS_AUTOCHECKBOX 0x0003u
#define BS_RADIOBUTTON 0x0004u
#define BS_3STATE 0x0005u
#define BS_AUTO3STATE 0x0006u
#define BS_GROUPBOX 0x0007u
#define BS_AUTORADIOBUTTON 0x0009u
// The button kinds are numbers, not flags, so mask first and compare the whole value:
// BS_AUTORADIOBUTTON (9) also has the bit of BS_DEFPUSHBUTTON (1).
#define BS_TYPEMASK 0x000Fu

// Button messages, states and notifications
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
// A separate bit beside the check state, so a checked button that is held down reads 0x0001 |
// 0x0004 = 0x0005.
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
#define BN_CLICKED 0
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// Static styles
#define SS_LEFT 0x0000u
#define SS_CENTER 0x0001u
#define SS_RIGHT 0x0002u
#define SS_ICON 0x0003u
#define SS_SIMPLE 0x000Bu
#define SS_LEFTNOWORDWRAP 0x000Cu
// Like the button kinds, the static kinds are compared as a whole after masking: SS_ICON (3) has
// the bits of both SS_CENTER and SS_RIGHT.
#define SS_TYPEMASK 0x001Fu
#define SS_NOPREFIX 0x0080u
#define SS_NOTIFY 0x0100u
#define SS_CENTERIMAGE 0x0200u
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171

// List box styles, messages and notifications
#define WC_LISTBOXW u"ListBox"
#define LBS_NOTIFY 0x0001u
#define LBS_SORT 0x0002u
#define LBS_NOINTEGRALHEIGHT 0x0100u
// LBS_SORT and LBS_NOTIFY together with the window styles WS_BORDER and WS_VSCROLL.
#define LBS_STANDARD 0x00A00003u
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_GETTOPINDEX 0x018E
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_FINDSTRINGEXACT 0x01A2
// Negative, so keep results signed when testing for it.
#define LB_ERR (-1)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
