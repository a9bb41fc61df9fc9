// CKivUIBasicControlFactory: the table of the built-in classes, its lookups,
// creation by class name and the dispatch of elements to their creators.
#include "loader/factory/KivUIBasicControlFactory.h"

#include <tinyxml.h>

#include <cstring>
#include <utility>

#include "controls/animation/KivUIAnimationPanel.h"
#include "controls/bind/KivUIWindowControlBindPanel.h"
#include "controls/button/KivUIButton.h"
#include "controls/checkbox/KivUICheckBox.h"
#include "controls/input/KivUIInput.h"
#include "controls/label/KivUILabel.h"
#include "controls/layout/KivUILayoutContainerPanel.h"
#include "controls/layout/KivUILayoutSplitterPanel.h"
#include "controls/layout/KivUILayoutStackPanel.h"
#include "controls/menubar/KivUIMenuBar.h"
#include "controls/radio/KivUIRadioButton.h"
#include "controls/scrollbar/KivUIScrollBar.h"
#include "controls/slider/KivUISlider.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/core/KivUIPanel.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

namespace {

using MakePanelFunc = std::shared_ptr<IKivUIPanel> (*)(std::shared_ptr<IKivUIPanelSystemObject>, int);

// For classes that their constructor completes. Args are extra constructor arguments fixed at
// compile time, so every instantiation keeps the plain MakePanelFunc signature and fits into the
// table.
template <class TPanel, auto... Args>
std::shared_ptr<IKivUIPanel> MakePanel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId) {
  return std::make_shared<TPanel>(std::move(pSystemObject), nPanelId, Args...);
}

// The texts a failed second construction step is logged with.
constexpr char16_t kButtonFailed[] = u"pButton->Initialize() failed.[0x%08X]";
// These are named arrays because a string literal cannot be a template argument, while the address
// of a static array can.
constexpr char16_t kMenuItemFailed[] = u"pButton->InitializeForMenuItem() failed.[0x%08X]";
constexpr char16_t kMenuRootItemFailed[] = u"pButton->InitializeForMenuRootItem() failed.[0x%08X]";
constexpr char16_t kRadioButtonFailed[] = u"pRadioButton->Initialize() failed.[0x%08X]";
constexpr char16_t kCheckBoxFailed[] = u"pCheckBox->Initialize() failed.[0x%08X]";
constexpr char16_t kScrollBarFailed[] = u"pScrollBar->Initialize() failed.[0x%08X]";
constexpr char16_t kSliderFailed[] = u"pSlider->Initialize() failed.[0x%08X]";
constexpr char16_t kInputFailed[] = u"pInput->Initialize() failed.[0x%08X]";
constexpr char16_t kMenuBarFailed[] = u"pMenuBar->Initialize() failed.[0x%08X]";

// Controls that build their sub-panels in a second construction step.
template <class TControl, const char16_t* pszFailed, auto... Args>
std::shared_ptr<IKivUIPanel> MakeInitialized(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId) {
  KIV_FUNCTION(CKivUIBasicControlFactory, CreatePanel);
  // CKivUIScrollBarH, for example, arrives here with SCROLLBAR_TYPE_HORIZONTAL in Args, which
  // becomes the third constructor argument; CKivUIScrollBarV shares the code with the vertical
  // value.
  auto pControl = std::make_shared<TControl>(std::move(pSystemObject), nPanelId, Args...);
  // Runs after make_shared, so the control already has a shared owner when Initialize is called. A
  // failure throws, and the half-built control is not returned.
  KIV_ASSERT_HR(pControl->Initialize(), pszFailed);
  return pControl;
}

// The menu bar's buttons: a button completed in the shape of a menu item.
template <HRESULT (CKivUIButton::*pInitialize)(), const char16_t* pszFailed>
std::shared_ptr<IKivUIPanel> MakeMenuItemButton(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId) {
  KIV_FUNCTION(CKivUIBasicControlFactory, CreatePanel);
  auto pButton = std::make_shared<CKivUIButton>(std::move(pSystemObject), nPanelId);
  // The member pointer is applied to the raw pointer because shared_ptr has no ->* operator.
  KIV_ASSERT_HR((pButton.get()->*pInitialize)(), pszFailed);
  return pButton;
}

using Factory = CKivUIBasicControlFactory;

// One row per built-in class: what it is called, the element that reads it,
// what constructs it by class name and what builds it from its element.
// Rows with an empty class name make no class of their own; rows without an
// element are made by class name only and are in none of the reported lists.
struct SBasicControlInfo {
  // Empty, not null, where there is no class: GetElementNameByClassName passes it to strcmp
  // without a check.
  const char* psClassName;
  // Null takes the row out of both name lists and both maps, see IsReported.
  const char* psElementName;
  // Null in the rows with an empty class name; FindPanelMaker tests this before it compares, so an
  // empty name finds no maker.
  MakePanelFunc pMake;
  // Must be set wherever psElementName is set, since the maps call it without a check.
  CKivUIBasicControlFactory::CreatePanelFunc pCreator;
};

// In the order of the lists the factory reports.
constexpr SBasicControlInfo g_BasicControlInfos[] = {
    {"", "PartialPanel", nullptr, &Factory::CreatePartialPanel},
    {"", "CustomPanel", nullptr, &Factory::CreateCustomPanel},
    {"CKivUIPanel", "Panel", &MakePanel<CKivUIPanel>, &Factory::CreatePanel},
    {"CKivUIButton", "ButtonPanel", &MakeInitialized<CKivUIButton, kButtonFailed>, &Factory::CreateButtonPanel},
    {"CKivUIRadioButton", "RadioButtonPanel", &MakeInitialized<CKivUIRadioButton, kRadioButtonFailed>,
     &Factory::CreateRadioButtonPanel},
    {"CKivUILabel", "LabelPanel", &MakePanel<CKivUILabel>, &Factory::CreateLabelPanel},
    {"CKivUICheckBox", "CheckBox", &MakeInitialized<CKivUICheckBox, kCheckBoxFailed>, &Factory::CreateCheckBoxPanel},
    {"CKivUIScrollBarH", "HScrollBarPanel",
     &MakeInitialized<CKivUIScrollBar, kScrollBarFailed, SCROLLBAR_TYPE_HORIZONTAL>, &Factory::CreateScrollBarPanel},
    {"CKivUIScrollBarV", "VScrollBarPanel",
     &MakeInitialized<CKivUIScrollBar, kScrollBarFailed, SCROLLBAR_TYPE_VERTICAL>, &Factory::CreateScrollBarPanel},
    {"CKivUISliderH", "HSliderPanel", &MakeInitialized<CKivUISlider, kSliderFailed, SLIDER_TYPE_HORIZONTAL>,
     &Factory::CreateSliderPanel},
    {"CKivUISliderV", "VSliderPanel", &MakeInitialized<CKivUISlider, kSliderFailed, SLIDER_TYPE_VERTICAL>,
     &Factory::CreateSliderPanel},
    {"CKivUIMenuBar", "MenuBarPanel", &MakeInitialized<CKivUIMenuBar, kMenuBarFailed>, &Factory::CreateMenuBarPanel},
    {"CKivUIWindowControlBindPanel", "WindowControlBindPanel", &MakePanel<CKivUIWindowControlBindPanel>,
     &Factory::CreateWindowControlBindPanel},
    {"CKivUILayoutStackPanel", "StackPanel", &MakePanel<CKivUILayoutStackPanel>, &Factory::CreateStackPanel},
    {"CKivUILayoutSplitterPanel", "SplitterPanel", &MakePanel<CKivUILayoutSplitterPanel>,
     &Factory::CreateSplitterPanel},
    {"CKivUIAnimationPanel", "AnimationPanel", &MakePanel<CKivUIAnimationPanel>, &Factory::CreateAnimationPanel},
    {"CKivUIInput", "InputPanel", &MakeInitialized<CKivUIInput, kInputFailed>, &Factory::CreateInputPanel},
    {"CKivUILayoutContainerPanel", "LayoutPanel", &MakePanel<CKivUILayoutContainerPanel>,
     &Factory::CreateLayoutContainerPanel},
    // The menu bar's buttons: made by the menu bar, read from no element.
    {"CKivUIMenuItem", nullptr, &MakeMenuItemButton<&CKivUIButton::InitializeForMenuItem, kMenuItemFailed>, nullptr},
    {"CKivUIMenuRootItem", nullptr, &MakeMenuItemButton<&CKivUIButton::InitializeForMenuRootItem, kMenuRootItemFailed>,
     nullptr},
};

// The one test shared by the constructor and both list methods, which keeps the reported names and
// the element map on the same rows.
bool IsReported(const SBasicControlInfo& info) { return info.psElementName != nullptr; }

// Searches the table and not m_ClassNameMap, because that map holds creators that need an element
// and lacks the menu item classes. The name must not be null; CreatePanel checks it first.
MakePanelFunc FindPanelMaker(const char* psClassName) {
  for (const SBasicControlInfo& info : g_BasicControlInfos)
    if (info.pMake && std::strcmp(psClassName, info.psClassName) == 0) return info.pMake;
  return nullptr;
}

}  // namespace

std::shared_ptr<IKivUIPanelFactory> CreateBasicControlFactory() {
  return std::make_shared<CKivUIBasicControlFactory>();
}

// Indexes the reported rows by element name and by class name. Both maps lead to the same creator,
// so a panel is read alike whichever name selected it. The maps are not changed afterwards.
CKivUIBasicControlFactory::CKivUIBasicControlFactory() {
  for (const auto& info : g_BasicControlInfos) {
    if (!IsReported(info)) continue;
    // PartialPanel and CustomPanel have no class name; without this test an empty name would
    // become a valid key for CreateCustomPanelFromXml.
    if (*info.psClassName) m_ClassNameMap.emplace(info.psClassName, info.pCreator);
    m_ElementNameMap.emplace(info.psElementName, info.pCreator);
  }
}

// Appends to the vector without clearing it. Empty class names are included, so that entry n here
// and entry n of GetSupportElementNames come from the same row when both vectors start empty: the
// first two are empty beside PartialPanel and CustomPanel, the third is CKivUIPanel beside Panel.
// The pointers refer to string literals and stay valid.
HRESULT CKivUIBasicControlFactory::GetSupportClassNames(std::vector<const char*>* pClassNames) {
  KIV_METHOD(CKivUIBasicControlFactory, GetSupportClassNames);
  try {
    KIV_ASSERT_POINTER(pClassNames);
    for (const auto& info : g_BasicControlInfos)
      if (IsReported(info)) pClassNames->push_back(info.psClassName);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Returns null for an unknown class and also for CKivUIMenuItem and CKivUIMenuRootItem, which have
// a row but no element. CKivUISliderV, for example, gives VSliderPanel.
const char* CKivUIBasicControlFactory::GetElementNameByClassName(const char* psClassName) {
  if (!psClassName) return nullptr;
  for (const auto& info : g_BasicControlInfos)
    if (std::strcmp(info.psClassName, psClassName) == 0) return info.psElementName;
  return nullptr;
}

// Walks the table in the same order and with the same filter as GetSupportClassNames; the two must
// change together to keep their entries paired.
HRESULT CKivUIBasicControlFactory::GetSupportElementNames(std::vector<const char*>* pElementNames) {
  KIV_METHOD(CKivUIBasicControlFactory, GetSupportElementNames);
  try {
    KIV_ASSERT_POINTER(pElementNames);
    for (const auto& info : g_BasicControlInfos)
      if (IsReported(info)) pElementNames->push_back(info.psElementName);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Makes a panel from its class name alone, with no element read and no properties applied. An
// exception from a maker, such as a failed Initialize, ends here as the returned HRESULT.
HRESULT CKivUIBasicControlFactory::CreatePanel(IKivUIPanelSystemObject* pSystemObject, int nPanelId,
                                               const char* psClassName, std::shared_ptr<IKivUIPanel>* ppPanel) {
  KIV_METHOD(CKivUIBasicControlFactory, CreatePanel);
  try {
    KIV_ASSERT_POINTER(pSystemObject);
    KIV_ASSERT_POINTER(psClassName);
    KIV_ASSERT_POINTER(ppPanel);
    // The makers need a shared owner but the interface passes a raw pointer, so the existing owner
    // is looked up. The lock comes back empty if no shared_ptr owns the system object or its last
    // owner is gone.
    auto pSharedSystemObject = pSystemObject->weak_from_this().lock();
    KIV_ASSERT(pSharedSystemObject, E_UNEXPECTED, u"pSharedSystemObject is null.");
    const MakePanelFunc pMake = FindPanelMaker(psClassName);
    if (!pMake) KIV_THROW_EXCEPTION(E_INVALIDARG, u"psClassName is unknown.");
    // Held in a local first, so *ppPanel keeps its old value when the maker throws.
    std::shared_ptr<IKivUIPanel> pPanel = pMake(std::move(pSharedSystemObject), nPanelId);
    *ppPanel = std::move(pPanel);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Picks the creator by the element's name and leaves the reading to it. ppPanel is passed on
// unchecked and untouched, because the creator itself distinguishes an empty pointer, to create,
// from a set one, to configure.
HRESULT CKivUIBasicControlFactory::CreatePanelFromXml(TiXmlElement* pPanelElement,
                                                      IKivUIPanelSystemObject* pSystemObject,
                                                      std::shared_ptr<IKivUIPanel>* ppPanel,
                                                      IKivUIPanelLoader* pLoader) {
  KIV_METHOD(CKivUIBasicControlFactory, CreatePanelFromXml);
  try {
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    const auto it = m_ElementNameMap.find(pPanelElement->Value());
    // A plain return and not an assert: an element outside the table is an ordinary answer to the
    // caller, not an exception.
    if (it == m_ElementNameMap.end()) return hr = E_FAIL;
    KIV_ASSERT_HR((it->second)(pPanelElement, pSystemObject, ppPanel, pLoader), u"((*it).second)() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Differs from CreatePanelFromXml in the key alone: the class name chooses the creator, and the
// element's own name is not looked up here. The menu item classes fail with E_FAIL, although
// CreatePanel can make them, because they have no creator to read an element.
HRESULT CKivUIBasicControlFactory::CreateCustomPanelFromXml(const char* psClassName, TiXmlElement* pPanelElement,
                                                            IKivUIPanelSystemObject* pSystemObject,
                                                            std::shared_ptr<IKivUIPanel>* ppPanel,
                                                            IKivUIPanelLoader* pLoader) {
  KIV_METHOD(CKivUIBasicControlFactory, CreateCustomPanelFromXml);
  try {
    KIV_ASSERT(psClassName, E_POINTER, u"pClassName is null.");
    KIV_ASSERT_POINTER(pPanelElement);
    KIV_ASSERT_POINTER(pSystemObject);
    const auto it = m_ClassNameMap.find(psClassName);
    if (it == m_ClassNameMap.end()) return hr = E_FAIL;
    KIV_ASSERT_HR((it->second)(pPanelElement, pSystemObject, ppPanel, pLoader), u"((*it).second)() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
