#pragma once
// The inspectors' dialog templates and context menu as resources of the
// program's module.

namespace kiv::testapp {

// Registers them once; later calls only answer. True when every one is there.
bool RegisterInspectorResources();

}  // namespace kiv::testapp
