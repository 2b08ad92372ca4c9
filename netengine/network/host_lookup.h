#pragma once

#include <optional>
#include <string>

#include "common/event.h"

// Whether the name resolves; nothing when `cancel` is signalled first. Before Windows 8 a look-up
// cannot be cancelled, and takes as long as the resolver does.
std::optional<bool> LookUpHost(const std::wstring& host, const YEvent& cancel);
