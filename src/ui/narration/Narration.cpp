#include "ui/narration/Narration.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

#include "core/measure/RunMarks.h"
#include "core/model/Model.h"
#include "core/narration/RunSpeech.h"
#include "core/run/TimeOfDay.h"
#include "core/run/Transport.h"

using namespace kinemor;

namespace {

// Qt's bridge to the accessibility bus has no announcement of its own before Qt 6.8; a
// notification that shows is what Orca speaks without the focus moving.
QAccessibleInterface* NoticeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("NarrationNotice") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

NarrationNotice::NarrationNotice(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(NoticeInterface);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Never shown: showing it would itself be announced, with no name yet. Each announcement
    // tells the bridge of a showing of its own.
    setFixedSize(0, 0);
    hide();
}

void NarrationNotice::Announce(const QString& text) {
    setAccessibleName(text);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

Narration::Narration(QWidget& parent, TimeOfDay& clock) : clock_(clock) {
    for (std::size_t i = 0; i < notices_.size(); ++i) {
        notices_[i] = new NarrationNotice(&parent);
        notices_[i]->setObjectName(QStringLiteral("NarrationNotice") + QString::number(i + 1));
    }
    held_ = new QTimer(notices_[0]);
    held_->setObjectName(QStringLiteral("NarrationHeld"));
    held_->setSingleShot(true);
    QObject::connect(held_, &QTimer::timeout, notices_[0], [this] { SayHeld(); });
}

Narration::~Narration() = default;

void Narration::SetOn(bool on, const Model& m) {
    on_ = on;
    pace_ = {};
    holding_ = {};
    held_->stop();
    going_ = RunGoing(m);
    Restart(m);
}

int Narration::Followed(const Model& m) {
    const TItem& scene = m.Scene;
    if (scene.Current >= 1 && scene.Current <= scene.Count) return scene.Current;
    return scene.Count >= 1 ? 1 : 0;
}

void Narration::Restart(const Model& m) {
    track_ = {};
    before_.clear();
    body_ = Followed(m);
}

namespace {

RunEvent EventOf(const PathMark& mark) {
    switch (mark.Kind) {
    case MarkKind::Top:
        return RunEvent::Top;
    case MarkKind::Lowest:
        return RunEvent::Lowest;
    default:
        return mark.Downward ? RunEvent::FloorDown : RunEvent::FloorUp;
    }
}

} // namespace

void Narration::Tick(const Model& m, const std::vector<PathMark>* marks) {
    if (!on_ || m.Tempo.Stopped) return;
    if (Followed(m) != body_) Restart(m);
    if (body_ == 0) return;
    // The tick's own start is the time of day: the narration reads no clock of its own.
    const int now = m.Tempo.StartMs;
    const RunSample sample = SampleBody(m.Scene, body_, m.Tempo.Dt < 0);
    // Through the tick's sub-steps when they were watched, the other bodies along their way
    // since the tick before; else from the tick before to this one.
    const bool watched = m.Watch.Body == body_ && !m.Watch.Samples.empty();
    RunStep step =
        watched ? FollowSubSteps(track_, m.Scene, body_, m.Tempo.Dt < 0, before_, m.Watch.Samples)
                : FollowRun(track_, sample);
    track_ = step.Next;
    before_.resize(static_cast<std::size_t>(m.Scene.Count) + 1);
    for (int j = 1; j <= m.Scene.Count; ++j)
        before_[static_cast<std::size_t>(j)] = m.Scene.Objs(j).Pos;
    // Each event's sample: the tick's, or the body as it was at its mark.
    std::array<RunSample, RunEventKinds> at;
    at.fill(sample);
    if (marks) {
        for (RunEvent e : {RunEvent::Top, RunEvent::Lowest, RunEvent::FloorDown, RunEvent::FloorUp})
            step.Events[static_cast<std::size_t>(e)] = false;
        for (const PathMark& mark : *marks) {
            const auto e = static_cast<std::size_t>(EventOf(mark));
            step.Events[e] = true;
            at[e].Height = mark.Pos.Z;
        }
    }
    for (std::size_t e = 0; e < RunEventKinds; ++e) {
        if (!step.Events[e] || EventWaitMs(pace_, e, now) > 0) continue;
        const std::string closest = step.ClosestBody >= 1 && step.ClosestBody <= m.Scene.Count
                                        ? m.Scene.Objs(step.ClosestBody).Name
                                        : std::string();
        Say(static_cast<Kind>(e),
            Text(RunEventText(static_cast<RunEvent>(e), at[e], step, closest)), now);
    }
    if (ReportDue(pace_, now)) Say(Report, Text(RunReport(sample)), now);
}

void Narration::Transport(const Model& m, const TransportEffect& effect) {
    if (!on_) return;
    const bool going = RunGoing(m);
    if (effect.SnapshotLoaded) {
        Restart(m);
        QString text = QStringLiteral("опыт закончен, сцена вернулась к началу");
        if (body_ != 0)
            text += QStringLiteral(": ") + Text(m.Scene.Objs(body_).Name) + QStringLiteral(", ") +
                    Text(RunReport(SampleBody(m.Scene, body_, false)));
        SayOrHold(Stopped, text);
    } else if (going && !going_ && effect.StartTimer) {
        // A play button: from a halt, or the first run after start-up, which takes no snapshot.
        Restart(m);
        if (m.Tempo.Dt < 0)
            SayOrHold(Backward, QStringLiteral("опыт идёт назад"));
        else
            SayOrHold(Forward, QStringLiteral("опыт идёт вперёд"));
    } else if (going && !going_) {
        // Pause again goes on with a paused run; before any run it starts nothing that moves.
        if (effect.Resumed) SayOrHold(Resumed, QStringLiteral("опыт продолжается"));
    } else if (!going && going_) {
        SayOrHold(Paused, QStringLiteral("пауза"));
    }
    going_ = going;
}

void Narration::Ticked(const Model& m) {
    Tick(m, marks_ ? &marks_->Found() : nullptr);
}

void Narration::Transported(const Model& m, const TransportEffect& effect) {
    if (effect.SpeedChanged)
        SpeedChanged(m);
    else
        Transport(m, effect);
}

void Narration::SpeedChanged(const Model& m) {
    if (!on_) return;
    SayOrHold(Speed, QStringLiteral("скорость демонстрации ") + QString::number(m.Tempo.Rate));
}

void Narration::Say(Kind kind, const QString& text, int nowMs) {
    notices_[nextNotice_]->Announce(text);
    nextNotice_ = (nextNotice_ + 1) % notices_.size();
    const QByteArray bytes = text.toUtf8();
    NoteSaid(pace_, kind, kind == Report, nowMs,
             SpeakingMs(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void Narration::SayOrHold(Kind kind, const QString& text) {
    const int now = clock_.NowMs();
    const int wait = EventWaitMs(pace_, kind, now);
    if (wait == 0) {
        holding_[kind].reset();
        Say(kind, text, now);
        return;
    }
    holding_[kind] = text;
    if (!held_->isActive() || held_->remainingTime() > wait) held_->start(wait);
}

void Narration::SayHeld() {
    const int now = clock_.NowMs();
    int next = 0;
    for (std::size_t kind = 0; kind < holding_.size(); ++kind) {
        if (!holding_[kind]) continue;
        const int wait = EventWaitMs(pace_, kind, now);
        if (wait == 0) {
            Say(static_cast<Kind>(kind), *holding_[kind], now);
            holding_[kind].reset();
        } else if (next == 0 || wait < next) {
            next = wait;
        }
    }
    if (next > 0) held_->start(next);
}
