// The upper half of the page: a gauge and a tab for each mode, the buttons and the speed test.

const kHeaderTextColour = "#f0f0f0";
const kDefaultMode = "internet";
const kDefaultBandwidth = 20;  // Mbit
const kBandwidthFontSize = 14;
const kAnimationStepMs = 40;

local ModeImageUrl = @(mode, part) ImageUrl("nettab_header_" + mode + "_" + part);

// A gauge. Each mode's class adds its pointer and its `design`:
//   x, y, width, height  the gauge's place and its dial's size; texts are centred over the width
//   progress             the place and size of the image that lights up as far as the pointer
//   arc                  the sector that uncovers that image, in its own coordinates
//   start, sweep         the scale's angles
//   labels               the scale's numbers; `place` answers x once the text's width is known
//   number_y, unit_y, bandwidth_y
class MHViewImpBase {
  static kUnitGap = 2;
  static kScaleRounding = 100;  // KB/s

  mode = null;
  group = null;
  sector = null;
  labels = null;
  pointer = null;
  number = null;
  unit = null;
  bandwidth = null;

  constructor(mode, parent) {
    this.mode = mode;
    group = AddGroup(parent, design.x, design.y);
    group.attr({id = "header_" + mode + "_panel"});
    AddImage(group, ModeImageUrl(mode, "dial"), 0, 0, design.width, design.height);
    AddProgress();
    labels = [];
    foreach (label in design.labels) {
      local text = AddText(group, "", label.x, label.y, NTGetTextStyle(10, kHeaderTextColour));
      text.attr({opacity = 0.6});
      labels.append(text);
    }
    AddPointer();
    number = AddText(group, "300", 0, design.number_y, NTGetTextStyle(24, kHeaderTextColour));
    unit = AddText(group, "KB/s", 0, design.unit_y, NTGetTextStyle(12, "#30f030"));
    bandwidth = AddText(group, "", 0, design.bandwidth_y, "");
    SetBandwidthFontSize(kBandwidthFontSize);
    SetBandwidthText("测速中...");
    CentreSpeed();
    SetSpeedPointerPos(0, 0);
  }

  function AddProgress() {
    local place = design.progress;
    local progress = AddGroup(group, place.x, place.y);
    sector = ClipToShape(progress, "path", {});
    AddImage(progress, ModeImageUrl(mode, "progress"), 0, 0, place.width, place.height);
  }

  function AddPointer() {}

  // The angle counts from the start of the scale.
  function TurnPointer(angle) {}

  function RotatePointer(angle, centre) {
    pointer.attr({transform = format("rotate(%d,%d,%d)", design.start + angle, centre, centre)});
  }

  static function GetStrSizeAndExt(speed) {
    local ext = "KB/s";
    if (speed >= 1000) {
      speed /= 1024.0;
      ext = "MB/s";
    }
    local size = format(speed >= 100 ? "%.0f" : "%.1f", speed);
    return {size = size == "0.0" ? "0" : size, ext = ext};
  }

  function SetSpeedText(speed) {
    local text = GetStrSizeAndExt(speed);
    number.text(text.size);
    unit.text(text.ext);
    CentreSpeed();
  }

  function CentreSpeed() {
    local number_width = TextWidth(number);
    local x = (design.width - number_width - TextWidth(unit) - kUnitGap) / 2;
    number.attr({x = x});
    unit.attr({x = x + number_width + kUnitGap});
  }

  function SetBandwidthText(text) {
    bandwidth.text(text);
    CentreText(bandwidth, design.width / 2.0);
  }

  // The size goes into the style, which wins over a font-size attribute.
  function SetBandwidthFontSize(size) {
    bandwidth.attr({style = NTGetTextStyle(size, kHeaderTextColour)});
    CentreText(bandwidth, design.width / 2.0);
  }

  // Labels the scale with round numbers that reach at least this far, and answers the last one.
  function SetMaxSpeed(requested) {
    local steps = labels.len() - 1;
    local rounding = kScaleRounding * steps;
    local maximum = (requested + rounding - 1) / rounding * rounding;
    foreach (i, label in labels) {
      label.text((maximum / steps * i).tostring());
      ShowElement(label, maximum != 0);
      if ("place" in design.labels[i]) label.attr({x = design.labels[i].place(TextWidth(label))});
    }
    return maximum;
  }

  function SetSpeedPointerPos(speed, maximum) {
    local angle = maximum == 0 ? 0 : Clamp(speed, 0, maximum).tofloat() * design.sweep / maximum;
    local arc = design.arc;
    sector.attr({d = DrawClipArcPath(arc.x, arc.y, arc.radius, arc.from, design.start + angle)});
    TurnPointer(angle);
  }
}

class MHInternetViewImp extends MHViewImpBase {
  static kCentre = 111;
  static design = {
    x = 13, y = 33, width = 222, height = 182,
    progress = {x = 13, y = 13, width = 196, height = 196},
    arc = {x = 98, y = 98, radius = 98, from = 240},
    start = 240, sweep = 240,
    labels = [
      {x = 34, y = 167},
      {x = 34, y = 75},
      {x = 102, y = 36, place = @(width) (222 - width) / 2},
      {x = 165, y = 75, place = @(width) 190 - width},
      {x = 165, y = 167, place = @(width) 190 - width},
    ],
    number_y = 113, unit_y = 110, bandwidth_y = 145,
  };

  function AddPointer() {
    pointer = AddImage(group, ModeImageUrl(mode, "pointer"), 110, 23, 4, 88);
    AddImage(group, ModeImageUrl(mode, "board"), 60, 60, 102, 102);
  }

  function TurnPointer(angle) {
    RotatePointer(angle, kCentre);
  }
}

class MHVideoViewImp extends MHViewImpBase {
  static kPointerSize = 48;
  static kPointerOrbit = 102;
  static design = {
    x = 14, y = 22, width = 220, height = 200,
    progress = {x = 0, y = 0, width = 220, height = 200},
    arc = {x = 110, y = 122, radius = 110, from = 239},
    start = 240, sweep = 240,
    labels = [
      {x = 40, y = 172},
      {x = 40, y = 86},
      {x = 105, y = 50, place = @(width) 110 - width / 2},
      {x = 135, y = 86, place = @(width) 180 - width},
      {x = 165, y = 172, place = @(width) 180 - width},
    ],
    number_y = 124, unit_y = 120, bandwidth_y = 157,
  };

  function AddPointer() {
    pointer = AddImage(group, ModeImageUrl(mode, "pointer"), 0, 0, kPointerSize, kPointerSize);
  }

  function TurnPointer(angle) {
    local centre = PointOnCircle(design.arc.x, design.arc.y, kPointerOrbit, design.start + angle);
    pointer.attr({x = centre.x - kPointerSize / 2, y = centre.y - kPointerSize / 2});
  }
}

class MHDownloadViewImp extends MHViewImpBase {
  static design = {
    x = 13, y = 33, width = 222, height = 194,
    progress = {x = 6, y = 6, width = 210, height = 168},
    arc = {x = 105, y = 105, radius = 105, from = 240},
    start = 240, sweep = 240,
    labels = [
      {x = 42, y = 162},
      {x = 42, y = 75},
      {x = 102, y = 45, place = @(width) (222 - width) / 2},
      {x = 155, y = 75, place = @(width) 182 - width},
      {x = 155, y = 162, place = @(width) 182 - width},
    ],
    number_y = 114, unit_y = 110, bandwidth_y = 146,
  };
}

class MHGameViewImp extends MHViewImpBase {
  static kCentre = 115;
  static kGreen = [80, 218, 0];
  static kYellow = [255, 217, 0];
  static kRed = [230, 0, 7];
  static design = {
    x = 9, y = 29, width = 230, height = 186,
    progress = {x = 0, y = 0, width = 230, height = 186},
    arc = {x = 115, y = 115, radius = 115, from = 247.5},
    start = 247.5, sweep = 225,
    labels = [
      {x = 20, y = 162},
      {x = 20, y = 82},
      {x = 72, y = 36, place = @(width) 72 - width / 2},
      {x = 169, y = 36, place = @(width) 158 - width / 2},
      {x = 169, y = 82, place = @(width) 210 - width},
      {x = 169, y = 162, place = @(width) 210 - width},
    ],
    number_y = 114, unit_y = 110, bandwidth_y = 149,
  };

  function AddPointer() {
    pointer = AddElement(group, "rect", {x = 114, y = 34, width = 2, height = 8, fill = "#50da00"});
  }

  function TurnPointer(angle) {
    RotatePointer(angle, kCentre);
    local half = design.sweep / 2.0;
    pointer.attr({
      fill = angle < half ? Blend(kGreen, kYellow, angle / half)
                          : Blend(kYellow, kRed, (angle - half) / half),
    });
  }

  function Blend(from, to, fraction) {
    local Channel = @(i) (from[i] + fraction * (to[i] - from[i])).tointeger();
    return format("RGB(%d,%d,%d)", Channel(0), Channel(1), Channel(2));
  }
}

// In the order of their tabs.
local kModes = [
  {key = "video", name = "视频", slogan = "全力保护视频网速", Gauge = MHVideoViewImp},
  {key = "game", name = "游戏", slogan = "全力保护游戏网速", Gauge = MHGameViewImp},
  {key = "download", name = "下载", slogan = "全力保护下载网速", Gauge = MHDownloadViewImp},
  {key = "internet", name = "上网", slogan = "全力保护上网网速", Gauge = MHInternetViewImp},
];

// Glides a value from each target to the next.
class MHChangeSpeedAni {
  target = 0;
  place = null;
  ticker = null;

  constructor(place) {
    this.place = place;
    ticker = Ticker();
  }

  function GlideTo(value, duration_ms) {
    local start = target;
    target = value;
    ticker.Start(kAnimationStepMs, function(tick) {
      local time = Min(tick * kAnimationStepMs, duration_ms);
      place(Tween.QuintEaseOut(time, start, target - start, duration_ms));
      if (time == duration_ms) ticker.Stop();
    }.bindenv(this));
  }
}

// Shows the current mode's gauge, and carries the readings over when the mode changes.
class MHViewImpWrap {
  gauges = null;
  gauge = null;
  glide = null;
  maximum = 2800;
  requested_maximum = 2800;
  speed = 0;
  pointer_speed = 0;  // Trails the speed during a glide.
  bandwidth_text = "20M带宽";

  constructor(parent) {
    gauges = {};
    foreach (mode in kModes) gauges[mode.key] <- mode.Gauge(mode.key, parent);
    glide = MHChangeSpeedAni(PlacePointer.bindenv(this));
    ShowGauge(kDefaultMode);
  }

  function ShowGauge(mode) {
    gauge = gauges[mode];
    foreach (each in gauges) ShowElement(each.group, each == gauge);
  }

  function SetMode(mode) {
    ShowGauge(mode);
    pointer_speed = speed;
    SetMaxSpeed(requested_maximum);
    gauge.SetSpeedText(speed);
    gauge.SetBandwidthText(bandwidth_text);
  }

  function SetMaxSpeed(requested) {
    requested_maximum = requested;
    maximum = gauge.SetMaxSpeed(requested);
    PlacePointer(pointer_speed);
  }

  function SetSpeed(speed, glide_ms) {
    this.speed = speed;
    gauge.SetSpeedText(speed);
    glide.GlideTo(speed, glide_ms);
  }

  function PlacePointer(speed) {
    pointer_speed = speed;
    gauge.SetSpeedPointerPos(speed, maximum);
  }

  function SetBandwidthText(text) {
    bandwidth_text = text;
    gauge.SetBandwidthText(text);
  }

  // On every gauge, so that a change of mode cannot leave one with a passing size.
  function SetBandwidthFontSize(size) {
    foreach (each in gauges) each.SetBandwidthFontSize(size);
  }
}

// A tab's states. Each shows as much of it at the page's right edge as its image is wide.
local kTabNormal = {image = "normal_tab", width = 50, suffix = ""};
local kTabHover = {image = "hover_tab", width = 58, suffix = ""};
local kTabClicked = {image = "select_tab", width = 74, suffix = "优先"};

class ModeTab {
  static kTop = 30;
  static kPitch = 40;
  static kHeight = 28;
  static kSlideSteps = 3;

  mode = null;
  state = null;
  group = null;
  image = null;
  label = null;
  slide = null;

  constructor(mode, index, parent) {
    this.mode = mode;
    state = kTabNormal;
    slide = Ticker();
    group = AddGroup(parent, kPageWidth - state.width, kTop + kPitch * index);
    group.attr({id = "header_" + mode.key + "_tab"});
    image = AddElement(group, "image", {height = kHeight});
    label = AddText(group, "", 20, 23, NTGetTextStyle(12, "#ffffff"));
    LetMouseThrough(label);
    Dress(kDefaultMode);
  }

  // `theme` is the mode whose colours the tab wears.
  function SetState(new_state, theme, force = false) {
    if (new_state == state && !force) return;
    local start = kPageWidth - state.width;
    local end = kPageWidth - new_state.width;
    local step = (end - start) / kSlideSteps;
    state = new_state;

    // On its way back a tab keeps the wider image, or it would come off the page's edge.
    if (state != kTabNormal) Dress(theme);
    slide.Start(kAnimationStepMs, function(tick) {
      local arrived = Abs(step * tick) >= Abs(end - start);
      group.attr({"translate-x": arrived ? end : start + step * tick});
      if (!arrived) return;
      slide.Stop();
      Dress(theme);
    }.bindenv(this));
  }

  function Dress(theme) {
    image.attr({"xlink:href": ModeImageUrl(theme, state.image), width = state.width});
    label.text(mode.name + state.suffix);
  }
}

// After a test the gauge holds its last reading for a while: that is test_speed_sleep.
enum PanelState { init, test_speed, test_speed_sleep, normal }

class NetMainHeader {
  static kLiveGlideMs = 200;
  static kTestGlideMs = 1000;
  static kResultDelayMs = 2500;
  static kPopMs = 500;
  static kPopFontSize = 16;
  static kLogoLineCentre = 124;
  static kLogoTextX = 32;

  state = PanelState.init;
  mode = null;
  bandwidth = kDefaultBandwidth;
  gauges = null;
  tabs = null;
  result_reveal = null;

  constructor(parent) {
    TemplateRender([Describe()], parent);
    local group = $("main_header");
    group.setWidget(this);
    mode = FindMode(kDefaultMode);
    gauges = MHViewImpWrap($("header_gauges"));
    result_reveal = Ticker();
    AddTabs(group);
    AddButtons(group);
    ShowSlogan();
  }

  function Describe() {
    return ["g", {id = "main_header"},
      ["rect", {width = kPageWidth, height = kHeaderHeight, fill = "#5080bb"}],
      ["image", {
        id = "header_bg", "xlink:href": ModeImageUrl(kDefaultMode, "bg"),
        width = kPageWidth, height = kHeaderHeight,
      }],
      @(parent) AddImage(parent, ImageUrl("nettab_pelmora_logo"), 10, 5, 18, 16),
      ["text", {x = 32, y = 21, style = NTGetTextStyle(12, kHeaderTextColour)},
        "CorvanePelmora-dav"],
      ["g", {id = "header_gauges"}],
      ["g", {id = "header_logo", "translate-y": 210},
        ["image", {id = "header_logo_image", width = 24, height = 24}],
        ["text", {
          id = "header_logo_text", x = kLogoTextX, y = 20, style = NTGetTextStyle(12, "#ffffff"),
        }],
      ],
    ];
  }

  function AddTabs(parent) {
    tabs = [];
    foreach (index, mode in kModes) {
      local tab = ModeTab(mode, index, parent);
      tab.group.bind("mouseover", OnTabEnter.bindenv(this), false, tab);
      tab.group.bind("mouseout", OnTabLeave.bindenv(this), false, tab);
      tab.group.bind("mouseup", OnTabClick.bindenv(this), false, tab);
      SetHoverHandControl(tab.group);
      tabs.append(tab);
    }
  }

  function AddButtons(parent) {
    local function Add(id, image, x, y, width, height, tip, action) {
      YImgBtn().CreateBtn(id, ImageUrl(image), x, y, width, height, parent, action);
      SetControlTip(id, tip);
    }
    Add("calcnetspeedBtn", "btn_calc_netspeed", 223, 209, 82, 26, "测速", RequestTest.bindenv(this));
    Add("feedbackBtn", "nettab_feedback", 266, 0, 22, 28, "反馈", Sq2CppOnFeedback);
    Add("CloseBtn", "nettab_close_btn", 287, 0, 22, 28, "关闭", Sq2CppCloseWindow);
    Add("toolboxBtn", "nettab_toolboxbtn", 244, 2, 20, 20, "百宝箱", Sq2CppOnToolBox);
  }

  function FindMode(key) {
    foreach (mode in kModes) {
      if (mode.key == key) return mode;
    }
    return null;
  }

  function SetNetMode(key) {
    if (!FindMode(key)) return;
    mode = FindMode(key);
    gauges.SetMode(key);
    $("header_bg").attr({"xlink:href": ModeImageUrl(key, "bg")});
    ShowSlogan();
    foreach (tab in tabs) {
      tab.SetState(tab.state, key, true);
      tab.SetState(tab.mode == mode ? kTabClicked : kTabNormal, key);
    }
  }

  function OnTabEnter(event = null, tab = null) {
    if (!IsTesting() && tab.state == kTabNormal) tab.SetState(kTabHover, mode.key);
  }

  function OnTabLeave(event = null, tab = null) {
    if (!IsTesting() && tab.state == kTabHover) tab.SetState(kTabNormal, mode.key);
  }

  function OnTabClick(event = null, tab = null) {
    if (IsTesting()) return;
    SetNetMode(tab.mode.key);
    Sq2CppSetNetMode(tab.mode.key);
  }

  function ShowSlogan() {
    $("header_logo_image").attr({"xlink:href": ModeImageUrl(mode.key, "logo")});
    SetLogoLine(mode.slogan, true);
  }

  function ShowNotice(text) {
    SetLogoLine(text, false);
  }

  // Without the image, the same gap is counted after the text as before it.
  function SetLogoLine(text, with_image) {
    ShowElement($("header_logo_image"), with_image);
    $("header_logo_text").text(text);
    local width = TextWidth($("header_logo_text")) + kLogoTextX * (with_image ? 1 : 2);
    $("header_logo").attr({"translate-x": kLogoLineCentre - width / 2});
  }

  function SetBandwidth(mbit) {
    bandwidth = mbit;
    Sq2CppSetBandwidth(mbit);
    gauges.SetBandwidthText(mbit + "M带宽");
  }

  function ScaleToBandwidth() {
    gauges.SetMaxSpeed(bandwidth * kKbPerMbit);
  }

  function ShowLiveSpeed(speed) {
    if (state != PanelState.test_speed) gauges.SetSpeed(speed, kLiveGlideMs);
  }

  function ShowTestSpeed(speed) {
    gauges.SetSpeed(speed, kTestGlideMs);
  }

  function IsTesting() {
    return state == PanelState.test_speed || state == PanelState.test_speed_sleep;
  }

  // Also drops what is left of showing an earlier test's result.
  function EnterState(new_state) {
    state = new_state;
    result_reveal.Stop();
    gauges.SetBandwidthFontSize(kBandwidthFontSize);
    foreach (tab in tabs) SetHoverHandControl(tab.group, !IsTesting());
    if (state == PanelState.normal) sqsu_ShowMaskMode(false);
  }

  function RequestTest() {
    if (!IsTesting()) Sq2CppClickCheckSpeed();
  }

  function StartTest() {
    EnterState(PanelState.test_speed);
    ShowUnknownBandwidth("测速中...", "正在测速，耐心等等哦");
  }

  function FailTest() {
    EnterState(PanelState.normal);
    ShowUnknownBandwidth("?M带宽", "测速失败，试试重新测速");
  }

  function ShowUnknownBandwidth(text, notice) {
    gauges.SetBandwidthText(text);
    gauges.SetMaxSpeed(kDefaultBandwidth * kKbPerMbit);
    ShowNotice(notice);
  }

  function EndTest() {
    EnterState(PanelState.test_speed_sleep);
    result_reveal.RunOnce(kResultDelayMs, RevealResult.bindenv(this));
  }

  // The bandwidth pops up: it grows past its size, and settles back.
  function RevealResult() {
    SetBandwidth(Sq2CppGetBandwidth());
    ShowSlogan();
    gauges.SetBandwidthFontSize(1);
    result_reveal.Start(kPopMs / kPopFontSize, function(tick) {
      local size = kPopFontSize - Abs(kPopFontSize - tick);
      gauges.SetBandwidthFontSize(size);
      if (tick <= kPopFontSize || size > kBandwidthFontSize) return;
      ScaleToBandwidth();
      EnterState(PanelState.normal);
    }.bindenv(this));
  }
}
