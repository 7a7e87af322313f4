// Whole-record copies between the working scene and the slot store.
#include <cassert>

#include "core/model/Model.h"

namespace kinemor {

void SaveSlot(Model& m, int a) {
    assert(a >= 0 && a < SlotCount);
    TSaves& slot = m.Menuu.Saves[a];
    slot.Item = m.Scene;
    slot.Counter = m.Menuu.Saves[m.Menuu.Cur].Counter;
    slot.Nature = m.Nature;
    m.Menuu.Cur = a;
}

int ShownEntry(const TItem& scene) {
    if (scene.Current >= 0 && scene.Current <= scene.Count) return scene.Current;
    return scene.Count > 0 ? 1 : 0;
}

void ReplaceScene(Model& m, int a, const TItem& item, const TNature& nature) {
    assert(a >= 0 && a < SlotCount);
    m.Host->EraseSprites();
    while (m.Scene.Count > 0)
        m.Scene.Delete(m, m.Scene.Count);
    m.Menuu.Cur = a;
    m.Scene = item;
    m.Nature = nature;
    for (int k = 1; k <= m.Scene.Count; ++k)
        m.Host->AppendEntry(m.Scene.Objs(k).Name);
    // The selector shows the entry the panel is about to show: a body read or edited under
    // another body's name would be a wrong result the pupil cannot see.
    m.Host->SelectEntry(ShownEntry(m.Scene));
    m.Host->GrabBacks();
    m.Host->DrawScene();
    m.Host->SceneReplaced();
}

void LoadSlot(Model& m, int a) {
    assert(a >= 0 && a < SlotCount);
    ReplaceScene(m, a, m.Menuu.Saves[a].Item, m.Menuu.Saves[a].Nature);
}

} // namespace kinemor
