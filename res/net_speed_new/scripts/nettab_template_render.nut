// Builds a tree of elements from its description, in the same form as the engine's own builder.
//
// A tree is an array of nodes. A node is [tag, attributes, children...], a function or an instance
// with an `lmcall` function (either is called with the parent), or null. String children make up
// the element's text. Functions under the attribute "lm-call" run when the whole tree stands.

class TemplateBuilder {
  deferred = null;  // [function, element] pairs in document order.

  constructor() {
    deferred = [];
  }

  function AddNode(node, parent) {
    switch (typeof node) {
      case "array":
        return node[0].find(".") == null ? AddPlainNode(node, parent) : AddWidget(node, parent);
      case "function":
        return node.call(getroottable(), parent);
      case "instance":
        if ("lmcall" in node) node.lmcall(parent);
    }
  }

  // The tag "A.B" names the class B in whatever the root function A answers.
  function AddWidget(node, parent) {
    local tag = node[0];
    local dot = tag.find(".");
    getroottable()[tag.slice(0, dot)]()[tag.slice(dot + 1)](parent, node[1], null);
  }

  function AddPlainNode(node, parent) {
    local attributes = clone node[1];
    local has_call = "lm-call" in attributes && typeof attributes["lm-call"] == "function";
    local call = has_call ? delete attributes["lm-call"] : null;
    local element = AddElement(parent, node[0], attributes);
    if (call) deferred.append([call, element]);

    local text = "";
    foreach (child in node.slice(2)) {
      if (typeof child == "string") {
        text += child;
      } else {
        AddNode(child, element);
      }
    }
    if (text != "") element.text(text);
  }
}

function TemplateRender(tree, parent) {
  local builder = TemplateBuilder();
  foreach (node in tree) builder.AddNode(node, parent);
  foreach (pair in builder.deferred) pair[0].call(getroottable(), builder.deferred, pair[1]);
}
