#pragma once
#include <vector>

#include "engine/GameObject.h"

namespace game {

class ViewBase;

// One layer under the UI root: its object and the open screens attached to it.
class ViewLayer {
 public:
  int layerId = 0;
  engine::Ref<engine::GameObject> layerObject;
  std::vector<ViewBase*> openViews;

  // Attaches an open screen: its object becomes the layer's last child, centred
  // and sized to the canvas.
  void Add(ViewBase* view);
  // Parks the screen's object under layer 0 and detaches the screen.
  void Remove(ViewBase* view);
};

}  // namespace game
