// TMain's transport commands: the run's rules are the core's; the handlers (in the header) show
// their outcome here. And the room a tick leaves the event loop.
#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/run/Transport.h"
#include "ui/main/MainWindow.h"
#include "ui/narration/Narration.h"

using namespace kinemor;

void TMain::ShowTransport(const TransportEffect& effect) {
    if (effect.SpeedChanged) {
        // The speed buttons touch neither the play buttons nor the timer: only the speed display.
        steping_->setText(QString::number(model_->Tempo.Rate));
    } else {
        _play_->setEnabled(model_->PlayEnabled);
        play_->setEnabled(model_->PlayEnabled);
        if (effect.StartTimer) playOnTimer_->start();
    }
    if (effect.SnapshotLoaded)
        runMarks_.Reset();
    else if (effect.StartTimer)
        // A play button from a halt, as the narration starts afresh there.
        runMarks_.Resume();
    views_.Transported(*model_, effect);
}

bool TMain::EventRoom::Wanted() {
    return (window_.narration_ && window_.narration_->On()) || QAccessible::isActive();
}

RoomOutcome TMain::EventRoom::Between() {
    const int frames = window_.host_.Frames();
    const int changes = window_.modelChanges_;
    QCoreApplication::processEvents();
    if (window_.host_.Frames() != frames) return RoomOutcome::Drawn;
    if (window_.modelChanges_ != changes) return RoomOutcome::Changed;
    return RoomOutcome::Quiet;
}
