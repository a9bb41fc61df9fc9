#include "bitmap/KivRowKernels.h"
namespace Kiv::UX::UI::Bitmap {
void InstallSse2RowKernels(SRowKernelTable&) {}
}
