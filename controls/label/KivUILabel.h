#pragma once
// CKivUILabel: the label control on the control wrapper. Its text is the
// inner panel's; it draws it through two scratch images (the glyph coverage
// drawn white on black, then the colour taking that coverage as alpha) kept
// between drawings while the size stays.

#include <memory>

#include "controls/IKivUILabel.h"
#include "panel/KivUIPanelTypes.h"
#include "panel/core/KivUIPanelT.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Bitmap {
class IKivImageStream;
}  // namespace Kiv::UX::UI::Bitmap

namespace Kiv::UX::UI::Panel {

class CKivUILabel : public CKivUIPanelT<IKivUILabel> {
 public:
  CKivUILabel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId);
  ~CKivUILabel();

  // IKivUIPanel
  const char* GetClassName() override { return "CKivUILabel"; }
  HRESULT DrawPanel(Bitmap::IKivImageStream* pTarget) override;
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;

  // IKivUILabel
  HRESULT SetTextFormat(UINT nTextFormat) override;
  HRESULT GetTextFormat(UINT* pnTextFormat) override;
  HRESULT SetTextStartingPoint(UINT nTextStartingPoint) override;
  HRESULT GetTextStartingPoint(UINT* pnTextStartingPoint) override;
  HRESULT SetTextColorName(const char* psColorName) override;
  const char* GetTextColorName() override { return m_sTextColorName; }
  HRESULT SetTextMargin(const RECT* prcMargin) override;
  HRESULT GetTextMargin(RECT* prcMargin) override;
  HRESULT CalculationRect(RECT* prc) override;

  // The label's own keys of a property set; the others are the base panel's.
  HRESULT SetProperties(const PropertyMap& properties);

 protected:
  // The one call of the platform's text drawing, a seam for tests.
  virtual int DrawLabelText(HDC hDC, const WCHAR* pcText, RECT* prc, UINT nFormat);

 private:
  // The client rectangle inside the background image's frame, less the
  // margin; false when nothing of it is left.
  bool GetTextRect(RECT* prc);
  // The two scratch images at the given size, made again only when it changed.
  void PrepareScratchImages(int nWidth, int nHeight);

  CStringA m_sTextColorName = "text.color.default";
  UINT m_nTextFormat = 0x5002;  // center, singleline, vcenter
  UINT m_nTextStartingPoint = 2;
  RECT m_TextMargin = {0, 0, 0, 0};
  std::shared_ptr<Bitmap::IKivImageStream> m_pTextImage;  // 32 bpp: the colour, alpha from the mask
  std::shared_ptr<Bitmap::IKivImageStream> m_pMaskImage;  // 24 bpp: glyph coverage, white on black
};

}  // namespace Kiv::UX::UI::Panel
