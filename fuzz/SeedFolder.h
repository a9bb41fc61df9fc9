// The seed generators' shared tail: each named text becomes <folder>/<name>.xml.

#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::fuzz {

using NamedSeeds = std::vector<std::pair<std::string, std::string>>;

// The generator's main: usage and write failures are told on stderr and in
// the exit code, so a missing seed never passes unnoticed.
inline int WriteSeedFolder(int argc, char** argv, const NamedSeeds& seeds) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus-folder>\n", argv[0]);
    return 2;
  }
  for (const auto& [name, text] : seeds) {
    std::ofstream out(std::string(argv[1]) + "/" + name + ".xml", std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace kiv::fuzz
