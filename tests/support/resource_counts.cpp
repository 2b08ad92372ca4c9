#include "tests/support/resource_counts.h"

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "common/text.h"
#include "common/win/handles.h"

namespace test {

int CountKernelHandles() { return static_cast<int>(KernelHandles().size()); }

std::vector<void*> KernelHandles() {
  // A thread's message queue gets a handle of the process the first time that the thread waits for
  // messages, and a test's first such wait often comes after its first count: have it now.
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
  // Handles are small multiples of four, and freed values are used again first.
  constexpr uintptr_t kHighestHandle = 0x4000;
  std::vector<void*> handles;
  for (uintptr_t value = 4; value <= kHighestHandle; value += 4) {
    DWORD flags = 0;
    const auto handle = reinterpret_cast<HANDLE>(value);
    if (GetHandleInformation(handle, &flags)) handles.push_back(handle);
  }
  return handles;
}

std::wstring DescribeHandle(void* handle) {
  // The system's own query, which names both the type and, for most, the object.
  using QueryObject = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  constexpr int kNameInformation = 1;
  constexpr int kTypeInformation = 2;
  struct Text {
    USHORT length;
    USHORT capacity;
    const wchar_t* buffer;
  };
  const auto query = reinterpret_cast<QueryObject>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
  const auto ask = [&](int what) {
    alignas(8) unsigned char buffer[2048] = {};
    if (!query || query(handle, what, buffer, sizeof(buffer), nullptr) < 0) return std::wstring{};
    const auto* text = reinterpret_cast<const Text*>(buffer);
    return text->buffer ? std::wstring(text->buffer, text->length / sizeof(wchar_t))
                        : std::wstring{};
  };
  std::wstring description = ask(kTypeInformation);
  if (const DWORD thread = GetThreadId(handle)) return Format(L"Thread %lu", thread);
  // A handle that may only be waited for tells no more, but a copy of it may.
  if (HANDLE copy = nullptr; DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(),
                                             &copy, THREAD_QUERY_LIMITED_INFORMATION, FALSE, 0)) {
    const DWORD thread = GetThreadId(copy);
    CloseHandle(copy);
    if (thread) {
      const bool ended = WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
      return Format(L"Thread %lu, to wait for, %s", thread, ended ? L"ended" : L"running");
    }
  }
  if (const DWORD process = GetProcessId(handle)) return Format(L"Process %lu", process);
  if (description.empty()) {
    // Where the system's query says nothing, what the handle can do tells its kind.
    if (RegQueryInfoKeyW(static_cast<HKEY>(handle), nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
      description = L"Key";
    } else if (const DWORD type = GetFileType(handle); type != FILE_TYPE_UNKNOWN) {
      description = Format(L"File of type %lu", type);
    } else {
      switch (WaitForSingleObject(handle, 0)) {
        case WAIT_OBJECT_0:
          description = L"signalled object";
          break;
        case WAIT_TIMEOUT:
          description = L"unsignalled object";
          break;
        default:
          description = L"object that cannot be waited for";
      }
    }
  }
  if (const std::wstring name = ask(kNameInformation); !name.empty()) description += L" " + name;
  // The access that it was opened with, which tells apart kinds that share a name.
  constexpr int kBasicInformation = 0;
  alignas(8) ULONG basic[14] = {};
  if (query && query(handle, kBasicInformation, basic, sizeof(basic), nullptr) >= 0) {
    description += Format(L", access %#lx", basic[1]);
  }
  return description;
}

std::string DescribeHandlesSince(const std::vector<void*>& before) {
  std::string lines;
  for (void* handle : KernelHandles()) {
    if (std::ranges::find(before, handle) == before.end()) {
      lines += "\n  " + WideToUtf8(Format(L"%#llx ", static_cast<unsigned long long>(
                                                         reinterpret_cast<uintptr_t>(handle))) +
                                   DescribeHandle(handle));
    }
  }
  return lines;
}

int CountGdiObjects() { return static_cast<int>(GdiObjects().size()); }

std::vector<void*> GdiObjects() {
  constexpr uintptr_t kHighestIndex = 0xFFFF;
  std::vector<void*> objects;
  for (uintptr_t index = 1; index <= kHighestIndex; ++index) {
    const auto object = reinterpret_cast<HGDIOBJ>(index);
    if (GetObjectType(object) != 0) objects.push_back(object);
  }
  return objects;
}

std::wstring DescribeGdiObject(void* object) {
  switch (GetObjectType(object)) {
    case OBJ_FONT: {
      LOGFONTW font{};
      GetObjectW(object, sizeof(font), &font);
      return Format(L"font %s %ld", font.lfFaceName, font.lfHeight);
    }
    case OBJ_BITMAP: {
      BITMAP bitmap{};
      GetObjectW(object, sizeof(bitmap), &bitmap);
      return Format(L"bitmap %ldx%ld", bitmap.bmWidth, bitmap.bmHeight);
    }
    case OBJ_BRUSH:
      return L"brush";
    case OBJ_PEN:
    case OBJ_EXTPEN:
      return L"pen";
    case OBJ_MEMDC:
      return L"memory device context";
    case OBJ_DC: {
      const HWND window = WindowFromDC(static_cast<HDC>(object));
      wchar_t name[64] = L"";
      if (window) GetClassNameW(window, name, static_cast<int>(std::size(name)));
      return Format(L"device context of a window of class \"%s\" on thread %lu", name,
                    window ? GetWindowThreadProcessId(window, nullptr) : 0);
    }
    case OBJ_REGION:
      return L"region";
    case OBJ_PAL:
      return L"palette";
    default:
      return Format(L"object of type %lu", GetObjectType(object));
  }
}

int CountThreads() { return static_cast<int>(ThreadIds().size()); }

std::vector<unsigned long> ThreadIds() {
  const UniqueHandle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0)};
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  std::vector<unsigned long> ids;
  for (BOOL found = Thread32First(snapshot.get(), &entry); found;
       found = Thread32Next(snapshot.get(), &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.push_back(entry.th32ThreadID);
  }
  return ids;
}

// Freed slots are given out again first, so the ones in use are those skipped on the way up.
int CountTlsSlots() {
  constexpr DWORD kHighestSlot = 512;
  std::vector<DWORD> taken;
  do {
    taken.push_back(TlsAlloc());
  } while (taken.back() < kHighestSlot);
  for (const DWORD slot : taken) TlsFree(slot);
  return static_cast<int>(taken.back() + 1 - taken.size());
}

int CountMappedFiles() {
  int count = 0;
  const void* last_base = nullptr;
  MEMORY_BASIC_INFORMATION region{};
  for (auto* address = static_cast<const char*>(nullptr);
       VirtualQuery(address, &region, sizeof(region)) == sizeof(region);
       address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    const bool mapped =
        region.State == MEM_COMMIT && (region.Type == MEM_MAPPED || region.Type == MEM_IMAGE);
    if (mapped && region.AllocationBase != last_base) ++count;
    if (mapped) last_base = region.AllocationBase;
  }
  return count;
}

int CountModules() { return static_cast<int>(ModuleNames().size()); }

std::vector<std::wstring> ModuleNames() {
  const UniqueHandle snapshot{CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 0)};
  MODULEENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  std::vector<std::wstring> names;
  for (BOOL found = Module32FirstW(snapshot.get(), &entry); found;
       found = Module32NextW(snapshot.get(), &entry)) {
    names.emplace_back(entry.szModule);
  }
  return names;
}

size_t CountHeapBytes() {
  constexpr DWORD kMostHeaps = 64;
  HANDLE heaps[kMostHeaps];
  const DWORD count = std::min(GetProcessHeaps(kMostHeaps, heaps), kMostHeaps);
  size_t bytes = 0;
  for (DWORD i = 0; i < count; ++i) {
    HeapLock(heaps[i]);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heaps[i], &entry);) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
    }
    HeapUnlock(heaps[i]);
  }
  return bytes;
}

}  // namespace test
