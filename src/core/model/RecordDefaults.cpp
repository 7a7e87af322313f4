// TNature::Init and TItem::Init: the defaults the records start from. Every other operation
// of a record lives where its work is done.
#include "core/model/Environment.h"
#include "core/model/SceneRecord.h"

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
