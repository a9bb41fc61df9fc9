#pragma once
// What the drawing and invalidation tests share: a window frame stand-in
// that records the rectangles reaching it, a control that records when it
// is drawn (and can fail), and image streams read and written pixel by pixel.

#include <memory>
#include <string>
#include <vector>

#include "bitmap/IKivImageStream.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/support/PanelTestSupport.h"

namespace kiv::test {

using Kiv::UX::UI::Bitmap::IKivImageStream;
using ImagePtr = std::shared_ptr<IKivImageStream>;

// The root of a tree: the window frame its overlapped panels report to. It
// records every rectangle invalidated in it and keeps it pending like a
// plain root panel; its services do nothing.
class CRecordingFrame : public CKivUIPanelT<IKivUIWindowFramePanel> {
 public:
  using CKivUIPanelT::CKivUIPanelT;

  const char* GetClassName() override { return "CRecordingFrame"; }
  HRESULT InvalidateRect(const RECT* prc) override;
  HRESULT GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFrame) override;

  HRESULT SetWindow(HWND, bool, bool) override { return E_NOTIMPL; }
  HWND GetWindow() override { return nullptr; }
  HRESULT SetMouseCapture(std::shared_ptr<IKivUIPanel>) override { return E_NOTIMPL; }
  HRESULT ReleaseMouseCapture() override { return E_NOTIMPL; }
  HRESULT GetMouseCursorPos(POINT*) override { return E_NOTIMPL; }
  HRESULT StartAnimation(std::shared_ptr<IKivUIPanelAnimationScenario>, IKivUIPanel*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT StopAnimation(UINT) override { return E_NOTIMPL; }
  HRESULT SetKeyFocus(std::shared_ptr<IKivUIPanel>) override { return E_NOTIMPL; }
  HRESULT GetKeyFocus(std::shared_ptr<IKivUIPanel>*) override { return E_NOTIMPL; }
  HRESULT LockKeyForcus(std::shared_ptr<IKivUIPanel>) override { return E_NOTIMPL; }
  HRESULT UnlockKeyFocus() override { return E_NOTIMPL; }
  HRESULT StartTimer(UINT, std::shared_ptr<IKivUIPanel>, UINT*) override { return E_NOTIMPL; }
  HRESULT StopTimer(UINT) override { return E_NOTIMPL; }
  const char* GetGlobalState(const char*) override { return nullptr; }
  HRESULT SetGlobalState(const char*, const char*) override { return E_NOTIMPL; }
  HRESULT PostEvent(std::shared_ptr<IKivUIPanel>, CPanelEvent*) override { return E_NOTIMPL; }
  HRESULT SetIdleEventReceiver(std::shared_ptr<IKivUIPanel>) override { return E_NOTIMPL; }
  HRESULT ReleaseIdleEventReceiver() override { return E_NOTIMPL; }

  std::vector<RECT> m_InvalidRects;
};

std::shared_ptr<CRecordingFrame> MakeFrame(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, RECT rc);

// A control that writes "<name>.Draw" and "<name>.DrawPanel" into the
// journal, then draws as the base panel does, or fails with m_hrDraw.
class CDrawRecorder : public CKivUIPanelT<IKivUIPanel> {
 public:
  CDrawRecorder(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, Journal journal, std::string sName)
      : CKivUIPanelT(std::move(pSystemObject), 0), m_Journal(std::move(journal)), m_sName(std::move(sName)) {}

  const char* GetClassName() override { return "CDrawRecorder"; }
  HRESULT Draw(IKivImageStream* pTarget) override;
  HRESULT DrawPanel(IKivImageStream* pTarget) override;

  HRESULT m_hrDraw = S_OK;

 private:
  Journal m_Journal;
  std::string m_sName;
};

std::shared_ptr<CDrawRecorder> MakeDrawRecorder(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
                                                const Journal& journal, const std::string& sName, RECT rc);

// A 32-bit stream from the system object's factory, every pixel nColor.
ImagePtr MakeImage(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, int nWidth, int nHeight,
                   DWORD nColor);
DWORD PixelAt(IKivImageStream* pImage, int x, int y);
void SetPixelAt(IKivImageStream* pImage, int x, int y, DWORD nColor);

}  // namespace kiv::test
