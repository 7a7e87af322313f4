#pragma once

#include <array>
#include <string>

#include "core/model/Environment.h"
#include "core/model/SceneRecord.h"

namespace kinemor {

// TSaves: one experiment slot, a scene with its environment.
struct TSaves {
    TItem Item;
    TNature Nature;
    // Numbers the bodies made while this slot is Menuu.Cur: Init adds 1, FreeImages takes 1.
    int Counter = 0;
};

// TMenuu: the slot store and the data of the "Опыты..." menu.
struct TMenuu {
    // Slot 0 is the snapshot of the working scene; 1 to 10 belong to the menu's ten items,
    // 1 to 6 hold the built-in experiments.
    std::array<TSaves, SlotCount> Saves{};
    std::array<bool, MenuItemCount> Used{};          // slot k + 1 holds an experiment
    std::array<std::string, MenuItemCount> Titles{}; // the menu caption of slot k + 1
    int Count = 0;                                   // experiment slots in the menu: 10
    int Cur = 0; // the slot the working scene belongs to; its Counter numbers new bodies

    void Init(Model& m);
    void Exp1(Model& m);
    void Exp2(Model& m);
    void Exp3(Model& m);
    void Exp4(Model& m);
    void Exp5(Model& m);
    void Exp6(Model& m);
};

} // namespace kinemor
