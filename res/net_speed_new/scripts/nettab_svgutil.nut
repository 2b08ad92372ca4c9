// Element functions, the hand cursor, tooltips and sprite buttons. Both pages load this module.
//
// An engine hands a listener the event and the listener's parameter, and a timer's function it
// may hand anything: so every listener and timer function here takes any number of arguments.

function ImageUrl(name) {
  return "res:///" + name + ".png";
}

function AddElement(parent, tag, attributes) {
  local element = $$(tag);
  element.attr(attributes);
  element.appendTo(parent);
  return element;
}

function AddGroup(parent, x = 0, y = 0) {
  return AddElement(parent, "g", {"translate-x": x, "translate-y": y});
}

function AddImage(parent, url, x, y, width, height) {
  return AddElement(parent, "image",
                    {"xlink:href": url, x = x, y = y, width = width, height = height});
}

// `y` is the bottom of the line.
function AddText(parent, text, x, y, style) {
  local element = AddElement(parent, "text", {x = x, y = y, style = style});
  element.text(text);
  return element;
}

function TextWidth(element) {
  return element.realTextSize().width;
}

// Puts the text's middle at this x. It takes a new text or size first.
function CentreText(element, centre) {
  element.attr("x", centre - TextWidth(element) / 2.0);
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
  element.attr("clip-path", "url(#" + id + ")");
  return element;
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

local function OnHandEnter(event = null, element = null) {
  ShowHandCursor(element);
}

local function OnHandLeave(...) {
  ShowArrowCursor();
}

local function OnTipEnter(event = null, tip = null) {
  tip_owner = tip.element;
  CppShowTip(true, tip.text, event.clientX(), event.clientY());
}

local function HideTip() {
  tip_owner = null;
  CppShowTip(false, "", 0, 0);
}

local function OnTipLeave(...) {
  HideTip();
}

local function ToElement(control) {
  return typeof control == "string" ? $(control) : control;
}

// A control is an element or its id.
function SetHoverHandControl(control, enable = true) {
  local element = ToElement(control);
  element.unbind("mouseover", OnHandEnter);
  element.unbind("mouseout", OnHandLeave);
  if (enable) {
    element.bind("mouseover", OnHandEnter, false, element);
    element.bind("mouseout", OnHandLeave);
  } else if (hand_owner == element) {
    ShowArrowCursor();
  }
}

// A null text takes the tip away.
function SetControlTip(control, text) {
  local element = ToElement(control);
  element.unbind("mouseover", OnTipEnter);
  element.unbind("mouseout", OnTipLeave);
  if (text == null) {
    if (tip_owner == element) HideTip();
    return;
  }
  element.bind("mouseover", OnTipEnter, false, {element = element, text = text});
  element.bind("mouseout", OnTipLeave);
}

local function IsWithin(element, ancestor) {
  while (element && element != ancestor) element = element.parent();
  return element != null;
}

// Hides an element that is kept for reuse. It may hear no "mouseout", so its cursor and tooltip
// are taken down here.
function RetireElement(element) {
  if (IsWithin(hand_owner, element)) ShowArrowCursor();
  if (IsWithin(tip_owner, element)) HideTip();
  ShowElement(element, false);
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
      sprite.group.bind(event, @(event = null, frame = 0) sprite.ShowFrame(frame), false, frame);
    }
    sprite.group.attr("id", id);
    sprite.group.bind("click", @(...) action());
    SetHoverHandControl(sprite.group);
  }
}
