#include "platform/str/TextConvert.h"

#include "platform/base/Utf.h"

namespace kiv::platform {

void AppendText(StringStorage<char16_t>& out, const char16_t* p, size_t n) { out.append(p, n); }

void AppendText(StringStorage<char>& out, const char* p, size_t n) { out.append(p, n); }

void AppendText(StringStorage<char16_t>& out, const char* p, size_t n) {
  const size_t nOld = out.size();
  out.resize(nOld + Utf16Bound(n));
  out.resize(nOld + *Utf8ToUtf16(std::string_view(p, n), out.data() + nOld, false));
}

void AppendText(StringStorage<char>& out, const char16_t* p, size_t n) {
  const size_t nOld = out.size();
  out.resize(nOld + Utf8Bound(n));
  out.resize(nOld + *Utf16ToUtf8(std::u16string_view(p, n), out.data() + nOld, false));
}

}  // namespace kiv::platform
