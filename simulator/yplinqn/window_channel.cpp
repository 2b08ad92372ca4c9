#include "simulator/yplinqn/window_channel.h"

#include "common/exception_barrier.h"
#include "common/files.h"
#include "common/paths.h"
#include "common/text.h"
#include "simulator/faults/hang.h"

namespace {

enum CallResult : int { kAnswered = 0, kNoSuchWindow = 1, kNoSuchMethod = 2, kFailed = 3 };

std::wstring RecordPath() { return GetModuleFolder(GetThisModule()) + L"data\\float_window.json"; }

CallResult GetRecord(IPlinqValueSet& results) {
  if (const auto record = ReadWholeFile(RecordPath())) {
    results.SetString(plinq::kRecordData, Utf8ToWide(*record).c_str());
  }
  return kAnswered;
}

CallResult UpdateRecord(IPlinqValueSet& arguments) {
  const wchar_t* record = arguments.GetString(plinq::kRecordData, nullptr);
  return record && WriteWholeFile(RecordPath(), WideToUtf8(record)) ? kAnswered : kFailed;
}

}  // namespace

void WindowChannel::Release() {
  sim::HangIfTold(L"yplinqn");
  delete this;
}

void WindowChannel::Bind(const wchar_t* target) {
  sim::HangIfTold(L"yplinqn");
  bound_ = ViewOf(target) == plinq::kFloatWindow;
}

void WindowChannel::Unbind() {
  sim::HangIfTold(L"yplinqn");
  bound_ = false;
}

int WindowChannel::Call(const wchar_t* method, IPlinqValueSet* arguments, IPlinqValueSet* results) {
  sim::HangIfTold(L"yplinqn");
  if (!bound_) return kNoSuchWindow;
  if (!arguments || !results) return kFailed;
  return CatchAll(kFailed, [&] {
    if (ViewOf(method) == plinq::kGetUserRecord) return GetRecord(*results);
    if (ViewOf(method) == plinq::kUpdateUserRecord) return UpdateRecord(*arguments);
    return kNoSuchMethod;
  });
}
