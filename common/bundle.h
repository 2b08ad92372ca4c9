#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/bundle.h"

// The module's bundle. Hosts call it, so running out of memory is answered as failure, not thrown.
class YBundle final : public IBundle {
 public:
  YBundle();
  YBundle(const YBundle&) = delete;
  YBundle& operator=(const YBundle&) = delete;
  ~YBundle();

  bool SetInt(const wchar_t* key, int32_t value) override;
  bool SetInt64(const wchar_t* key, int64_t value) override;
  bool SetDouble(const wchar_t* key, double value) override;
  bool SetPointer(const wchar_t* key, void* value) override;
  bool SetString(const wchar_t* key, const wchar_t* value) override;
  bool SetBinary(const wchar_t* key, const void* bytes, uint32_t length) override;
  bool SetBundle(const wchar_t* key, IBundle* value) override;
  bool SetList(const wchar_t* key, IBundle* const* elements, uint32_t count) override;
  bool AppendListItem(const wchar_t* key, IBundle* element) override;
  bool RemoveListItem(const wchar_t* key, IBundle* element) override;
  bool RemoveListItemAt(const wchar_t* key, uint32_t index) override;
  int32_t GetInt(const wchar_t* key, int32_t fallback) override;
  int64_t GetInt64(const wchar_t* key, int64_t fallback) override;
  double GetDouble(const wchar_t* key, double fallback) override;
  void* GetPointer(const wchar_t* key) override;
  const wchar_t* GetString(const wchar_t* key, const wchar_t* fallback) override;
  const void* GetBinary(const wchar_t* key, uint32_t* length) override;
  IBundle* GetBundle(const wchar_t* key) override;
  IBundle* const* GetList(const wchar_t* key, uint32_t* count) override;
  IBundle* GetListItem(const wchar_t* key, uint32_t index) override;
  void Release() override;
  bool Has(const wchar_t* key) override;
  void Clear() override;
  void Remove(const wchar_t* key) override;
  void CopyTo(IBundle* destination) override;
  bool Deserialize(const void* bytes, uint32_t size, bool clear) override;
  const void* Serialize(uint32_t* length) override;

 private:
  struct IDATA_ITEM;
  template <uint16_t Code, typename T>
  struct PlainItem;
  using DATA_ITEM_INT = PlainItem<1, int32_t>;
  using DATA_ITEM_INT64 = PlainItem<2, int64_t>;
  using DATA_ITEM_DOUBLE = PlainItem<3, double>;
  using DATA_ITEM_PTR = PlainItem<4, void*>;
  using DATA_ITEM_STRING = PlainItem<5, std::wstring>;
  using DATA_ITEM_BINARY = PlainItem<6, std::string>;
  struct DATA_ITEM_BUNDLE;
  struct DATA_ITEM_LIST;

  static std::unique_ptr<IDATA_ITEM> MakeItem(uint16_t type_code);

  // Throws when the source is nested too deeply to be copied whole.
  static std::unique_ptr<YBundle> CopyOf(IBundle* source);

  // Null when the key holds nothing, or another type.
  template <typename Item>
  Item* Find(const wchar_t* key) const;

  // Has `fill` fill a new item and only then replaces the old, which the arguments may point into.
  template <typename Item, typename Fill>
  bool Store(const wchar_t* key, Fill fill);

  void AppendForm(std::string& bytes) const;

  // Reads the byte form at the front of `bytes` and moves past it.
  bool ReadForm(std::string_view& bytes, int depth);

  std::map<std::wstring, std::unique_ptr<IDATA_ITEM>, std::less<>> items_;
  std::string form_;
};
