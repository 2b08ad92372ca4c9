#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The suite's process-list library. One thread calls it at a time.

inline constexpr wchar_t kProcessListLibrary[] = L"ysysopteng.dll";

inline constexpr char kProcessListExport[] = "GetInterface";
using ProcessListEntry = HRESULT(__cdecl*)(const GUID& interface_id, void** object);

inline constexpr GUID kProcessListId = {
    0xA5A4C76C, 0xD2A7, 0x430D, {0xBA, 0x61, 0xD9, 0x5E, 0x69, 0xA6, 0xB7, 0x2A}};

// The texts may be null. They belong to the library and last until its next call.
struct ProcessListRecord {
  uint32_t pid = 0;
  std::byte unused_4[16] = {};
  int32_t softid = 0;
  const wchar_t* image_path = nullptr;
  const wchar_t* process_name = nullptr;
  const wchar_t* software_name = nullptr;
  int32_t kind = 0;
  int32_t state_kind = 0;
  int32_t flag = 0;
  int32_t list_class = 0;
  std::byte unused_52[12] = {};
};
static_assert(offsetof(ProcessListRecord, softid) == 20);
static_assert(offsetof(ProcessListRecord, image_path) == 24);
static_assert(sizeof(void*) != 4 ||
              (offsetof(ProcessListRecord, kind) == 36 &&
               offsetof(ProcessListRecord, list_class) == 48 && sizeof(ProcessListRecord) == 64));

class IProcessList {
 public:
  virtual void UnusedSlot0() {}
  virtual void UnusedSlot1() {}
  virtual void Release() = 0;

  // Before the first enumeration, and before the release.
  virtual void Prepare() = 0;
  virtual void Finish() = 0;

  virtual void Enumerate() = 0;
  virtual void UnusedSlot6() {}
  virtual void UnusedSlot7() {}
  virtual void UnusedSlot8() {}
  virtual void UnusedSlot9() {}
  virtual void UnusedSlot10() {}
  virtual void UnusedSlot11() {}
  virtual void UnusedSlot12() {}

  // For the processes that the caller could not end itself; EndKillBatch follows the last.
  virtual void KillProcess(uint32_t pid) = 0;
  virtual void EndKillBatch() = 0;

  virtual void UnusedSlot15() {}

  // Called with 0 before each enumeration.
  virtual void SetFilter(int filter) = 0;

  // Of the last enumeration.
  virtual void GetCount(uint32_t* count) = 0;
  virtual void GetRecord(uint32_t index, ProcessListRecord* record) = 0;

 protected:
  ~IProcessList() = default;
};
