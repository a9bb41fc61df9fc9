#pragma once
// What the loader tests share: the fixture folder, a loader with the basic
// control factory, parsed elements, a folder of generated files, and a panel
// that journals every setter the loader calls on it.

#include <tinyxml.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "loader/core/KivUIPanelLoader.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "tests/panel/support/PanelTestSupport.h"
#include "tests/support/TempFolder.h"

namespace kiv::test {

// A file of tests/loader/fixtures, as a wide path.
CStringW FixturePath(const char* psName);

// The scratch folder (tests/support/TempFolder.h) with the wide paths the
// loader takes.
class CScratchFolder {
 public:
  CScratchFolder() : m_Folder("kiv_loader"), m_sFolder(m_Folder.Path().string()) {}

  // Writes the file (bytes as given) and returns its wide path.
  CStringW Write(const std::string& sName, const std::string& sBytes) const;
  CStringW Path(const std::string& sName) const;
  const std::string& Folder() const { return m_sFolder; }

 private:
  CTempFolder m_Folder;
  std::string m_sFolder;
};

// One element parsed from text, kept alive with its document.
class CParsedElement {
 public:
  explicit CParsedElement(const char* psXml) { m_Document.Parse(psXml); }
  TiXmlElement* Get() { return m_Document.RootElement(); }

 private:
  TiXmlDocument m_Document;
};

// A loader with every factory of the system object registered.
std::unique_ptr<CKivUIPanelLoader> MakeLoader(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject);

// A plain panel (through the wrapper) that journals "<Setter>:<value>" for
// each setter the common properties call, then lets the inner panel go on.
// A setter named in m_Failures fails with that code instead.
class CJournalPanel : public CKivUIPanelT<IKivUIPanel> {
 public:
  CJournalPanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, Journal journal)
      : CKivUIPanelT(std::move(pSystemObject), 0), m_Journal(std::move(journal)) {}

  const char* GetClassName() override { return "CJournalPanel"; }
  HRESULT SetRect(const RECT* prc) override;
  HRESULT SetVisible(bool b) override;
  HRESULT SetEnable(bool b) override;
  HRESULT SetAdjustOwnerPanel(bool b) override;
  HRESULT SetHasOffscreenImage(bool b) override;
  HRESULT SetOverlapped(bool b) override;
  HRESULT SetInputable(bool b) override;
  HRESULT SetOffscreenImageBpp(int nBpp) override;
  HRESULT SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) override;
  HRESULT SetBackgroundColor(const DWORD* pColor) override;
  HRESULT SetBackgroundImage(std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage, const RECT* prcImage,
                             const RECT* prcClient) override;
  HRESULT SetFrameImage(std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage, const RECT* prcImage,
                        const RECT* prcClient) override;
  HRESULT SetBlendInfo(const Kiv::UX::UI::Bitmap::BlendInfo* pInfo) override;
  HRESULT SetFontName(const char* psFontName) override;
  HRESULT SetText(const WCHAR* pcText) override;
  HRESULT SetSurfaceType(int nSurfaceType) override;
  HRESULT SetState(const char* pcState) override;
  HRESULT SetStateProperties(const char* pcState, const PropertyMap& properties) override;
  HRESULT SetGlobalStateProperties(const char* pcStateName, const char* pcState,
                                   const PropertyMap& properties) override;
  HRESULT SetCombinationGlobalStateProperties(const GlobalStateMap& states, const PropertyMap& properties) override;

  std::map<std::string, HRESULT> m_Failures;

 private:
  // Journals the call; the failure code for the setter, or S_OK.
  HRESULT Write(const std::string& sSetter, const std::string& sValue);
  Journal m_Journal;
};

std::string Narrow(const WCHAR* psz);

}  // namespace kiv::test

namespace kiv::test {

// "name(child,child(grandchild))" of the panel's subtree, by panel names.
std::string TreeText(const PanelPtr& pPanel, IKivUIPanelSystemObject* pSystemObject);

}  // namespace kiv::test
