#pragma once

#include <windows.h>

#include <cstdint>

// The suite's inter-process event library. Its one export hands out objects by class id.
//
// Our own choices, which the real library must be checked against: the export's calling convention,
// the value set's slot numbers after 0 (only the order of SetString, Has, GetString and Clear is
// fixed), IEventCenter::Publish, and the first and third argument of IEasyEventObject::Invoke.
namespace plinq {

inline constexpr wchar_t kLibraryName[] = L"yplinqn.dll";
inline constexpr char kQueryInterfaceExport[] = "DllQueryInterface";

// Answers an object that the caller releases, or null for an unknown class.
using QueryInterfaceFunction = void*(__cdecl*)(const GUID* class_id);

}  // namespace plinq

// A set of named values. A getter answers `fallback` for a missing name or a value of another type.
class IPlinqValueSet {
 public:
  static constexpr GUID kClassId = {
      0xF1A0A6D1, 0xC271, 0x4770, {0x83, 0xE4, 0x21, 0x4D, 0xAB, 0x29, 0x10, 0xDB}};
  static constexpr uint8_t kStored = 1;

  virtual void Release() = 0;
  virtual uint8_t SetInt(const wchar_t* name, int32_t value) = 0;
  virtual uint8_t SetString(const wchar_t* name, const wchar_t* text) = 0;
  virtual uint8_t Has(const wchar_t* name) = 0;
  virtual int32_t GetInt(const wchar_t* name, int32_t fallback) = 0;
  // The text is valid until the set is changed or released.
  virtual const wchar_t* GetString(const wchar_t* name, const wchar_t* fallback) = 0;
  virtual void Clear() = 0;

 protected:
  ~IPlinqValueSet() = default;
};

// Calls named methods on the window of another process of the suite.
class IPlinqWindowChannel {
 public:
  static constexpr GUID kClassId = {
      0xA16E5729, 0x1E18, 0x4B7B, {0xA0, 0x90, 0xA0, 0x33, 0xF4, 0xB7, 0xCF, 0x3D}};

  virtual void Release() = 0;
  virtual void Bind(const wchar_t* target) = 0;
  virtual void Unbind() = 0;
  // 0 on success.
  virtual int Call(const wchar_t* method, IPlinqValueSet* arguments, IPlinqValueSet* results) = 0;

 protected:
  ~IPlinqWindowChannel() = default;
};

namespace plinq {

// A subscriber. It is invoked on the library's threads.
class IEasyEventObject {
 public:
  virtual void Release() = 0;
  virtual void Invoke(const wchar_t* event, IPlinqValueSet* values, void* reserved) = 0;
  // `other` may be any module's subscriber.
  virtual bool IsEqual(IEasyEventObject* other) = 0;

 protected:
  ~IEasyEventObject() = default;
};

// The library's event object.
class IEventCenter {
 public:
  static constexpr GUID kClassId = {
      0x0BCAB04C, 0xE848, 0x4D9F, {0x95, 0x5A, 0xD1, 0x1F, 0xFE, 0x7E, 0xCF, 0x12}};

  virtual void Release() = 0;
  virtual void Unused1() = 0;
  virtual void Unused2() = 0;
  virtual void Unused3() = 0;
  // Invokes this process's subscribers before it returns. The module only listens.
  virtual void Publish(const wchar_t* event, IPlinqValueSet* values) = 0;
  // Both take over `subscriber` and release it. Unsubscribe ends the subscription that is equal to
  // it and waits for a delivery under way, so call it without a lock that Invoke takes.
  virtual void Subscribe(const wchar_t* event, IEasyEventObject* subscriber) = 0;
  virtual void Unsubscribe(const wchar_t* event, IEasyEventObject* subscriber) = 0;

 protected:
  ~IEventCenter() = default;
};

// Published whenever a process starts or ends.
inline constexpr wchar_t kProcessEvent[] = L"proc_{52CFAB6A-8C6A-4a41-8B44-DCE0EAC7B2E0}";
inline constexpr wchar_t kProcessEventType[] = L"type";  // Integer: a ProcessEventType.
inline constexpr wchar_t kProcessEventPid[] = L"pid";    // Integer.
inline constexpr wchar_t kProcessEventPath[] = L"path";  // String: the image path.
enum ProcessEventType : int32_t { kProcessStarted = 0, kProcessEnded = 1 };

// The small float window, which keeps the user's caps and mode between runs.
inline constexpr wchar_t kFloatWindow[] = L"YSmallFloatWin";
inline constexpr wchar_t kGetUserRecord[] = L"NotifyGetUserRecord";
inline constexpr wchar_t kUpdateUserRecord[] = L"NotifyUpdateUserRecord";
inline constexpr wchar_t kRecordData[] = L"recorddata";

}  // namespace plinq
