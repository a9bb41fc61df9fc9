// CKivUIPanelLoader: the creators of the move, resize, fade and show/hide
// animations, each configured from its element's own attributes.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "panel/animation/KivUIPanelFadeInOutAnimation.h"
#include "panel/animation/KivUIPanelMoveAnimation.h"
#include "panel/animation/KivUIPanelResizeAnimation.h"
#include "panel/animation/KivUIPanelShowHideAnimation.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

namespace {

using Helper = CKivUIPanelLoadHelper;

// The checks common to the four creators below. They throw, so the call belongs inside the
// creator's try, and pszFunction makes the record name the creator rather than this helper. The
// frame and the loader are checked although these creators do not use them further: the signature
// is shared by all the creators in the map.
void CheckCreatorArguments(TiXmlElement* pAnimationElement, IKivUIWindowFramePanel* pWindowFramePanel,
                           std::shared_ptr<IKivUIPanelAnimation>* ppAnimation, IKivUIPanelLoader* pDefaultLoader,
                           const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  KIV_ASSERT_POINTER(pAnimationElement);
  KIV_ASSERT_POINTER(pWindowFramePanel);
  KIV_ASSERT_POINTER(ppAnimation);
  KIV_ASSERT_POINTER(pDefaultLoader);
}

// The required "mode" keyword, converted.
int ModeOf(TiXmlElement* pAnimationElement, int (*pConvert)(const CStringW&), const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  const char* pcMode = pAnimationElement->Attribute("mode");
  // Checked before the conversion, so an element without a mode is refused here instead of
  // reaching pConvert as a null text.
  KIV_ASSERT(pcMode, E_FAIL, u"pcMode is null.");
  // The caller picks the keyword set through pConvert, so one path serves both the fade and the
  // show/hide modes. Whether the resulting number is acceptable is left to the animation's
  // SetMode.
  return pConvert(Helper::ConvertUtf8TextToString(pcMode));
}

}  // namespace

// Builds the animation in a local pointer and hands it out only after it has accepted its target.
// On any failure *ppAnimation keeps what the caller had in it.
HRESULT CKivUIPanelLoader::CreateMoveAnimation(TiXmlElement* pAnimationElement,
                                               IKivUIWindowFramePanel* pWindowFramePanel,
                                               std::shared_ptr<IKivUIPanelAnimation>* ppAnimation,
                                               IKivUIPanelLoader* pDefaultLoader) {
  // Supplies hr and kivFunction_, which the body uses without declaring. It has to stand before
  // the try, because hr is still needed by the catch and the return after it.
  KIV_METHOD(CKivUIPanelLoader, CreateMoveAnimation);
  try {
    CheckCreatorArguments(pAnimationElement, pWindowFramePanel, ppAnimation, pDefaultLoader, kivFunction_);
    auto pAnimation = std::make_shared<CKivUIPanelMoveAnimation>();
    const POINT pt = Helper::ConvertPointTextToValue(pAnimationElement->Attribute("target-position"));
    // A position the animation refuses throws here, which skips the assignment below; the
    // half-configured animation is released with its local pointer.
    KIV_ASSERT_HR(pAnimation->SetTargetPosition(&pt), u"pAnimation->SetTargetPosition() failed.[0x%08X]");
    *ppAnimation = std::move(pAnimation);
    hr = S_OK;
  }
  // The throws of the checks above end here and become the returned hr, so the dispatcher deals
  // only with an HRESULT.
  KIV_CATCH(hr)
  return hr;
}

// Follows the same steps as CreateMoveAnimation, with a size for the target. The animation is
// handed out only once SetTargetSize has accepted it.
HRESULT CKivUIPanelLoader::CreateResizeAnimation(TiXmlElement* pAnimationElement,
                                                 IKivUIWindowFramePanel* pWindowFramePanel,
                                                 std::shared_ptr<IKivUIPanelAnimation>* ppAnimation,
                                                 IKivUIPanelLoader* pDefaultLoader) {
  KIV_METHOD(CKivUIPanelLoader, CreateResizeAnimation);
  try {
    CheckCreatorArguments(pAnimationElement, pWindowFramePanel, ppAnimation, pDefaultLoader, kivFunction_);
    auto pAnimation = std::make_shared<CKivUIPanelResizeAnimation>();
    const POINT pt = Helper::ConvertPointTextToValue(pAnimationElement->Attribute("target-size"));
    // The size is read with the point converter, so x becomes the width and y the height: a point
    // of 640 and 480 gives a size 640 wide and 480 high.
    const SIZE size{pt.x, pt.y};
    KIV_ASSERT_HR(pAnimation->SetTargetSize(&size), u"pAnimation->SetTargetSize() failed.[0x%08X]");
    *ppAnimation = std::move(pAnimation);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Needs a mode where the move and resize creators need a target. ModeOf throws into this try, so a
// missing mode is returned as a failed HRESULT with *ppAnimation untouched.
HRESULT CKivUIPanelLoader::CreateFadeInOutAnimation(TiXmlElement* pAnimationElement,
                                                    IKivUIWindowFramePanel* pWindowFramePanel,
                                                    std::shared_ptr<IKivUIPanelAnimation>* ppAnimation,
                                                    IKivUIPanelLoader* pDefaultLoader) {
  KIV_METHOD(CKivUIPanelLoader, CreateFadeInOutAnimation);
  try {
    CheckCreatorArguments(pAnimationElement, pWindowFramePanel, ppAnimation, pDefaultLoader, kivFunction_);
    // Converted before the animation is made, so a missing mode ends the creation without an
    // object having been built.
    const int nMode = ModeOf(pAnimationElement, &Helper::ConvertFadeInOutModeTextToValue, kivFunction_);
    auto pAnimation = std::make_shared<CKivUIPanelFadeInOutAnimation>();
    KIV_ASSERT_HR(pAnimation->SetMode(nMode), u"pAnimation->SetMode() failed.[0x%08X]");
    *ppAnimation = std::move(pAnimation);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Differs from CreateFadeInOutAnimation only in the converter and the animation class. The two
// converters are not interchangeable: each yields the numbers meant for its own class's SetMode.
HRESULT CKivUIPanelLoader::CreateShowHideAnimation(TiXmlElement* pAnimationElement,
                                                   IKivUIWindowFramePanel* pWindowFramePanel,
                                                   std::shared_ptr<IKivUIPanelAnimation>* ppAnimation,
                                                   IKivUIPanelLoader* pDefaultLoader) {
  KIV_METHOD(CKivUIPanelLoader, CreateShowHideAnimation);
  try {
    CheckCreatorArguments(pAnimationElement, pWindowFramePanel, ppAnimation, pDefaultLoader, kivFunction_);
    // kivFunction_ is passed along so that a missing mode is recorded under this creator's name,
    // not under ModeOf.
    const int nMode = ModeOf(pAnimationElement, &Helper::ConvertShowHideModeTextToValue, kivFunction_);
    auto pAnimation = std::make_shared<CKivUIPanelShowHideAnimation>();
    KIV_ASSERT_HR(pAnimation->SetMode(nMode), u"pAnimation->SetMode() failed.[0x%08X]");
    *ppAnimation = std::move(pAnimation);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
