// libFuzzer target: any bytes as a log settings file must leave a usable
// setting, never a fault, a stack overflow, a leak or a hang.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "diagnostics/log/LogXMLSetting.h"
#include "platform/base/Utf.h"
#include "tests/support/TempFolder.h"

namespace {

// One file per fuzzing process, rewritten for every input, in a scratch
// folder removed when the process ends.
const std::u16string& SettingsPath() {
  static const kiv::test::CTempFolder scratch("kiv_fuzz_log_settings");
  static const std::u16string path = kiv::platform::Utf8ToUtf16((scratch / "settings.xml").string());
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string native = kiv::platform::Utf16ToUtf8(SettingsPath());
  {
    std::ofstream out(native, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
    if (!out) std::abort();
  }
  CComPtr<Kiv::Log::ILogSetting> pSetting = new Kiv::Log::CLogXMLSetting(0x200000, u"", SettingsPath().c_str(), 0);
  CComPtr<Kiv::Log::ILogFactory> pFactory;
  pFactory.Attach(pSetting->GetFactory());
  CComPtr<Kiv::Log::IOutputFilter> pFilter;
  pFilter.Attach(pSetting->GetOutputFilter());
  if (!pFactory || !pFilter) std::abort();  // every setting has a factory and a filter
  pFilter->IsOutput(u"Kiv", 10);
  return 0;
}
