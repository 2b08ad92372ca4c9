#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/json/cursor.h"
#include "common/json/value.h"

// A small JSON of wide strings and 32-bit integers, for the record that the float window keeps.
namespace gx::TgJson {

// Designates a value of a document, or nothing. It is valid while the value's container is.
//
// Member and Element make what they are asked for: a missing member or element is added as null,
// and a value of another kind is replaced, unless it is the root.
class Handle {
 public:
  Handle() = default;

  Handle Member(const std::wstring& name) const;
  Handle Element(int index) const;

  // 0 for anything but a number.
  int32_t AsLong() const;

  // Does nothing to a root.
  void SetLong(int32_t number) const;

  // 0 for anything but an array. Changes nothing.
  int ElementCount() const;

  const Value* value() const { return place_ ? place_->get() : nullptr; }

 protected:
  Handle(Place* place, bool contained) : place_(place), contained_(contained) {}

 private:
  // The value if it is of that kind, else a new one put in its place where that is allowed.
  template <typename Kind>
  Kind* Become() const;

  Place* place_ = nullptr;
  bool contained_ = false;
};

class Document : public Handle {
 public:
  Document() : Handle(&root_, false) {}
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Reads the value at the start of the text and ignores the rest. A failure leaves no root.
  bool Parse(std::wstring_view text);

  // Compact, with members in name order; empty without a root.
  std::wstring Dump() const;

  // Gives a document without a root an empty object first.
  Handle Member(const std::wstring& name);

  // From the last kind of root that Parse tried in vain, which may be so even after success.
  const Error& error() const { return error_; }

 private:
  Place root_;
  Error error_;
};

}  // namespace gx::TgJson
