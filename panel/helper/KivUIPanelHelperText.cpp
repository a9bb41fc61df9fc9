// CKivUIPanelHelper: text-format bits as DrawText flags, and the client
// rectangle inside a background image's frame.
#include <cstdint>

#include "diagnostics/KivMethod.h"
#include "panel/KivUIPanelDefines.h"
#include "panel/core/KivUIPanelRect.h"
#include "panel/helper/KivUIPanelHelper.h"
#include "platform/text/DrawTextFlags.h"

// Translates text-format bits into DrawText flags through a table, and computes the part of a
// panel left free by the frame of its background image. The two operations are independent and
// keep no state.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelHelper");

namespace Kiv::UX::UI::Panel {

namespace {

struct STextFormatFlag {
  UINT nTextFormat;
  UINT nDrawTextFlag;
};

// DT_LEFT and DT_TOP are zero, so their rows add no bit: left and top are what DrawText does by
// default.
constexpr STextFormatFlag g_TextFormatFlags[] = {
    {TEXTFORMAT_BOTTOM, DT_BOTTOM},
    {TEXTFORMAT_CENTER, DT_CENTER},
    {TEXTFORMAT_EDITCONTROL, DT_EDITCONTROL},
    {TEXTFORMAT_END_ELLIPSIS, DT_END_ELLIPSIS},
    {TEXTFORMAT_EXPANDTABS, DT_EXPANDTABS},
    {TEXTFORMAT_HIDEPREFIX, DT_HIDEPREFIX},
    {TEXTFORMAT_LEFT, DT_LEFT},
    {TEXTFORMAT_NOCLIP, DT_NOCLIP},
    {TEXTFORMAT_NOPREFIX, DT_NOPREFIX},
    {TEXTFORMAT_PATH_ELLIPSIS, DT_PATH_ELLIPSIS},
    {TEXTFORMAT_PREFIXONLY, DT_PREFIXONLY},
    {TEXTFORMAT_RIGHT, DT_RIGHT},
    {TEXTFORMAT_SINGLELINE, DT_SINGLELINE},
    {TEXTFORMAT_TOP, DT_TOP},
    {TEXTFORMAT_VCENTER, DT_VCENTER},
    {TEXTFORMAT_WORDBREAK, DT_WORDBREAK},
    {TEXTFORMAT_WORD_ELLIPSIS, DT_WORD_ELLIPSIS},
};

}  // namespace

UINT CKivUIPanelHelper::TextFormatToDrawTextFlgas(UINT nTextFormat) {
  UINT nFlags = 0;
  KIV_TRACE_RESULT(CKivUIPanelHelper, TextFormatToDrawTextFlgas, nFlags);
  // Each row is tested on its own, so flags combine: center with single line gives DT_CENTER |
  // DT_SINGLELINE. Bits without a row are dropped.
  for (const auto& entry : g_TextFormatFlags)
    if (nTextFormat & entry.nTextFormat) nFlags |= entry.nDrawTextFlag;
  return nFlags;
}

HRESULT CKivUIPanelHelper::GetClientRect(IKivUIPanel* pTargetPanel, RECT* prc) {
  KIV_METHOD(CKivUIPanelHelper, GetClientRect);
  try {
    KIV_ASSERT_POINTER(pTargetPanel);
    KIV_ASSERT_POINTER(prc);
    RECT rc;
    KIV_ASSERT_HR(pTargetPanel->GetClientRect(&rc), u"pTargetPanel->GetClientRect() failed.[0x%08X]");
    std::shared_ptr<Bitmap::IKivImageStream> pImage;
    RECT rcImage, rcClient;
    // Without a background image the whole client rectangle stands. Otherwise, an image cell (100,
    // 0, 130, 30) with client part (104, 5, 126, 27) has margins 4, 5, 4 and 3, and turns (0, 0,
    // 200, 50) into (4, 5, 196, 47). The sums are 64-bit so that they cannot overflow before the
    // clamp.
    if (SUCCEEDED(pTargetPanel->GetBackgroundImage(&pImage, &rcImage, &rcClient))) {
      // Narrowed by the frame margins: the strips between the cell and its
      // client part, wherever the cell lies in the stream.
      rc.left = ClampToLong(int64_t{rc.left} + (int64_t{rcClient.left} - rcImage.left));
      rc.top = ClampToLong(int64_t{rc.top} + (int64_t{rcClient.top} - rcImage.top));
      rc.right = ClampToLong(int64_t{rc.right} - (int64_t{rcImage.right} - rcClient.right));
      rc.bottom = ClampToLong(int64_t{rc.bottom} - (int64_t{rcImage.bottom} - rcClient.bottom));
    }
    *prc = rc;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
