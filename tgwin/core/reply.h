#pragma once

#include <windows.h>

#include <optional>

// The result of a message; nothing when the receiver does not take it.
using TgReply = std::optional<LRESULT>;
