/*
 * Turns a markup tag into a new control by scanning a table that pairs names with factory
 * functions. The built-in table is one such table, and the lookup takes any other with the same
 * row type. The creator is passed to whichever factory is found, but only the rows for containers
 * hand it on to the new object.
 */
#include "tgwin/containers/tag_table.h"

#include <algorithm>

#include "tgwin/containers/dialog.h"
#include "tgwin/containers/tab_ctrl.h"
#include "tgwin/controls/check_box.h"
#include "tgwin/controls/file_image.h"
#include "tgwin/controls/icon.h"
#include "tgwin/controls/image.h"
#include "tgwin/controls/image_button.h"
#include "tgwin/controls/line.h"
#include "tgwin/controls/memory_image.h"
#include "tgwin/controls/progress.h"
#include "tgwin/controls/real_window.h"
#include "tgwin/controls/skin_button.h"
#include "tgwin/controls/skin_image.h"
#include "tgwin/controls/slider.h"
#include "tgwin/controls/text.h"
#include "tgwin/rich_text/rich_text.h"

std::unique_ptr<CTgWindow> TgCreateByTag(std::span<const TgTag> table, std::string_view tag,
                                         ITgControlCreator* creator) {
  // The first match wins, so a row that repeats an earlier name is never reached.
  const auto row = std::ranges::find(table, tag, &TgTag::name);
  return row == table.end() ? nullptr : row->create(creator);
}

std::span<const TgTag> TgBuiltInTags() {
  // Static, because the returned span only points at the rows. A control listed here needs its own
  // kTag: one inherited from its base would repeat the base's name.
  static constexpr TgTag kTags[] = {
      kTgTagWithCreator<CTgDialog>,
      kTgTag<CTgStatic>,
      kTgTag<CTgButton>,
      kTgTag<CTgImageWnd>,
      kTgTag<CTgImageBg>,
      kTgTag<CTgImageScroll>,
      kTgTag<CTgProgress>,
      kTgTag<CTgProgressEx>,
      kTgTag<CTgImageBtnWnd>,
      kTgTag<CTgSkinBtnWnd>,
      kTgTag<CTgRealWnd>,
      kTgTag<CTgRealWnd2>,
      kTgTag<CTgLine>,
      kTgTag<CTgCheckBox>,
      kTgTag<CTgIconWnd>,
      kTgTag<CTgTabCtrl>,
      kTgTag<CTgRadioBox>,
      kTgTag<CTgSelfDefineRadioBox>,
      kTgTag<CTgRichText>,
      kTgTag<CTgLink>,
      kTgTag<CTgMemoryImage>,
      kTgTag<CTgStorageImage>,
      kTgTag<CTgStorageImageEx>,
      kTgTag<CTgImgbtnsized>,
      kTgTag<CTgImgGray>,
      kTgTag<CTgImageEx>,
      kTgTag<CTgImageRotale>,
      kTgTag<TgSlider>,
      kTgTagWithCreator<CTgDialogButton>,
      kTgTag<CTgHIcon>,
  };
  return kTags;
}
