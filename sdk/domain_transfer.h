#pragma once

#include <windows.h>

// The suite's library that rewrites web addresses for the product.
//
// Our own choices, which the real library must be checked against: the export and the library's
// object are __stdcall, as in COM; the two objects that the module hands over use the member
// default.
namespace gx {

class IProductConfig {
 public:
  // The first and the last have a meaning to the library alone.
  virtual int GetProductCode() = 0;
  virtual const wchar_t* GetDataFolder() = 0;
  virtual const wchar_t* GetInstallFolder() = 0;
  virtual int GetOptions() = 0;

 protected:
  ~IProductConfig() = default;
};

class IDomainTransfer {
 public:
  static constexpr wchar_t kLibraryName[] = L"lmtutil.dll";
  static constexpr char kExport[] = "DllGetClassObject";
  static constexpr GUID kClassId = {
      0x791AA04A, 0x58F4, 0x4B3B, {0x87, 0xCC, 0xBD, 0x13, 0x88, 0x3C, 0x2E, 0x1E}};
  using GetClassObjectFunction = HRESULT(__stdcall*)(const GUID& class_id,
                                                     IDomainTransfer** object);

  // Receives the answer before TransferDomain returns.
  class IFuncCallBack {
   public:
    virtual void SetAddress(const wchar_t* address) = 0;
    virtual void SetDomain(const wchar_t* domain) = 0;

   protected:
    ~IFuncCallBack() = default;
  };

  virtual void __stdcall Unused0() = 0;
  virtual void __stdcall Unused1() = 0;
  // Nonzero on success. The configuration outlives the object.
  virtual int __stdcall Init(IProductConfig* config) = 0;
  virtual void __stdcall Release() = 0;
  // False leaves the address as it is.
  virtual bool __stdcall TransferDomain(const wchar_t* address, IFuncCallBack* callback) = 0;

 protected:
  ~IDomainTransfer() = default;
};

}  // namespace gx
