#include "tests/support/debug_output.h"

#include <windows.h>

#include <string_view>
#include <utility>

#include "common/win/critical_section.h"

namespace test {
namespace {

CriticalSection lines_lock;
std::vector<std::string> lines;

// It repeats every failure there, which would make the next check fail too.
bool IsFromTestFramework(std::string_view text) {
  return text == "\n" || text.find(": Failure\n") != text.npos;
}

// The system hands the text to a debugger by raising an exception, which it then catches itself.
LONG CALLBACK NoteLine(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  if (record.ExceptionCode == static_cast<DWORD>(DBG_PRINTEXCEPTION_C)) {
    const std::string_view text = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
    const ScopedLock lock{lines_lock};
    if (!IsFromTestFramework(text)) lines.emplace_back(text);
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

DebugOutput::DebugOutput() : handler_(AddVectoredExceptionHandler(TRUE, NoteLine)) {}

DebugOutput::~DebugOutput() {
  RemoveVectoredExceptionHandler(handler_);
  Take();
}

std::vector<std::string> DebugOutput::Take() {
  const ScopedLock lock{lines_lock};
  return std::exchange(lines, {});
}

}  // namespace test
