#pragma once
// Turns the text of XML attributes and property values into the values that
// panels, fonts, animations and the image stream device take. No converter
// fails: text that matches nothing gives a fixed fallback, so a definition
// with a misspelt keyword still loads. Numbers never leave their range:
// they saturate before any narrowing, and NaN or infinities give the
// fallback. Parsing is the same in every locale.

#include "panel/KivUIPanelDefines.h"
#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanelResourceManager;

class CKivUIPanelLoadHelper {
 public:
  CKivUIPanelLoadHelper() = delete;

  // Points (the text, or dDefaultPoint when it is empty) at the screen's
  // vertical resolution as a negative LOGFONT height, truncated toward zero.
  static int ConvertFontSizeTextToValue(const CStringW& sText, double dDefaultPoint);
  // The font keyword converters: a keyword (any case), else a decimal
  // integer, else the fallback. The BYTE forms keep the number's low 8 bits.
  static int ConvertFontWeightTextToValue(const CStringW& sText);
  static BYTE ConvertFontCharSetTextToValue(const CStringW& sText);
  static BYTE ConvertFontOutPrecisionTextToValue(const CStringW& sText);
  static BYTE ConvertFontClipPrecisionTextToValue(const CStringW& sText);
  static BYTE ConvertFontQualityTextToValue(const CStringW& sText);
  static BYTE ConvertFontPitchTextToValue(const CStringW& sText);
  static BYTE ConvertFontFamilyTextToValue(const CStringW& sText);

  // "true" and "1", "false" and "0", exactly; anything else is bDefault.
  static bool ConvertBooleanTextToValue(const CStringW& sText, bool bDefault);
  // As _wtof; an empty text (or one that reads as NaN or infinite) is dDefault.
  static double ConvertDoubleTextToValue(const CStringW& sText, double dDefault);

  // Space-separated keywords (any case) ORed into TextFormat or
  // TextStartingPoint bits; unknown words are ignored.
  static UINT ConvertTextFormatTextToValue(const CStringA& sText);
  static UINT ConvertTextStartingPositionTextToValue(const CStringA& sText);

  // Keyword-only converters (any case).
  static int ConvertBlendOperationToValue(const CStringW& sText);               // BlendOperation, else the layer blend
  static int ConvertMergeBlendOperationToValue(const CStringW& sText);          // MergeOperation, else 0
  static int ConvertFadeInOutModeTextToValue(const CStringW& sText);            // "in" 0, "out" 1, else 0
  static int ConvertShowHideModeTextToValue(const CStringW& sText);             // "show" 0, "hide" 1, else 0
  static int ConvertAnimationTransitionTypeTextToValue(const CStringW& sText);  // else 0
  static int ConvertAnimationPriorityTextToValue(const CStringW& sText);        // else 0
  static int ConvertHitTestTextToValue(const CStringW& sText);                  // SurfaceType, else 1

  // "@name" is the manager's string of that name (empty when it has none),
  // "@@text" of three or more characters the literal "@text"; any other
  // text is itself. A null text or manager gives the empty string.
  static CStringW ResolveResourceText(const char* psText, IKivUIPanelResourceManager* pResourceManager);
  static CStringW ResolveResourceText(const CStringW& sText, IKivUIPanelResourceManager* pResourceManager);
  // Invalid UTF-8 becomes U+FFFD; null gives the empty string.
  static CStringW ConvertUtf8TextToString(const char* psText);

  // "{l,t,r,b}" and "{x,y}" with spaces anywhere; anything that does not
  // give every field is all zero.
  static RECT ConvertRectTextToValue(const char* psText);
  static POINT ConvertPointTextToValue(const char* psText);

  // "@name": the manager's colour (0 and a warning when it has none);
  // otherwise "{r,g,b,a}" with channels from 0 to 1, not clamped (the low
  // 8 bits of value × 255 are kept); missing fields read 0. Bytes blue,
  // green, red, alpha.
  static void StringToColor(const char* psText, IKivUIPanelResourceManager* pResourceManager, DWORD* pColor);
  // "r,g,b" with channels from 0 to 255 (low 8 bits kept), alpha 255.
  static DWORD ConvertRgbTextToColor(const char* psText);
};

}  // namespace Kiv::UX::UI::Panel
