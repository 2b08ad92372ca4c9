#pragma once

#include <cstdint>

// One usage report: a named table with named fields.
class ITallyxReport {
 public:
  virtual void Unused0() = 0;
  // Nonzero when the object is usable.
  virtual int Init() = 0;
  virtual void Release() = 0;
  virtual void SetTable(const wchar_t* table) = 0;
  // Several fields at once, as name=value pairs joined by '&'.
  virtual void AddQuery(const wchar_t* fields) = 0;
  virtual void AddInt(const wchar_t* name, int32_t value) = 0;
  virtual void AddString(const wchar_t* name, const wchar_t* value) = 0;
  virtual void Unused7() = 0;
  // `flags` is always 0. The answer's meaning is the library's own.
  virtual int Send(int flags) = 0;

 protected:
  ~ITallyxReport() = default;
};

// The suite's usage-report library. The export's calling convention is our own choice.
namespace tallyx {

inline constexpr wchar_t kLibraryName[] = L"ytallyx.dll";
inline constexpr char kExport[] = "GetExportInterface";
inline constexpr wchar_t kReportInterfaceId[] = L"1A92A938-8330-73a9-D2DD-96D26ACD673F";

using GetExportInterfaceFunction = ITallyxReport*(__cdecl*)(const wchar_t* interface_id);

}  // namespace tallyx
