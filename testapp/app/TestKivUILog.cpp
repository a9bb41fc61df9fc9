#include "testapp/app/TestKivUILog.h"

namespace kiv::testapp {

Kiv::CLogManager& GetTestKivUILogManager() {
  static Kiv::CLogManager s_Manager(u"TestKivUI", Kiv::MakeModuleRelativePath(u"TestKivUI.log.xml"),
                                    Kiv::MakeModuleRelativePath(u"TestKivUI.log"));
  return s_Manager;
}

}  // namespace kiv::testapp
