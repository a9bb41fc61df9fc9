#pragma once
// The UI definition loader: for now it keeps the module for resource images
// and its registered panel factories; reading files arrives with the loader
// itself and until then fails with E_NOTIMPL.

#include <map>
#include <memory>
#include <vector>

#include "panel/IKivUIPanelFactory.h"
#include "platform/base/Types.h"
#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class IKivUIPanel;
class IKivUIWindowFramePanel;

class CKivUIPanelLoader {
 public:
  explicit CKivUIPanelLoader(HMODULE hDefaultResource);
  CKivUIPanelLoader(const CKivUIPanelLoader&) = delete;
  CKivUIPanelLoader& operator=(const CKivUIPanelLoader&) = delete;

  // Maps every class and element name the factory reports to it; the first
  // factory registered for a name keeps it.
  HRESULT RegisterPanelFactory(std::shared_ptr<IKivUIPanelFactory> pPanelFactory);
  HRESULT Load(const WCHAR* pcsXmlFilePath, IKivUIWindowFramePanel* pWindowFramePanel);
  HRESULT LoadPartialPanelFile(const WCHAR* pcsXmlFilePath, IKivUIWindowFramePanel* pWindowFramePanel,
                               std::shared_ptr<IKivUIPanel>* ppPanel);

 private:
  HMODULE m_hDefaultResource;
  std::map<CStringA, std::shared_ptr<IKivUIPanelFactory>> m_mapClassNameFactory;
  std::map<CStringA, std::shared_ptr<IKivUIPanelFactory>> m_mapElementNameFactory;
  std::vector<std::shared_ptr<IKivUIPanelFactory>> m_vecPanelFactory;
};

}  // namespace Kiv::UX::UI::Panel
