// The domain-transfer library. It knows one move: from "127.0.0.1" to "localhost".

#include <new>
#include <string>

#include "common/exception_barrier.h"
#include "common/text.h"
#include "sdk/domain_transfer.h"
#include "simulator/faults/hang.h"
#include "simulator/faults/held_objects.h"

namespace {

constexpr wchar_t kName[] = L"lmtutil";

constexpr std::wstring_view kOldHost = L"127.0.0.1";
constexpr wchar_t kNewHost[] = L"localhost";

// Never destroyed: the library is never freed.
sim::HeldObjects& Held() {
  static auto* held = new sim::HeldObjects{kName};
  return *held;
}

class DomainTransfer final : public gx::IDomainTransfer {
 public:
  DomainTransfer() { Held().Add(); }
  ~DomainTransfer() { Held().Remove(); }

  void __stdcall Unused0() override {}
  void __stdcall Unused1() override {}

  int __stdcall Init(gx::IProductConfig* config) override {
    sim::HangIfTold(kName);
    return config && ViewOf(config->GetDataFolder()).starts_with(config->GetInstallFolder());
  }

  void __stdcall Release() override {
    sim::HangIfTold(kName);
    delete this;
  }

  bool __stdcall TransferDomain(const wchar_t* address, IFuncCallBack* callback) override {
    sim::HangIfTold(kName);
    const size_t host = ViewOf(address).find(kOldHost);
    return host != kOldHost.npos && CatchAll(false, [&] {
             callback->SetAddress(
                 std::wstring{address}.replace(host, kOldHost.size(), kNewHost).c_str());
             callback->SetDomain(kNewHost);
             return true;
           });
  }
};

}  // namespace

// Exported by lmtutil.def as DllGetClassObject, which the system declares with three arguments.
extern "C" HRESULT __stdcall GetClassObject(const GUID& class_id, gx::IDomainTransfer** object) {
  sim::HangIfTold(kName);
  *object = class_id == gx::IDomainTransfer::kClassId ? new (std::nothrow) DomainTransfer : nullptr;
  return *object ? S_OK : E_NOINTERFACE;
}
