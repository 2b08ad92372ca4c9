// The panel's page: the header, the program list below it, and the off-line overlay above both.

const kPageWidth = 310;
const kPageHeight = 465;
const kHeaderHeight = 240;
const kBodyHeight = 225;

local modules = [
  "svgutil", "tween", "util", "header", "body", "netoff", "api", "template_render", "body_listwnd",
].map(@(name) "res:///nettab_" + name + ".svg");

// Only a developer's viewer defines this.
if ("CppIsLmView" in getroottable()) modules.append("res:///debug.svg");

loadScriptResourceAndParseJson(modules, [], svgRoot());

function SvgInit() {
  parseJsonAndCall([
    ["g", {id = "main"},
      ["rect", {id = "dragRegion", width = kPageWidth, height = kPageHeight, fill = "white"}],
      ["g", {"lm-call": @(calls, group) NetMainHeader(group)}],
      ["g", {"lm-call": @(calls, group) NetMainBody(group)}],
      ["g", {"lm-call": @(calls, group) NetOff(group)}],
    ],
  ], svgRoot());

  // Whatever has no use for the mouse lets it through to here.
  $("dragRegion").bind("mousedown", @(...) DragWindow(true), false, null);
  $("dragRegion").bind("mouseup", @(...) DragWindow(false), false, null);
}
