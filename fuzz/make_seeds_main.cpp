// Writes the decoder fixtures into a folder, as the fuzzer's seed corpus.

#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/bitmap/support/ImageFixtures.h"

using kiv::test::BmpLayout;
using kiv::test::Bytes;
using kiv::test::PngLayout;

// Builds each image from a table row, keeps it in memory under a name, and then writes one file
// per name into the folder given as the only argument. The exit code is 2 for a wrong argument
// count, 1 when a write fails and 0 otherwise. The folder must already exist, since opening a file
// does not create it.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus-folder>\n", argv[0]);
    return 2;
  }
  std::vector<std::pair<std::string, Bytes>> seeds;
  const BmpLayout bmps[] = {{2, 2, 24},
                            {3, -2, 24},
                            {3, 2, 16},
                            {2, -3, 32},
                            {2, 2, 32, 3, 124},
                            {3, 2, 16, 3, 40, 0, 0, true},
                            {2, 2, 24, 0, 40, 0, 0, false, false},
                            {2, -2, 32, 0, 40, 2, 0, false, false},
                            {4, 2, 8, 1}};
  int n = 0;
  // The name comes from the row's position, bmp0 to bmp8, so a row inserted in the middle renames
  // the seeds after it.
  for (const BmpLayout& layout : bmps)
    seeds.emplace_back("bmp" + std::to_string(n++), kiv::test::MakeBmp(layout, kiv::test::BmpPatternRows(layout)));
  const PngLayout pngs[] = {{3, 2, 8, PNG_COLOR_TYPE_RGB},         {5, 3, 8, PNG_COLOR_TYPE_RGB_ALPHA},
                            {9, 7, 8, PNG_COLOR_TYPE_RGB, true},   {6, 5, 8, PNG_COLOR_TYPE_RGB_ALPHA, true},
                            {4, 4, 8, PNG_COLOR_TYPE_PALETTE},     {4, 4, 8, PNG_COLOR_TYPE_GRAY},
                            {4, 4, 16, PNG_COLOR_TYPE_GRAY_ALPHA}, {4, 4, 16, PNG_COLOR_TYPE_RGB_ALPHA}};
  // Restarts the count, so this table gives png0 to png7.
  n = 0;
  for (const PngLayout& layout : pngs)
    seeds.emplace_back("png" + std::to_string(n++), kiv::test::MakePng(layout, kiv::test::PngPatternPixels(layout)));
  for (const auto& [name, data] : seeds) {
    std::ofstream out(std::string(argv[1]) + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Catches a failed open too, because writing to an unopened stream sets its error state.
    if (!out) return 1;
  }
  return 0;
}
