/*
 * Keeps registered views by address, so registering twice adds nothing and leaving unregistered
 * does nothing.
 */
#include "core/run/ModelViews.h"

#include <algorithm>

namespace kinemor {

void ModelViews::Register(ModelView& view) {
    if (std::find(views_.begin(), views_.end(), &view) == views_.end()) views_.push_back(&view);
}

void ModelViews::Leave(const ModelView& view) {
    std::erase(views_, &view);
}

} // namespace kinemor
