#pragma once

#include "core/model/SceneRecord.h"

namespace kinemor {

// Fills Depth and Order of bodies 1 to Count: Depth ascending by X, so the body with the
// largest X comes last and is drawn on top.
void SortByDepth(TItem& scene);

} // namespace kinemor
