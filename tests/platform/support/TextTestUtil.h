#pragma once
// Logical fonts, font objects and DrawTextW calls for the text tests.

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Gdi.h"
#include "platform/Text.h"
#include "platform/text/FontObject.h"
#include "tests/platform/support/Canvas.h"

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

// CreateFontIndirectW's object; the font is deleted with the last pointer.
inline std::shared_ptr<platform::text::FontObject> MakeFont(const LOGFONTW& lf) {
  HFONT h = CreateFontIndirectW(&lf);
  auto object = platform::FindGdiObjectAs<platform::text::FontObject>(h);
  if (!object) return nullptr;
  return std::shared_ptr<platform::text::FontObject>(object.get(), [h, object](platform::text::FontObject*) mutable {
    object.reset();
    DeleteObject(h);
  });
}

inline HFONT HandleOf(const platform::text::FontObject& font) { return static_cast<HFONT>(font.Handle()); }

// The font's file name with links resolved ("DejaVuSans.ttf", "ipag.ttf").
inline std::string FaceFileName(const platform::text::FontObject& font) {
  char resolved[PATH_MAX];
  std::string path = realpath(font.Face().sPath.c_str(), resolved) ? resolved : font.Face().sPath;
  return path.substr(path.find_last_of('/') + 1);
}

inline std::shared_ptr<platform::text::FontObject> Dejavu(LONG height = -16, BYTE quality = DEFAULT_QUALITY) {
  return MakeFont(MakeLogFont(height, u"DejaVu Sans", ANSI_CHARSET, 0, FW_NORMAL, quality));
}

// DrawTextW with the font selected into the canvas's DC.
inline int DrawOn(Canvas& canvas, platform::text::FontObject& font, std::u16string_view text, RECT* rc, UINT format) {
  HGDIOBJ old = SelectObject(canvas.Dc(), HandleOf(font));
  const int result = DrawTextW(canvas.Dc(), text.data(), static_cast<int>(text.size()), rc, format);
  SelectObject(canvas.Dc(), old);
  return result;
}

// The rectangle DT_CALCRECT reports for the text from rc's top-left corner,
// measured in a memory DC without a bitmap, as the menu bar measures.
inline RECT Measure(platform::text::FontObject& font, std::u16string_view text, RECT rc, UINT format) {
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, HandleOf(font));
  DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rc, format | DT_CALCRECT);
  DeleteDC(dc);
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
