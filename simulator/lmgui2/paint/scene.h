#pragma once

#include <windows.h>

#include <vector>

#include "simulator/lmgui2/paint/fonts.h"
#include "simulator/lmgui2/paint/images.h"
#include "simulator/lmgui2/paint/painter.h"
#include "simulator/lmgui2/tree/element.h"

namespace sim {

struct SceneItem {
  Drawing drawing;
  Element* element;  // Valid until the document changes.
};

// What can be seen of a document, from the bottom up.
using Scene = std::vector<SceneItem>;

Scene BuildScene(const Document& document, const RECT& viewport, Images& images, Fonts& fonts);

// A few areas that hold every pixel in which the two scenes differ.
std::vector<RECT> FindDifferences(const Scene& before, const Scene& after);

// The topmost element at the point that takes the mouse; null when there is none.
Element* FindMouseTarget(const Scene& scene, const Document& document, POINT point);

}  // namespace sim
