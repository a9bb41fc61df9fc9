#include "platform/text/FaceFile.h"

#include <map>
#include <utility>

#include "platform/base/NeverDestroyed.h"

namespace kiv::platform::text {

FT_Face OpenFaceFile(const std::string& sPath, int nIndex) {
  static kiv::platform::NeverDestroyed<std::map<std::pair<std::string, int>, FT_Face>> faces;
  auto key = std::make_pair(sPath, nIndex);
  auto it = faces->find(key);
  if (it != faces->end()) return it->second;
  FT_Library library = FreeTypeLibrary();
  if (!library) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library, sPath.c_str(), nIndex, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return nullptr;
  }
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  faces->emplace(key, face);
  return face;
}

}  // namespace kiv::platform::text
