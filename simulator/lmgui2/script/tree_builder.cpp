/*
 * Walks a script's nested arrays depth first and turns tagged ones into elements below the given
 * parent. Functions and instances among the nodes are called on the way with a handle to their
 * parent, and a dotted tag hands the work to a script module. Functions under "lm-call" wait in a
 * list until the whole tree stands.
 */
#include "simulator/lmgui2/script/tree_builder.h"

#include "simulator/lmgui2/script/element_class.h"

namespace sim {
namespace {

// An array may hold itself.
constexpr int kDeepestTree = 64;

// A node's tag and attributes come before its children.
constexpr size_t kFirstChild = 2;

class TreeBuilder {
 public:
  explicit TreeBuilder(Runtime& runtime) : runtime_(runtime), machine_(runtime.machine) {}

  void Build(const Value& nodes, Element& parent) {
    for (const Value& node : nodes.Items()) AddNode(node, parent, 0);
    if (deferred_.empty()) return;

    // The list is complete before the first call, so each deferred function gets every pair of
    // function and element, those of later functions too.
    const Value list = machine_.NewArray();
    for (const auto& [function, element] : deferred_) {
      const Value pair = machine_.NewArray();
      pair.Append(function);
      pair.Append(element);
      list.Append(pair);
    }
    for (const auto& [function, element] : deferred_) machine_.Call(function, {list, element});
  }

 private:
  void AddNode(const Value& node, Element& parent, int depth) {
    if (node.type() == OT_ARRAY) {
      AddTagged(node.Items(), parent, depth);
    } else if (node.IsFunction()) {
      machine_.Call(node, {WrapElement(runtime_, &parent)});
    } else if (node.type() == OT_INSTANCE) {
      machine_.Call(RequireFunction(node.Get(L"lmcall")), {WrapElement(runtime_, &parent)}, node);
    } else if (!node.IsNull()) {
      throw ScriptError{L"a node is expected"};
    }
  }

  // The vector belongs to this call, so padding it leaves the script's array alone, and a function
  // called for one child cannot shift the items still to come.
  void AddTagged(std::vector<Value> parts, Element& parent, int depth) {
    if (depth >= kDeepestTree) throw ScriptError{L"the tree is too deep"};
    if (parts.size() < kFirstChild) parts.resize(kFirstChild);
    const std::wstring_view tag = parts[0].AsText();
    const Value& attributes = parts[1];
    if (tag.find(L'.') != tag.npos) return Construct(tag, attributes, parent);

    const std::shared_ptr<Element> element = CreateElement(runtime_, tag);
    attributes.ForEachSlot([&](const Value& name, const Value& value) {
      if (value.IsFunction() && name.AsText() == L"lm-call") {
        deferred_.emplace_back(value, WrapElement(runtime_, element.get()));
      } else {
        SetAttribute(*element, name, value);
      }
    });
    // Joins the parent before its children are built, so a function among them finds its element
    // already in place.
    element->AppendTo(parent);
    for (size_t i = kFirstChild; i < parts.size(); ++i) {
      const Value& child = parts[i];
      if (child.type() == OT_STRING) {
        // Strings add up: "a" and "b" among the children give the text "ab".
        element->SetText(element->text() + std::wstring{child.AsText()});
      } else {
        AddNode(child, *element, depth + 1);
      }
    }
  }

  // "A.B" stands for A().B(parent, attributes, null).
  void Construct(std::wstring_view tag, const Value& attributes, Element& parent) {
    // Splits at the first dot, so "A.B.C" asks module "A" for the member "B.C".
    const size_t dot = tag.find(L'.');
    const std::optional<Value> module =
        machine_.Call(RequireFunction(machine_.Root().Get(tag.substr(0, dot))));
    if (!module) return;
    const Value member = module->Get(tag.substr(dot + 1));
    machine_.Call(member.type() == OT_CLASS ? member : RequireFunction(member),
                  {WrapElement(runtime_, &parent), attributes, {}});
  }

  Runtime& runtime_;
  Machine& machine_;
  std::vector<std::pair<Value, Value>> deferred_;
};

}  // namespace

void BuildTree(Runtime& runtime, const Value& nodes, const Value& parent) {
  if (nodes.type() != OT_ARRAY) throw ScriptError{L"an array of nodes is expected"};
  TreeBuilder{runtime}.Build(nodes, UnwrapElement(runtime, parent));
}

}  // namespace sim
