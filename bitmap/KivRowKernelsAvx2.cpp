#include "bitmap/KivRowKernels.h"
namespace Kiv::UX::UI::Bitmap {
void InstallAvx2RowKernels(SRowKernelTable&) {}
}
