#include "core/model/DepthOrder.h"

#include <utility>

namespace kinemor {

void SortByDepth(TItem& scene) {
    const int n = scene.Count;
    for (int k = 1; k <= n; ++k) {
        scene.Depth(k) = scene.Objs(k).Pos.X;
        scene.Order(k) = k;
    }
    // Both loops run over the whole range on purpose: bodies at the same depth come out in
    // the order this exchange sequence gives (X = 0, 0, 1 draws 2, 1, 3), not in index order.
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (scene.Depth(i) < scene.Depth(j)) {
                std::swap(scene.Depth(i), scene.Depth(j));
                std::swap(scene.Order(i), scene.Order(j));
            }
        }
    }
}

} // namespace kinemor
