#include "platform/base/Utf.h"

namespace kiv::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the valid sequence at s[i], or 0 when it is invalid; *cp gets the
// code point. The maximal invalid prefix is reported through *bad.
size_t DecodeOne(std::string_view s, size_t i, char32_t* cp, size_t* bad) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    *cp = b0;
    return 1;
  }
  size_t need;
  char32_t v;
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    v = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    v = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no encoded surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    v = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    *bad = 1;
    return 0;
  }
  size_t k = 1;
  for (; k <= need; ++k) {
    if (i + k >= s.size()) break;
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (b < lo || b > hi) break;
    lo = 0x80;
    hi = 0xBF;
    v = (v << 6) | (b & 0x3F);
  }
  if (k <= need) {
    *bad = k;
    return 0;
  }
  *cp = v;
  return need + 1;
}

// Output through a plain pointer: the string forms size their buffer to the
// bound first, so the same code serves both.
template <typename Unit>
struct Sink {
  Unit* p;
  void Put(char32_t u) { *p++ = static_cast<Unit>(u); }
};

void AppendUtf16(Sink<char16_t>& out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.Put(0xD800 + (cp >> 10));
    out.Put(0xDC00 + (cp & 0x3FF));
  } else {
    out.Put(cp);
  }
}

void AppendUtf8(Sink<char>& out, char32_t cp) {
  if (cp < 0x80) {
    out.Put(cp);
  } else if (cp < 0x800) {
    out.Put(0xC0 | (cp >> 6));
    out.Put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out.Put(0xE0 | (cp >> 12));
    out.Put(0x80 | ((cp >> 6) & 0x3F));
    out.Put(0x80 | (cp & 0x3F));
  } else {
    out.Put(0xF0 | (cp >> 18));
    out.Put(0x80 | ((cp >> 12) & 0x3F));
    out.Put(0x80 | ((cp >> 6) & 0x3F));
    out.Put(0x80 | (cp & 0x3F));
  }
}

bool Decode8(std::string_view s, Sink<char16_t>& out, bool strict) {
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    size_t bad = 0;
    size_t n = DecodeOne(s, i, &cp, &bad);
    if (n == 0) {
      if (strict) return false;
      out.Put(kReplacement);
      i += bad;
      continue;
    }
    AppendUtf16(out, cp);
    i += n;
  }
  return true;
}

bool Decode16(std::u16string_view s, Sink<char>& out, bool strict) {
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      if (strict) return false;
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return true;
}

}  // namespace

size_t WideLength(const WCHAR* psz) {
  if (!psz) return 0;
  size_t n = 0;
  while (psz[n]) ++n;
  return n;
}

std::optional<size_t> Utf8ToUtf16(std::string_view s, char16_t* pOut, bool bStrict) {
  Sink<char16_t> out{pOut};
  if (!Decode8(s, out, bStrict)) return std::nullopt;
  return static_cast<size_t>(out.p - pOut);
}

std::optional<size_t> Utf16ToUtf8(std::u16string_view s, char* pOut, bool bStrict) {
  Sink<char> out{pOut};
  if (!Decode16(s, out, bStrict)) return std::nullopt;
  return static_cast<size_t>(out.p - pOut);
}

namespace {

std::optional<std::u16string> To16(std::string_view s, bool bStrict) {
  std::u16string out(Utf16Bound(s.size()), u'\0');
  auto n = Utf8ToUtf16(s, out.data(), bStrict);
  if (!n) return std::nullopt;
  out.resize(*n);
  return out;
}

std::optional<std::string> To8(std::u16string_view s, bool bStrict) {
  std::string out(Utf8Bound(s.size()), '\0');
  auto n = Utf16ToUtf8(s, out.data(), bStrict);
  if (!n) return std::nullopt;
  out.resize(*n);
  return out;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view s) { return *To16(s, false); }

std::string Utf16ToUtf8(std::u16string_view s) { return *To8(s, false); }

std::optional<std::u16string> Utf8ToUtf16Strict(std::string_view s) { return To16(s, true); }

std::optional<std::string> Utf16ToUtf8Strict(std::u16string_view s) { return To8(s, true); }

}  // namespace kiv::platform
