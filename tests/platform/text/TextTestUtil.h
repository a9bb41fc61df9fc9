#pragma once
// Logical fonts and font objects for the text tests.

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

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

}  // namespace kiv::test
