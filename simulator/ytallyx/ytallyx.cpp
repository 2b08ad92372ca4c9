// The usage-report library. A report becomes a line "table name=value&name=value" of
// usage_reports.txt beside this library, and goes nowhere else. Told to hang, it answers no call.

#include <new>
#include <string>

#include "common/exception_barrier.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/win/handles.h"
#include "sdk/tallyx.h"
#include "simulator/faults/hang.h"

namespace {

void HangIfTold() { sim::HangIfTold(L"ytallyx"); }

class Report final : public ITallyxReport {
 public:
  void Unused0() override { HangIfTold(); }

  int Init() override {
    HangIfTold();
    CatchAll([this] {
      const std::wstring path = GetModuleFolder(GetThisModule()) + L"usage_reports.txt";
      file_.reset(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    });
    return static_cast<bool>(file_);
  }

  void Release() override {
    HangIfTold();
    delete this;
  }

  void SetTable(const wchar_t* table) override {
    HangIfTold();
    CatchAll([&] { table_ = ViewOf(table); });
  }

  void AddQuery(const wchar_t* fields) override { Add(L"%s", fields); }
  void AddInt(const wchar_t* name, int32_t value) override { Add(L"%s=%d", name, value); }
  void AddString(const wchar_t* name, const wchar_t* value) override { Add(L"%s=%s", name, value); }
  void Unused7() override { HangIfTold(); }

  int Send(int /*flags*/) override {
    HangIfTold();
    return CatchAll(FALSE, [this] {
      const std::string line = WideToUtf8(table_ + fields_ + L'\n');
      DWORD written = 0;
      return WriteFile(file_.get(), line.data(), static_cast<DWORD>(line.size()), &written,
                       nullptr);
    });
  }

 private:
  template <typename... Arguments>
  void Add(const wchar_t* format, Arguments... arguments) {
    HangIfTold();
    CatchAll([&] { fields_ += (fields_.empty() ? L' ' : L'&') + Format(format, arguments...); });
  }

  UniqueHandle file_;
  std::wstring table_;
  std::wstring fields_;
};

}  // namespace

extern "C" __declspec(dllexport)
    ITallyxReport* __cdecl GetExportInterface(const wchar_t* interface_id) {
  HangIfTold();
  return ViewOf(interface_id) == tallyx::kReportInterfaceId ? new (std::nothrow) Report : nullptr;
}
