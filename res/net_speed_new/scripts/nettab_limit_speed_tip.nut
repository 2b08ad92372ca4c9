// The cap tip: a popup page with a slider for each direction. Caps are in KB/s, and all the
// arithmetic is on integers.

loadScriptResourceAndParseJson(["res:///nettab_svgutil.svg"], [], svgRoot());

const kTipWidth = 328;
const kTipHeight = 104;
const kBarLength = 120;
const kTrackLeft = 68;
const kTrackRight = 188;
const kKnobWidth = 14;
const kKnobBlank = 1;  // The knob's image has a blank column on each side.
const kSmallestCap = 1;
const kSmallestMaximum = 100;
const kTipTextStyle = "font-size:12px;font-family:微软雅黑;fill:RGB(66,66,66);";
const kLabelCentre = 24;
// Centred on x 174, a value as long as "最大速度1200 KB/s" would cross the track: it is centred on
// the middle of the room between 174 and the tip's right edge instead.
const kValueCentre = 251;

local kKnobMinX = kTrackLeft - kKnobBlank;
local kKnobMaxX = kTrackRight - kKnobWidth + kKnobBlank;
local kKnobTravel = kKnobMaxX - kKnobMinX;

local AtLeast = @(value, floor) value < floor ? floor : value;
local AtMost = @(value, ceiling) value > ceiling ? ceiling : value;
local IsOnTrack = @(x) x >= kTrackLeft && x <= kTrackRight;

class CapSlider {
  cap = kSmallestCap;
  maximum = 0;
  drag_x = null;  // The mouse's last x, while the knob is dragged.
  report = null;
  fill = null;
  value_text = null;
  knob = null;

  // `design` has the slider's id, label, colours, the y of its track, and whom to report to.
  constructor(design) {
    report = design.report;
    local y = design.y;
    local group = AddElement(svgRoot(), "g", {id = design.id});
    group.setWidget(this);
    local AddBar = @(top, height, colour) AddElement(group, "rect", {
      x = kTrackLeft, y = top, width = kBarLength, height = height, fill = colour,
    });

    CentreText(AddText(group, design.label, 0, y + 9, kTipTextStyle), kLabelCentre);
    value_text = AddText(group, "", 0, y + 9, kTipTextStyle);
    AddBar(y, 2, design.track_colour);
    fill = AddBar(y, 2, design.fill_colour);
    AddBar(y - 8, 20, "transparent").bind("click", OnTrackClick.bindenv(this), false, null);
    knob = AddImage(group, ImageUrl("nettab_limit_tip_drag_bar"), kTrackLeft, y - 7, kKnobWidth,
                    20);
    knob.bind("mousedown", OnPress.bindenv(this), false, null);
    SetHoverHandControl(knob);
    svgDoc().bind("mousemove", OnMove.bindenv(this), false, null);
    svgDoc().bind("mouseup", OnRelease.bindenv(this), false, null);
    SetCap(cap);
  }

  function SetMaximum(value) {
    maximum = value > 0 ? value : kSmallestMaximum;
  }

  function SetCap(value) {
    cap = AtLeast(value, kSmallestCap);
    value_text.text(format("最大速度%d KB/s", cap));
    CentreText(value_text, kValueCentre);
  }

  function Place(fill_width, knob_x) {
    fill.attr({width = fill_width});
    knob.attr({x = knob_x});
  }

  function InitBarPos() {
    maximum = AtLeast(AtLeast(maximum, kSmallestMaximum), cap);
    local width = kBarLength * cap / maximum;
    Place(width, kTrackLeft + width - kKnobWidth + kKnobBlank);
  }

  function OnTrackClick(event = null, parameter = null) {
    local x = event.clientX();
    if (IsOnTrack(x)) {
      local width = x - kTrackLeft;
      Place(width, x > kKnobMaxX ? x - kKnobWidth + kKnobBlank : x - kKnobBlank);
      SetCap(maximum * width / kBarLength);
    }
    report(cap);
  }

  function OnPress(event = null, parameter = null) {
    drag_x = event.clientX();
  }

  function OnMove(event = null, parameter = null) {
    local x = event.clientX();
    if (drag_x == null || !IsOnTrack(x)) return;
    local knob_x = AtMost(AtLeast(NumberOf(knob, "x") + x - drag_x, kKnobMinX), kKnobMaxX);
    local travelled = knob_x - kKnobMinX;
    drag_x = x;
    Place(kBarLength * travelled / kKnobTravel, knob_x);
    SetCap(maximum * travelled / kKnobTravel);
  }

  function OnRelease(...) {
    if (drag_x == null) return;
    drag_x = null;
    report(cap);
  }
}

// Built at once, since the module sets values without waiting for the page to be ready.
svgRoot().attr({width = kTipWidth, height = kTipHeight});
AddImage(svgRoot(), ImageUrl("nettab_limit_tip_bg"), 0, 0, kTipWidth, kTipHeight);

local upload = CapSlider({
  id = "upload_slider", label = "上传", y = 28,
  track_colour = "rgb(246,218,177)", fill_colour = "rgb(255,150,0)",
  report = @(cap) YNetDragLimitTip().Svg2CppSetNewUploadLimitSpeed(cap),
});
local download = CapSlider({
  id = "download_slider", label = "下载", y = 63,
  track_colour = "rgb(170,217,253)", fill_colour = "rgb(0,146,255)",
  report = @(cap) YNetDragLimitTip().Svg2CppSetNewDownloadLimitSpeed(cap),
});

function Cpp2SvgSetMaxSpeed(upload_maximum, download_maximum) {
  upload.SetMaximum(upload_maximum);
  download.SetMaximum(download_maximum);
}

function Cpp2SvgSetLimitSpeed(upload_cap, download_cap) {
  upload.SetCap(upload_cap);
  download.SetCap(download_cap);
}

function Cpp2SvgUpdateScrollPos() {
  upload.InitBarPos();
  download.InitBarPos();
}

function SvgInit() {
  Cpp2SvgUpdateScrollPos();
}
