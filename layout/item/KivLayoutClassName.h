#pragma once
// The class name that a layout template reports under. Templates shared by
// several items take the name of the item they build as a parameter, so
// that traces and error records keep naming the item the caller made:
//   KIV_LAYOUT_METHOD(kName, GetRect) in a template instantiated with
//   u"CKivLayoutStackPanel" traces "Kiv::UX::UI::Layout::CKivLayoutStackPanel::GetRect".

#include <cstddef>

#include "diagnostics/KivMethod.h"
#include "diagnostics/QualifiedName.h"

namespace Kiv::UX::UI::Layout {

template <size_t N>
struct SLayoutClassName {
  static constexpr size_t kSize = N;  // the terminating 0 included
  WCHAR m_sz[N] = {};
  consteval SLayoutClassName(const WCHAR (&sz)[N]) {
    for (size_t i = 0; i < N; ++i) m_sz[i] = sz[i];
  }
};

inline constexpr WCHAR kszLayoutNamespace[] = u"Kiv::UX::UI::Layout::";

// "Kiv::UX::UI::Layout::<class>::<method>".
template <SLayoutClassName kName, size_t NMethod>
consteval auto LayoutQualifiedName(const WCHAR (&szMethod)[NMethod]) {
  constexpr size_t nNamespace = sizeof(kszLayoutNamespace) / sizeof(WCHAR) - 1;
  constexpr size_t nClass = decltype(kName)::kSize - 1;
  ::Kiv::CQualifiedName<nNamespace + nClass + 2 + NMethod> name;
  size_t n = 0;
  for (size_t i = 0; i < nNamespace; ++i) name.m_sz[n++] = kszLayoutNamespace[i];
  for (size_t i = 0; i < nClass; ++i) name.m_sz[n++] = kName.m_sz[i];
  name.m_sz[n++] = u':';
  name.m_sz[n++] = u':';
  for (size_t i = 0; i < NMethod; ++i) name.m_sz[n++] = szMethod[i];
  return name;
}

}  // namespace Kiv::UX::UI::Layout

#define KIV_LAYOUT_FUNCTION(name, method)                                                               \
  static constexpr auto kivLayoutName_ = ::Kiv::UX::UI::Layout::LayoutQualifiedName<name>(u"" #method); \
  KIV_FUNCTION_NAMED(name.m_sz, kivLayoutName_.m_sz)
#define KIV_LAYOUT_METHOD(name, method)                                                                 \
  static constexpr auto kivLayoutName_ = ::Kiv::UX::UI::Layout::LayoutQualifiedName<name>(u"" #method); \
  KIV_METHOD_NAMED(name.m_sz, kivLayoutName_.m_sz)
