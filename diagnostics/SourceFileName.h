#pragma once
// The bare name of a source file (no folder, no extension) from its path, at
// compile time: "panel/KivUIPanel.cpp" gives "KivUIPanel".

#include <cstddef>

#include "platform/base/Types.h"

namespace Kiv {

template <size_t N>
struct CSourceFileName {
  WCHAR m_sz[N] = {};

  consteval CSourceFileName(const char16_t (&path)[N]) {
    size_t nStart = 0;
    for (size_t i = 0; i + 1 < N; ++i)
      if (path[i] == u'/' || path[i] == u'\\') nStart = i + 1;
    size_t nEnd = N - 1;
    for (size_t i = N - 1; i > nStart; --i) {
      if (path[i - 1] == u'.') {
        nEnd = i - 1;
        break;
      }
    }
    for (size_t i = nStart; i < nEnd; ++i) m_sz[i - nStart] = path[i];
  }
};

}  // namespace Kiv
