// A lesson and the working scene: what a save takes from the model and what an open puts back.
#include "core/lesson/LessonScene.h"

#include <vector>

#include "core/model/Model.h"

namespace kinemor {

Lesson LessonOfScene(const Model& m) {
    Lesson lesson;
    lesson.Nature = m.Nature;
    for (int k = 1; k <= m.Scene.Count; ++k) {
        const TObj& o = m.Scene.Objs(k);
        // A body always wears one of the three; a record made by hand may not say which.
        const int picture = o.Picture >= 1 && o.Picture <= 3 ? o.Picture : 1;
        lesson.Bodies.push_back({o.Name, o.Mass, o.Charge, o.Pos, o.V, o.Speed, picture});
    }
    lesson.Current = m.Scene.Current;
    lesson.Counter = m.Menuu.Saves[m.Menuu.Cur].Counter;
    lesson.Rate = m.Tempo.Rate;
    return lesson;
}

void OpenLessonScene(Model& m, const Lesson& lesson) {
    std::vector<LoadedSprite> sprites;
    for (const LessonBody& b : lesson.Bodies)
        sprites.push_back(m.Host->LoadSprite(b.Picture));

    TItem scene;
    scene.Init();
    for (std::size_t i = 0; i < lesson.Bodies.size(); ++i) {
        const LessonBody& b = lesson.Bodies[i];
        const LoadedSprite& sprite = sprites[i];
        scene.Count = scene.Count + 1;
        TObj& o = scene.Objs(scene.Count);
        o.Name = b.Name;
        o.Mass = b.Mass;
        o.Charge = b.Charge;
        o.Speed = b.Speed;
        o.V = b.V;
        o.NewV = b.V;
        o.Image = sprite.Image;
        o.Picture = b.Picture;
        o.BaseH = sprite.Height;
        o.BaseW = sprite.Width;
        o.BmpH = sprite.Height;
        o.BmpW = sprite.Width;
        o.Back = sprite.Back;
        o.Pos = b.Pos;
        o.Project(m.SurfaceW, m.SurfaceH);
        o.OldScrX = o.ScrX;
        o.OldScrY = o.ScrY;
    }
    scene.Current = lesson.Current;

    m.Menuu.Saves[0].Counter = lesson.Counter;
    m.Tempo.Rate = lesson.Rate;
    ReplaceScene(m, 0, scene, lesson.Nature);
    if (lesson.Current >= 0) m.Host->SelectEntry(lesson.Current);
    SaveSlot(m, 0);
    NoteChange(m);
}

} // namespace kinemor
