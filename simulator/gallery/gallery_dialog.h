#pragma once

#include <windows.h>

#include <memory>

#include "common/win/gdi_plus.h"
#include "tgwin/view/dialog_view.h"

namespace sim {

// Shows every tag of the window framework, and the last notification in its footer. Its modal
// run ends with IDOK.
class GalleryDialog : public CTgDialogViewEx {
 public:
  // The ids in markup/gallery.xml.
  enum Item {
    kButton = 12,
    kFirstStar = 14,
    kSecondStar = 15,
    kShadowText = 20,
    kFirstCheck = 21,
    kSecondCheck = 22,
    kFirstRadio = 23,
    kSecondRadio = 24,
    kFirstCustomRadio = 25,
    kSecondCustomRadio = 26,
    kProgress = 27,
    kSlider = 28,
    kSliderView = 29,
    kPanorama = 31,
    kNeedle = 32,
    kMemoryImage = 41,
    kIconHandle = 42,
    kEdit = 43,
    kPushButton = 44,
    kSecondEdit = 45,
    kScrollBar = 52,
    kListScrollBar = 53,
    kTabs = 63,
    kList = 64,
    kScrollDialog = 65,
    kStatus = 90,
    kClose = 99,
  };

  GalleryDialog();

  // Keeps the moving pictures moving.
  bool animated = true;

 private:
  DWORD GetStyle() const override { return CTgDialogViewEx::GetStyle() | WS_CLIPCHILDREN; }
  TgReply ProcessWindowMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  void FillIn();
  void CreateRealWindows();
  void SetScrollRanges();
  void OnNotify(const NMHDR& header);
  void Animate();

  std::unique_ptr<Gdiplus::Bitmap> photo_;
  int ticks_ = 0;
};

}  // namespace sim
