#pragma once
// Makes a log manager with temporary paths current for the life of the object,
// so a test can read back the error-log records and the trace lines it caused
// without touching the executable's folder. Each capture has a context name
// of its own, since the registry keeps every name's output until exit.

#include <unistd.h>

#include <atomic>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "diagnostics/LogManager.h"
#include "tests/diagnostics/support/LogLines.h"
#include "tests/platform/support/TempDir.h"

namespace kiv::test {

class CLogCapture {
 public:
  // settingsXml: the settings file; "$DIR" in it stands for the capture's
  // folder. Empty: no settings file, so nothing is traced.
  explicit CLogCapture(const std::string& settingsXml = "")
      : m_sName("Capture" + std::to_string(getpid()) + "-" + std::to_string(NextId())) {
    if (!settingsXml.empty()) {
      std::string text = settingsXml;
      for (size_t pos; (pos = text.find("$DIR")) != std::string::npos;) text.replace(pos, 4, m_Dir.Path().string());
      WriteFileBytes(SettingPath(), text);
    }
    m_pManager = std::make_unique<Kiv::CLogManager>(Wide(m_sName).c_str(), Wide(SettingPath()).c_str(),
                                                    Wide(ErrorLogPath()).c_str());
    m_pPrevious = Kiv::g_pCurrentLogManager.load();
    Kiv::SetCurrentLogManager(m_pManager.get());
  }
  ~CLogCapture() {
    Kiv::SetCurrentLogManager(m_pPrevious);
    m_pManager.reset();
  }
  CLogCapture(const CLogCapture&) = delete;
  CLogCapture& operator=(const CLogCapture&) = delete;

  // A settings file that traces the given subjects at levels 0 to 100 into a
  // file "<name>.log" in the capture's folder.
  static std::string TraceSettings(const std::vector<std::string>& subjects) {
    std::string xml =
        "<LOG><FACTORY class=\"Kiv::Log::File::CLogFactory\" location=\"$DIR\" filename-suffix=\"\"/><FILTERLIST>";
    for (const auto& s : subjects) xml += "<FILTER subject=\"" + s + "\" minlevel=\"0\" maxlevel=\"100\"/>";
    return xml + "</FILTERLIST></LOG>";
  }

  const std::string& Name() const { return m_sName; }
  const CTempDir& Dir() const { return m_Dir; }
  Kiv::CLogManager& Manager() { return *m_pManager; }
  std::filesystem::path SettingPath() const { return m_Dir / "settings.xml"; }
  std::filesystem::path ErrorLogPath() const { return m_Dir / "error.log"; }
  std::filesystem::path TracePath() const { return m_Dir / (m_sName + ".log"); }

  // The error log's records without their time stamp, header lines left out.
  std::vector<std::string> ErrorRecords() const {
    static const std::regex stamp(R"(^\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\])");
    static const std::regex header(R"(^\[[0-9A-F]+\] (-{30}|/.*)$)");
    std::vector<std::string> records;
    for (const auto& line : SplitLines(ReadFileBytes(ErrorLogPath()))) {
      std::smatch m;
      if (!std::regex_search(line, m, stamp)) {
        records.push_back("<unstamped>" + line);
        continue;
      }
      std::string rest = m.suffix();
      if (!std::regex_match(rest, header)) records.push_back(rest);
    }
    return records;
  }

  // The trace file's lines with the thread id and the time replaced by
  // [TID][TIME].
  std::vector<std::string> TraceLines() const { return MaskTraceLines(ReadFileBytes(TracePath())); }

  static std::vector<std::string> MaskTraceLines(const std::string& text) {
    static const std::regex tag(R"(^\[[0-9A-F]{8}\]\[\d{4}/\d\d/\d\d\(\d\d:\d\d:\d\d\.\d{3}\)\])");
    std::vector<std::string> lines;
    for (const auto& line : SplitLines(text)) lines.push_back(std::regex_replace(line, tag, "[TID][TIME]"));
    return lines;
  }

 private:
  static int NextId() {
    static std::atomic<int> s_nId{0};
    return ++s_nId;
  }

  std::string m_sName;
  CTempDir m_Dir;
  std::unique_ptr<Kiv::CLogManager> m_pManager;
  Kiv::CLogManager* m_pPrevious = nullptr;
};

}  // namespace kiv::test
