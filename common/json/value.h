#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "common/json/cursor.h"

namespace gx::TgJson {

class Value {
 public:
  enum class Type { kNull = 1, kObject = 2, kBool = 3, kString = 4, kLong = 5, kArray = 7 };

  virtual ~Value() = default;
  virtual Type type() const = 0;

  // Reads a value of this kind at the cursor.
  virtual bool Parse(Cursor& cursor) = 0;

  // Appends the value's text. The pretty form starts `indent` blanks deep and nests by `step`.
  virtual void Write(std::wstring& text, bool pretty, int indent, int step) const = 0;
};

template <Value::Type Kind, typename Payload>
class ValueOf final : public Value {
 public:
  static constexpr Type kType = Kind;

  Type type() const override { return kType; }
  bool Parse(Cursor& cursor) override;
  void Write(std::wstring& text, bool pretty, int indent, int step) const override;

  Payload payload{};
};

// Handles point at these places, so the containers are ones that grow without moving them.
using Place = std::unique_ptr<Value>;

using ValueNull = ValueOf<Value::Type::kNull, std::nullptr_t>;
using ValueObject = ValueOf<Value::Type::kObject, std::map<std::wstring, Place>>;
using ValueBool = ValueOf<Value::Type::kBool, bool>;
using ValueString = ValueOf<Value::Type::kString, std::wstring>;
using ValueLong = ValueOf<Value::Type::kLong, int32_t>;
using ValueArray = ValueOf<Value::Type::kArray, std::deque<Place>>;

// A new value of the kind that begins with this character; null when none does.
Place ValueForChar(wchar_t first);

}  // namespace gx::TgJson
