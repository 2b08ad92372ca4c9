#include "tests/support/fake_process_list.h"

namespace test {
namespace {

FakeProcessList* current = nullptr;

}  // namespace

FakeProcessList::FakeProcessList() { current = this; }
FakeProcessList::~FakeProcessList() { current = nullptr; }

HRESULT FakeProcessList::GetInterface(const GUID& interface_id, void** object) {
  *object = interface_id == kProcessListId ? static_cast<IProcessList*>(current) : nullptr;
  return *object ? S_OK : E_NOINTERFACE;
}

void FakeProcessList::GetRecord(uint32_t index, ProcessListRecord* record) {
  const Process& process = processes.at(index);
  record->pid = process.pid;
  record->softid = process.softid;
  record->image_path = process.image_path.c_str();
  record->software_name = process.software_name.c_str();
  record->kind = process.kind;
  record->list_class = process.list_class;
}

void FakeProcessList::Note(const std::string& call) {
  calls.push_back(call);
  if (on_call) on_call(call);
}

}  // namespace test
