#pragma once

#include <map>
#include <string>
#include <variant>

#include "common/exception_barrier.h"
#include "common/text.h"
#include "sdk/plinq.h"
#include "simulator/faults/hang.h"

// Told to hang, it answers no call.
class ValueSet final : public IPlinqValueSet {
 public:
  void Release() override {
    sim::HangIfTold(L"yplinqn");
    delete this;
  }

  uint8_t SetInt(const wchar_t* name, int32_t value) override { return Set(name, value); }
  uint8_t SetString(const wchar_t* name, const wchar_t* text) override {
    return Set(name, text ? text : L"");
  }

  uint8_t Has(const wchar_t* name) override {
    sim::HangIfTold(L"yplinqn");
    return values_.contains(ViewOf(name));
  }

  int32_t GetInt(const wchar_t* name, int32_t fallback) override {
    sim::HangIfTold(L"yplinqn");
    const auto* number = Find<int32_t>(name);
    return number ? *number : fallback;
  }

  const wchar_t* GetString(const wchar_t* name, const wchar_t* fallback) override {
    sim::HangIfTold(L"yplinqn");
    const auto* text = Find<std::wstring>(name);
    return text ? text->c_str() : fallback;
  }

  void Clear() override {
    sim::HangIfTold(L"yplinqn");
    values_.clear();
  }

 private:
  template <typename T>
  uint8_t Set(const wchar_t* name, T value) {
    sim::HangIfTold(L"yplinqn");
    return CatchAll(uint8_t{0}, [&] {
      values_[std::wstring{ViewOf(name)}] = value;
      return kStored;
    });
  }

  template <typename T>
  const T* Find(const wchar_t* name) const {
    const auto found = values_.find(ViewOf(name));
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
  }

  std::map<std::wstring, std::variant<int32_t, std::wstring>, std::less<>> values_;
};
