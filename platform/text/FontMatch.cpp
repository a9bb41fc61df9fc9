#include "platform/text/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <atomic>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/base/Utf.h"

namespace kiv::platform::text {
namespace {

// Loaded once, at the platform's start or the first match, whichever comes
// first (reading the configuration files takes milliseconds), and released
// at exit: fontconfig keeps some of its pointers as offsets, so a config
// left alive reads as a leak to checkers.
class ConfigHolder {
 public:
  ~ConfigHolder() {
    if (m_pConfig) FcConfigDestroy(m_pConfig);
  }

  FcConfig* Get() {
    std::call_once(m_Loaded, [this] {
      m_pConfig = FcInitLoadConfigAndFonts();
      m_bRead.store(true, std::memory_order_release);
    });
    return m_pConfig;
  }

  bool IsRead() const { return m_bRead.load(std::memory_order_acquire); }

 private:
  std::once_flag m_Loaded;
  FcConfig* m_pConfig = nullptr;
  std::atomic<bool> m_bRead{false};
};

ConfigHolder& Holder() {
  static ConfigHolder holder;
  return holder;
}

FcConfig* Config() { return Holder().Get(); }

// What a match depends on. The configuration is loaded once and never
// rescanned, so a request always matches the same faces: matching costs
// 100 us or more, and every font creation asks again.
using MatchKey = std::tuple<std::string, BYTE, BYTE, LONG, bool>;

LONG MatchWeight(const LOGFONTW& lf) {
  return lf.lfWeight <= 0 ? FW_NORMAL : (lf.lfWeight > 1000 ? 1000 : lf.lfWeight);
}

MatchKey KeyOf(const LOGFONTW& lf) {
  return MatchKey{FaceNameUtf8(lf), lf.lfPitchAndFamily, lf.lfCharSet, MatchWeight(lf), lf.lfItalic != 0};
}

// Remembers answers per request; forgets them all past a bound, so that a
// caller making endless distinct requests cannot grow it without end.
template <typename T>
class MatchCache {
 public:
  template <typename F>
  T Get(const LOGFONTW& lf, F compute) {
    MatchKey key = KeyOf(lf);
    const auto it = m_answers.find(key);
    if (it != m_answers.end()) return it->second;
    if (m_answers.size() >= kMaxEntries) m_answers.clear();
    T answer = compute(lf);
    m_answers.emplace(std::move(key), answer);
    return answer;
  }

 private:
  static constexpr size_t kMaxEntries = 256;
  std::map<MatchKey, T> m_answers;
};

// A pattern for the logical font with the configuration's substitutions
// applied; the caller destroys it.
FcPattern* BuildPattern(const LOGFONTW& lf) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  std::string face = FaceNameUtf8(lf);
  if (!face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(GenericFamily(lf.lfPitchAndFamily)));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(CharsetLanguage(lf.lfCharSet)));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(static_cast<int>(MatchWeight(lf))));
  FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if ((lf.lfPitchAndFamily & 0x3) == FIXED_PITCH) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(Config(), pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

std::optional<FaceRequest> RequestOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  FaceRequest request;
  request.sPath = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) request.nIndex = index;
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) request.bEmbolden = embolden == FcTrue;
  FcMatrix* matrix = nullptr;
  if (FcPatternGetMatrix(font, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix) request.fShear = matrix->xy;
  return request;
}

}  // namespace

std::string FaceNameUtf8(const LOGFONTW& lf) {
  size_t n = 0;
  while (n < LF_FACESIZE && lf.lfFaceName[n] != 0) ++n;
  return Utf16ToUtf8(std::u16string_view(lf.lfFaceName, n));
}

const char* GenericFamily(BYTE nPitchAndFamily) {
  if ((nPitchAndFamily & 0x3) == FIXED_PITCH) return "monospace";
  switch (nPitchAndFamily & 0xF0) {
    case FF_MODERN: return "monospace";
    case FF_ROMAN: return "serif";
    case FF_SCRIPT: return "cursive";
    case FF_DECORATIVE: return "fantasy";
    default: return "sans-serif";
  }
}

const char* CharsetLanguage(BYTE nCharSet) {
  switch (nCharSet) {
    case SHIFTJIS_CHARSET: return "ja";
    case HANGUL_CHARSET:
    case JOHAB_CHARSET: return "ko";
    case GB2312_CHARSET: return "zh-cn";
    case CHINESEBIG5_CHARSET: return "zh-tw";
    case GREEK_CHARSET: return "el";
    case TURKISH_CHARSET: return "tr";
    case VIETNAMESE_CHARSET: return "vi";
    case HEBREW_CHARSET: return "he";
    case ARABIC_CHARSET: return "ar";
    case BALTIC_CHARSET: return "lt";
    case RUSSIAN_CHARSET: return "ru";
    case THAI_CHARSET: return "th";
    case EASTEUROPE_CHARSET: return "pl";
    default: return "en";
  }
}

namespace {

std::optional<FaceRequest> MatchUncached(const LOGFONTW& lf) {
  if (!Config()) return std::nullopt;
  FcPattern* pattern = BuildPattern(lf);
  if (!pattern) return std::nullopt;
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(Config(), pattern, &result);
  FcPatternDestroy(pattern);
  if (!font) return std::nullopt;
  auto request = RequestOf(font);
  FcPatternDestroy(font);
  return request;
}

std::vector<FaceRequest> SortUncached(const LOGFONTW& lf) {
  std::vector<FaceRequest> faces;
  if (!Config()) return faces;
  FcPattern* pattern = BuildPattern(lf);
  if (!pattern) return faces;
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(Config(), pattern, FcTrue, nullptr, &result);
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      FcPattern* font = FcFontRenderPrepare(Config(), pattern, set->fonts[i]);
      if (!font) continue;
      if (auto request = RequestOf(font)) faces.push_back(*request);
      FcPatternDestroy(font);
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pattern);
  return faces;
}

}  // namespace

void ReadConfiguration() { Holder().Get(); }

bool IsConfigurationRead() { return Holder().IsRead(); }

std::optional<FaceRequest> MatchFace(const LOGFONTW& lf) {
  static MatchCache<std::optional<FaceRequest>> s_cache;
  return s_cache.Get(lf, MatchUncached);
}

std::vector<FaceRequest> FallbackFaces(const LOGFONTW& lf) {
  static MatchCache<std::vector<FaceRequest>> s_cache;
  return s_cache.Get(lf, SortUncached);
}

}  // namespace kiv::platform::text
