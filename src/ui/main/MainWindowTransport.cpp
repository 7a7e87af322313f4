// TMain's transport commands: the run's rules are the core's; the handlers show their outcome.
#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/run/Transport.h"
#include "ui/instruments/InstrumentsWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/narration/Narration.h"

void TMain::ShowTransport(const TransportEffect& effect) {
    _play_->setEnabled(model_->PlayEnabled);
    play_->setEnabled(model_->PlayEnabled);
    if (effect.StartTimer) playOnTimer_->start();
    if (instruments_) instruments_->Transported(effect);
    // The run starts, pauses or stops here.
    DescribeScene();
    if (narration_) narration_->Transport(*model_, effect);
}

void TMain::Play_Click() {
    ShowTransport(PlayForward(*model_));
}

void TMain::PlayBackClick() {
    ShowTransport(PlayBackward(*model_));
}

void TMain::StopClick() {
    ShowTransport(StopRun(*model_));
}

void TMain::PauseClick() {
    ShowTransport(PauseRun(*model_));
}

// The speed buttons touch neither the play buttons nor the timer: only the speed display.
void TMain::Step_Click() {
    StepRight(*model_);
    steping_->setText(QString::number(model_->Tempo.Rate));
    if (narration_) narration_->SpeedChanged(*model_);
}

void TMain::StepBackClick() {
    StepLeft(*model_);
    steping_->setText(QString::number(model_->Tempo.Rate));
    if (narration_) narration_->SpeedChanged(*model_);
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
