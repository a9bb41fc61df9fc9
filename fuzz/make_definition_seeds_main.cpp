// Writes the definition fuzzer's deep seeds into a folder: trees far deeper
// than the nesting check allows, behind the characters that swallow the
// markup after them (a lead byte, a numeric reference) in text and in quoted
// values. The fixture files are the rest of its corpus.

#include <string>
#include <utility>
#include <vector>

#include "fuzz/SeedFolder.h"

namespace {

std::vector<std::pair<std::string, std::string>> Seeds() {
  const char* const shapes[] = {
      "\xF0<!--",
      "\xE0<!--",
      "\xC2<!--",
      "\xF4<![CDATA[",
      "<Panel text=\"x\xF0\"><!-- \">",
      "<Panel text='x\xF4'><!-- '>",
      "&#x<!--x1;",
      "&#<!--#1;",
      "<Panel text=\"&#x\"><!--x2;\">",
  };
  std::vector<std::pair<std::string, std::string>> seeds;
  int n = 0;
  for (const char* shape : shapes) {
    std::string text = std::string("<KivUI><WindowFramePanel>") + shape;
    for (int i = 0; i < 60000; ++i) text += "<a>";
    seeds.emplace_back("swallowed" + std::to_string(n++), text);
  }
  seeds.emplace_back("lead_at_the_end", "<KivUI><WindowFramePanel>x\xF0");
  return seeds;
}

}  // namespace

int main(int argc, char** argv) { return kiv::fuzz::WriteSeedFolder(argc, argv, Seeds()); }
