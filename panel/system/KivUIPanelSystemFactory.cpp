/*
 * Makes the factory a host program starts from and, through it, the system objects. Every
 * successful call hands out a new object, and exceptions inside the try blocks are turned into the
 * returned HRESULT.
 */
#include "panel/system/KivUIPanelSystemFactory.h"

#include "diagnostics/KivMethod.h"
#include "panel/system/KivUIPanelSystemObject.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

HRESULT CreateKivUIPanelSystemFactory(std::shared_ptr<IKivUIPanelSystemFactory>* ppFactory) {
  KIV_METHOD_NAMED(u"CKivUIPanelSystemFactory", u"Kiv::UX::UI::Panel::CreateKivUIPanelSystemFactory");
  try {
    KIV_ASSERT_POINTER(ppFactory);
    *ppFactory = std::make_shared<CKivUIPanelSystemFactory>();
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIPanelSystemFactory::CreateSystemObject(std::shared_ptr<IKivUIPanelSystemObject>* ppSystemObject) {
  // The null dependency makes each of these a root, with its own name ids.
  KIV_METHOD(CKivUIPanelSystemFactory, CreateSystemObject);
  try {
    KIV_ASSERT_POINTER(ppSystemObject);
    *ppSystemObject = std::make_shared<CKivUIPanelSystemObject>(nullptr);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
