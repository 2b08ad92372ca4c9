// Element functions, the hand cursor, tooltips and sprite buttons. Both pages load this module.
//
// The engine hands a listener the event and then the listener's parameter: the listeners here rely
// on that order, and some take nothing more. A timer's function may be handed anything, so each
// takes any number of arguments.
//
// What the engine promises is read as narrowly as its words allow. So an attribute is read as a
// number through `NumberOf`; element handles are never compared, since two look-ups of one element
// may give two handles; `attr` gets one table; and nothing is unbound, since `unbind` may take
// every listener of the event.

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

// The engine may answer a number or its text, and null or "" for an attribute never set, which
// counts as 0. A whole number comes back as an integer.
function NumberOf(element, name) {
  local value = element.val(name);
  if (value == null || value == "") return 0;
  if (typeof value == "string") value = value.tofloat();
  return value == value.tointeger() ? value.tointeger() : value;
}

// In whole pixels: the engine may measure in fractions of one.
function TextWidth(element) {
  return round(element.realTextSize().width).tointeger();
}

// Puts the text's middle at this x. It takes a new text or size first.
function CentreText(element, centre) {
  element.attr({x = centre - TextWidth(element) / 2.0});
}

function ShowElement(element, show) {
  element.attr({visibility = show ? "inherit" : "hidden"});
}

function IsElementShown(element) {
  return element.val("visibility") != "hidden";
}

// For a text over a control, which an engine might otherwise let take the mouse from it.
function LetMouseThrough(element) {
  element.attr({"pointer-events": "none"});
}

// Whether the element and every one above it are shown.
function IsOnShow(element) {
  for (; element != null; element = element.parent()) {
    if (!IsElementShown(element)) return false;
  }
  return true;
}

// Where the element's origin lies on the page.
function PageY(element) {
  local y = 0;
  for (; element != null; element = element.parent()) y += NumberOf(element, "translate-y");
  return y;
}

local clip_count = 0;

// Clips the element to a shape of its own, and answers that shape.
function ClipToShape(element, tag, attributes) {
  local id = "clip_" + ++clip_count;
  element.attr({"clip-path": "url(#" + id + ")"});
  return AddElement(AddElement(element, "clipPath", {id = id}), tag, attributes);
}

// Clips the element to a size that never changes. All elements of one size share the shape.
function ClipToSize(element, width, height) {
  local id = "clip_" + width + "x" + height;
  if (!$(id)) {
    AddElement(AddElement(svgRoot(), "clipPath", {id = id}), "rect",
               {width = width, height = height});
  }
  element.attr({"clip-path": "url(#" + id + ")"});
  return element;
}

// Controls that show the hand cursor or a tip while the mouse is over them, by id: {hand, tip}.
// Each hears the mouse through two listeners that are bound when it first becomes a control, and
// that look at what it shows now.
local controls = {};
local control_count = 0;

// The ids of the controls whose hand cursor and tip are showing. Where the mouse passes straight
// from one control to the next, the engine may tell the second of the mouse coming before it tells
// the first of the mouse leaving: so a control takes down only what it put up itself.
local hand_owner = null;
local tip_owner = null;

function ShowArrowCursor() {
  hand_owner = null;
  SetCursor("", "IDC_ARROW");
}

// Unless a control shows the hand.
function ShowArrowCursorOverBlank() {
  if (hand_owner == null) SetCursor("", "IDC_ARROW");
}

local function HideTip() {
  tip_owner = null;
  CppShowTip(false, "", 0, 0);
}

local function OnControlEnter(event, id) {
  local control = controls[id];
  if (control.hand) {
    hand_owner = id;
    SetCursor("", "IDC_HAND");
  }
  if (control.tip != null) {
    tip_owner = id;
    CppShowTip(true, control.tip, event.clientX(), event.clientY());
  }
}

local function OnControlLeave(event, id) {
  if (hand_owner == id) ShowArrowCursor();
  if (tip_owner == id) HideTip();
}

// A control is an element or its id. Answers the id; an element without one is given one, which it
// must keep.
local function MakeControl(control) {
  local element = typeof control == "string" ? $(control) : control;
  local id = element.val("id");
  if (id == null || id == "") {
    id = "control_" + ++control_count;
    element.attr({id = id});
  }
  if (!(id in controls)) {
    controls[id] <- {hand = false, tip = null};
    element.bind("mouseover", OnControlEnter, false, id);
    element.bind("mouseout", OnControlLeave, false, id);
  }
  return id;
}

function SetHoverHandControl(control, enable = true) {
  local id = MakeControl(control);
  controls[id].hand = enable;
  if (!enable && hand_owner == id) ShowArrowCursor();
}

// A null text takes the tip away.
function SetControlTip(control, text) {
  local id = MakeControl(control);
  controls[id].tip = text;
  if (text == null && tip_owner == id) HideTip();
}

// Hides an element that is kept for reuse. The controls in it may hear no "mouseout", so their
// cursor and tooltip are taken down here.
function RetireElement(element) {
  ShowElement(element, false);
  if (hand_owner != null && !IsOnShow($(hand_owner))) ShowArrowCursor();
  if (tip_owner != null && !IsOnShow($(tip_owner))) HideTip();
}

// Whether the mouse is over an element that holds others, from the mouseover and mouseout that
// they send up to it. Where the mouse passes from one of them to another the engine may send the
// pair in either order, so a mouseout counts only when no mouseover comes with it: what the events
// say is weighed once they are handled, and `on_change(inside)` hears real changes only.
class HoverWatch {
  inside = false;
  on_change = null;
  settling = null;     // The timer that weighs the events, once the engine has handled them.
  was_inside = false;  // Before them.
  overs = 0;           // Mouseovers less mouseouts among them.

  constructor(element, on_change) {
    this.on_change = on_change;
    element.bind("mouseover", OnOver.bindenv(this), false, null);
    element.bind("mouseout", OnOut.bindenv(this), false, null);
  }

  // A mouseover alone may be told at once: the mouse is over one of them now.
  function OnOver(event, parameter) {
    Weigh(1);
    if (!inside) Change(true);
  }

  function OnOut(event, parameter) {
    Weigh(-1);
  }

  function Weigh(step) {
    if (settling == null) {
      settling = setTimeout(Settle.bindenv(this), 0);
      was_inside = inside;
    }
    overs += step;
  }

  function Settle(...) {
    settling = null;
    local now_inside = was_inside ? overs >= 0 : overs > 0;
    overs = 0;
    if (now_inside != inside) Change(now_inside);
  }

  function Change(now_inside) {
    inside = now_inside;
    on_change(inside);
  }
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
    strip.attr({x = -index * frame_width});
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
    sprite.group.attr({id = id});
    sprite.group.bind("click", @(...) action(), false, null);
    SetHoverHandControl(sprite.group);
  }
}
