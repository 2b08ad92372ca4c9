#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the stand-ins for the suite's components have been given.
namespace test {

std::vector<std::string> SplitLines(std::string_view text);

// The usage reports since the last call, each as "table name=value&name=value".
std::vector<std::string> TakeReports();

// The user record that the float window keeps; empty when it has none.
inline constexpr wchar_t kRecordFile[] = L"data\\float_window.json";
std::string StoredRecord();
void StoreRecord(const std::string& json);

}  // namespace test
