#include "suite/pipe/data_exchange.h"

#include <algorithm>
#include <memory>

#include <json/reader.h>
#include <json/writer.h>

#include "common/exception_barrier.h"
#include "common/text.h"

namespace {

// Takes the first name off the path, and answers that member of the node. Null when it is absent.
Json::Value* EnterFirst(Json::Value* node, std::string_view& path, bool write) {
  const std::string name{path.substr(0, path.find('/'))};
  path.remove_prefix(std::min(name.size() + 1, path.size()));
  const bool reachable =
      node && (node->isNull() || node->isObject()) && (write || node->isMember(name));
  return reachable ? &(*node)[name] : nullptr;
}

}  // namespace

void YDataExchange::StartEmpty() {
  document_ = Json::objectValue;
  frames_ = {&document_["root"]};
}

RpcResult YDataExchange::Parse(std::string_view text) {
  frames_.clear();
  // Replies are flat. Past the limit the reader throws instead of using up the stack.
  constexpr int kDeepestNesting = 100;
  Json::CharReaderBuilder builder;
  builder["stackLimit"] = kDeepestNesting;
  const std::unique_ptr<Json::CharReader> reader{builder.newCharReader()};
  if (!CatchAll(false, [&] {
        return reader->parse(text.data(), text.data() + text.size(), &document_, nullptr);
      })) {
    return kExchangeNotJson;
  }
  if (!document_.isObject() && !document_.isNull()) return kExchangeNoMemberNames;
  if (document_.empty()) return kExchangeNoMember;
  frames_ = {&*document_.begin()};
  return kRpcOk;
}

std::string YDataExchange::Dump() const {
  // The text of jsoncpp's fast writer, which itself can no longer be kept from escaping UTF-8.
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  writer["emitUTF8"] = true;
  return Json::writeString(writer, document_);
}

void YDataExchange::PushScope(std::string_view path, bool write) {
  do {
    frames_.push_back(EnterFirst(current(), path, write));
  } while (!path.empty());
}

void YDataExchange::PopScope() {
  if (!frames_.empty()) frames_.pop_back();
}

void YDataExchange::Write(std::string_view path, const std::wstring& text) {
  if (Json::Value* node = Find(path, /*write=*/true)) *node = WideToUtf8(text);
}

void YDataExchange::Write(std::string_view path, int64_t number) {
  Write(path, std::to_wstring(number));
}

RpcResult YDataExchange::Read(std::string_view path, std::wstring& text) {
  if (frames_.empty()) return kExchangeNoFrame;
  const Json::Value* node = Find(path, /*write=*/false);
  if (!node) return kExchangeNoNode;
  if (!node->isString()) return kExchangeNotString;
  text = Utf8ToWide(node->asString());
  return kRpcOk;
}

RpcResult YDataExchange::Read(std::string_view path, int32_t& number) {
  std::wstring text;
  if (const RpcResult result = Read(path, text)) return result;
  wchar_t* end = nullptr;
  const long long value = wcstoll(text.c_str(), &end, 10);
  // Error codes come in either sign.
  if (end == text.c_str() || value < INT32_MIN || value > UINT32_MAX) return kExchangeNotNumber;
  number = static_cast<int32_t>(value);
  return kRpcOk;
}

Json::Value* YDataExchange::Find(std::string_view path, bool write) {
  Json::Value* node = current();
  while (!path.empty()) node = EnterFirst(node, path, write);
  return node;
}
