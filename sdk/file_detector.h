#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>

// The suite's file-state detector, which knows programs by the MD5 of their file names.

inline constexpr wchar_t kDetectorLibrary[] = L"security\\vrxscan\\yfcdetect.dll";

inline constexpr char kDetectorClassObjectExport[] = "YSDllGetClassObject";
using DetectorClassObjectFunction = HRESULT(__stdcall*)(const GUID& class_id,
                                                        const GUID& interface_id, void** object);

inline constexpr GUID kDetectorClassId = {
    0x66F15FF5, 0xF12E, 0x4A1C, {0xBB, 0x71, 0xBF, 0x65, 0x99, 0x2C, 0x53, 0x47}};
inline constexpr GUID kDetectorFactoryId = {
    0x152BE4B1, 0x695F, 0x4003, {0xAA, 0x81, 0x67, 0x35, 0x26, 0x0E, 0xFA, 0x2D}};
inline constexpr GUID kDetectorId = {
    0xF69F494D, 0xC3C2, 0x404F, {0x9D, 0x71, 0x14, 0x99, 0x0D, 0x63, 0x7D, 0xDF}};

// The detector expects these values; what they mean is its own affair.
inline constexpr uint16_t kDetectorRequestTag = 3;
inline constexpr uint32_t kDetectorRequestParameter = 500;
inline constexpr uint32_t kDetectorLocalQueryOption = 3;

inline constexpr size_t kMostDetectorItems = 255;

// The fields of YDetectorRecord::state.
inline constexpr uint32_t kDetectorLevelMask = 0xFF;
inline constexpr uint32_t kDetectorKindShift = 8;
inline constexpr uint32_t kDetectorKindMask = 0x1F;
inline constexpr uint32_t kDetectorFlagBit = 1 << 14;

class IYFCProcessStateDetectCallBack;

#pragma pack(push, 1)

// The keys are made from the lower-case path in UTF-8: "foo\bar.exe" and "bar.exe".
struct YQueryItem {
  uint16_t reserved = 0;
  std::array<uint8_t, 16> folder_and_file_key{};
  std::array<uint8_t, 16> file_key{};
  uint32_t index = 0;  // Comes back with the answer.
};

struct YDetectorRequest {
  uint16_t tag = kDetectorRequestTag;
  const wchar_t* access_key = nullptr;
  uint32_t parameter = kDetectorRequestParameter;
  uint8_t item_count = 0;
  const YQueryItem* items = nullptr;
  IYFCProcessStateDetectCallBack* sink = nullptr;
};

// The texts are in UTF-8, and each may be null.
struct YDetectorRecord {
  uint32_t state = 0;
  uint16_t unused = 0;
  uint32_t program_id = 0;
  const char* name = nullptr;
  uint16_t category = 0;
  const char* first_text = nullptr;
  const char* second_text = nullptr;
  const char* third_text = nullptr;
};

struct YDetectorEntry {
  uint32_t index = 0;
  uint8_t no_result = 0;
  const YDetectorRecord* record = nullptr;  // May be null.
};

#pragma pack(pop)

static_assert(offsetof(YQueryItem, folder_and_file_key) == 2 && offsetof(YQueryItem, index) == 34);
static_assert(offsetof(YQueryItem, file_key) == 18 && sizeof(YQueryItem) == 38);
#ifndef _WIN64
static_assert(offsetof(YDetectorRequest, access_key) == 2);
static_assert(offsetof(YDetectorRequest, parameter) == 6);
static_assert(offsetof(YDetectorRequest, item_count) == 10);
static_assert(offsetof(YDetectorRequest, items) == 11 && offsetof(YDetectorRequest, sink) == 15);
static_assert(offsetof(YDetectorRecord, program_id) == 6 && offsetof(YDetectorRecord, name) == 10);
static_assert(offsetof(YDetectorRecord, category) == 14);
static_assert(offsetof(YDetectorRecord, first_text) == 16);
static_assert(offsetof(YDetectorRecord, third_text) == 24);
static_assert(offsetof(YDetectorEntry, record) == 5 && sizeof(YDetectorEntry) == 9);
#endif

// Receives the answers before the query returns. They are valid only during the call.
class IYFCProcessStateDetectCallBack {
 public:
  virtual HRESULT __stdcall OnResult(const YDetectorEntry* const* entries, uint32_t count) = 0;

  // In the destructor's place. The sink belongs to whoever asks.
  virtual void* DestructorSlot(unsigned /*flags*/) { return this; }

 protected:
  ~IYFCProcessStateDetectCallBack() = default;
};

// What the detector and its factory begin with. Neither is released: both live with the library.
class IYfcComponent {
 public:
  virtual void __stdcall UnusedSlot0() {}
  virtual void __stdcall UnusedSlot1() {}
  virtual void __stdcall UnusedSlot2() {}
  virtual HRESULT __stdcall Init(uintptr_t reserved) = 0;
  virtual HRESULT __stdcall Uninit(uintptr_t reserved) = 0;

 protected:
  ~IYfcComponent() = default;
};

class IYfcDetectorFactory : public IYfcComponent {
 public:
  virtual HRESULT __stdcall GetComponent(const GUID& interface_id, void** object) = 0;

 protected:
  ~IYfcDetectorFactory() = default;
};

class IYfcDetector : public IYfcComponent {
 public:
  // Asks the local cache and the network.
  virtual HRESULT __stdcall Query(const YDetectorRequest* request) = 0;
  virtual HRESULT __stdcall QueryLocal(const YDetectorRequest* request, uint32_t option) = 0;

 protected:
  ~IYfcDetector() = default;
};
