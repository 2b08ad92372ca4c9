#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "suite/pipe/rpc_result.h"

// A JSON document that is written and read through a stack of named nodes. Every field travels as
// a JSON string, numbers too.
class YDataExchange {
 public:
  YDataExchange() = default;
  YDataExchange(const YDataExchange&) = delete;
  YDataExchange& operator=(const YDataExchange&) = delete;

  // Both make the document's one member the only frame.
  void StartEmpty();
  RpcResult Parse(std::string_view text);

  std::string Dump() const;

  // Enters a member, or a path of members parted by '/', which only writing creates. PopScope
  // leaves one member.
  void PushScope(std::string_view path, bool write);
  void PopScope();

  // Fields of the current scope. A failed read leaves the value alone.
  void Write(std::string_view path, const std::wstring& text);
  void Write(std::string_view path, int64_t number);
  RpcResult Read(std::string_view path, std::wstring& text);
  RpcResult Read(std::string_view path, int32_t& number);

 private:
  // Both answer null for a node that is absent.
  Json::Value* current() const { return frames_.empty() ? nullptr : frames_.back(); }
  Json::Value* Find(std::string_view path, bool write);

  Json::Value document_;
  std::vector<Json::Value*> frames_;
};
