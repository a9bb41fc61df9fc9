#pragma once
// Definitions written as text by a test: "$FIXTURES" in the text stands for
// the loader's fixture folder; the text is written into a scratch folder and
// loaded into a frame by a loader with the system object's factories and
// any extra ones after them. Also the managers the load filled.

#include <memory>
#include <string>
#include <vector>

#include "panel/IKivUIPanelAnimationManager.h"
#include "panel/IKivUIPanelAnimationScenario.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "tests/loader/support/LoaderTestSupport.h"

namespace kiv::test {

std::string FixtureFolder();

// The program's string table the tests read (a null module is the program
// itself): 301 "from the module", 302 "second". Registered once.
void RegisterModuleStrings();

HRESULT LoadDefinitionText(const std::string& sXml, IKivUIWindowFramePanel* pFrame,
                           const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
                           const std::vector<std::shared_ptr<IKivUIPanelFactory>>& extraFactories = {});

// The resource and animation managers of the panel's system object.
std::shared_ptr<IKivUIPanelResourceManager> ResourcesOf(IKivUIPanel* pPanel);
std::shared_ptr<IKivUIPanelAnimationManager> AnimationsOf(IKivUIPanel* pPanel);
// The stored scenario of the name, or null.
std::shared_ptr<IKivUIPanelAnimationScenario> ScenarioOf(IKivUIPanel* pPanel, const char* psName);

}  // namespace kiv::test
