#pragma once
// What the drawing and invalidation tests share: a window frame stand-in
// that records the rectangles reaching it, a control that records when it
// is drawn (and can fail), and image streams read and written pixel by pixel.

#include <memory>
#include <string>
#include <vector>

#include "bitmap/IKivImageStream.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "tests/panel/support/PanelTestSupport.h"
#include "tests/panel/support/ServicelessFrame.h"

namespace kiv::test {

using Kiv::UX::UI::Bitmap::IKivImageStream;
using ImagePtr = std::shared_ptr<IKivImageStream>;

// The root of a tree: the window frame its overlapped panels report to. It
// records every rectangle invalidated in it and keeps it pending like a
// plain root panel; its services do nothing.
class CRecordingFrame : public CServicelessFrame {
 public:
  using CServicelessFrame::CServicelessFrame;

  const char* GetClassName() override { return "CRecordingFrame"; }
  HRESULT InvalidateRect(const RECT* prc) override;
  HRESULT GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFrame) override;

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
