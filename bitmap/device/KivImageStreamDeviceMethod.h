#pragma once
// The operation shape of the image stream device, whose code lives in several
// files: every record names the class's own source file, KivImageStreamDevice.
//
//   KIV_DEVICE_METHOD(ImageStreamBlend);   HRESULT hr = E_FAIL, result trace scope
//   KIV_DEVICE_FUNCTION(Blend);            the names only, for untraced operations that report
//   KIV_DEVICE_REPORTS_AS(pszOperation);   a helper reporting as its caller

#include "diagnostics/KivMethod.h"

#define KIV_DEVICE_FUNCTION(method)                                                      \
  [[maybe_unused]] static constexpr const WCHAR* kivSubject_ = u"CKivImageStreamDevice"; \
  [[maybe_unused]] static constexpr const WCHAR* kivFunction_ =                          \
      u"Kiv::UX::UI::Bitmap::CKivImageStreamDevice::" #method;                           \
  [[maybe_unused]] static constexpr ::Kiv::CSourceFileName kivSourceFile_(u"KivImageStreamDevice")

#define KIV_DEVICE_METHOD(method) \
  HRESULT hr = E_FAIL;            \
  KIV_DEVICE_FUNCTION(method);    \
  KIV_RESULT_SCOPE_(hr)

// A helper that reports in the name of the operation that called it, which
// passes its own kivFunction_.
#define KIV_DEVICE_REPORTS_AS(pszOperation)         \
  const WCHAR* const kivFunction_ = (pszOperation); \
  [[maybe_unused]] static constexpr ::Kiv::CSourceFileName kivSourceFile_(u"KivImageStreamDevice")
