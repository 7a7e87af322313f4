#pragma once

#include <memory>

namespace kinemor {

// A body's two sprite objects. The drawing code defines them; the records only
// hold shared references, so every copy of a body draws with the same objects.
struct SpriteImage;
struct SpriteBack;

using SpriteImageRef = std::shared_ptr<SpriteImage>;
using SpriteBackRef = std::shared_ptr<SpriteBack>;

} // namespace kinemor
