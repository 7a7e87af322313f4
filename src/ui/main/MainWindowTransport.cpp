// TMain's transport commands: the run's rules are the core's; the handlers (in the header) show
// their outcome here.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/run/Transport.h"
#include "ui/main/MainWindow.h"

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
