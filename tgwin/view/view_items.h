#pragma once

#include <string>
#include <string_view>

#include "common/text.h"
#include "tgwin/window/window.h"

// Changes a view's controls by their id, and has what changed redrawn. Every operation answers
// false and does nothing when no control has the id.
class CTgViewImpl {
 public:
  virtual TgWindowPtr FindItem(int id) = 0;

  bool SetItemText(int id, std::wstring text);
  bool SetItemAttribute(int id, std::string_view name, std::string_view value);
  bool SetItemAttribute(int id, std::string_view name, std::wstring_view value);
  bool SetItemVisible(int id, bool visible);

  // Replaces the content of a "richtext", "richtextex" or "richtext2" by UTF-8 markup. False also
  // for any other control, and for markup that does not parse.
  bool SetItemRichText(int id, std::string_view markup);

  // The arguments become markup as they are, so text from outside must be escaped first.
  template <typename... Arguments>
  bool FormatItemRichText(int id, const wchar_t* format, const Arguments&... arguments) {
    return SetItemRichText(id, WideToUtf8(Format(format, arguments...)));
  }

 protected:
  ~CTgViewImpl() = default;
};
