// TObj's and TItem's body lifecycle: a body is made with its sprite and its place and
// taken back again. The records' own header stays free of the sprite loading it needs.
#include <cassert>
#include <string>

#include "core/model/Model.h"
#include "core/model/RandomSource.h"

namespace kinemor {

namespace {

double RandomCoordinate(RandomSource& random) {
    const int a = random.Below(150);
    const int b = random.Below(10);
    return static_cast<double>(a) / (b + 1);
}

} // namespace

void TObj::Init(Model& m) {
    RandomSource& random = *m.Random;
    Mass = 10;
    Pos.X = RandomCoordinate(random);
    Pos.Y = RandomCoordinate(random);
    Pos.Z = RandomCoordinate(random);
    V = {};
    NewV = {};
    Speed = 0;
    Charge = random.Below(10);

    int& counter = m.Menuu.Saves[m.Menuu.Cur].Counter;
    counter = counter + 1;
    Name = "Объект " + std::to_string(counter);

    const int picture = 1 + random.Below(3);
    LoadedSprite sprite = m.Host->LoadSprite(picture);
    Picture = picture;
    Image = sprite.Image;
    BaseH = sprite.Height;
    BaseW = sprite.Width;
    Back = sprite.Back;
    BmpW = sprite.Width;
    BmpH = sprite.Height;

    Project(m.SurfaceW, m.SurfaceH);
    OldScrX = ScrX;
    OldScrY = ScrY;

    // Wipe every sprite but the new body's, whose background holds nothing yet,
    // then save all backgrounds from the clean surface.
    m.Scene.Count = m.Scene.Count - 1;
    m.Host->EraseSprites();
    m.Scene.Count = m.Scene.Count + 1;
    m.Host->GrabBacks();
}

void TObj::FreeImages(Model& m) {
    Image.reset();
    Back.reset();
    int& counter = m.Menuu.Saves[m.Menuu.Cur].Counter;
    counter = counter - 1;
}

void TItem::Add(Model& m) {
    if (Count >= MaxBodies) return;
    // A body whose sprite cannot be loaded must leave no trace: the list, the
    // record and the slot's numbering are put back before the error goes on.
    const int oldCount = Count;
    const int oldCur = m.Menuu.Cur;
    const int oldCounter = m.Menuu.Saves[oldCur].Counter;
    const TObj oldRecord = Objs(Count + 1);
    Count = Count + 1;
    try {
        Objs(Count).Init(m);
    } catch (...) {
        Count = oldCount;
        Objs(oldCount + 1) = oldRecord;
        m.Menuu.Saves[oldCur].Counter = oldCounter;
        throw;
    }
    Current = m.Host->AppendEntry(Objs(Count).Name);
    m.Host->SelectEntry(Current);
    m.Host->DrawScene();
    m.Host->ShowObj(Current);
}

void TItem::Delete(Model& m, int i) {
    assert(i >= 1 && i <= Count);
    m.Host->RemoveEntry(i);
    Count = Count - 1;
}

} // namespace kinemor
