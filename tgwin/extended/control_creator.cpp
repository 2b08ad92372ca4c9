#include "tgwin/extended/control_creator.h"

#include "tgwin/containers/tag_table.h"
#include "tgwin/extended/images.h"
#include "tgwin/extended/lines.h"
#include "tgwin/extended/owner_event_dialog.h"
#include "tgwin/extended/popup_window.h"
#include "tgwin/extended/round_rect.h"
#include "tgwin/extended/shadow_label.h"
#include "tgwin/extended/skinned_dialog_button.h"
#include "tgwin/extended/slider_view.h"
#include "tgwin/lists/list_item.h"
#include "tgwin/lists/list_wnd.h"
#include "tgwin/lists/scroll_bar.h"
#include "tgwin/lists/scroll_dialog.h"
#include "tgwin/rich_text/rich_text.h"
#include "tgwin/rich_text/rich_text2.h"

namespace {

constexpr TgTag kTags[] = {
    kTgTagWithCreator<CTgListWnd>,
    kTgTagWithCreator<CTGScrollDlg>,
    kTgTagWithCreator<CTgListItem>,
    kTgTag<CTgRoundRect>,
    kTgTag<CTgRoundRectPath>,
    kTgTag<CTgExpendImg>,
    kTgTag<CTgRealWndEx>,
    kTgTag<CTGShadowText>,
    kTgTag<CTgRichTextEx>,
    kTgTag<CTgImageEx2>,
    kTgTag<CTgLineEx>,
    kTgTag<CTgWindowScollBar>,
    kTgTag<CTgScrollBar>,
    kTgTag<CTgDlgBtnEx2>,
    kTgTag<CTgRichText2Wnd>,
    kTgTag<CTgLineViewEx>,
    kTgTagWithCreator<CTgOwnerEventDlg>,
    kTgTagWithCreator<CTgSliderViewEx>,
};

}  // namespace

std::unique_ptr<CTgWindow> CTgControlCreator::CreateControl(std::string_view tag) {
  if (auto control = TgCreateByTag(kTags, tag, this)) return control;
  return next_ ? next_->CreateControl(tag) : nullptr;
}
