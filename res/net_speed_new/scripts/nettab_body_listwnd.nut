// The program list. The module empties and refills it every second through the sqsu_ functions at
// the end of this file. Speeds are in KB/s.

const kNormalListType = 1;
const kRowHeight = 56;
const kProcessRowHeight = 30;
const kSpeedUnitX = 246;

enum LimitType { none = 0, protected_by_mode = 1, capped_by_mode = 2, capped_by_user = 4 }

local kTextStyle = NTGetTextStyle(12, "#626262");
local kUnitStyle = NTGetTextStyle(12, "#70b3fe");
local kButtonStyle = NTGetTextStyle(11, "#FFFFFF");

function GetUnit(speed) {
  return speed >= 1024 ? {value = speed / 1024, unit = "MB/s"} : {value = speed, unit = "KB/s"};
}

local function AddRule(parent) {
  return AddElement(parent, "rect",
                    {width = kPageWidth, height = 1, fill = "RGB(127,127,127)", opacity = 0.35});
}

local function AddBackground(parent, height, colour) {
  return AddElement(parent, "rect", {width = kPageWidth, height = height, fill = colour});
}

// Takes the element at `index` out of `items` in constant time, by moving the last one into its
// place; `slot` names the field of each element that holds its own index.
local function RemoveAt(items, index, slot) {
  local last = items.pop();
  if (index < items.len()) {
    items[index] = last;
    last[slot] = index;
  }
}

// Rows and process rows are kept for the next refill, so that a page that lives for days grows no
// larger than its largest refill. A row goes back to the id that had it where it can, so that an
// equal refill changes little; either way a row is taken in constant time, however long the list.
// Ids may repeat: the module may list two programs under one id, and a process id may come back
// under another program.
class YSpareRows {
  entries = null;  // One for each spare row: {row, id, at (in `entries`), at_id (in `by_id[id]`)}.
  by_id = null;    // For each id, the entries of the spare rows that had it.

  constructor() {
    entries = [];
    by_id = {};
  }

  function Put(row) {
    row.Retire();
    local id = row.id;
    if (!(id in by_id)) by_id[id] <- [];
    local same = by_id[id];
    local entry = {row = row, id = id, at = entries.len(), at_id = same.len()};
    entries.append(entry);
    same.append(entry);
  }

  // Answers a row that had this id, else any row, else null.
  function Take(id) {
    local entry = null;
    if (id in by_id) {
      entry = by_id[id].top();
    } else if (entries.len() > 0) {
      entry = entries.top();
    } else {
      return null;
    }
    RemoveAt(entries, entry.at, "at");
    local same = by_id[entry.id];
    RemoveAt(same, entry.at_id, "at_id");
    if (same.len() == 0) delete by_id[entry.id];
    return entry.row;
  }
}

// Moves the first item with that id from `items` to `spare`.
local function RetireById(items, spare, id) {
  foreach (i, item in items) {
    if (item.id == id) return spare.Put(items.remove(i));
  }
}

// The list's button: its handler hears each of these events by name.
class YImageBtn extends Sprite {
  static kFrames = {
    mouseover = ButtonFrame.hover,
    mousedown = ButtonFrame.pressed,
    mouseout = ButtonFrame.normal,
    click = ButtonFrame.normal,
  };

  handler = null;

  constructor(parent, image, x, y, width, height, handler) {
    base.constructor(parent, ImageUrl(image), x, y, width, height, ButtonFrame.count);
    this.handler = handler;
    local button = this;  // The listeners keep it alive.
    local listener = @(event, name) button.OnMouse(name);
    foreach (name, frame in kFrames) group.bind(name, listener, false, name);
    SetHoverHandControl(group);
  }

  function OnMouse(name) {
    ShowFrame(kFrames[name]);
    handler(name);
  }

  function Show(show) {
    ShowFrame(ButtonFrame.normal);
    ShowElement(group, show);
  }
}

// Adds a button that calls this method of its owner on a click.
local function AddButton(parent, image, x, y, width, height, owner, method) {
  return YImageBtn(parent, image, x, y, width, height, function(name) {
    if (name == "click") method.call(owner);
  });
}

local function AddCloseButton(parent, x, y, owner, method) {
  local button = AddButton(parent, "nettab_img_close_btn", x, y, 12, 12, owner, method);
  SetControlTip(button.group, "关闭");
  return button;
}

// A number that ends at `right`, with its unit in the list's unit column.
class SpeedLabel {
  number = null;
  unit = null;
  right = 0;

  constructor(parent, right, y) {
    this.right = right;
    number = AddText(parent, "", right, y, kTextStyle);
    unit = AddText(parent, "", kSpeedUnitX, y, kUnitStyle);
  }

  function Set(speed) {
    local shown = GetUnit(speed);
    number.text(format("%d", shown.value));
    number.attr({x = right - TextWidth(number)});
    unit.text(shown.unit);
  }
}

// The row of one process of a group.
class YSoftSubItem {
  id = 0;
  soft_id = 0;
  group = null;
  name = null;
  speed = null;
  close_button = null;

  constructor(parent) {
    group = AddGroup(parent);
    AddBackground(group, kProcessRowHeight, "#f6f9fc");
    name = AddText(group, "", 25, 23, kTextStyle + "text-overflow:ellipsis;");
    name.attr({width = 190});
    speed = SpeedLabel(group, 241, 23);
    close_button = AddCloseButton(group, 282, 10, this, Terminate);
  }

  // The row may move to another group's container.
  function Fill(soft_id, info, parent) {
    id = info.proID;
    this.soft_id = soft_id;
    name.text(info.softname);
    speed.Set(info.reves + info.sends);
    close_button.Show(info.isKillable);
    group.appendTo(parent);  // In the order of the list.
    ShowElement(group, true);
  }

  function Terminate() {
    NPWnd().SvgTerminateSoftSubItem(soft_id, id);
  }

  function Retire() {
    RetireElement(group);
  }
}

// The process rows below a group's row, of which only the top `height` pixels show.
class YSoftSubItemContainer {
  group = null;
  clip = null;
  rule = null;
  items = null;
  spare = null;  // Shared by all rows, so that it grows no larger than the most processes shown.
  height = 0;

  constructor(row_group, spare) {
    group = AddGroup(row_group, 0, kRowHeight);
    clip = ClipToShape(group, "rect", {width = kPageWidth});
    rule = AddRule(group);
    items = [];
    this.spare = spare;
  }

  function Fill(soft_id, processes) {
    Empty();
    foreach (info in processes) {
      local item = spare.Take(info.proID);
      if (!item) item = YSoftSubItem(group);
      item.Fill(soft_id, info, group);
      items.append(item);
    }
    rule.appendTo(group);  // Over the first process row.
    Stack();
  }

  // A row that waits for reuse holds no process rows, so that any row may take them up.
  function Empty() {
    foreach (item in items) spare.Put(item);
    items.clear();
  }

  function FullHeight() {
    return items.len() * kProcessRowHeight;
  }

  function SetHeight(height) {
    this.height = height;
    clip.attr({height = height});
    ShowElement(group, height > 0);
  }

  function Remove(process_id) {
    RetireById(items, spare, process_id);
    Stack();
    SetHeight(Min(height, FullHeight()));
  }

  function Stack() {
    foreach (i, item in items) item.group.attr({"translate-y": i * kProcessRowHeight});
  }
}

// The row of one program, or of a group of processes. It takes another program at each refill.
class YSoftItem {
  static kNameX = 52;
  static kCapTextX = 54;
  static kShortCapTextX = 58;
  static kTipX = 156;
  static kFoldMs = 100;
  static kFoldStepMs = 20;

  list = null;
  id = 0;
  group = null;
  background = null;
  top_line = null;
  icon = null;
  name = null;
  protected_mark = null;
  cap_group = null;
  cap_button = null;
  cap_text = null;
  lift_group = null;
  lift_button = null;
  arrows = null;
  upload = null;
  download = null;
  close_button = null;

  // Only a group shows these.
  is_group = false;
  container = null;
  unfold_button = null;
  fold_button = null;
  folding = null;
  unfolded = false;

  constructor(list) {
    this.list = list;
    group = AddGroup(list.rows_group);
    background = AddBackground(group, kRowHeight, "white");
    background.bind("mouseout", OnBackgroundLeave.bindenv(this), false, null);
    top_line = AddRule(group);
    icon = AddImage(group, "", 10, 13, 32, 32);
    name = AddText(group, "", kNameX, 28, kTextStyle);
    protected_mark = AddImage(group, ImageUrl("nettab_img_logo_protected"), 0, 12, 14, 14);
    SetControlTip(protected_mark, "已保护");
    AddCapButtons();
    AddSpeeds();
    local corner = AddGroup(group, 223, -4);
    close_button = AddCloseButton(corner, 59, 26, this, Terminate);
    container = YSoftSubItemContainer(group, list.spare_processes);
    unfold_button = AddButton(corner, "nettab_unfold", 60, 27, 10, 10, this, Toggle);
    fold_button = AddButton(corner, "nettab_fold", 60, 27, 10, 10, this, Toggle);
    folding = Ticker();
  }

  function AddCapButtons() {
    cap_group = AddGroup(group);
    cap_button = AddButton(cap_group, "nettab_limit", kNameX, 30, 48, 16, this, OpenCapTip);
    cap_text = AddText(cap_group, "", kCapTextX, 46, kButtonStyle);
    LetMouseThrough(cap_text);
    lift_group = AddGroup(group);
    lift_button = AddButton(lift_group, "nettab_limiting", kNameX, 30, 48, 16, this, LiftCap);
    LetMouseThrough(AddText(lift_group, "解除限速", kCapTextX, 46, kButtonStyle));
  }

  function AddSpeeds() {
    arrows = AddGroup(group);
    AddImage(arrows, ImageUrl("nettab_sw_up2"), 211, 15, 6, 7);
    AddImage(arrows, ImageUrl("nettab_sw_down2"), 211, 36, 6, 7);
    upload = SpeedLabel(group, 244, 27);
    download = SpeedLabel(group, 244, 47);
  }

  // Asks the module about the program in the order in which the row's parts are made: its icon,
  // its processes, whether it may be ended, its full name, its cap.
  function Fill(info) {
    id = info.id;
    group.attr({id = "softitem_" + list.type + "_" + id});
    icon.attr({"xlink:href": NPWnd().SvgGetSrcPathBySoftID(id)});
    name.text(info.name);
    local is_protected = info.limit_type == LimitType.protected_by_mode;
    ShowElement(protected_mark, is_protected);
    if (is_protected) protected_mark.attr({x = kNameX + TextWidth(name) + 5});
    arrows.attr({opacity = 1});
    SetSpeeds(info.send, info.receive);

    local processes = NPWnd().SvgGetGetSubItemInfo(list.type, id);
    is_group = processes.len() > 0;
    container.Fill(id, processes);
    container.SetHeight(is_group && info.expanded ? container.FullHeight() : 0);
    close_button.Show(!is_group && NPWnd().CppIsSoftCanClose(id));
    unfolded = is_group && info.expanded;
    unfold_button.Show(is_group && !unfolded);
    fold_button.Show(is_group && unfolded);
    ShowFullName(info.name);
    cap_button.Show(true);
    lift_button.Show(true);
    SetCapText("点此限速");
    ShowCapped(info.limited);
    // The row keeps its place among the others, which it never overlaps: the layout puts it where
    // the list has it, and moving every row to the end would cost a refill more the longer the list.
    ShowElement(group, true);
  }

  // As a tip over the name, where the module shortened it. The module answers "" for a program
  // that has no process left, and may answer null.
  function ShowFullName(shown_name) {
    local full_name = NPWnd().CppGetSoftName(id);
    local has_tip = full_name != null && full_name != "" && full_name != shown_name;
    SetControlTip(name, has_tip ? full_name : null);
    name.attr({"pointer-events": has_tip ? "all" : "none"});
  }

  function OnBackgroundLeave(event, parameter) {
    if (is_group) ShowArrowCursorOverBlank();
  }

  function StopFolding() {
    folding.Stop();
  }

  function Retire() {
    StopFolding();
    container.Empty();
    group.attr({id = ""});
    RetireElement(group);
  }

  function Height() {
    return kRowHeight + container.height;
  }

  function SetSpeeds(send, receive) {
    upload.Set(send);
    download.Set(receive);
  }

  function ShowCapped(capped) {
    ShowElement(cap_group, !capped);
    ShowElement(lift_group, capped);
    if (capped) NPWnd().CppGetSoftLimitSpeed(id);
  }

  function SetCapText(text) {
    cap_text.text(text);
    cap_text.attr({x = text == "已解除" ? kShortCapTextX : kCapTextX});
    ShowCapped(false);
  }

  function OpenCapTip() {
    list.DimArrowsExcept(this);
    NPWnd().SvgShowBNetLimitDlg(id, TextWidth(cap_group), kTipX,
                                round(PageY(cap_group)).tointeger());
  }

  function LiftCap() {
    NPWnd().SvgResetSpeedLimit(id);
  }

  function Terminate() {
    NPWnd().SvgTerminateSoft(id);
  }

  function Toggle() {
    list.Toggle(this);
  }

  function MarkUnfolded(unfolded) {
    this.unfolded = unfolded;
    ShowElement(unfold_button.group, !unfolded);
    ShowElement(fold_button.group, unfolded);
  }

  // Ignored while the last fold or unfold is still under way.
  function SetUnfolded(unfolded) {
    if (folding.IsRunning()) return;
    MarkUnfolded(unfolded);
    NPWnd().cppsu_UnfoldState(list.type, id, unfolded);
    folding.Start(kFoldStepMs, StepFold.bindenv(this));
  }

  function StepFold(tick) {
    local time = tick * kFoldStepMs;
    local full = container.FullHeight();
    container.SetHeight(unfolded ? Tween.Linear(time, 0, full, kFoldMs)
                                 : Tween.Linear(time, full, -full, kFoldMs));
    if (time >= kFoldMs) folding.Stop();
    list.manager.Layout();
    if (unfolded) list.manager.scroll_bar.Reveal(NumberOf(group, "translate-y") + Height());
  }
}

// One line of the list. The rows are as wide as the list, so it holds just one.
class YSoftLineLayout {
  row = null;

  constructor(row) {
    this.row = row;
  }

  // Answers where the next line starts.
  function Place(y) {
    row.group.attr({"translate-y": y});
    ShowElement(row.top_line, y > 0);
    return y + row.Height();
  }
}

// The rows of one list type, in the order of their insertion.
class YListSoftTypeWnd {
  static kBottomOffset = 4;
  static kDimmedOpacity = 0.3;

  manager = null;
  type = 0;
  group = null;
  rows_group = null;
  rows = null;
  spare = null;  // Rows that wait for the next refill.
  spare_processes = null;
  lines = null;  // Null after the rows have changed.

  constructor(manager, type) {
    this.manager = manager;
    this.type = type;
    group = AddGroup(manager.view);
    rows_group = AddGroup(group);
    rows = [];
    spare = YSpareRows();
    spare_processes = YSpareRows();
  }

  function Find(id) {
    foreach (row in rows) {
      if (row.id == id) return row;
    }
    return null;
  }

  function Insert(info) {
    local row = TakeRow(info.id);
    row.Fill(info);
    rows.append(row);
    lines = null;
  }

  function TakeRow(id) {
    local row = spare.Take(id);
    return row ? row : YSoftItem(this);
  }

  function Remove(id) {
    RetireById(rows, spare, id);
    lines = null;
  }

  function Empty() {
    foreach (row in rows) spare.Put(row);
    rows.clear();
    lines = null;
  }

  // Answers the height that the rows take.
  function Layout() {
    if (!lines) lines = rows.map(@(row) YSoftLineLayout(row));
    ShowElement(group, rows.len() > 0);
    local y = 0;
    foreach (line in lines) y = line.Place(y);
    return y + kBottomOffset;
  }

  // At most one row is unfolded.
  function Toggle(row) {
    row.SetUnfolded(!row.unfolded);
    foreach (other in rows) {
      if (other != row && other.unfolded) other.SetUnfolded(false);
    }
  }

  function DimArrowsExcept(bright_row) {
    foreach (row in rows) row.arrows.attr({opacity = row == bright_row ? 1 : kDimmedOpacity});
  }

  function RestoreArrows() {
    foreach (row in rows) row.arrows.attr({opacity = 1});
  }
}

// The list's area of the page: the scrolled view, its scroll bar, and the mask of a speed test.
class YListWndMgrEx {
  static kWheelStep = 15;

  view = null;
  mask = null;
  hover = null;
  scroll_bar = null;
  list = null;
  saved_offset = 0;  // The view's translate-y to return to after a refill.

  constructor(parent) {
    local area = ClipToSize(AddGroup(parent, 0, kHeaderHeight), kPageWidth, kBodyHeight);
    hover = HoverWatch(area, OnHover.bindenv(this));
    AddBackground(area, kBodyHeight, "transparent");  // The space below the rows counts as inside.
    view = AddElement(area, "g", {id = "listwndmgrex_listview"});
    mask = AddElement(area, "g", {visibility = "hidden"});
    AddBackground(mask, kBodyHeight, "black").attr({"fill-opacity": 0.3});
    scroll_bar = YNetScrollBar2("listwndmgrex_scrollbar", 302, 0, 4, kBodyHeight, 0, view, area);
    list = YListSoftTypeWnd(this, kNormalListType);
  }

  function Empty(keep_scroll_position) {
    saved_offset = keep_scroll_position ? NumberOf(view, "translate-y") : 0;
    list.Empty();
    scroll_bar.Resize(0);
  }

  function Layout() {
    local height = list.Layout();
    scroll_bar.Resize(height);
    if (saved_offset < 0 && height > kBodyHeight) {
      scroll_bar.ScrollTo(-saved_offset);
      saved_offset = 0;
    }
  }

  function OnWheel(up) {
    if (!IsElementShown(mask)) scroll_bar.SetScrollBar(kWheelStep, up);
  }

  // The module holds the list still while the mouse is over it.
  function OnHover(inside) {
    NPWnd().SvgMouseActionOfList(inside);
    scroll_bar.SetRestingOpacity(inside ? ThumbOpacity.normal : ThumbOpacity.faint);
  }
}

local manager = null;

function CreateNetPanelList(parent) {
  manager = YListWndMgrEx(parent);
  parent.setWidget(manager);
}

local FindRow = @(id) manager ? manager.list.Find(id) : null;

function sqsu_EmptyList(keep_scroll_position) {
  if (manager) manager.Empty(keep_scroll_position);
}

function sqsu_InsertItem(dwSoftID, strName, bExpand, bLimit, limitType, nMax, nReve, nSend) {
  if (!manager) return;
  manager.list.Insert({
    id = dwSoftID, name = strName, expanded = bExpand, limited = bLimit, limit_type = limitType,
    receive = nReve, send = nSend,
  });
}

function sqsu_LayoutItems(animate) {
  if (manager) manager.Layout();
}

function sqsu_ShowMaskMode(show) {
  if (manager) ShowElement(manager.mask, show);
}

function sqsu_RemoveSoftItem(type, id, animate) {
  if (manager) manager.list.Remove(id);
}

function sqsu_RemoveSoftSubItem(type, id, process_id) {
  local row = FindRow(id);
  if (row && row.container) row.container.Remove(process_id);
}

function sqsu_UpdateSoftTotalSpeed(type, id, send, receive) {
  local row = FindRow(id);
  if (row) row.SetSpeeds(send, receive);
}

function sqsu_SetLimitButton(type, id, text) {
  local row = FindRow(id);
  if (row) row.SetCapText(text);
}

function sqsu_SetNormalTipVisible(id, show) {
  local row = FindRow(id);
  if (row) row.ShowCapped(!show);
}

function sqsu_SetPngOpacityBack() {
  if (manager) manager.list.RestoreArrows();
}

function sqsu_OnMouseWheel(up) {
  if (manager) manager.OnWheel(up);
}
