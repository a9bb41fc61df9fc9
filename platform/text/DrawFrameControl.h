#pragma once
// DrawFrameControl for push buttons, check boxes, radio buttons (image and
// mask) and scroll-bar arrow buttons, in a classic look of our own. Every
// pixel written into a 32-bit bitmap gets alpha 0.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/text/RenderTarget.h"

#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFC_POPUPMENU 5

#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIOIMAGE 0x0001
#define DFCS_BUTTONRADIOMASK 0x0002
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTON3STATE 0x0008
#define DFCS_BUTTONPUSH 0x0010

#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003

#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_TRANSPARENT 0x0800
#define DFCS_HOT 0x1000
#define DFCS_ADJUSTRECT 0x2000
#define DFCS_FLAT 0x4000
#define DFCS_MONO 0x8000

// Draws with the system colours into the DC, in logical coordinates, inside
// its clip. FALSE with ERROR_NOT_SUPPORTED for DFC_CAPTION, DFC_MENU,
// DFC_POPUPMENU and scroll kinds other than the four arrows.
BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState);

namespace kiv::platform {

// The system colours a frame control is drawn in.
struct FramePalette {
  COLORREF crFace;
  COLORREF crShadow;
  COLORREF crDarkShadow;
  COLORREF crLight;
  COLORREF crHighlight;
  COLORREF crWindow;
  COLORREF crWindowText;
  COLORREF crGrayText;
  COLORREF crButtonText;
};

// Paints the control into the logical rectangle of the target. False for a
// type or kind that is not drawn (DFC_CAPTION, DFC_MENU, DFC_POPUPMENU,
// unknown scroll kinds).
bool PaintFrameControl(const text::RenderTarget& target, const FramePalette& palette, const RECT& rc, UINT uType,
                       UINT uState);

}  // namespace kiv::platform
