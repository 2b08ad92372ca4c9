#pragma once

#include <cstdint>

// An ordered set of named, typed values: what the host and the panel say to each other.
//
// A Set replaces whatever its key held, and answers whether the value was stored. A Get answers
// only a value of its own type. Pointers that a Get hands out belong to the bundle and stay valid
// until that key changes. One thread uses a bundle at a time.
//
// Either side may implement it. Bundles are copied through their byte form (all little-endian):
//   header  u16 version, 1 | u16 sum of the bytes after the header, each signed | u32 total length
//   entry   u16 type | u16 key length in units | u32 value length | UTF-16 key | value
// Entries follow in key order. Types: 1 int, 2 int64, 3 double, 4 pointer, 5 UTF-16 text without a
// terminator, 6 bytes, 7 a nested byte form (nothing for null), 8 byte forms one after the other.
class IBundle {
 public:
  virtual bool SetInt(const wchar_t* key, int32_t value) = 0;
  virtual bool SetInt64(const wchar_t* key, int64_t value) = 0;
  virtual bool SetDouble(const wchar_t* key, double value) = 0;
  virtual bool SetPointer(const wchar_t* key, void* value) = 0;
  virtual bool SetString(const wchar_t* key, const wchar_t* value) = 0;
  virtual bool SetBinary(const wchar_t* key, const void* bytes, uint32_t length) = 0;

  // Stores a copy. False for the bundle itself.
  virtual bool SetBundle(const wchar_t* key, IBundle* value) = 0;

  // Stores copies, except that elements already in this key's list are kept as they are.
  virtual bool SetList(const wchar_t* key, IBundle* const* elements, uint32_t count) = 0;
  virtual bool AppendListItem(const wchar_t* key, IBundle* element) = 0;
  virtual bool RemoveListItem(const wchar_t* key, IBundle* element) = 0;
  virtual bool RemoveListItemAt(const wchar_t* key, uint32_t index) = 0;

  virtual int32_t GetInt(const wchar_t* key, int32_t fallback) = 0;
  virtual int64_t GetInt64(const wchar_t* key, int64_t fallback) = 0;
  virtual double GetDouble(const wchar_t* key, double fallback) = 0;
  virtual void* GetPointer(const wchar_t* key) = 0;
  virtual const wchar_t* GetString(const wchar_t* key, const wchar_t* fallback) = 0;

  // `length` is untouched when the key holds no bytes.
  virtual const void* GetBinary(const wchar_t* key, uint32_t* length) = 0;
  virtual IBundle* GetBundle(const wchar_t* key) = 0;

  // Null for an empty list. `count` is untouched when the key holds no list.
  virtual IBundle* const* GetList(const wchar_t* key, uint32_t* count) = 0;
  virtual IBundle* GetListItem(const wchar_t* key, uint32_t index) = 0;

  // Destroys a bundle that was made with new.
  virtual void Release() = 0;

  virtual bool Has(const wchar_t* key) = 0;
  virtual void Clear() = 0;
  virtual void Remove(const wchar_t* key) = 0;

  // Adds to the destination, and stops at the first key that it already has.
  virtual void CopyTo(IBundle* destination) = 0;

  // On failure, the entries read before the fault stay.
  virtual bool Deserialize(const void* bytes, uint32_t size, bool clear) = 0;

  // The bytes stay valid until the next Serialize.
  virtual const void* Serialize(uint32_t* length) = 0;

 protected:
  ~IBundle() = default;
};
