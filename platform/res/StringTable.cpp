#include <map>
#include <string>
#include <vector>

#include "platform/res/ResourceRegistry.h"

namespace kiv::platform {
namespace {

constexpr UINT kStringsPerBlock = 16;

// The blocks in the layout LoadStringW reads: per string its length, then
// its units; a missing string has length 0.
struct SStringTableStorage {
  std::vector<std::vector<WCHAR>> vecBlocks;
  std::vector<SResourceEntry> vecEntries;
};

std::vector<WCHAR> BuildBlock(const std::map<UINT, std::u16string>& strings, UINT nBlock) {
  std::vector<WCHAR> block;
  for (UINT i = 0; i < kStringsPerBlock; ++i) {
    auto it = strings.find((nBlock - 1) * kStringsPerBlock + i);
    const std::u16string text = it == strings.end() ? std::u16string() : it->second.substr(0, 0xFFFF);
    block.push_back(static_cast<WCHAR>(text.size()));
    block.insert(block.end(), text.begin(), text.end());
  }
  return block;
}

}  // namespace

bool RegisterStringTable(LPCWSTR pszModule, std::initializer_list<std::pair<UINT, LPCWSTR>> strings) {
  std::map<UINT, std::u16string> texts;
  for (const auto& [nId, pszText] : strings) {
    if (nId <= 0xFFFF && pszText) texts.emplace(nId, pszText);
  }
  auto pStorage = std::make_shared<SStringTableStorage>();
  for (auto it = texts.begin(); it != texts.end();) {
    const UINT nBlock = it->first / kStringsPerBlock + 1;
    pStorage->vecBlocks.push_back(BuildBlock(texts, nBlock));
    while (it != texts.end() && it->first / kStringsPerBlock + 1 == nBlock) ++it;
    const auto& block = pStorage->vecBlocks.back();
    pStorage->vecEntries.push_back({RT_STRING, MAKEINTRESOURCEW(nBlock), reinterpret_cast<const BYTE*>(block.data()),
                                    static_cast<DWORD>(block.size() * sizeof(WCHAR))});
  }
  const SResourceEntry* pEntries = pStorage->vecEntries.data();
  const size_t nCount = pStorage->vecEntries.size();
  return res::RegisterOwnedTable(pszModule, pEntries, nCount, std::move(pStorage));
}

}  // namespace kiv::platform
