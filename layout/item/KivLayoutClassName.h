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
  WCHAR m_sz[N] = {};
  consteval SLayoutClassName(const WCHAR (&sz)[N]) {
    for (size_t i = 0; i < N; ++i) m_sz[i] = sz[i];
  }
};

template <SLayoutClassName kName, size_t NMethod>
consteval auto LayoutQualifiedName(const WCHAR (&szMethod)[NMethod]) {
  const auto cls = ::Kiv::JoinQualifiedName(u"Kiv::UX::UI::Layout::", kName.m_sz);
  const auto sep = ::Kiv::JoinQualifiedName(cls.m_sz, u"::");
  return ::Kiv::JoinQualifiedName(sep.m_sz, szMethod);
}

}  // namespace Kiv::UX::UI::Layout

#define KIV_LAYOUT_FUNCTION(name, method)                                                               \
  static constexpr auto kivLayoutName_ = ::Kiv::UX::UI::Layout::LayoutQualifiedName<name>(u"" #method); \
  KIV_FUNCTION_NAMED(name.m_sz, kivLayoutName_.m_sz)
#define KIV_LAYOUT_METHOD(name, method)                                                                 \
  static constexpr auto kivLayoutName_ = ::Kiv::UX::UI::Layout::LayoutQualifiedName<name>(u"" #method); \
  KIV_METHOD_NAMED(name.m_sz, kivLayoutName_.m_sz)
