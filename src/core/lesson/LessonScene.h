#pragma once

#include "core/lesson/LessonFile.h"

namespace kinemor {

struct Model;

// The working scene as a lesson keeps it: the bodies, the environment, the shown entry, the
// numbering and the speed. The title, the description and the views of "Сервис" are the
// caller's to fill.
Lesson LessonOfScene(const Model& m);

// Loads a lesson into the working scene the way an experiment item loads its slot: the sprites
// erased, the scene and the environment replaced, the selector rebuilt, the scene drawn, the
// shown entry as stored and the whole saved as the snapshot (slot 0). Each body wears the
// sprite file the lesson names. The sprites are all loaded before anything changes, so a
// sprite that cannot be read throws and leaves the model as it was. A run in progress goes on
// with the loaded bodies.
void OpenLessonScene(Model& m, const Lesson& lesson);

} // namespace kinemor
