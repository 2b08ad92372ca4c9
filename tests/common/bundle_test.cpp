#include "common/bundle.h"

#include <gtest/gtest.h>

#include "tests/common/samples.h"
#include "tests/support/slots.h"

namespace {

using namespace std::string_literals;

const std::string kHeader(8, '\0');
const std::string kEntryAIs5 = "\x01\0\x01\0\x04\0\0\0a\0\x05\0\0\0"s;

std::string FormOf(IBundle& bundle) {
  uint32_t length = 0;
  const auto* bytes = static_cast<const char*>(bundle.Serialize(&length));
  return {bytes, length};
}

bool Read(IBundle& bundle, const std::string& form, bool clear = true) {
  return bundle.Deserialize(form.data(), form.size(), clear);
}

std::string Nested(int depth) {
  std::string form = test::SealBundle(kHeader);
  for (int i = 0; i < depth; ++i) {
    form = test::SealBundle(
        test::WithNumber(kHeader + "\x07\0\x01\0....n\0"s + form, 12, form.size()));
  }
  return form;
}

TEST(Bundle, WritesTheByteForm) {
  YBundle bundle;
  EXPECT_EQ(FormOf(bundle), "\x01\0\0\0\x08\0\0\0"s);
  bundle.SetInt(L"a", 5);
  EXPECT_EQ(FormOf(bundle), "\x01\0\x6C\0\x16\0\0\0"s + kEntryAIs5);

  // Upper case sorts first, text has no terminator, and 0xFF counts as -1.
  bundle.SetString(L"B", L"\u00FF");
  EXPECT_EQ(FormOf(bundle),
            "\x01\0\xB5\0\x22\0\0\0\x05\0\x01\0\x02\0\0\0\x42\0\xFF\0"s + kEntryAIs5);
}

// Stores and fetches every type through literal slots, with a copy in between.
TEST(Bundle, KeepsEveryTypeThroughItsFixedSlots) {
  using test::CallSlot;
  YBundle inner;
  inner.SetInt(L"n", 7);
  IBundle* const pair[] = {&inner, &inner};
  IBundle* source = new YBundle;
  EXPECT_TRUE(CallSlot<bool>(source, 0, L"int", -5));
  EXPECT_TRUE(CallSlot<bool>(source, 1, L"int64", int64_t{1} << 40));
  EXPECT_TRUE(CallSlot<bool>(source, 2, L"double", 2.5));
  EXPECT_TRUE(CallSlot<bool>(source, 3, L"pointer", &inner));
  EXPECT_TRUE(CallSlot<bool>(source, 4, L"text", L"网络"));
  EXPECT_TRUE(CallSlot<bool>(source, 5, L"bytes", "a\0b", 3u));
  EXPECT_TRUE(CallSlot<bool>(source, 6, L"bundle", pair[0]));
  EXPECT_TRUE(CallSlot<bool>(source, 6, L"absent", static_cast<IBundle*>(nullptr)));
  EXPECT_TRUE(CallSlot<bool>(source, 7, L"list", pair, 2u));
  EXPECT_TRUE(CallSlot<bool>(source, 8, L"list", pair[0]));
  EXPECT_TRUE(CallSlot<bool>(source, 9, L"list", source->GetListItem(L"list", 0)));
  EXPECT_TRUE(CallSlot<bool>(source, 10, L"list", 1u));

  YBundle copy;
  CallSlot<void>(source, 24, static_cast<IBundle*>(&copy));
  CallSlot<void>(source, 20);

  uint32_t size = 0;
  EXPECT_EQ(CallSlot<int32_t>(&copy, 11, L"int", 0), -5);
  EXPECT_EQ(CallSlot<int64_t>(&copy, 12, L"int64", int64_t{0}), int64_t{1} << 40);
  EXPECT_EQ(CallSlot<double>(&copy, 13, L"double", 0.0), 2.5);
  EXPECT_EQ(CallSlot<void*>(&copy, 14, L"pointer"), &inner);
  EXPECT_STREQ(CallSlot<const wchar_t*>(&copy, 15, L"text", L""), L"网络");
  const char* bytes = CallSlot<const char*>(&copy, 16, L"bytes", &size);
  EXPECT_EQ(std::string(bytes, size), "a\0b"s);
  EXPECT_EQ(CallSlot<IBundle*>(&copy, 17, L"bundle")->GetInt(L"n", 0), 7);
  IBundle* const* list = CallSlot<IBundle* const*>(&copy, 18, L"list", &size);
  ASSERT_EQ(size, 1u);
  EXPECT_EQ(CallSlot<IBundle*>(&copy, 19, L"list", 0u), list[0]);
  EXPECT_TRUE(CallSlot<bool>(&copy, 21, L"absent"));
  CallSlot<void>(&copy, 23, L"absent");
  EXPECT_FALSE(copy.Has(L"absent"));

  const void* form = CallSlot<const void*>(&copy, 26, &size);
  CallSlot<void>(&copy, 22);
  EXPECT_FALSE(copy.Has(L"int"));
  EXPECT_TRUE(CallSlot<bool>(&copy, 25, form, size, false));
  EXPECT_TRUE(copy.Has(L"int"));
}

TEST(Bundle, TreatsAnotherTypeAsAbsent) {
  YBundle bundle;
  bundle.SetString(L"k", L"5");
  uint32_t count = 9;
  EXPECT_EQ(bundle.GetInt(L"k", -1), -1);
  EXPECT_EQ(bundle.GetBinary(L"k", &count), nullptr);
  EXPECT_EQ(bundle.GetList(L"k", &count), nullptr);
  EXPECT_FALSE(bundle.RemoveListItemAt(L"k", 0));
  EXPECT_EQ(count, 9u);

  bundle.SetList(L"k", nullptr, 0);
  EXPECT_EQ(bundle.GetList(L"k", &count), nullptr);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(bundle.GetListItem(L"k", 0), nullptr);
}

TEST(Bundle, RefusesDamagedFormsAndKeepsWhatCameBefore) {
  const std::string good = test::SealBundle(kHeader + kEntryAIs5);
  const auto followed_by = [](const std::string& entry) {
    return test::SealBundle(kHeader + kEntryAIs5 + entry);
  };
  const struct {
    const char* fault;
    std::string form;
    bool keeps_first;
  } cases[] = {
      {"total of 7", test::WithNumber(good, 4, 7), false},
      {"total beyond the size", test::WithNumber(good, 4, 23), false},
      {"checksum", test::WithNumber(good, 0, 0x006D0001), false},
      {"version", test::WithNumber(good, 0, 0x006C0002), false},
      {"type 9", followed_by("\x09\0\x01\0\0\0\0\0b\0"s), true},
      {"int of 3 bytes", followed_by("\x01\0\x01\0\x03\0\0\0b\0xyz"s), true},
      {"length that wraps", followed_by("\x06\0\x01\0\xF6\xFF\xFF\xFF\x62\0"s), true},
      {"half a header", followed_by("\x01\0\x01\0"s), true},
      {"key twice", followed_by(kEntryAIs5), true},
      {"list with a remainder", followed_by("\x08\0\x01\0\x09\0\0\0b\0"s + Nested(0) + "x"), true},
  };
  for (const auto& [fault, form, keeps_first] : cases) {
    YBundle bundle;
    bundle.SetInt(L"old", 1);
    EXPECT_FALSE(Read(bundle, form)) << fault;
    EXPECT_EQ(FormOf(bundle), keeps_first ? good : Nested(0)) << fault;
  }
}

TEST(Bundle, LimitsNestingAndKeyLength) {
  YBundle deep;
  EXPECT_FALSE(Read(deep, Nested(65)));
  EXPECT_TRUE(Read(deep, Nested(64)));

  EXPECT_TRUE(deep.SetInt(std::wstring(0xFFFF, L'k').c_str(), 1));
  EXPECT_FALSE(deep.SetInt(std::wstring(0x10000, L'k').c_str(), 1));
}

TEST(Bundle, CopyStopsAtTheFirstKeyThatTheDestinationHas) {
  YBundle source;
  for (const wchar_t* key : {L"a", L"b", L"c"}) source.SetInt(key, 1);
  YBundle destination;
  destination.SetInt(L"b", 2);
  source.CopyTo(&destination);
  EXPECT_EQ(destination.GetInt(L"a", 0), 1);
  EXPECT_EQ(destination.GetInt(L"b", 0), 2);
  EXPECT_FALSE(destination.Has(L"c"));
}

TEST(Bundle, TakesArgumentsThatPointIntoTheValueTheyReplace) {
  const std::wstring text(200, L'x');
  YBundle bundle;
  bundle.SetString(L"k", text.c_str());
  bundle.SetString(L"k", bundle.GetString(L"k", nullptr) + 1);
  EXPECT_EQ(bundle.GetString(L"k", nullptr), text.substr(1));

  EXPECT_FALSE(bundle.SetBundle(L"k", &bundle));
  ASSERT_TRUE(Read(bundle, Nested(3)));
  IBundle* child = bundle.GetBundle(L"n");
  EXPECT_TRUE(bundle.SetBundle(L"n", child));
  EXPECT_EQ(bundle.GetBundle(L"n"), child);
  EXPECT_TRUE(bundle.SetBundle(L"n", child->GetBundle(L"n")));
  EXPECT_EQ(FormOf(bundle), Nested(2));
}

TEST(Bundle, SetListKeepsItsOwnElementsAndOwnsEachOnce) {
  YBundle element;
  YBundle bundle;
  for (int n : {0, 1}) {
    element.SetInt(L"n", n);
    bundle.AppendListItem(L"list", &element);
  }
  IBundle* second = bundle.GetListItem(L"list", 1);
  IBundle* const given[] = {second, second, &element};
  ASSERT_TRUE(bundle.SetList(L"list", given, 3));

  EXPECT_EQ(bundle.GetListItem(L"list", 0), second);
  EXPECT_NE(bundle.GetListItem(L"list", 1), second);
  EXPECT_FALSE(bundle.RemoveListItem(L"list", &element));
  EXPECT_TRUE(bundle.RemoveListItem(L"list", second));
  EXPECT_EQ(bundle.GetListItem(L"list", 0)->GetInt(L"n", -1), 1);
}

}  // namespace
