// TMain's experiments menu: its items follow the slot store and load the built-in experiments.
#include <QAction>

#include "ui/main/MainWindow.h"

using namespace kinemor;

// Runs each time "Опыты..." opens: the items follow the slot store.
void TMain::N16Click() {
    const TMenuu& menuu = model_->Menuu;
    for (int i = 0; i < menuu.Count && i < experimentItems_.size(); ++i) {
        QAction* item = experimentItems_[i];
        if (menuu.Used[i]) {
            item->setEnabled(true);
            item->setText(QString::fromStdString(menuu.Titles[i]));
        } else {
            item->setEnabled(false);
            item->setText(QStringLiteral("- Пусто -"));
        }
    }
}

// The items N26, N17 ... N25 load slots 1 to 10; the first experiment opens on its
// second body, every other one on its first.
void TMain::ExperimentClick(int slot) {
    host_.ForgetKept();
    LoadSlot(*model_, slot);
    model_->Scene.Current = slot == 1 ? 2 : 1;
    host_.SelectEntry(model_->Scene.Current);
    SaveSlot(*model_, 0);
    NoteChange(*model_);
}
