#include "common/json/value.h"

#include "common/text.h"

namespace gx::TgJson {
namespace {

constexpr int kDeepestNesting = 256;

// A character of the one stands after a backslash for that of the other.
constexpr std::wstring_view kEscapeLetters = L"\"/\\bfnrt";
constexpr std::wstring_view kEscapedCharacters = L"\"/\\\b\f\n\r\t";

bool IsDigit(wchar_t unit) { return unit >= L'0' && unit <= L'9'; }

// Reads what follows a backslash. NUL when it is no escape.
wchar_t ReadEscape(Cursor& cursor) {
  if (const size_t letter = kEscapeLetters.find(cursor.Peek()); letter != kEscapeLetters.npos) {
    ++cursor.position;
    return kEscapedCharacters[letter];
  }
  constexpr size_t kHexDigits = 4;
  if (!cursor.Consume(L"u")) return L'\0';
  const std::wstring digits{cursor.Rest().substr(0, kHexDigits)};
  if (wcsspn(digits.c_str(), L"0123456789abcdefABCDEF") != kHexDigits) return L'\0';
  cursor.position += kHexDigits;
  return static_cast<wchar_t>(wcstoul(digits.c_str(), nullptr, 16));
}

// The elements or members after an opening bracket. `read_item` reads one.
template <typename ReadItem>
bool ReadItems(Cursor& cursor, wchar_t closing, ReadItem read_item) {
  if (++cursor.depth > kDeepestNesting) return SetError(cursor, cursor.position, kValueExpected);
  for (bool first = true; !ExpectChar(cursor, closing); first = false) {
    if (!first && !ExpectChar(cursor, L',')) {
      return SetError(cursor, cursor.position, kCommaExpected);
    }
    if (!read_item()) return false;
  }
  --cursor.depth;
  return true;
}

bool ReadAnyValue(Cursor& cursor, Place& place) {
  SkipBlanks(cursor);
  place = ValueForChar(cursor.Peek());
  if (place && place->Parse(cursor)) return true;
  return cursor.error.code == kNoError && SetError(cursor, cursor.position, kValueExpected);
}

bool Read(Cursor& cursor, std::nullptr_t&) { return cursor.Consume(L"null"); }

bool Read(Cursor& cursor, bool& truth) {
  truth = cursor.Consume(L"true");
  return truth || cursor.Consume(L"false");
}

bool Read(Cursor& cursor, int32_t& number) {
  const bool negative = cursor.Consume(L"-");
  if (negative && cursor.Rest().empty()) return SetError(cursor, cursor.position, kMinusAtEnd);
  if (!IsDigit(cursor.Peek())) return false;
  // Unsigned, because a number too large wraps around.
  uint32_t magnitude = 0;
  for (; IsDigit(cursor.Peek()); ++cursor.position) {
    magnitude = magnitude * 10 + (cursor.Peek() - L'0');
  }
  number = static_cast<int32_t>(negative ? 0 - magnitude : magnitude);
  return true;
}

bool Read(Cursor& cursor, std::wstring& string) {
  if (!ExpectChar(cursor, L'"')) return SetError(cursor, cursor.position, kQuoteExpected);
  while (!cursor.Consume(L"\"")) {
    const bool escaped = cursor.Consume(L"\\");
    const size_t start = cursor.position;
    if (cursor.Rest().empty()) return SetError(cursor, start, kUnterminatedString);
    string += escaped ? ReadEscape(cursor) : cursor.text[cursor.position++];
    if (escaped && !string.back()) return SetError(cursor, start, kBadEscape);
  }
  return true;
}

bool Read(Cursor& cursor, std::deque<Place>& elements) {
  if (!ExpectChar(cursor, L'[')) return SetError(cursor, cursor.position, kArrayExpected);
  return ReadItems(cursor, L']', [&] { return ReadAnyValue(cursor, elements.emplace_back()); });
}

bool Read(Cursor& cursor, std::map<std::wstring, Place>& members) {
  if (!ExpectChar(cursor, L'{')) return SetError(cursor, cursor.position, kObjectExpected);
  return ReadItems(cursor, L'}', [&] {
    std::wstring name;
    if (!Read(cursor, name)) return false;
    if (!ExpectChar(cursor, L':')) return SetError(cursor, cursor.position, kColonExpected);
    return ReadAnyValue(cursor, members[name]);
  });
}

void WriteString(std::wstring& text, const std::wstring& string) {
  text += L'"';
  for (const wchar_t unit : ViewOf(string.c_str())) {
    if (const size_t escape = kEscapedCharacters.find(unit); escape != kEscapedCharacters.npos) {
      text += {L'\\', kEscapeLetters[escape]};
    } else if (unit < L' ' || (unit >= 0x7F && unit <= 0xFF)) {
      text += Format(L"\\u%04x", unit);
    } else {
      text += unit;
    }
  }
  text += L'"';
}

template <typename Items>
void WriteItems(std::wstring& text, const Items& items, bool pretty, int indent, int step) {
  constexpr bool kNamed = std::is_same_v<Items, decltype(ValueObject::payload)>;
  const auto break_line = [&](int depth) {
    if (pretty) text.append(L"\r\n").append(depth, L' ');
  };
  text += kNamed ? L'{' : L'[';
  for (auto item = items.begin(); item != items.end(); ++item) {
    if (item != items.begin()) text += L',';
    break_line(indent + step);
    if constexpr (kNamed) {
      WriteString(text, item->first);
      text += pretty ? L" : " : L":";
      item->second->Write(text, pretty, indent + step, step);
    } else {
      (*item)->Write(text, pretty, indent + step, step);
    }
  }
  break_line(indent);
  text += kNamed ? L'}' : L']';
}

}  // namespace

template <Value::Type Kind, typename Payload>
bool ValueOf<Kind, Payload>::Parse(Cursor& cursor) {
  return Read(cursor, payload);
}

template <Value::Type Kind, typename Payload>
void ValueOf<Kind, Payload>::Write(std::wstring& text, bool pretty, int indent, int step) const {
  if constexpr (Kind == Type::kNull) {
    text += L"null";
  } else if constexpr (Kind == Type::kBool) {
    text += payload ? L"true" : L"false";
  } else if constexpr (Kind == Type::kLong) {
    text += std::to_wstring(payload);
  } else if constexpr (Kind == Type::kString) {
    WriteString(text, payload);
  } else {
    WriteItems(text, payload, pretty, indent, step);
  }
}

template class ValueOf<Value::Type::kNull, std::nullptr_t>;
template class ValueOf<Value::Type::kObject, std::map<std::wstring, Place>>;
template class ValueOf<Value::Type::kBool, bool>;
template class ValueOf<Value::Type::kString, std::wstring>;
template class ValueOf<Value::Type::kLong, int32_t>;
template class ValueOf<Value::Type::kArray, std::deque<Place>>;

Place ValueForChar(wchar_t first) {
  if (first == L'"') return std::make_unique<ValueString>();
  if (first == L'-' || IsDigit(first)) return std::make_unique<ValueLong>();
  if (first == L'[') return std::make_unique<ValueArray>();
  if (first == L't' || first == L'f') return std::make_unique<ValueBool>();
  if (first == L'n') return std::make_unique<ValueNull>();
  if (first == L'{') return std::make_unique<ValueObject>();
  return nullptr;
}

}  // namespace gx::TgJson
