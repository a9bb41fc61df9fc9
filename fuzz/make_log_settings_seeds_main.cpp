// Writes the settings fuzzer's seed corpus into a folder: valid settings
// files, and the shapes that once hid deep nesting from the depth check.

#include <string>
#include <utility>
#include <vector>

#include "fuzz/SeedFolder.h"

namespace {

// Seeds builds the whole corpus in memory, three valid files followed by two very deep trees for
// each prefix, and main passes the names and texts to WriteSeedFolder together with the arguments.
// Nested makes the balanced trees: a depth of 2 gives two opening tags and then two closing ones.
std::string Nested(size_t depth) {
  std::string s;
  for (size_t i = 0; i < depth; ++i) s += "<b>";
  for (size_t i = 0; i < depth; ++i) s += "</b>";
  return s;
}

std::vector<std::pair<std::string, std::string>> Seeds() {
  const std::string filters =
      "<FILTERLIST><FILTER subject=\"Kiv\" minlevel=\"0\" maxlevel=\"10\"/>"
      "<FILTER subject='A &amp; B' minlevel='1' maxlevel='5'/></FILTERLIST>";
  std::vector<std::pair<std::string, std::string>> seeds = {
      {"file",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LOGSETTING>\n"
       "<FACTORY class=\"Kiv::Log::File::CLogFactory\" autoflush=\"true\" location=\"desktop\" "
       "charcode=\"UTF8\" filename-suffix=\"[%DATETIME%]\"/>\n" +
           filters + "\n</LOGSETTING>\n"},
      {"ods", "\xEF\xBB\xBF<LOGSETTING><!-- debugger --><FACTORY class='Kiv::Log::Ods::CLogFactory'/>" + filters +
                  "</LOGSETTING>"},
      {"null", "<LOGSETTING><FACTORY class=\"Kiv::Log::Null::CLogFactory\"/><![CDATA[ <x> ]]><?pi a?></LOGSETTING>"},
  };
  // Four of these open a single quote just before the closing bracket and never end it, so a
  // scanner that honours quotes would run on over all the tags behind it.
  const char* bypasses[] = {"<?x>", "<?xml version='1.0'>", "<?xml x='>", "<!x '>", "<!DOCTYPE a '>", "<1 '>"};
  int n = 0;
  for (const char* prefix : bypasses) {
    seeds.emplace_back("deep" + std::to_string(n), prefix + Nested(20000));
    std::string unclosed = prefix;
    for (int i = 0; i < 60000; ++i) unclosed += "<b>";
    // The number advances only here, so deep0 and open0 share a prefix.
    seeds.emplace_back("open" + std::to_string(n++), unclosed);
  }
  return seeds;
}

}  // namespace

int main(int argc, char** argv) { return kiv::fuzz::WriteSeedFolder(argc, argv, Seeds()); }
