#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/scope_exit.h"
#include "common/win/handles.h"

// The diagnostic log, log\flowpane.log under the host's folder. Write to it through LogLine.
class YLog {
 public:
  // Takes the log lock and answers the process's writer. Pair it with EndLine.
  static YLog& Begin();

  void WritePrefix();
  void WriteText(std::wstring_view text);
  void WriteNumber(uint32_t number);
  void EndLine();

 private:
  YLog();
  void Append(std::string_view bytes);

  UniqueHandle file_;
  bool line_started_ = false;
};

// Asks the registry whether the hosting product wants a log.
bool IsLogEnabled();

// What IsLogEnabled answered when the module was loaded.
extern const bool kLogSwitch;

// Writes the pieces, texts and unsigned numbers, as one line when the log is switched on.
template <typename... Pieces>
void LogLine(const Pieces&... pieces) {
  if (!kLogSwitch) return;
  YLog& log = YLog::Begin();
  const ScopeExit end{[&] { log.EndLine(); }};
  const auto write = [&]<typename Piece>(const Piece& piece) {
    if constexpr (std::is_convertible_v<Piece, std::wstring_view>) {
      log.WriteText(piece);
    } else {
      log.WriteNumber(static_cast<uint32_t>(piece));
    }
  };
  (write(pieces), ...);
}
