#include "common/json/document.h"

namespace gx::TgJson {
namespace {

template <typename Kind>
const Kind* As(const Value* value) {
  return value && value->type() == Kind::kType ? static_cast<const Kind*>(value) : nullptr;
}

}  // namespace

template <typename Kind>
Kind* Handle::Become() const {
  if (!As<Kind>(value())) {
    if (!contained_) return nullptr;
    *place_ = std::make_unique<Kind>();
  }
  return static_cast<Kind*>(place_->get());
}

Handle Handle::Member(const std::wstring& name) const {
  auto* object = Become<ValueObject>();
  if (!object) return {};
  Place& member = object->payload.try_emplace(name, std::make_unique<ValueNull>()).first->second;
  return {&member, true};
}

Handle Handle::Element(int index) const {
  auto* array = Become<ValueArray>();
  if (!array || index < 0) return {};
  while (ElementCount() <= index) array->payload.push_back(std::make_unique<ValueNull>());
  return {&array->payload[index], true};
}

int32_t Handle::AsLong() const {
  const auto* number = As<ValueLong>(value());
  return number ? number->payload : 0;
}

void Handle::SetLong(int32_t number) const {
  if (contained_) Become<ValueLong>()->payload = number;
}

int Handle::ElementCount() const {
  const auto* array = As<ValueArray>(value());
  return array ? static_cast<int>(array->payload.size()) : 0;
}

bool Document::Parse(std::wstring_view text) {
  error_ = {};
  root_.reset();
  // The kinds that a root may be, in the order of trying, each by a character that it begins with.
  for (const wchar_t first : {L't', L'0', L'"', L'[', L'{'}) {
    Cursor cursor{text.substr(0, text.find(L'\0'))};
    Place candidate = ValueForChar(first);
    if (candidate->Parse(cursor)) {
      root_ = std::move(candidate);
      return true;
    }
    error_ = cursor.error;
  }
  return false;
}

std::wstring Document::Dump() const {
  constexpr int kIndentStep = 4;
  std::wstring text;
  if (root_) root_->Write(text, false, 0, kIndentStep);
  return text;
}

Handle Document::Member(const std::wstring& name) {
  if (!root_) root_ = std::make_unique<ValueObject>();
  return Handle::Member(name);
}

}  // namespace gx::TgJson
