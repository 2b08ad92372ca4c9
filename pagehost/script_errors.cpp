#include "pagehost/script_errors.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "common/exception_barrier.h"
#include "common/text.h"
#include "pagehost/lm_api.h"

namespace {

constexpr size_t kLongestLine = 999;
constexpr size_t kLongestFunctionName = 59;
constexpr size_t kCompiledSourceTail = 13;
constexpr size_t kSourceTail = 20;
constexpr size_t kResourceTail = 15;

constexpr SQInteger kFailedLevel = 1;
constexpr SQInteger kCallerLevel = 2;

std::string LowBytes(const wchar_t* text) {
  const std::wstring_view wide = ViewOf(text);
  std::string narrow(wide.size(), '\0');
  std::ranges::transform(wide, narrow.begin(), [](wchar_t c) { return static_cast<char>(c); });
  return narrow;
}

std::string Tail(const std::string& text, size_t length) {
  return text.substr(text.size() - std::min(length, text.size()));
}

std::string Number(intptr_t number) { return std::to_string(static_cast<int>(number)); }

std::string NameOrUnknown(const wchar_t* name) { return name ? LowBytes(name) : "unknown"; }

std::optional<SqStackLevel> ReadStackLevel(HSQUIRRELVM vm, SQInteger level) {
  SqStackLevel info;
  if (!vm || !LmApi().sq_stackinfos || LmApi().sq_stackinfos(vm, level, &info) < 0) return {};
  return info;
}

std::string DescribeLevel(const std::optional<SqStackLevel>& level) {
  if (!level) return " 0";
  return NameOrUnknown(level->function).substr(0, kLongestFunctionName) + ' ' + Number(level->line);
}

std::string DescribeScriptError(HSQUIRRELVM vm, intptr_t number) {
  const std::optional<SqStackLevel> failed = ReadStackLevel(vm, kFailedLevel);
  if (!failed) return {};
  return Number(number) + ' ' + DescribeLevel(failed) + ' ' +
         DescribeLevel(ReadStackLevel(vm, kCallerLevel)) + ' ' +
         Tail(NameOrUnknown(failed->source), kSourceTail);
}

std::string ShortenAddress(const wchar_t* address) {
  constexpr std::string_view kExtension = ".svg";
  std::string text = WideToMultiByte(ToLower(ViewOf(address)), CP_ACP);
  for (size_t at = 0; (at = text.find(kExtension, at)) != text.npos;) {
    text.erase(at, kExtension.size());
  }
  return Tail(text, kResourceTail);
}

std::optional<std::string> DescribeError(HSQUIRRELVM vm, std::wstring_view kind,
                                         LmErrorDetail first, LmErrorDetail second,
                                         LmErrorDetail fourth) {
  const auto is = [&](const wchar_t* marker) { return kind.find(marker) != kind.npos; };
  if (is(kLmCompilerError)) {
    return Number(second.number) + ' ' + Tail(LowBytes(first.text), kCompiledSourceTail) + ' ' +
           LowBytes(fourth.text);
  }
  if (is(kLmScriptError)) return DescribeScriptError(vm, first.number);
  if (is(kLmLoadScriptError)) {
    return Number(first.number) + ' ' + Tail(LowBytes(second.text), kSourceTail);
  }
  if (is(kLmLoadResourceError)) {
    return ShortenAddress(first.text) + ' ' + ShortenAddress(second.text);
  }
  return std::nullopt;
}

}  // namespace

int OnLmScriptError(HSQUIRRELVM vm, const wchar_t* kind, LmErrorDetail first, LmErrorDetail second,
                    LmErrorDetail /*third*/, LmErrorDetail fourth) {
  CatchAll([&] {
    if (const auto line = DescribeError(vm, ViewOf(kind), first, second, fourth)) {
      OutputDebugStringA(line->substr(0, kLongestLine).c_str());
    }
  });
  return 0;
}
