#pragma once
// The static text control: one or more lines of its window text, aligned by
// SS_LEFT, SS_CENTER or SS_RIGHT, on the dialog face.

namespace kiv::platform::controls {

bool RegisterStaticClass();

}  // namespace kiv::platform::controls
