// Element functions, the hand cursor, tooltips and sprite buttons. Both pages load this module.

function ImageUrl(name) {
  return "res:///" + name + ".png";
}

function AddElement(parent, tag, attributes) {
  return $$(tag).attr(attributes).appendTo(parent);
}

function AddGroup(parent, x = 0, y = 0) {
  return $$("g").attr("translate-x", x, "translate-y", y).appendTo(parent);
}

function AddImage(parent, url, x, y, width, height) {
  return $$("image").attr("xlink:href", url, "x", x, "y", y, "width", width, "height", height)
      .appendTo(parent);
}

// `y` is the bottom of the line.
function AddText(parent, text, x, y, style) {
  return $$("text").attr("x", x, "y", y, "style", style).text(text).appendTo(parent);
}

function TextWidth(element) {
  return element.realTextSize().width;
}

function ShowElement(element, show) {
  element.attr("visibility", show ? "inherit" : "hidden");
}

function IsElementShown(element) {
  return element.val("visibility") != "hidden";
}

// Where the element's origin lies on the page.
function PageY(element) {
  local y = 0;
  for (; element != svgRoot(); element = element.parent()) y += element.val("translate-y");
  return y;
}

local clip_count = 0;

// Clips the element to a shape of its own, and answers that shape.
function ClipToShape(element, tag, attributes) {
  local id = "clip_" + ++clip_count;
  element.attr("clip-path", "url(#" + id + ")");
  return AddElement(AddElement(element, "clipPath", {id = id}), tag, attributes);
}

// Clips the element to a size that never changes. All elements of one size share the shape.
function ClipToSize(element, width, height) {
  local id = "clip_" + width + "x" + height;
  if (!$(id)) {
    AddElement(AddElement(svgRoot(), "clipPath", {id = id}), "rect",
               {width = width, height = height});
  }
  return element.attr("clip-path", "url(#" + id + ")");
}

// The elements whose hand cursor and tooltip are showing.
local hand_owner = null;
local tip_owner = null;

function ShowHandCursor(element) {
  hand_owner = element;
  SetCursor("", "IDC_HAND");
}

function ShowArrowCursor() {
  hand_owner = null;
  SetCursor("", "IDC_ARROW");
}

local function OnHandEnter(event, element) {
  ShowHandCursor(element);
}

local function OnTipEnter(event, tip) {
  tip_owner = tip.element;
  CppShowTip(true, tip.text, event.clientX(), event.clientY());
}

local function HideTip() {
  tip_owner = null;
  CppShowTip(false, "", 0, 0);
}

local function ToElement(control) {
  return typeof control == "string" ? $(control) : control;
}

// A control is an element or its id.
function SetHoverHandControl(control, enable = true) {
  local element = ToElement(control);
  element.unbind("mouseover", OnHandEnter).unbind("mouseout", ShowArrowCursor);
  if (enable) {
    element.bind("mouseover", OnHandEnter, false, element).bind("mouseout", ShowArrowCursor);
  } else if (hand_owner == element) {
    ShowArrowCursor();
  }
}

function SetControlTip(control, text) {
  local element = ToElement(control);
  element.bind("mouseover", OnTipEnter, false, {element = element, text = text})
      .bind("mouseout", HideTip);
}

local function IsWithin(element, ancestor) {
  while (element && element != ancestor) element = element.parent();
  return element != null;
}

// A removed element hears no "mouseout", so its cursor and tooltip are taken down here.
function RemoveElement(element) {
  if (IsWithin(hand_owner, element)) ShowArrowCursor();
  if (IsWithin(tip_owner, element)) HideTip();
  element.remove();
}

// One frame at a time out of an image that holds its frames side by side.
class Sprite {
  group = null;
  strip = null;
  frame_width = 0;

  constructor(parent, url, x, y, width, height, frame_count) {
    group = ClipToSize(AddGroup(parent, x, y), width, height);
    strip = AddImage(group, url, 0, 0, width * frame_count, height);
    frame_width = width;
  }

  function ShowFrame(index) {
    strip.attr("x", -index * frame_width);
  }
}

enum ButtonFrame { normal, hover, pressed, count }

// The header's button: its action runs on a click.
class YImgBtn {
  static kFrames = {
    mouseover = ButtonFrame.hover,
    mousedown = ButtonFrame.pressed,
    mouseout = ButtonFrame.normal,
    mouseup = ButtonFrame.normal,
  };

  function CreateBtn(id, url, x, y, width, height, parent, action) {
    local sprite = Sprite(parent, url, x, y, width, height, ButtonFrame.count);
    foreach (event, frame in kFrames) {
      sprite.group.bind(event, @(event, frame) sprite.ShowFrame(frame), false, frame);
    }
    SetHoverHandControl(sprite.group.attr("id", id).bind("click", action));
  }
}
