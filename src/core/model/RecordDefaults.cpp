// The defaults the records start from, and the play control's speed steps. Every other
// operation of a record lives where its work is done.
#include "core/model/Environment.h"
#include "core/model/PlayControl.h"
#include "core/model/SceneRecord.h"
#include "core/model/Tuning.h"

namespace kinemor {

void TNature::Init() {
    Name = "Окружающая среда";
    E = 0;
    Gconst = 6.67e-11;
    g = 9.807;
    gVec = {0, 0, -9.807};
    B = 0;
    K = 0;
    Time = 0;
}

void TItem::Init() {
    Count = 0;
    Current = -1;
}

void TTempo::Init() {
    Rate = SlowestRate;
    Dt = BaseDt;
}

void TTempo::Faster() {
    if (Rate != FastestRate) Rate = Rate + 1;
}

void TTempo::Slower() {
    if (Rate != SlowestRate) Rate = Rate - 1;
}

} // namespace kinemor
