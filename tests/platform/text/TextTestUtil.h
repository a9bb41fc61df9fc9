#pragma once
// Logical fonts and font objects for the text tests.

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "Canvas.h"
#include "platform/Text.h"
#include "platform/text/DrawTextCore.h"
#include "platform/text/FontObject.h"

namespace kiv::test {

inline LOGFONTW MakeLogFont(LONG height, const char16_t* face = u"", BYTE charset = DEFAULT_CHARSET,
                            BYTE pitchAndFamily = 0, LONG weight = FW_NORMAL, BYTE quality = DEFAULT_QUALITY) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = charset;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

// The font's file name with links resolved ("DejaVuSans.ttf", "ipag.ttf").
inline std::string FaceFileName(const platform::text::FontObject& font) {
  char resolved[PATH_MAX];
  std::string path = realpath(font.Face().sPath.c_str(), resolved) ? resolved : font.Face().sPath;
  return path.substr(path.find_last_of('/') + 1);
}

inline std::shared_ptr<platform::text::FontObject> Dejavu(LONG height = -16, BYTE quality = DEFAULT_QUALITY) {
  return platform::text::FontObject::Create(MakeLogFont(height, u"DejaVu Sans", ANSI_CHARSET, 0, FW_NORMAL, quality));
}

// DrawTextW's result for the text drawn on the canvas with the font.
inline int DrawOn(Canvas& canvas, platform::text::FontObject& font, std::u16string_view text, RECT* rc, UINT format) {
  return platform::text::DrawTextOnTarget(&canvas.Target(), font, text, rc, format);
}

// The rectangle DT_CALCRECT reports for the text from rc's top-left corner.
inline RECT Measure(platform::text::FontObject& font, std::u16string_view text, RECT rc, UINT format) {
  platform::text::DrawTextOnTarget(nullptr, font, text, &rc, format | DT_CALCRECT);
  return rc;
}

inline int LineHeight(platform::text::FontObject& font) {
  std::lock_guard<std::recursive_mutex> guard(platform::text::TextLock());
  return font.Metrics().nHeight;
}

inline int AveCharWidth(platform::text::FontObject& font) {
  std::lock_guard<std::recursive_mutex> guard(platform::text::TextLock());
  return font.Metrics().nAveCharWidth;
}

}  // namespace kiv::test
