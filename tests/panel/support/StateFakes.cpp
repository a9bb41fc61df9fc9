/*
 * Journals the calls that reach a control and a window frame, so tests can compare them as text.
 * The control writes the call down first, then returns the failure planned for that setter or
 * forwards to its inner panel; a failed call is thus in the journal too. The frame keeps global
 * states in a map, announces changes as events and numbers the animations it starts. Both work
 * without a journal.
 */
#include "tests/panel/support/StateFakes.h"

#include <cstdio>

#include "panel/event/PanelEvents.h"
#include "platform/base/Utf.h"

namespace kiv::test {

namespace {

std::string RectText(const RECT& rc) {
  // Four 32-bit values of up to 11 characters, three commas and the terminator need at most 48.
  char sz[64];
  std::snprintf(sz, sizeof sz, "%d,%d,%d,%d", rc.left, rc.top, rc.right, rc.bottom);
  return sz;
}

}  // namespace

HRESULT CRecordingControl::Record(const std::string& sCall) {
  if (m_Journal) m_Journal->push_back(sCall);
  // The key is the text before the first parenthesis: "SetText(ok)" looks up "SetText", so a
  // planned failure applies whatever the arguments are.
  const auto it = m_Failures.find(sCall.substr(0, sCall.find('(')));
  return it == m_Failures.end() ? S_OK : it->second;
}

HRESULT CRecordingControl::Flag(const char* psName, bool b, HRESULT (IKivUIPanel::*pfnSetter)(bool)) {
  const HRESULT hr = Record(std::string(psName) + (b ? "(1)" : "(0)"));
  // The call must go to the inner panel: through this object the virtual setter would come back
  // here without end. The raw pointer is needed because shared_ptr has no ->* operator.
  return FAILED(hr) ? hr : (m_pInner.get()->*pfnSetter)(b);
}

HRESULT CRecordingControl::SetRect(const RECT* prc) {
  const HRESULT hr = Record("SetRect(" + RectText(*prc) + ")");
  return FAILED(hr) ? hr : m_pInner->SetRect(prc);
}

HRESULT CRecordingControl::SetOffscreenImageBpp(int nBpp) {
  const HRESULT hr = Record("SetOffscreenImageBpp(" + std::to_string(nBpp) + ")");
  // A planned failure wins over the check of the value, and either one leaves m_nBpp as it was.
  if (FAILED(hr)) return hr;
  if (nBpp != 16 && nBpp != 24 && nBpp != 32) return E_INVALIDARG;
  m_nBpp = nBpp;
  return S_OK;
}

HRESULT CRecordingControl::SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) {
  // Packs both sizes into one rectangle for the text: a minimum of 10 x 20 and a maximum of 300 x
  // 400 give "SetMinMaxSize(10,20,300,400)". Neither pointer may be null.
  const HRESULT hr = Record("SetMinMaxSize(" + RectText(RECT{pMin->cx, pMin->cy, pMax->cx, pMax->cy}) + ")");
  return FAILED(hr) ? hr : m_pInner->SetMinMaxSize(pMin, pMax);
}

HRESULT CRecordingControl::SetBackgroundColor(const DWORD* pColor) {
  char sz[16];
  // Pads to eight digits, so 0xFF is journaled as 000000FF.
  std::snprintf(sz, sizeof sz, "%08X", *pColor);
  const HRESULT hr = Record(std::string("SetBackgroundColor(") + sz + ")");
  return FAILED(hr) ? hr : m_pInner->SetBackgroundColor(pColor);
}

HRESULT CRecordingControl::SetBackgroundImage(std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage,
                                              const RECT* prcImage, const RECT* prcClient) {
  const HRESULT hr = Record("SetBackgroundImage(" + RectText(*prcImage) + "/" + RectText(*prcClient) + ")");
  return FAILED(hr) ? hr : m_pInner->SetBackgroundImage(std::move(pImage), prcImage, prcClient);
}

HRESULT CRecordingControl::SetFontName(const char* psFontName) {
  // Only the journal gets the word "null"; the inner panel receives the null pointer itself.
  const HRESULT hr = Record(std::string("SetFontName(") + (psFontName ? psFontName : "null") + ")");
  return FAILED(hr) ? hr : m_pInner->SetFontName(psFontName);
}

HRESULT CRecordingControl::SetText(const WCHAR* pcText) {
  const HRESULT hr = Record("SetText(" + kiv::platform::Utf16ToUtf8(pcText) + ")");
  return FAILED(hr) ? hr : m_pInner->SetText(pcText);
}

HRESULT CRecordingControl::SetState(const char* pcState) {
  const HRESULT hr = Record(std::string("SetState(") + (pcState ? pcState : "null") + ")");
  return FAILED(hr) ? hr : m_pInner->SetState(pcState);
}

// Needs a frame owned by a shared_ptr, since it hands out a share of that ownership.
HRESULT CStateWindowFrame::GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFrame) {
  *ppWindowFrame = std::static_pointer_cast<IKivUIWindowFramePanel>(shared_from_this());
  return S_OK;
}

const char* CStateWindowFrame::GetGlobalState(const char* pcStateName) {
  const auto it = m_GlobalStates.find(pcStateName);
  // The pointer refers to the string in the map and must not be kept across a change of that
  // state. An unset state gives null, one set to "" an empty string.
  return it == m_GlobalStates.end() ? nullptr : it->second.c_str();
}

HRESULT CStateWindowFrame::SetGlobalState(const char* pcStateName, const char* pcState) {
  // Stored before the event goes out, so a receiver that asks for the state already reads the new
  // value. The value stays stored even if the notification fails.
  m_GlobalStates[pcStateName] = pcState;
  CPanelEvent_GlobalStateChanged event(pcStateName, pcState, this);
  return NotifyEvent(&event);
}

HRESULT CStateWindowFrame::StartAnimation(std::shared_ptr<IKivUIPanelAnimationScenario> pScenario,
                                          IKivUIPanel* pDefaultTarget, UINT* pnAnimationId) {
  // A null scenario or one of another type is journaled as "?".
  const auto* pFake = dynamic_cast<CFakeScenario*>(pScenario.get());
  if (m_Journal) m_Journal->push_back("Start:" + (pFake ? pFake->m_sName : std::string("?")));
  m_pLastTarget = pDefaultTarget;
  // The start is already journaled and its target noted; a failure uses up no id.
  if (FAILED(m_hrStart)) return m_hrStart;
  *pnAnimationId = m_nNextAnimationId++;
  return S_OK;
}

HRESULT CStateWindowFrame::StopAnimation(UINT nAnimationId) {
  if (m_Journal) m_Journal->push_back("Stop:" + std::to_string(nAnimationId));
  return m_hrStop;
}

}  // namespace kiv::test
