#include "diagnostics/log/LogXMLSetting.h"

#include "diagnostics/log/file/LogFactory.h"
#include "diagnostics/log/null/LogFactory.h"
#include "diagnostics/log/ods/LogFactory.h"
#include "platform/Sys.h"
#include "platform/Xml.h"
#include "platform/base/Utf.h"

namespace Kiv::Log {
namespace {

using kiv::platform::CXmlElement;

// The document has been checked to be UTF-8, so the conversion is exact.
bool FindAttribute(const CXmlElement& element, const char* pszName, CStringW& sValue) {
  const std::string* pValue = element.FindAttribute(pszName);
  if (!pValue) return false;
  sValue = CStringW(kiv::platform::Utf8ToUtf16(*pValue).c_str());
  return true;
}

LogCharCode CharCodeFromText(const CStringW& sText) {
  if (sText.CompareNoCase(u"UTF8") == 0) return LOG_CHARCODE_UTF8;
  if (sText.CompareNoCase(u"UTF16LE") == 0) return LOG_CHARCODE_UTF16LE;
  return LOG_CHARCODE_ANSI;
}

}  // namespace

CLogXMLSetting::CLogXMLSetting(DWORD nMaxErrorLogSize, const WCHAR* pszErrorLogPath, const WCHAR* pszSettingPath,
                               LogCharCode nErrorLogCharCode)
    : CLogSetting(pszErrorLogPath, nMaxErrorLogSize, nErrorLogCharCode) {
  if (!pszSettingPath || GetFileAttributesW(pszSettingPath) == INVALID_FILE_ATTRIBUTES) return;
  Read(pszSettingPath);
}

void CLogXMLSetting::Read(const WCHAR* pszSettingPath) {
  kiv::platform::CXmlDocument document;
  const HRESULT hr = document.Load(pszSettingPath, kMaxSettingFileBytes);
  if (hr == HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE))
    Report(u"The log settings file %s is larger than %u bytes and was ignored.", pszSettingPath, kMaxSettingFileBytes);
  if (hr == HRESULT_FROM_WIN32(ERROR_INVALID_DATA))
    Report(u"The log settings file %s has an element of more than %u attributes and was ignored.", pszSettingPath,
           kiv::platform::kMaxXmlAttributes);
  if (FAILED(hr)) return;
  for (const CXmlElement& child : document.DocumentElement()->Children()) {
    if (child.Name() == "FACTORY")
      ApplyFactory(child);
    else if (child.Name() == "FILTERLIST")
      ApplyFilterList(child);
  }
}

// No real settings file comes near the caps; one that passes them is not
// what the user meant to write, and saying so spares a silent search.
void CLogXMLSetting::Report(const WCHAR* pszFormat, const WCHAR* pszSettingPath, size_t nLimit) {
  CStringW sLine;
  sLine.Format(pszFormat, pszSettingPath, static_cast<unsigned>(nLimit));
  CComPtr<ILog> pLog;
  pLog.Attach(GetErrorLog());
  if (pLog) pLog->Write(sLine);
}

void CLogXMLSetting::ApplyFactory(const CXmlElement& factory) {
  CStringW sClass, sAutoFlush, sLocation, sCharCode, sSuffix(u"[%DATETIME%]");
  FindAttribute(factory, "class", sClass);
  FindAttribute(factory, "autoflush", sAutoFlush);
  FindAttribute(factory, "location", sLocation);
  FindAttribute(factory, "charcode", sCharCode);
  FindAttribute(factory, "filename-suffix", sSuffix);
  const bool bAutoFlush = sAutoFlush == u"true";
  const LogCharCode nCharCode = CharCodeFromText(sCharCode);
  if (sClass == u"Kiv::Log::Null::CLogFactory")
    SetFactory(new Null::CLogFactory());
  else if (sClass == u"Kiv::Log::File::CLogFactory")
    SetFactory(new File::CLogFactory(bAutoFlush, sLocation, nCharCode, sSuffix));
  else if (sClass == u"Kiv::Log::Ods::CLogFactory")
    SetFactory(new Ods::CLogFactory());
}

void CLogXMLSetting::ApplyFilterList(const CXmlElement& filterList) {
  for (const CXmlElement* filter : filterList.ChildrenNamed("FILTER")) ApplyFilter(*filter);
}

void CLogXMLSetting::ApplyFilter(const CXmlElement& filter) {
  CStringW sSubject, sMinLevel, sMaxLevel;
  if (!FindAttribute(filter, "subject", sSubject) || !FindAttribute(filter, "minlevel", sMinLevel) ||
      !FindAttribute(filter, "maxlevel", sMaxLevel))
    return;
  Filter().AddFilter(sSubject, _wtoi(sMinLevel), _wtoi(sMaxLevel));
}

}  // namespace Kiv::Log
