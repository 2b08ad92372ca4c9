#pragma once

#include <string_view>

namespace sim {

// The suite's libraries promise nothing about how long a call takes, so each stand-in can be told
// to hang: to answer nothing, ever, in the calls that the module makes of it. The environment
// variable FLOWPANE_HANG names the stand-ins that hang, by file name without ".dll" and separated
// by commas
// ("ysysopteng,ytoolupd"). It is read on every call, so a test may set it after the library is
// loaded.
inline constexpr wchar_t kHangVariable[] = L"FLOWPANE_HANG";

// A slow library answers in the end. FLOWPANE_STALL names, in the same way, the stand-ins that
// answer nothing for as long as they stay named, and then carry on.
inline constexpr wchar_t kStallVariable[] = L"FLOWPANE_STALL";

// Returns at once unless `component` is told to hang; then it never returns. A component told to
// stall returns once it is no longer told so.
void HangIfTold(std::wstring_view component);

}  // namespace sim
