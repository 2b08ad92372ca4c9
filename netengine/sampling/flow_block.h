#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <span>

#include "sdk/flow_section.h"

// The monitor holds its lock for a moment only; one that keeps it this long hangs or is dead.
inline constexpr DWORD kFlowLockTimeoutMs = 500;

// Copies the totals out of a mapped flow section under its read lock, and the records too unless
// `records` is empty. Answers how many records were copied. Answers nothing when the lock is not
// had in time, when something lies outside the section, or when the records do not fit.
std::optional<size_t> CopyFlowBlock(std::span<std::byte> section, YFlowTotals& totals,
                                    std::span<YFlowRecord> records,
                                    DWORD lock_timeout_ms = kFlowLockTimeoutMs);
