#pragma once

#include <array>
#include <string>

#include "core/model/SceneRecord.h"
#include "core/model/Environment.h"

// One experiment slot.
struct TSaves {
    TItem Item;
    TNature Nature;
    int Counter = 0;
};

// The slot store and the data of the experiments menu.
struct TMenuu {
    std::array<TSaves, SlotCount> Saves{};
    std::array<bool, MenuItemCount> Used{};
    std::array<std::string, MenuItemCount> Titles{};
    int Count = 0;
    int Cur = 0;

    void Init(Model& m);
    void Exp1(Model& m);
    void Exp2(Model& m);
    void Exp3(Model& m);
    void Exp4(Model& m);
    void Exp5(Model& m);
    void Exp6(Model& m);
};
