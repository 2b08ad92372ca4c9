#include "tgwin/view/view_items.h"

#include <utility>

#include "tgwin/core/markup.h"
#include "tgwin/rich_text/rich_text.h"
#include "tgwin/rich_text/rich_text2.h"

namespace {

// A change may move the control, resize it or hide it, so the redraws stand on both sides of it. A
// hidden control asks for none.
template <typename Change>
bool ChangeItem(const TgWindowPtr& item, Change change) {
  if (!item) return false;
  item->Redraw();
  change(*item);
  item->Redraw();
  return true;
}

// False when the control shows no rich text.
bool ReplaceRichText(CTgWindow& item, const TiXmlElement& wrapper) {
  if (item.IsClass(CTgRichText2Wnd::kTag)) {
    static_cast<CTgRichText2Wnd&>(item).LoadObjects(wrapper.FirstChildElement());
    return true;
  }
  if (!item.IsClass(CTgRichText::kTag) && !item.IsClass(CTgRichTextEx::kTag)) return false;
  static_cast<CTgRichText&>(item).SetMarkup(wrapper);
  return true;
}

}  // namespace

bool CTgViewImpl::SetItemText(int id, std::wstring text) {
  return ChangeItem(FindItem(id), [&](CTgWindow& item) { item.SetInnerText(std::move(text)); });
}

bool CTgViewImpl::SetItemAttribute(int id, std::string_view name, std::string_view value) {
  return ChangeItem(FindItem(id),
                    [&](CTgWindow& item) { item.SetAttribute(name, value, /*loading=*/false); });
}

bool CTgViewImpl::SetItemAttribute(int id, std::string_view name, std::wstring_view value) {
  return SetItemAttribute(id, name, WideToUtf8(value));
}

bool CTgViewImpl::SetItemVisible(int id, bool visible) {
  return ChangeItem(FindItem(id),
                    [&](CTgWindow& item) { item.SendMessage(WM_SHOWWINDOW, visible); });
}

bool CTgViewImpl::SetItemRichText(int id, std::string_view markup) {
  const TgWindowPtr item = FindItem(id);
  if (!item) return false;
  TiXmlDocument document;
  const TiXmlElement* wrapper =
      TgParseMarkup("<richtext>" + std::string{markup} + "</richtext>", "richtext", document);
  if (!wrapper || !ReplaceRichText(*item, *wrapper)) return false;
  item->Redraw();
  if (item->IsVisibleDeep()) item->SendMessage(WM_SHOWWINDOW, TRUE);
  return true;
}
