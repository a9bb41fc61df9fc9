#include "tests/loader/support/LoaderTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bitmap/KivBlendInfo.h"
#include "platform/base/Utf.h"

namespace kiv::test {

CStringW FixturePath(const char* psName) {
  return CStringW(kiv::platform::Utf8ToUtf16(std::string(KIV_LOADER_FIXTURES) + "/" + psName).c_str());
}

std::string Narrow(const WCHAR* psz) { return kiv::platform::Utf16ToUtf8(psz); }

CStringW CScratchFolder::Path(const std::string& sName) const {
  return CStringW(kiv::platform::Utf8ToUtf16(m_sFolder + "/" + sName).c_str());
}

CStringW CScratchFolder::Write(const std::string& sName, const std::string& sBytes) const {
  const std::filesystem::path path = std::filesystem::path(m_sFolder) / sName;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << sBytes;
  return Path(sName);
}

std::unique_ptr<CKivUIPanelLoader> MakeLoader(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject) {
  auto pLoader = std::make_unique<CKivUIPanelLoader>(nullptr);
  IKivUIPanelSystemObject::PanelFactoryList factories;
  if (FAILED(pSystemObject->GetPanelFactory(&factories))) return nullptr;
  for (const auto& pFactory : factories)
    if (FAILED(pLoader->RegisterPanelFactory(pFactory))) return nullptr;
  return pLoader;
}

namespace {

std::string RectText(const RECT& rc) {
  char sz[64];
  std::snprintf(sz, sizeof(sz), "{%d,%d,%d,%d}", rc.left, rc.top, rc.right, rc.bottom);
  return sz;
}

std::string Hex(DWORD n) {
  char sz[16];
  std::snprintf(sz, sizeof(sz), "0x%08X", n);
  return sz;
}

std::string PropertiesText(const PropertyMap& properties) {
  std::string s;
  for (const auto& [sName, sValue] : properties) s += " " + std::string(sName.GetString()) + "=" + Narrow(sValue);
  return s;
}

}  // namespace

HRESULT CJournalPanel::Write(const std::string& sSetter, const std::string& sValue) {
  m_Journal->push_back(sSetter + ":" + sValue);
  const auto it = m_Failures.find(sSetter);
  return it == m_Failures.end() ? S_OK : it->second;
}

// Journals, then fails with the setter's code or passes the call to the wrapper.
#define JOURNAL_SETTER(setter, value, ...)          \
  {                                                 \
    const HRESULT hrJournal = Write(setter, value); \
    if (FAILED(hrJournal)) return hrJournal;        \
  }                                                 \
  return CKivUIPanelT::__VA_ARGS__

HRESULT CJournalPanel::SetRect(const RECT* prc) { JOURNAL_SETTER("SetRect", RectText(*prc), SetRect(prc)); }
HRESULT CJournalPanel::SetVisible(bool b) { JOURNAL_SETTER("SetVisible", std::to_string(b), SetVisible(b)); }
HRESULT CJournalPanel::SetEnable(bool b) { JOURNAL_SETTER("SetEnable", std::to_string(b), SetEnable(b)); }
HRESULT CJournalPanel::SetAdjustOwnerPanel(bool b) {
  JOURNAL_SETTER("SetAdjustOwnerPanel", std::to_string(b), SetAdjustOwnerPanel(b));
}
HRESULT CJournalPanel::SetHasOffscreenImage(bool b) {
  JOURNAL_SETTER("SetHasOffscreenImage", std::to_string(b), SetHasOffscreenImage(b));
}
HRESULT CJournalPanel::SetOverlapped(bool b) { JOURNAL_SETTER("SetOverlapped", std::to_string(b), SetOverlapped(b)); }
HRESULT CJournalPanel::SetInputable(bool b) { JOURNAL_SETTER("SetInputable", std::to_string(b), SetInputable(b)); }
HRESULT CJournalPanel::SetOffscreenImageBpp(int n) {
  JOURNAL_SETTER("SetOffscreenImageBpp", std::to_string(n), SetOffscreenImageBpp(n));
}
HRESULT CJournalPanel::SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) {
  JOURNAL_SETTER("SetMinMaxSize", RectText({pMin->cx, pMin->cy, pMax->cx, pMax->cy}), SetMinMaxSize(pMin, pMax));
}
HRESULT CJournalPanel::SetBackgroundColor(const DWORD* pColor) {
  JOURNAL_SETTER("SetBackgroundColor", Hex(*pColor), SetBackgroundColor(pColor));
}
HRESULT CJournalPanel::SetBackgroundImage(std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage,
                                          const RECT* prcImage, const RECT* prcClient) {
  JOURNAL_SETTER("SetBackgroundImage", RectText(*prcImage) + RectText(*prcClient),
                 SetBackgroundImage(std::move(pImage), prcImage, prcClient));
}
HRESULT CJournalPanel::SetFrameImage(std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage, const RECT* prcImage,
                                     const RECT* prcClient) {
  JOURNAL_SETTER("SetFrameImage", RectText(*prcImage) + RectText(*prcClient),
                 SetFrameImage(std::move(pImage), prcImage, prcClient));
}
HRESULT CJournalPanel::SetBlendInfo(const Kiv::UX::UI::Bitmap::BlendInfo* pInfo) {
  JOURNAL_SETTER(
      "SetBlendInfo",
      std::to_string(pInfo->m_eBlendOperation) + "," + std::to_string(pInfo->m_nAlpha) + "," + Hex(pInfo->m_MaskColor),
      SetBlendInfo(pInfo));
}
HRESULT CJournalPanel::SetFontName(const char* psFontName) {
  JOURNAL_SETTER("SetFontName", psFontName, SetFontName(psFontName));
}
HRESULT CJournalPanel::SetText(const WCHAR* pcText) { JOURNAL_SETTER("SetText", Narrow(pcText), SetText(pcText)); }
HRESULT CJournalPanel::SetSurfaceType(int n) { JOURNAL_SETTER("SetSurfaceType", std::to_string(n), SetSurfaceType(n)); }
HRESULT CJournalPanel::SetState(const char* pcState) { JOURNAL_SETTER("SetState", pcState, SetState(pcState)); }
HRESULT CJournalPanel::SetStateProperties(const char* pcState, const PropertyMap& properties) {
  JOURNAL_SETTER("SetStateProperties", std::string(pcState) + PropertiesText(properties),
                 SetStateProperties(pcState, properties));
}
HRESULT CJournalPanel::SetGlobalStateProperties(const char* pcStateName, const char* pcState,
                                                const PropertyMap& properties) {
  JOURNAL_SETTER("SetGlobalStateProperties", std::string(pcStateName) + "=" + pcState + PropertiesText(properties),
                 SetGlobalStateProperties(pcStateName, pcState, properties));
}
HRESULT CJournalPanel::SetCombinationGlobalStateProperties(const GlobalStateMap& states,
                                                           const PropertyMap& properties) {
  std::string sStates;
  for (const auto& [sName, sState] : states)
    sStates += std::string(sStates.empty() ? "" : "&") + sName.GetString() + "=" + sState.GetString();
  JOURNAL_SETTER("SetCombinationGlobalStateProperties", sStates + PropertiesText(properties),
                 SetCombinationGlobalStateProperties(states, properties));
}

#undef JOURNAL_SETTER

}  // namespace kiv::test

namespace kiv::test {

std::string TreeText(const PanelPtr& pPanel, IKivUIPanelSystemObject* pSystemObject) {
  const char* psName = pSystemObject->GetPanelName(pPanel->GetPanelId());
  std::string sText = psName ? psName : "";
  IKivUIPanel::PanelList children;
  if (FAILED(pPanel->GetChildItems(&children)) || children.empty()) return sText;
  sText += "(";
  bool bFirst = true;
  for (const auto& pChild : children) {
    if (!bFirst) sText += ",";
    sText += TreeText(pChild, pSystemObject);
    bFirst = false;
  }
  return sText + ")";
}

}  // namespace kiv::test
