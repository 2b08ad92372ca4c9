#include "common/bundle.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

#include "common/bytes.h"
#include "common/exception_barrier.h"
#include "common/text.h"

namespace {

constexpr uint16_t kFormVersion = 1;
constexpr int kDeepestNesting = 64;
constexpr size_t kLongestKey = UINT16_MAX;

struct FormHeader {
  uint16_t version;
  uint16_t checksum;
  uint32_t total_length;
};
static_assert(sizeof(FormHeader) == 8);

struct EntryHeader {
  uint16_t type_code;
  uint16_t key_length;
  uint32_t value_length;
};
static_assert(sizeof(EntryHeader) == 8);

uint16_t Checksum(std::string_view entries) {
  uint16_t sum = 0;
  for (const char byte : entries) sum += static_cast<int8_t>(byte);
  return sum;
}

// Appends room for a header, whose lengths are known only after what follows it.
template <typename Header>
size_t ReserveHeader(std::string& bytes) {
  bytes.append(sizeof(Header), '\0');
  return bytes.size() - sizeof(Header);
}

template <typename Header>
void FillHeader(std::string& bytes, size_t position, const Header& header) {
  bytes.replace(position, sizeof(Header), BytesOf(header));
}

}  // namespace

struct YBundle::IDATA_ITEM {
  virtual ~IDATA_ITEM() = default;
  virtual uint16_t TypeCode() const = 0;
  virtual void AppendValue(std::string& bytes) const = 0;
  virtual bool Load(std::string_view bytes, int depth) = 0;
};

template <uint16_t Code, typename T>
struct YBundle::PlainItem final : IDATA_ITEM {
  static constexpr uint16_t kTypeCode = Code;
  uint16_t TypeCode() const override { return kTypeCode; }

  void AppendValue(std::string& bytes) const override {
    if constexpr (std::is_same_v<T, std::wstring>) {
      bytes += BytesOfText(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      bytes += value;
    } else {
      bytes += BytesOf(value);
    }
  }

  bool Load(std::string_view bytes, int /*depth*/) override {
    if constexpr (std::is_same_v<T, std::wstring>) {
      value = TextOfBytes(bytes);
    } else if constexpr (std::is_same_v<T, std::string>) {
      value = bytes;
    } else {
      if (bytes.size() != sizeof(T)) return false;
      value = *TakeValue<T>(bytes);
    }
    return true;
  }

  T value{};
};

struct YBundle::DATA_ITEM_BUNDLE final : IDATA_ITEM {
  static constexpr uint16_t kTypeCode = 7;
  uint16_t TypeCode() const override { return kTypeCode; }

  void AppendValue(std::string& bytes) const override {
    if (value) value->AppendForm(bytes);
  }

  bool Load(std::string_view bytes, int depth) override {
    if (bytes.empty()) return true;
    value = std::make_unique<YBundle>();
    return value->ReadForm(bytes, depth + 1);
  }

  std::unique_ptr<YBundle> value;
};

struct YBundle::DATA_ITEM_LIST final : IDATA_ITEM {
  static constexpr uint16_t kTypeCode = 8;
  uint16_t TypeCode() const override { return kTypeCode; }

  void AppendValue(std::string& bytes) const override {
    for (const IBundle* element : elements) static_cast<const YBundle*>(element)->AppendForm(bytes);
  }

  bool Load(std::string_view bytes, int depth) override {
    while (!bytes.empty()) {
      auto element = std::make_unique<YBundle>();
      if (!element->ReadForm(bytes, depth + 1)) return false;
      Append(std::move(element));
    }
    return true;
  }

  void Append(const std::shared_ptr<YBundle>& element) {
    owners.emplace(element.get(), element);
    elements.push_back(element.get());
  }

  bool RemoveAt(size_t index) {
    if (index >= elements.size()) return false;
    owners.erase(elements[index]);
    elements.erase(elements.begin() + index);
    return true;
  }

  // The array that GetList hands out.
  std::vector<IBundle*> elements;

  // Shared, so that SetList can carry elements over while the old list is still whole.
  std::map<IBundle*, std::shared_ptr<YBundle>> owners;
};

YBundle::YBundle() = default;
YBundle::~YBundle() = default;

std::unique_ptr<YBundle::IDATA_ITEM> YBundle::MakeItem(uint16_t type_code) {
  switch (type_code) {
    case DATA_ITEM_INT::kTypeCode:
      return std::make_unique<DATA_ITEM_INT>();
    case DATA_ITEM_INT64::kTypeCode:
      return std::make_unique<DATA_ITEM_INT64>();
    case DATA_ITEM_DOUBLE::kTypeCode:
      return std::make_unique<DATA_ITEM_DOUBLE>();
    case DATA_ITEM_PTR::kTypeCode:
      return std::make_unique<DATA_ITEM_PTR>();
    case DATA_ITEM_STRING::kTypeCode:
      return std::make_unique<DATA_ITEM_STRING>();
    case DATA_ITEM_BINARY::kTypeCode:
      return std::make_unique<DATA_ITEM_BINARY>();
    case DATA_ITEM_BUNDLE::kTypeCode:
      return std::make_unique<DATA_ITEM_BUNDLE>();
    case DATA_ITEM_LIST::kTypeCode:
      return std::make_unique<DATA_ITEM_LIST>();
    default:
      return nullptr;
  }
}

std::unique_ptr<YBundle> YBundle::CopyOf(IBundle* source) {
  auto copy = std::make_unique<YBundle>();
  if (!source) return copy;
  uint32_t length = 0;
  const void* form = source->Serialize(&length);
  if (!copy->Deserialize(form, length, false)) throw std::invalid_argument("bundle not copied");
  return copy;
}

template <typename Item>
Item* YBundle::Find(const wchar_t* key) const {
  const auto found = key ? items_.find(key) : items_.end();
  if (found == items_.end() || found->second->TypeCode() != Item::kTypeCode) return nullptr;
  return static_cast<Item*>(found->second.get());
}

template <typename Item, typename Fill>
bool YBundle::Store(const wchar_t* key, Fill fill) {
  if (!key || wcslen(key) > kLongestKey) return false;
  return CatchAll(false, [&] {
    auto item = std::make_unique<Item>();
    fill(*item);
    items_.insert_or_assign(std::wstring{key}, std::move(item));
    return true;
  });
}

bool YBundle::SetInt(const wchar_t* key, int32_t value) {
  return Store<DATA_ITEM_INT>(key, [&](auto& item) { item.value = value; });
}

bool YBundle::SetInt64(const wchar_t* key, int64_t value) {
  return Store<DATA_ITEM_INT64>(key, [&](auto& item) { item.value = value; });
}

bool YBundle::SetDouble(const wchar_t* key, double value) {
  return Store<DATA_ITEM_DOUBLE>(key, [&](auto& item) { item.value = value; });
}

bool YBundle::SetPointer(const wchar_t* key, void* value) {
  return Store<DATA_ITEM_PTR>(key, [&](auto& item) { item.value = value; });
}

bool YBundle::SetString(const wchar_t* key, const wchar_t* value) {
  return Store<DATA_ITEM_STRING>(key, [&](auto& item) { item.value = ViewOf(value); });
}

bool YBundle::SetBinary(const wchar_t* key, const void* bytes, uint32_t length) {
  if (!bytes && length) return false;
  return Store<DATA_ITEM_BINARY>(key, [&](auto& item) {
    if (length) item.value.assign(static_cast<const char*>(bytes), length);
  });
}

bool YBundle::SetBundle(const wchar_t* key, IBundle* value) {
  if (value == this) return false;
  if (value && GetBundle(key) == value) return true;
  return Store<DATA_ITEM_BUNDLE>(key, [&](auto& item) {
    if (value) item.value = CopyOf(value);
  });
}

bool YBundle::SetList(const wchar_t* key, IBundle* const* elements, uint32_t count) {
  if (!elements && count) return false;
  const DATA_ITEM_LIST* old = Find<DATA_ITEM_LIST>(key);
  return Store<DATA_ITEM_LIST>(key, [&](DATA_ITEM_LIST& list) {
    for (IBundle* element : std::span{elements, count}) {
      const bool keep = old && old->owners.contains(element) && !list.owners.contains(element);
      list.Append(keep ? old->owners.at(element) : CopyOf(element));
    }
  });
}

bool YBundle::AppendListItem(const wchar_t* key, IBundle* element) {
  auto* list = Find<DATA_ITEM_LIST>(key);
  if (!list) return SetList(key, &element, 1);
  return CatchAll(false, [&] {
    list->Append(CopyOf(element));
    return true;
  });
}

bool YBundle::RemoveListItem(const wchar_t* key, IBundle* element) {
  auto* list = Find<DATA_ITEM_LIST>(key);
  if (!list) return false;
  const auto& elements = list->elements;
  return list->RemoveAt(std::find(elements.begin(), elements.end(), element) - elements.begin());
}

bool YBundle::RemoveListItemAt(const wchar_t* key, uint32_t index) {
  auto* list = Find<DATA_ITEM_LIST>(key);
  return list && list->RemoveAt(index);
}

int32_t YBundle::GetInt(const wchar_t* key, int32_t fallback) {
  const auto* item = Find<DATA_ITEM_INT>(key);
  return item ? item->value : fallback;
}

int64_t YBundle::GetInt64(const wchar_t* key, int64_t fallback) {
  const auto* item = Find<DATA_ITEM_INT64>(key);
  return item ? item->value : fallback;
}

double YBundle::GetDouble(const wchar_t* key, double fallback) {
  const auto* item = Find<DATA_ITEM_DOUBLE>(key);
  return item ? item->value : fallback;
}

void* YBundle::GetPointer(const wchar_t* key) {
  const auto* item = Find<DATA_ITEM_PTR>(key);
  return item ? item->value : nullptr;
}

const wchar_t* YBundle::GetString(const wchar_t* key, const wchar_t* fallback) {
  const auto* item = Find<DATA_ITEM_STRING>(key);
  return item ? item->value.c_str() : fallback;
}

const void* YBundle::GetBinary(const wchar_t* key, uint32_t* length) {
  const auto* item = Find<DATA_ITEM_BINARY>(key);
  if (!item) return nullptr;
  if (length) *length = static_cast<uint32_t>(item->value.size());
  return item->value.data();
}

IBundle* YBundle::GetBundle(const wchar_t* key) {
  const auto* item = Find<DATA_ITEM_BUNDLE>(key);
  return item ? item->value.get() : nullptr;
}

IBundle* const* YBundle::GetList(const wchar_t* key, uint32_t* count) {
  const auto* list = Find<DATA_ITEM_LIST>(key);
  if (!list) return nullptr;
  if (count) *count = static_cast<uint32_t>(list->elements.size());
  return list->elements.empty() ? nullptr : list->elements.data();
}

IBundle* YBundle::GetListItem(const wchar_t* key, uint32_t index) {
  const auto* list = Find<DATA_ITEM_LIST>(key);
  return list && index < list->elements.size() ? list->elements[index] : nullptr;
}

void YBundle::Release() { delete this; }

bool YBundle::Has(const wchar_t* key) { return key && items_.contains(key); }

void YBundle::Clear() { items_.clear(); }

void YBundle::Remove(const wchar_t* key) {
  if (Has(key)) items_.erase(items_.find(key));
}

void YBundle::CopyTo(IBundle* destination) {
  if (!destination) return;
  uint32_t length = 0;
  const void* form = Serialize(&length);
  destination->Deserialize(form, length, false);
}

bool YBundle::Deserialize(const void* bytes, uint32_t size, bool clear) {
  // Freed only on return: the bytes may belong to one of them.
  decltype(items_) cleared;
  if (clear) cleared.swap(items_);
  if (!bytes) return false;
  std::string_view form{static_cast<const char*>(bytes), size};
  return CatchAll(false, [&] { return ReadForm(form, 0); });
}

const void* YBundle::Serialize(uint32_t* length) {
  form_.clear();
  const bool built = CatchAll(false, [&] {
    AppendForm(form_);
    return true;
  });
  if (length) *length = built ? static_cast<uint32_t>(form_.size()) : 0;
  return built ? form_.data() : nullptr;
}

void YBundle::AppendForm(std::string& bytes) const {
  const size_t start = ReserveHeader<FormHeader>(bytes);
  for (const auto& [key, item] : items_) {
    const size_t entry = ReserveHeader<EntryHeader>(bytes);
    bytes += BytesOfText(key);
    const size_t value = bytes.size();
    item->AppendValue(bytes);
    FillHeader(bytes, entry,
               EntryHeader{item->TypeCode(), static_cast<uint16_t>(key.size()),
                           static_cast<uint32_t>(bytes.size() - value)});
  }
  const uint16_t checksum = Checksum(std::string_view{bytes}.substr(start + sizeof(FormHeader)));
  FillHeader(bytes, start,
             FormHeader{kFormVersion, checksum, static_cast<uint32_t>(bytes.size() - start)});
}

bool YBundle::ReadForm(std::string_view& bytes, int depth) {
  const auto header = TakeValue<FormHeader>(bytes);
  if (depth > kDeepestNesting || !header || header->version != kFormVersion ||
      header->total_length < sizeof(FormHeader)) {
    return false;
  }
  auto entries = TakeBytes(bytes, header->total_length - sizeof(FormHeader));
  if (!entries || Checksum(*entries) != header->checksum) return false;

  while (!entries->empty()) {
    const auto entry = TakeValue<EntryHeader>(*entries);
    if (!entry) return false;
    const auto key = TakeBytes(*entries, entry->key_length * sizeof(wchar_t));
    const auto value = TakeBytes(*entries, entry->value_length);
    auto item = MakeItem(entry->type_code);
    if (!key || !value || !item || !item->Load(*value, depth) ||
        !items_.try_emplace(TextOfBytes(*key), std::move(item)).second) {
      return false;
    }
  }
  return true;
}
