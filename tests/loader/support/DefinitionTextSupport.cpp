/*
 * Turns definition text into a loaded frame and leads tests back to what the load made.
 * LoadDefinitionText writes the text to a scratch file and runs a new loader over it. The lookups
 * then go through the panel's system object to its managers and give null when one is missing.
 * Module strings have to be registered before a load that refers to them.
 */
#include "tests/loader/support/DefinitionTextSupport.h"

#include "platform/Res.h"

namespace kiv::test {

std::string FixtureFolder() { return KIV_LOADER_FIXTURES; }

void RegisterModuleStrings() {
  // The static makes the registration happen once per process, however many tests call this.
  static const bool bRegistered = kiv::platform::RegisterStringTable(kiv::platform::kMainResourceModule,
                                                                     {{301, u"from the module"}, {302, u"second"}});
  (void)bRegistered;
}

HRESULT LoadDefinitionText(const std::string& sXml, IKivUIWindowFramePanel* pFrame,
                           const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
                           const std::vector<std::shared_ptr<IKivUIPanelFactory>>& extraFactories) {
  std::string sText = sXml;
  const std::string sMarker = "$FIXTURES";
  // The search resumes at the start of the inserted folder, so that path must not contain the
  // marker itself, or the loop would not end.
  for (size_t n = sText.find(sMarker); n != std::string::npos; n = sText.find(sMarker, n))
    sText.replace(n, sMarker.size(), FixtureFolder());
  // Stays alive until Load has returned, since the definition is read from it.
  const CScratchFolder folder;
  auto pLoader = MakeLoader(pSystemObject);
  if (!pLoader) return E_UNEXPECTED;
  // Factories have to be known before Load creates the panels.
  for (const auto& pFactory : extraFactories)
    if (FAILED(pLoader->RegisterPanelFactory(pFactory))) return E_UNEXPECTED;
  return pLoader->Load(folder.Write("definition.xml", sText), pFrame);
}

std::shared_ptr<IKivUIPanelResourceManager> ResourcesOf(IKivUIPanel* pPanel) {
  std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
  std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
  if (SUCCEEDED(pPanel->GetSystemObject(&pSystemObject)) && pSystemObject)
    pSystemObject->GetResourceManager(&pResourceManager);
  return pResourceManager;
}

std::shared_ptr<IKivUIPanelAnimationManager> AnimationsOf(IKivUIPanel* pPanel) {
  std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
  std::shared_ptr<IKivUIPanelAnimationManager> pAnimationManager;
  if (SUCCEEDED(pPanel->GetSystemObject(&pSystemObject)) && pSystemObject)
    pSystemObject->GetAnimationManager(&pAnimationManager);
  return pAnimationManager;
}

std::shared_ptr<IKivUIPanelAnimationScenario> ScenarioOf(IKivUIPanel* pPanel, const char* psName) {
  std::shared_ptr<IKivUIPanelAnimationScenario> pScenario;
  if (const auto pAnimationManager = AnimationsOf(pPanel)) pAnimationManager->Get(psName, &pScenario);
  return pScenario;
}

}  // namespace kiv::test
