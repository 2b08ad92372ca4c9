#include "tgwin/containers/tab_ctrl.h"

#include <algorithm>
#include <utility>

#include "common/win/gdi.h"
#include "tgwin/containers/tab_title.h"
#include "tgwin/controls/skin_size.h"
#include "tgwin/core/markup.h"
#include "tgwin/pools/font_pool.h"
#include "tgwin/window/messages.h"

namespace {

constexpr char kWholeFrame[] = "0,0,-0,-0";

int ParseLength(std::string_view text) { return TgClampLength(TgParseLenientInt(text)); }

HFONT ParseFont(std::string_view key) {
  return TgFontPool::Instance().GetFont(static_cast<uint16_t>(TgParseHex(key)), /*scaled=*/false);
}

bool HasTab(const std::shared_ptr<CTgTab>& page) { return page->has_tab(); }

}  // namespace

HRESULT CTgTab::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"title", AsText(title_), kTgChanged},
      {"hide", AsLenientNumber(hides_tab_), kTgChanged},
  };
  return TgSetAttribute(CTgDialog::SetAttribute(name, value, loading), attributes, name, value);
}

bool CTgTabCtrl::Load(const TiXmlElement* element) {
  if (!CTgWindow::Load(element)) return false;
  LoadPages(element->FirstChildElement());
  ChooseFirstSelection();
  ShowSelectedPageOnly();
  return true;
}

HRESULT CTgTabCtrl::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  static constexpr TgWord<Side> kSides[] = {{"top", kTop}, {"left", kLeft}};
  const auto scaled = [this](std::string_view text) { return ScaleLength(ParseLength(text)); };
  const auto select = [this, loading](std::string_view index) {
    selection_ = TgParseLenientInt(index);
    if (!loading) ShowSelectedPageOnly();
  };
  const TgAttribute attributes[] = {
      {"cursel", select, kTgChanged},
      {"tabwidth", AsParsed(tab_size_.cx, scaled), kTgStored},
      {"tabheight", AsParsed(tab_size_.cy, scaled), kTgStored},
      {"tabpos", AsParsed(first_tab_offset_, ParseLength), kTgChanged},
      {"tabspacing", AsParsed(tab_spacing_, ParseLength), kTgChanged},
      {"vertfont", AsLenientNumber(vertical_titles_), kTgChanged},
      {"tabskin", AsText(tab_skin_), kTgStored},
      {"frameskin", AsText(frame_skin_), kTgStored},
      {"iconskin", AsText(icon_skin_), kTgStored},
      {"splitterskin", AsText(splitter_skin_), kTgStored},
      {"framepos", AsParsed(frame_offset_, ParseLength), kTgChanged},
      {"icon-x", AsParsed(icon_offset_.x, scaled), kTgStored},
      {"icon-y", AsParsed(icon_offset_.y, scaled), kTgStored},
      {"text-x", AsParsed(title_offset_.x, scaled), kTgStored},
      {"text-y", AsParsed(title_offset_.y, scaled), kTgStored},
      {"tabtext", AsColor(title_color_), kTgChanged},
      {"Selfont", AsParsed(selected_font_, ParseFont), kTgChanged},
      {"tabalign", AsOneOf(side_, kSides), kTgStored},
  };
  return TgSetAttribute(CTgWindow::SetAttribute(name, value, loading), attributes, name, value);
}

void CTgTabCtrl::OnHostMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  for (const auto& page : Pages{pages_}) page->OnHostMessage(message, wparam, lparam);
}

void CTgTabCtrl::OnSetCursor() {
  SetCursor(LoadCursorW(nullptr, hot_index_ == kNoTab ? IDC_ARROW : IDC_HAND));
}

void CTgTabCtrl::SetHostHwnd(HWND host) {
  CTgWindow::SetHostHwnd(host);
  for (const auto& page : pages_) page->SetHostHwnd(host);
}

int CTgTabCtrl::HitTest(POINT point, bool flag) {
  if (!PtInRect(&GetRect(), point)) return 0;
  const auto page = GetPage(selection_);
  return page && PtInRect(&frame_, point) ? page->HitTest(point, flag) : handle();
}

bool CTgTabCtrl::Paint(HDC dc, HRGN clip) {
  if (!CTgWindow::Paint(dc, clip)) return false;
  if (const auto page = GetPage(selection_)) page->Paint(dc, clip);
  return true;
}

TgReply CTgTabCtrl::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE:
      TrackHotTab(FindUnselectedTab(TgUnpackPoint(lparam)));
      return 0;
    case WM_MOUSELEAVE:
      TrackHotTab(kNoTab);
      return 0;
    case WM_LBUTTONDOWN:
      if (const int tab = FindUnselectedTab(TgUnpackPoint(lparam)); tab != kNoTab) SetCurSel(tab);
      return 0;
    default:
      return CTgWindow::OnMessage(message, wparam, lparam);
  }
}

TgWindowPtr CTgTabCtrl::FindChildById(int id) {
  for (const auto& page : pages_) {
    if (page->id() == id) return page;
    if (TgWindowPtr found = page->FindChildById(id)) return found;
  }
  return nullptr;
}

bool CTgTabCtrl::SetCurSel(int index) {
  const TgWindowPtr self = KeepAlive();
  if (!NotifyHost(kTgNotifyTabSelecting, index, selection_)) return false;
  if (index == selection_) return true;
  const auto page = GetPage(index);
  if (!page) return false;

  RedrawTab(selection_);
  RedrawTab(index);
  if (const auto old_page = GetPage(selection_)) old_page->SendMessage(WM_SHOWWINDOW, FALSE);
  selection_ = index;
  page->SendMessage(WM_SHOWWINDOW, TRUE);
  page->Place({frame_.left, frame_.top}, TgSizeOf(frame_));
  NotifyRedraw(frame_);
  return true;
}

std::optional<RECT> CTgTabCtrl::GetTabRect(int index) const {
  if (!GetPage(index)) return std::nullopt;
  const SIZE size = GetTabSize();
  const int64_t tabs_before = std::count_if(pages_.begin(), pages_.begin() + index, HasTab);
  const int pitch = (side_ == kTop ? size.cx : size.cy) + tab_spacing_;
  const int offset = TgClampLength(tabs_before * pitch + first_tab_offset_);
  const RECT& rect = GetRect();
  return side_ == kTop ? TgRectAt(rect.left + offset, rect.top, size.cx, size.cy)
                       : TgRectAt(rect.left, rect.top + offset, size.cx, size.cy);
}

void CTgTabCtrl::ShowRealWindows(bool show) {
  const auto selected = GetPage(selection_);
  for (const auto& page : Pages{pages_}) page->ShowRealWindows(show && page == selected);
}

void CTgTabCtrl::OnPaint(HDC dc) {
  DrawSkin(dc, frame_skin_, GetRectBesideStrip(), kTgNormalFrame);

  const ScopedDcState saved{dc};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, TgColorOr(TgColorOr(title_color_, GetTextColor()), ::GetTextColor(dc)));
  auto tabs_left = std::ranges::count_if(pages_, HasTab);
  for (int index = 0; index < page_count(); ++index) {
    if (!pages_[index]->has_tab()) continue;
    if (--tabs_left > 0) DrawSplitterAfter(dc, *GetTabRect(index));
    if (index != selection_) DrawTab(dc, index, index == hot_index_ ? kHotTab : kNormalTab);
  }

  // Last, for it may overlap its neighbours.
  const auto selected = GetPage(selection_);
  if (!selected || !selected->has_tab()) return;
  SetTextColor(dc, TgColorOr(GetStyle().colors.hover_text, ::GetTextColor(dc)));
  const ScopedSelect font{dc, selected_font_};
  DrawTab(dc, selection_, kSelectedTab);
}

void CTgTabCtrl::OnPlace(const WINDOWPOS& placement) {
  CTgWindow::OnPlace(placement);
  frame_ = GetStyle().Inner(GetRectBesideStrip());
  for (const auto& page : Pages{pages_}) {
    page->Place({frame_.left, frame_.top}, TgSizeOf(frame_), placement.flags);
  }
}

void CTgTabCtrl::OnShow(bool visible) {
  CTgWindow::OnShow(visible);
  if (const auto page = GetPage(selection_)) page->SendMessage(WM_SHOWWINDOW, visible);
}

void CTgTabCtrl::OnDestroy() {
  hot_index_ = kNoTab;
  DestroyAll(pages_);
}

void CTgTabCtrl::LoadPages(const TiXmlElement* first) {
  SendMessage(WM_DESTROY);
  for (const TiXmlElement* element : TgElementsFrom(first)) {
    if (element->ValueStr() != CTgTab::kTag) continue;
    auto page = std::make_shared<CTgTab>();
    Adopt(*page);
    page->Load(element);
    page->SetAttribute("pos", kWholeFrame, /*loading=*/true);
    pages_.push_back(std::move(page));
  }
}

void CTgTabCtrl::ChooseFirstSelection() {
  const auto selected = GetPage(selection_);
  if (!selected || selected->has_tab()) return;
  const auto first = std::ranges::find_if(pages_, HasTab);
  if (first != pages_.end()) selection_ = static_cast<int>(first - pages_.begin());
}

void CTgTabCtrl::ShowSelectedPageOnly() {
  const auto selected = GetPage(selection_);
  for (const auto& page : Pages{pages_}) page->SendMessage(WM_SHOWWINDOW, page == selected);
}

std::shared_ptr<CTgTab> CTgTabCtrl::GetPage(int index) const {
  return index >= 0 && index < page_count() ? pages_[index] : nullptr;
}

SIZE CTgTabCtrl::GetTabSize() const { return TgSizeOr(tab_size_, TgGetSkinSize(tab_skin_)); }

RECT CTgTabCtrl::GetRectBesideStrip() const {
  const SIZE tab = GetTabSize();
  return TgInset(GetRect(), side_ == kTop ? TgMargins{.top = frame_offset_ + tab.cy}
                                          : TgMargins{.left = frame_offset_ + tab.cx});
}

int CTgTabCtrl::FindUnselectedTab(POINT point) const {
  for (int index = 0; index < page_count(); ++index) {
    if (index == selection_ || !pages_[index]->has_tab()) continue;
    if (const RECT tab = *GetTabRect(index); PtInRect(&tab, point)) return index;
  }
  return kNoTab;
}

void CTgTabCtrl::TrackHotTab(int index) {
  const int old_index = std::exchange(hot_index_, index);
  RedrawTab(index);
  if (index == old_index) return;
  RedrawTab(old_index);
  NotifyHost(kTgNotifyTabHover, index, old_index);
}

void CTgTabCtrl::RedrawTab(int index) const {
  if (const std::optional<RECT> tab = GetTabRect(index)) NotifyRedraw(*tab);
}

bool CTgTabCtrl::NotifyHost(TgNotifyCode code, int new_index, int old_index) const {
  TgTabNotice notice{TgHostHeader(host(), code), id(), new_index, old_index};
  TgSendNotice(host(), notice.header);
  return !notice.refused;
}

void CTgTabCtrl::DrawSplitterAfter(HDC dc, const RECT& tab) const {
  const SIZE size = TgGetSkinSize(splitter_skin_);
  RECT gap;
  if (side_ == kTop) {
    gap = {tab.right, tab.top, tab.right + tab_spacing_, tab.bottom};
    InflateRect(&gap, (size.cx - tab_spacing_) / 2, 0);
  } else {
    gap = {tab.left, tab.bottom, tab.right, tab.bottom + tab_spacing_};
    InflateRect(&gap, 0, (size.cy - tab_spacing_) / 2);
  }
  DrawSkin(dc, splitter_skin_, gap, kTgNoSubImage);
}

void CTgTabCtrl::DrawTab(HDC dc, int index, TabFrame frame) const {
  RECT tab = *GetTabRect(index);
  DrawSkin(dc, tab_skin_, tab, frame);

  const SIZE icon = ScaleSize(TgGetSkinSize(icon_skin_));
  DrawSkin(dc, icon_skin_,
           TgRectAt(tab.left + icon_offset_.x, tab.top + icon_offset_.y, icon.cx, icon.cy), index);

  const TgStyle& style = GetStyle();
  const COLORREF shadow = style.shadow ? style.colors.shadow : kTgNoColor;
  const auto draw_title = vertical_titles_ ? TgDrawVerticalTitle : TgDrawHorizontalTitle;
  OffsetRect(&tab, title_offset_.x, title_offset_.y);
  draw_title(dc, pages_[index]->title(), tab, shadow);
}
