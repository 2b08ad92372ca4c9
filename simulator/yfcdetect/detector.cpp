// Stands in for the suite's file-state detector: it knows the catalog's programs by file name,
// with or without the network.

#include <atomic>
#include <string>

#include "common/exception_barrier.h"
#include "common/md5.h"
#include "common/text.h"
#include "sdk/file_detector.h"
#include "simulator/catalog/catalog.h"
#include "simulator/faults/hang.h"

namespace {

constexpr wchar_t kName[] = L"yfcdetect";

constexpr size_t kAccessKeyLength = 16;

const sim::CatalogProgram* FindKnownProgram(const YQueryItem& item) {
  return sim::FindCatalogProgram([&](const sim::CatalogProgram& program) {
    return program.softid && Md5(WideToUtf8(program.exe)) == item.file_key;
  });
}

void Deliver(IYFCProcessStateDetectCallBack& sink, const YDetectorEntry& entry) {
  const YDetectorEntry* const entries = &entry;
  sink.OnResult(&entries, 1);
}

void Answer(IYFCProcessStateDetectCallBack& sink, const YQueryItem& item) {
  const sim::CatalogProgram* program = FindKnownProgram(item);
  if (!program) return Deliver(sink, {.index = item.index, .no_result = 1});

  const std::string name = WideToUtf8(program->name);
  const std::string process_name = WideToUtf8(program->exe);
  const YDetectorRecord record{.state = static_cast<uint32_t>(program->list_class),
                               .program_id = static_cast<uint32_t>(program->softid),
                               .name = name.c_str(),
                               .category = static_cast<uint16_t>(program->kind),
                               .third_text = process_name.c_str()};
  Deliver(sink, {.index = item.index, .record = &record});
}

// Serves only between an Init and its Uninit. Several engines of one process may share it.
template <typename Interface>
class Component : public Interface {
 public:
  HRESULT __stdcall Init(uintptr_t) override {
    sim::HangIfTold(kName);
    ++users_;
    return S_OK;
  }

  HRESULT __stdcall Uninit(uintptr_t) override {
    sim::HangIfTold(kName);
    --users_;
    return S_OK;
  }

 protected:
  bool is_initialised() const { return users_ > 0; }

 private:
  std::atomic<int> users_ = 0;
};

class Detector final : public Component<IYfcDetector> {
 public:
  HRESULT __stdcall Query(const YDetectorRequest* request) override {
    sim::HangIfTold(kName);
    if (!is_initialised()) return E_UNEXPECTED;
    if (!request || !request->items || !request->sink) return E_POINTER;
    if (ViewOf(request->access_key).size() != kAccessKeyLength) return E_ACCESSDENIED;
    return CatchAll(E_OUTOFMEMORY, [&] {
      for (size_t i = 0; i < request->item_count; ++i) Answer(*request->sink, request->items[i]);
      return S_OK;
    });
  }

  HRESULT __stdcall QueryLocal(const YDetectorRequest* request, uint32_t) override {
    return Query(request);
  }
};

class Factory final : public Component<IYfcDetectorFactory> {
 public:
  HRESULT __stdcall GetComponent(const GUID& interface_id, void** object) override {
    sim::HangIfTold(kName);
    if (!is_initialised()) return E_UNEXPECTED;
    if (interface_id != kDetectorId) return E_NOINTERFACE;
    *object = static_cast<IYfcDetector*>(&detector_);
    return S_OK;
  }

 private:
  Detector detector_;
};

Factory factory;

}  // namespace

extern "C" __declspec(dllexport) HRESULT
    __stdcall YSDllGetClassObject(const GUID& class_id, const GUID& interface_id, void** object) {
  sim::HangIfTold(kName);
  if (class_id != kDetectorClassId) return CLASS_E_CLASSNOTAVAILABLE;
  if (interface_id != kDetectorFactoryId) return E_NOINTERFACE;
  *object = static_cast<IYfcDetectorFactory*>(&factory);
  return S_OK;
}
