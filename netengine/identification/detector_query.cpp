#include "netengine/identification/detector_query.h"

#include <algorithm>

#include "common/exception_barrier.h"
#include "common/md5.h"
#include "common/paths.h"
#include "common/text.h"

namespace {

YQueryItem MakeItem(const std::wstring& image_path, size_t index) {
  const std::wstring path = ToLower(image_path);
  const std::wstring file = GetFileNamePart(path);
  const std::wstring parent = GetFileNamePart(TrimTrailingBackslash(GetParentFolder(path)));
  return {.folder_and_file_key = Md5(WideToUtf8(parent + L'\\' + file)),
          .file_key = Md5(WideToUtf8(file)),
          .index = static_cast<uint32_t>(index)};
}

// A field of the state word; values that this module does not know count as 0.
int KnownGrade(uint32_t field) {
  constexpr uint32_t kHighestGrade = 4;
  return field <= kHighestGrade ? static_cast<int>(field) : 0;
}

std::wstring TextOf(const char* utf8) { return Utf8ToWide(ViewOf(utf8)); }

YSoftIdentity Decode(const YDetectorEntry& entry) {
  if (entry.no_result || !entry.record) return {};
  const YDetectorRecord& record = *entry.record;
  return {.index = static_cast<int>(entry.index),
          .flag = (record.state & kDetectorFlagBit) != 0,
          .state_kind = KnownGrade((record.state >> kDetectorKindShift) & kDetectorKindMask),
          .list_class = KnownGrade(record.state & kDetectorLevelMask),
          .softid = static_cast<int>(record.program_id),
          .name = TextOf(record.name),
          .kind = record.category,
          .further_texts = {TextOf(record.first_text), TextOf(record.second_text)},
          .process_name = TextOf(record.third_text)};
}

// Collects the answers to all the requests of one query.
class YQuerySoftItemResult final : public IYFCProcessStateDetectCallBack {
 public:
  HRESULT __stdcall OnResult(const YDetectorEntry* const* entries, uint32_t count) override {
    if (!entries || !*entries) return S_OK;
    CatchAll([&] {
      for (const YDetectorEntry& entry : std::span{*entries, count}) {
        received_.push_back(Decode(entry));
      }
    });
    return S_OK;
  }

  std::vector<YSoftIdentity> ByIndex() const {
    std::vector<YSoftIdentity> results(received_.size());
    for (const YSoftIdentity& identity : received_) {
      const auto index = static_cast<uint32_t>(identity.index);
      if (index < results.size()) results[index] = identity;
    }
    return results;
  }

 private:
  std::vector<YSoftIdentity> received_;
};

}  // namespace

HRESULT QueryDetector(IYfcDetector& detector, const std::wstring& access_key,
                      std::span<const std::wstring> paths, std::vector<YSoftIdentity>& results,
                      QueryScope scope) {
  std::vector<YQueryItem> items;
  for (const std::wstring& path : paths) items.push_back(MakeItem(path, items.size()));

  YQuerySoftItemResult sink;
  HRESULT result = E_FAIL;
  for (size_t first = 0; first < items.size(); first += kMostDetectorItems) {
    const YDetectorRequest request{
        .access_key = access_key.c_str(),
        .item_count = static_cast<uint8_t>(std::min(items.size() - first, kMostDetectorItems)),
        .items = &items[first],
        .sink = &sink};
    result = scope == QueryScope::kLocalOnly
                 ? detector.QueryLocal(&request, kDetectorLocalQueryOption)
                 : detector.Query(&request);
    if (FAILED(result)) return result;
  }
  results = sink.ByIndex();
  return result;
}
