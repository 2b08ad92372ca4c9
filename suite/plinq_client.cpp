#include "suite/plinq_client.h"

#include "common/host_product.h"
#include "common/library_search.h"
#include "common/paths.h"
#include "common/registry.h"

namespace {

std::wstring ReadRegisteredFolder() {
  const bool moduvant = GetHostProductId() == kProductModuvant;
  YRegKey key;
  key.Open(HKEY_LOCAL_MACHINE,
           moduvant ? L"software\\Gearhaus\\Moduvant" : L"software\\corvane\\antivirus");
  std::wstring folder;
  key.QueryString(moduvant ? L"AppPath" : L"ProgramPath", folder);
  return folder;
}

// Without a folder the path would name the drive's root, where anyone may have put a library.
HMODULE LoadPlinqFrom(const std::wstring& folder) {
  if (folder.empty()) return nullptr;
  return LoadLibraryAt(AddTrailingSlash(folder) + plinq::kLibraryName);
}

}  // namespace

plinq::QueryInterfaceFunction GetPlinqQueryInterface() {
  HMODULE library = GetModuleHandleW(plinq::kLibraryName);
  if (!library) library = LoadPlinqFrom(GetModuleFolder(nullptr));
  if (!library) library = LoadPlinqFrom(ReadRegisteredFolder());
  return GetExport<plinq::QueryInterfaceFunction>(library, plinq::kQueryInterfaceExport);
}

void YPlinqWindowChannel::Open(const wchar_t* target) {
  Close();
  arguments_ = MakePlinqObject<IPlinqValueSet>();
  results_ = MakePlinqObject<IPlinqValueSet>();
  channel_ = MakePlinqObject<IPlinqWindowChannel>();
  if (channel_) channel_->Bind(target);
}

void YPlinqWindowChannel::Close() {
  if (channel_) channel_->Unbind();
  channel_.reset();
  results_.reset();
  arguments_.reset();
}

bool YPlinqWindowChannel::SetRecordData(const std::wstring& text) {
  return arguments_ &&
         arguments_->SetString(plinq::kRecordData, text.c_str()) == IPlinqValueSet::kStored;
}

int YPlinqWindowChannel::Call(const wchar_t* method) {
  if (!arguments_) return kUnavailable;
  int answer = kUnavailable;
  if (channel_ && results_) {
    results_->Clear();
    answer = channel_->Call(method, arguments_.get(), results_.get());
  }
  arguments_->Clear();
  return answer;
}
