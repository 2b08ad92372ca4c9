/*
 * Flattens the element tree into a list of drawings, compares two such lists, and looks up the
 * element under a point. A recursive walk hands placement, opacity, clips and the visible
 * rectangle down the tree and appends a parent before its children, so later items lie on top.
 * Painting can thus go forwards through the list, while the mouse search goes backwards. The
 * comparison relies on the same order, because a drawing that has moved in the list counts as
 * changed.
 */
#include "simulator/lmgui2/paint/scene.h"

#include <algorithm>

#include "common/reversed.h"
#include "simulator/lmgui2/paint/pixels.h"

namespace sim {
namespace {

// More areas than these cost more to keep apart than to draw as one.
constexpr size_t kMostAreas = 12;

// A text's y is the bottom of its line, this part of the font size below the baseline.
constexpr float kDescent = 1.0f / 3;

// A path is described by its outline and leaves the box empty; other tags get the box of their
// style. The placement must already include the element's own.
Figure FigureOf(const Element& element, const Transform& placement) {
  const Style& style = element.style();
  if (element.tag() == Tag::kPath) return {{}, 0, style.outline, placement};
  return {{style.x, style.y, style.x + style.width, style.y + style.height},
          style.corner_radius,
          nullptr,
          placement};
}

// Opacities are multiplied on the way down and limited only here: a product of 1.5 gives
// kWholeShare, a negative one gives 0.
uint32_t ToShare(float opacity) {
  return RoundToPixel(std::clamp(opacity, 0.0f, 1.0f) * kWholeShare);
}

class SceneBuilder {
 public:
  SceneBuilder(const Document& document, Images& images, Fonts& fonts)
      : document_(document), images_(images), fonts_(fonts) {}

  Scene Build(const RECT& viewport) {
    Add(document_.top(), {.visible = viewport});
    return std::move(scene_);
  }

 private:
  // What an element hands down to those below it.
  struct Context {
    Transform placement = {};
    RECT visible = {};
    std::vector<Figure> clips = {};
    float opacity = 1;
  };

  void Add(Element& element, const Context& outer) {
    // Reach is placed by the outer placement, not the element's own. Returning here skips the
    // children too, so Reach has to cover them as well. Boxes that merely touch the visible edge
    // pass this test and are left to Keep.
    const Box reach = outer.placement.Apply(element.Reach());
    if (reach.IsEmpty() || reach.right < outer.visible.left || reach.left > outer.visible.right ||
        reach.bottom < outer.visible.top || reach.top > outer.visible.bottom) {
      return;
    }
    const Style& style = element.style();
    // Opacity accumulates: a child of 0.5 in a parent of 0.5 is drawn at 0.25. The context is this
    // element's own copy, so a clip that narrows it does not reach the siblings.
    Context context{outer.placement * style.Placement(), outer.visible, outer.clips,
                    outer.opacity * style.opacity};
    if (!ApplyClip(style, context)) return;

    if (element.tag() == Tag::kRect || element.tag() == Tag::kPath) AddShape(element, context);
    if (element.tag() == Tag::kImage) AddImage(element, context);
    if (element.tag() == Tag::kText) AddText(element, context);
    for (const std::shared_ptr<Element>& child : element.children()) Add(*child, context);
  }

  // False when nothing is left to see.
  bool ApplyClip(const Style& style, Context& context) const {
    // An id that finds nothing, or finds another tag, leaves the element unclipped, whereas a clip
    // path without children hides the element and all below it. Only the first child of a clip
    // path counts.
    const Element* clip = style.clip_path.empty() ? nullptr : document_.Find(style.ClipId());
    if (!clip || clip->tag() != Tag::kClipPath) return true;
    if (clip->children().empty()) return false;
    const Element& shape = *clip->children().front();
    Figure figure = FigureOf(shape, context.placement * shape.style().Placement());
    const RECT bounds = figure.Bounds();
    // A figure that fills its bounds is fully expressed by the narrower visible rectangle; another
    // shape must also travel along as a clip.
    if (!figure.FillsItsBounds()) context.clips.push_back(std::move(figure));
    return IntersectRect(&context.visible, &context.visible, &bounds);
  }

  void AddShape(Element& element, const Context& context) {
    Drawing drawing = Filled(element.style(), context);
    drawing.figure = FigureOf(element, context.placement);
    drawing.bounds = drawing.figure.Bounds();
    Keep(std::move(drawing), element, context);
  }

  void AddImage(Element& element, const Context& context) {
    const Style& style = element.style();
    Drawing drawing;
    drawing.image = images_.Get(style.href);
    drawing.opacity = ToShare(context.opacity);
    drawing.figure = FigureOf(element, context.placement);
    // Each missing side falls back to the image's own: with a width of 40 and no height, an image
    // of 100 by 60 is drawn 40 by 60, not in proportion.
    if (drawing.image && style.width <= 0) {
      drawing.figure.box.right = style.x + drawing.image->width;
    }
    if (drawing.image && style.height <= 0) {
      drawing.figure.box.bottom = style.y + drawing.image->height;
    }
    drawing.bounds = drawing.figure.Bounds();
    Keep(std::move(drawing), element, context);
  }

  void AddText(Element& element, const Context& context) {
    const Style& style = element.style();
    if (element.text().empty()) return;
    Font& font = fonts_.Get(style);
    const std::wstring text = style.width > 0 && style.text_overflow == L"ellipsis"
                                  ? font.Shorten(element.text(), RoundToPixel(style.width))
                                  : element.text();
    // As in SVG, the anchor is x itself; a width only bounds the ellipsis.
    const float length = font.Measure(text);
    // The measured text is the shortened one. At x = 100 and a length of 80, it starts at 60 for
    // middle and at 20 for end.
    const float indent = style.text_anchor == L"middle" ? -length / 2
                         : style.text_anchor == L"end"  ? -length
                                                        : 0;
    const Point start = context.placement.Apply(Point{style.x + indent, style.y});

    Drawing drawing = Filled(style, context);
    drawing.glyphs = font.Draw(text);
    // The descent is rounded apart from y, so that its distance in pixels depends on the font size
    // alone. A size of 12 at y = 50 puts the origin at 46.
    drawing.glyph_origin = {RoundToPixel(start.x),
                            RoundToPixel(start.y) - RoundToPixel(font.size() * kDescent)};
    drawing.bounds = drawing.glyphs->area;
    OffsetRect(&drawing.bounds, drawing.glyph_origin.x, drawing.glyph_origin.y);
    Keep(std::move(drawing), element, context);
  }

  static Drawing Filled(const Style& style, const Context& context) {
    Drawing drawing;
    drawing.colour = Premultiply(style.colour);
    // The fill's opacity is joined here and not in the context, so it does not pass to children.
    drawing.opacity = ToShare(context.opacity * style.fill_opacity);
    return drawing;
  }

  void Keep(Drawing drawing, Element& element, const Context& context) {
    // Bounds are cut to what is visible while the figure keeps its full shape; later steps can
    // therefore rely on the bounds for rectangular clips.
    if (!IntersectRect(&drawing.bounds, &drawing.bounds, &context.visible)) return;
    drawing.clips = context.clips;
    scene_.push_back({std::move(drawing), &element});
  }

  const Document& document_;
  Images& images_;
  Fonts& fonts_;
  Scene scene_;
};

void AddArea(std::vector<RECT>& areas, RECT area) {
  const bool crowded = areas.size() >= kMostAreas;
  // The new area swallows those it overlaps and grows as it does: 0 to 10 and 5 to 20 become 0 to
  // 20. Once twelve are held, the next one swallows them all, overlapping or not.
  std::erase_if(areas, [&](const RECT& other) {
    RECT common;
    return (crowded || IntersectRect(&common, &area, &other)) && UnionRect(&area, &area, &other);
  });
  areas.push_back(area);
}

// Climbs towards the root, where the nearest pointer_events that is set decides over any listener.
// Without one, a listener on the element or on an ancestor below the root suffices, but a text
// counts only its own.
bool TakesMouse(const Element& element, const Document& document) {
  bool is_heard = !element.listeners.empty();
  for (const Element* holder = &element; holder && holder != &document.root();
       holder = holder->parent()) {
    const std::wstring& choice = holder->style().pointer_events;
    if (!choice.empty()) return choice != L"none";
    if (element.tag() != Tag::kText && !holder->listeners.empty()) is_heard = true;
  }
  return is_heard;
}

bool Covers(const Drawing& drawing, POINT point) {
  // Glyphs are hit anywhere within their bounds, so the gaps between letters count too. Other
  // drawings must be hit in their figure.
  return PtInRect(&drawing.bounds, point) && (drawing.glyphs || drawing.figure.Covers(point)) &&
         std::ranges::all_of(drawing.clips, [&](const Figure& clip) { return clip.Covers(point); });
}

}  // namespace

Scene BuildScene(const Document& document, const RECT& viewport, Images& images, Fonts& fonts) {
  return SceneBuilder{document, images, fonts}.Build(viewport);
}

// Drawings that both scenes have in the same order change no pixel; every other one may.
std::vector<RECT> FindDifferences(const Scene& before, const Scene& after) {
  std::vector<RECT> areas;
  auto unmatched = before.begin();
  const auto drop_until = [&](Scene::const_iterator end) {
    for (; unmatched != end; ++unmatched) AddArea(areas, unmatched->drawing.bounds);
  };
  for (const SceneItem& item : after) {
    // The search starts after the last match, never before it. From A B C to A C D, A matches, C
    // matches and drops B, and D is new, so the areas of B and D are reported.
    const auto match =
        std::ranges::find(unmatched, before.end(), item.drawing, &SceneItem::drawing);
    if (match == before.end()) {
      AddArea(areas, item.drawing.bounds);
    } else {
      drop_until(match);
      ++unmatched;
    }
  }
  drop_until(before.end());
  return areas;
}

Element* FindMouseTarget(const Scene& scene, const Document& document, POINT point) {
  for (const SceneItem& item : Reversed{scene}) {
    // An element that does not take the mouse lets the search go on to what lies beneath it.
    if (Covers(item.drawing, point) && TakesMouse(*item.element, document)) return item.element;
  }
  return nullptr;
}

}  // namespace sim
