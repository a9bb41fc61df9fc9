#pragma once
// An operation's qualified name, joined at compile time from the namespace
// its source file declares and the operation's "::<class>::<method>":
// "Kiv::UX::UI::Panel" and "::CKivUIPanel::SetRect" give
// "Kiv::UX::UI::Panel::CKivUIPanel::SetRect".

#include <cstddef>

#include "platform/base/Types.h"

namespace Kiv {

template <size_t N>
struct CQualifiedName {
  WCHAR m_sz[N] = {};
};

template <size_t NNamespace, size_t NTail>
consteval CQualifiedName<NNamespace + NTail - 1> JoinQualifiedName(const char16_t (&ns)[NNamespace],
                                                                   const char16_t (&tail)[NTail]) {
  CQualifiedName<NNamespace + NTail - 1> name;
  for (size_t i = 0; i + 1 < NNamespace; ++i) name.m_sz[i] = ns[i];
  for (size_t i = 0; i < NTail; ++i) name.m_sz[NNamespace - 1 + i] = tail[i];
  return name;
}

}  // namespace Kiv
