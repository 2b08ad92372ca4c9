#include "tests/support/debug_output.h"

#include <windows.h>

#include <utility>

#include "common/win/critical_section.h"

namespace test {
namespace {

CriticalSection lines_lock;
std::vector<std::string> lines;

// The system hands the text to a debugger by raising an exception, which it then catches itself.
LONG CALLBACK NoteLine(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  if (record.ExceptionCode == static_cast<DWORD>(DBG_PRINTEXCEPTION_C)) {
    const ScopedLock lock{lines_lock};
    lines.emplace_back(reinterpret_cast<const char*>(record.ExceptionInformation[1]));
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
