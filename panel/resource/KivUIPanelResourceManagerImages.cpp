// CKivUIPanelResourceManager: the default control images of the root
// manager. Each button family is one strip of four equal cells (normal, hot,
// down, disable) drawn by DrawFrameControl; the entries are clipped views of
// the strip.
#include <memory>

#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/stream/KivClippedImageStream.h"
#include "diagnostics/KivMethod.h"
#include "panel/resource/KivUIPanelResourceManager.h"
#include "panel/resource/KivUIPanelResourceManagerMethod.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

// Draws the images a manager starts with and stores them by name: push buttons, menu item parts,
// scroll buttons, check boxes and radio buttons. CreateDefaultImages makes a device from the
// factory and hands both, with the manager itself, to a CDefaultImageMaker, which draws into new
// images and passes each result to SetImageInfo. Sizes, flags and client areas come from the
// family tables, so another control of the same kind is one more row. A failed required step
// throws out of the maker and ends the remaining work, while a failure that is only a warning lets
// it go on.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelResourceManager");

namespace Kiv::UX::UI::Panel {

using Bitmap::BlendInfo;
using Bitmap::IKivImageStream;
using Bitmap::IKivImageStreamDevice;
using Bitmap::IKivImageStreamFactory;
using ImagePtr = std::shared_ptr<IKivImageStream>;
using FrameImageInfo = IKivUIPanelResourceManager::FrameImageInfo;

namespace {

constexpr int kCellCount = 4;

// One row of the tables. rcClient counts from the corner of a single cell, not of the strip: {5,
// 5, 95, 35} in a 100 x 40 push button cell leaves 5 pixels on each side.
struct SButtonFamily {
  const char* psPrefix;
  LONG nCellWidth;
  LONG nCellHeight;
  UINT nType;
  UINT nState;        // the family's flags, in every cell
  UINT nNormalState;  // added in the normal cell only
  RECT rcClient;
  bool bRadio;  // drawn opaque through a mask instead of inverting the alpha
};

const SButtonFamily kPushButtons = {"button", 100, 40, DFC_BUTTON, DFCS_BUTTONPUSH, DFCS_FLAT, {5, 5, 95, 35}, false};

// After the menu images, in this order.
const SButtonFamily kControlFamilies[] = {
    {"scroll.button.left", 20, 20, DFC_SCROLL, DFCS_SCROLLLEFT, DFCS_FLAT, {4, 4, 16, 16}, false},
    {"scroll.button.right", 20, 20, DFC_SCROLL, DFCS_SCROLLRIGHT, DFCS_FLAT, {4, 4, 16, 16}, false},
    {"scroll.button.up", 20, 20, DFC_SCROLL, DFCS_SCROLLUP, DFCS_FLAT, {4, 4, 16, 16}, false},
    {"scroll.button.down", 20, 20, DFC_SCROLL, DFCS_SCROLLDOWN, DFCS_FLAT, {4, 4, 16, 16}, false},
    {"checkbox.unchecked", 16, 16, DFC_BUTTON, DFCS_BUTTONCHECK, 0, {4, 4, 12, 12}, false},
    {"checkbox.checked", 16, 16, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, 0, {4, 4, 12, 12}, false},
    {"checkbox.indeterminate", 16, 16, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE, 0, {4, 4, 12, 12}, false},
    {"radio-button.unchecked", 16, 16, DFC_BUTTON, DFCS_BUTTONRADIOIMAGE, 0, {4, 4, 12, 12}, true},
    {"radio-button.checked", 16, 16, DFC_BUTTON, DFCS_BUTTONRADIOIMAGE | DFCS_CHECKED, 0, {4, 4, 12, 12}, true},
};

// Indexed by cell together with kCellSuffixes, so both must keep the same order. The 0 of the
// normal cell is not read, because DrawCells takes the family's nNormalState there.
const UINT kCellStates[kCellCount] = {0, DFCS_HOT, DFCS_PUSHED, DFCS_INACTIVE};
const char* const kCellSuffixes[kCellCount] = {".normal.default", ".hot.default", ".down.default", ".disable.default"};

constexpr DWORD kMenuFocusColor = 0xFFC8DCFFu;  // bytes blue 255, green 220, red 200, alpha 255
constexpr DWORD kSeparatorColor = 0xFFBEBEBEu;
const RECT kMenuRect = {0, 0, 32, 32};
const RECT kSeparatorRect = {0, 0, 10, 1};
const RECT kArrowRect = {0, 0, 16, 24};

// Right and bottom are exclusive, so neighbouring cells touch without overlap: cell 2 of the push
// buttons is {200, 0, 300, 40} and cell 3 starts at 300.
RECT CellRect(const SButtonFamily& family, int nCell) {
  const LONG nLeft = family.nCellWidth * nCell;
  return RECT{nLeft, 0, nLeft + family.nCellWidth, family.nCellHeight};
}

// The opaque system menu colour in the bytes blue, green, red, alpha.
DWORD MenuColor() {
  // A COLORREF has red in its lowest byte, so red and blue change places and green stays:
  // 0x00F0E0D0 becomes 0xFFD0E0F0.
  const COLORREF cr = GetSysColor(COLOR_MENU);
  return ((cr >> 16) & 0xFFu) | (cr & 0xFF00u) | ((cr & 0xFFu) << 16) | 0xFF000000u;
}

// Makes the images and stores them in the manager; every failure that ends
// the work is an "Assert" record and a CKivException.
class CDefaultImageMaker {
 public:
  // Borrows all three pointers. Their owners must outlive the maker, as the local device pointer
  // in CreateDefaultImages does.
  CDefaultImageMaker(IKivImageStreamFactory* pFactory, IKivImageStreamDevice* pDevice,
                     IKivUIPanelResourceManager* pManager)
      : m_pFactory(pFactory), m_pDevice(pDevice), m_pManager(pManager) {}

  // Draws the whole strip first, then settles its alpha, then cuts it into cells. The push button
  // strip is 400 x 40.
  void ButtonFamily(const SButtonFamily& family) {
    KIV_FUNCTION(CKivUIPanelResourceManager, CKivUIPanelResourceManager);
    const RECT rcStrip = {0, 0, family.nCellWidth * kCellCount, family.nCellHeight};
    const ImagePtr pButtonImage = CreateImage(rcStrip.right, rcStrip.bottom);
    if (family.bRadio) {
      const ImagePtr pMaskImage = CreateImage(rcStrip.right, rcStrip.bottom);
      DrawCells(pButtonImage.get(), family, family.nState);
      // Both strips use the same cells and states, so the mask lines up with the image; only the
      // radio part of the flags changes. For the checked family 0x401 becomes 0x402.
      DrawCells(pMaskImage.get(), family, (family.nState & ~DFCS_BUTTONRADIOIMAGE) | DFCS_BUTTONRADIOMASK);
      // Opaque where the mask is black (inside the circle), clear where it is white.
      const BlendInfo blend = {Bitmap::BLENDOP_ALPHA_FROM_INVERSE_BRIGHTNESS, 0, 0};
      KIV_ASSERT_HR(m_pDevice->ImageStreamBlend(pButtonImage.get(), &rcStrip, pMaskImage.get(), &rcStrip, &blend),
                    u"pImageStreamDevice->ImageStreamBlend() failed.[0x%08X]");
    } else {
      DrawCells(pButtonImage.get(), family, family.nState);
      // The blank strip and the drawing leave alpha 0: every pixel becomes opaque.
      KIV_ASSERT_HR(m_pDevice->ImageStreamRegionInvertAlpha(pButtonImage.get(), &rcStrip),
                    u"pImageStreamDevice->ImageStreamRegionInvertAlpha() failed.[0x%08X]");
    }
    // All four views are made before the first entry is stored, so a failure while drawing or
    // clipping leaves no entry of this family.
    ImagePtr cells[kCellCount];
    for (int nCell = 0; nCell < kCellCount; ++nCell) {
      const RECT rcCell = CellRect(family, nCell);
      cells[nCell] = std::make_shared<Bitmap::CKivClippedImageStream>(pButtonImage, &rcCell);
    }
    // A view has its own origin, so the same rectangle, starting at 0, 0, serves every cell
    // whatever its place in the strip.
    const RECT rcImage = {0, 0, family.nCellWidth, family.nCellHeight};
    for (int nCell = 0; nCell < kCellCount; ++nCell) {
      // The prefix and the suffix give the lookup name: "button" and cell 1 make
      // "button.hot.default".
      const CStringA sName = CStringA(family.psPrefix) + kCellSuffixes[nCell];
      m_pManager->SetImageInfo(sName, std::make_shared<FrameImageInfo>(cells[nCell], &rcImage, &family.rcClient));
    }
  }

  // The order matters on failure: if the arrow cannot be loaded, the focus and separator images
  // stay, but "menu.item.default" and the control families after it are not made.
  void MenuImages() {
    KIV_FUNCTION(CKivUIPanelResourceManager, CKivUIPanelResourceManager);
    FilledImage("menu.item.focus", kMenuFocusColor);

    const ImagePtr pSeparator = CreateImage(kSeparatorRect.right, kSeparatorRect.bottom);
    const POINT ptStart = {0, 0}, ptEnd = {9, 0};
    // The end points are the first and last columns of the 10 x 1 image. If the line fails, the
    // separator is still stored.
    KIV_WARNING_HR(m_pDevice->ImageStreamDrawLine(pSeparator.get(), &ptStart, &ptEnd, &kSeparatorColor),
                   u"pImageStreamDevice->ImageStreamDrawLine() failed.[0x%08X]");
    Store("menu.item.separator", pSeparator, kSeparatorRect);

    ImagePtr pArrow;
    KIV_ASSERT_HR(m_pFactory->LoadImage(ResourceManager::ArrowPngBytes(), ResourceManager::ArrowPngLength(), &pArrow),
                  u"m_pImageStreamFactory->LoadImage() failed.[0x%08X]");
    KIV_ASSERT(pArrow, E_UNEXPECTED, u"pArrowImage is null.");
    Store("menu.item.arrow", std::make_shared<Bitmap::CKivClippedImageStream>(pArrow, &kArrowRect), kArrowRect);

    FilledImage("menu.item.default", MenuColor());
  }

 private:
  // Throws on a failed call and also on success without an image, so callers use the result
  // unchecked.
  ImagePtr CreateImage(LONG nWidth, LONG nHeight) {
    KIV_FUNCTION(CKivUIPanelResourceManager, CKivUIPanelResourceManager);
    ImagePtr pImage;
    KIV_ASSERT_HR(m_pFactory->CreateImage(nWidth, nHeight, 32, &pImage),
                  u"m_pImageStreamFactory->CreateImage() failed.[0x%08X]");
    KIV_ASSERT(pImage, E_UNEXPECTED, u"pImage is null.");
    return pImage;
  }

  // Leaves the image's device context released, so the alpha steps in ButtonFamily start after the
  // GDI drawing has ended. nFamilyState is a parameter of its own because the radio mask needs
  // other flags than family.nState.
  void DrawCells(IKivImageStream* pButtonImage, const SButtonFamily& family, UINT nFamilyState) {
    KIV_FUNCTION(CKivUIPanelResourceManager, CKivUIPanelResourceManager);
    HDC hDC = nullptr;
    KIV_ASSERT_HR(pButtonImage->GetDC(&hDC), u"pButtonImage->GetDC() failed.[0x%08X]");
    for (int nCell = 0; nCell < kCellCount; ++nCell) {
      RECT rcCell = CellRect(family, nCell);
      const UINT nCellState = nCell == 0 ? family.nNormalState : kCellStates[nCell];
      DrawFrameControl(hDC, &rcCell, family.nType, nFamilyState | nCellState);
    }
    KIV_WARNING_HR(pButtonImage->ReleaseDC(hDC), u"pButtonImage->ReleaseDC() failed.[0x%08X]");
  }

  // The image is stored even when the fill fails, since that is only a warning.
  void FilledImage(const char* psName, DWORD color) {
    KIV_FUNCTION(CKivUIPanelResourceManager, CKivUIPanelResourceManager);
    const ImagePtr pImage = CreateImage(kMenuRect.right, kMenuRect.bottom);
    const BlendInfo copy = {Bitmap::BLENDOP_COPY, 255, 0};
    KIV_WARNING_HR(m_pDevice->ImageStreamRegionFill(pImage.get(), &kMenuRect, &color, &copy),
                   u"pImageStreamDevice->ImageStreamRegionFill() failed.[0x%08X]");
    Store(psName, pImage, kMenuRect);
  }

  // Image and client rectangle are the same here, so these images have no margin around the
  // content, unlike the button cells.
  void Store(const char* psName, ImagePtr pImage, const RECT& rc) {
    m_pManager->SetImageInfo(psName, std::make_shared<FrameImageInfo>(std::move(pImage), &rc, &rc));
  }

  IKivImageStreamFactory* m_pFactory;
  IKivImageStreamDevice* m_pDevice;
  IKivUIPanelResourceManager* m_pManager;
};

}  // namespace

// Lets no failure of the maker reach the caller. CAtlException needs its own handler because it
// does not derive from std::exception.
void CKivUIPanelResourceManager::CreateDefaultImages() {
  KIV_FUNCTION(CKivUIPanelResourceManager, CKivUIPanelResourceManager);
  try {
    KIV_ASSERT_MEMBER(m_pImageStreamFactory);
    std::shared_ptr<IKivImageStreamDevice> pImageStreamDevice;
    KIV_ASSERT_HR(m_pImageStreamFactory->CreateDevice(&pImageStreamDevice),
                  u"m_pImageStreamFactory->CreateDevice() failed.[0x%08X]");
    KIV_ASSERT(pImageStreamDevice, E_UNEXPECTED, u"pImageStreamDevice is null.");
    CDefaultImageMaker maker(m_pImageStreamFactory.get(), pImageStreamDevice.get(), this);
    maker.ButtonFamily(kPushButtons);
    maker.MenuImages();
    for (const auto& family : kControlFamilies) maker.ButtonFamily(family);
  } catch (const std::exception&) {
    // Logged where it failed; the images made so far stay.
  } catch (const CAtlException&) {
  }
}

}  // namespace Kiv::UX::UI::Panel
