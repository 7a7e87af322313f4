// TMain's transport commands: play forward and backward, stop, pause and the speed buttons.
#include <QLineEdit>
#include <QPushButton>

#include "ui/app/MainWindow.h"

void TMain::SetPlayButtonsEnabled(bool enabled) {
    _play_->setEnabled(enabled);
    play_->setEnabled(enabled);
    // The run starts, pauses or stops here.
    DescribeScene();
}

void TMain::Play_Click() {
    TTempo& tempo = model_->Tempo;
    if (tempo.Stopped) SaveSlot(*model_, 0);
    tempo.Stopped = false;
    SetPlayButtonsEnabled(false);
    playOnTimer_->start();
}

void TMain::PlayBackClick() {
    TTempo& tempo = model_->Tempo;
    if (tempo.Stopped) SaveSlot(*model_, 0);
    tempo.Stopped = false;
    tempo.Dt = -BaseDt;
    SetPlayButtonsEnabled(false);
    playOnTimer_->start();
}

void TMain::StopClick() {
    TTempo& tempo = model_->Tempo;
    tempo.Stopped = true;
    tempo.Dt = BaseDt;
    SetPlayButtonsEnabled(true);
    LoadSlot(*model_, 0);
}

void TMain::PauseClick() {
    TTempo& tempo = model_->Tempo;
    tempo.Stopped = !tempo.Stopped;
    SetPlayButtonsEnabled(tempo.Stopped);
}

void TMain::Step_Click() {
    TTempo& tempo = model_->Tempo;
    if (tempo.Stopped || tempo.Dt > 0)
        tempo.Faster();
    else
        tempo.Slower();
    steping_->setText(QString::number(tempo.Rate));
}

void TMain::StepBackClick() {
    TTempo& tempo = model_->Tempo;
    if (!tempo.Stopped && tempo.Dt < 0)
        tempo.Faster();
    else
        tempo.Slower();
    steping_->setText(QString::number(tempo.Rate));
}
