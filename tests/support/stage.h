#pragma once

#include <string>
#include <string_view>

// Every test runs as the host executable inside a fresh copy of the staged suite, which it may
// change as it likes. Paths here are relative to that folder; failures throw.
namespace test {

std::wstring StagePath(std::wstring_view relative = {});

// Creates the folders on the way. Answers the full path.
std::wstring WriteStageFile(std::wstring_view relative, std::string_view bytes);

std::string ReadStageFile(std::wstring_view relative);
void DeleteStageFile(std::wstring_view relative);

// Creates the folders on the way. Both answer the full path of the new file.
std::wstring CopyStageFile(std::wstring_view from, std::wstring_view to);
std::wstring MoveStageFile(std::wstring_view from, std::wstring_view to);

// Changes data\flowpane.ini, which counts until the module first reads it. Null removes the value.
void WriteSetting(const wchar_t* section, const wchar_t* name, const wchar_t* value);

}  // namespace test
