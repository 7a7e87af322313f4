#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "core/measure/PathMarks.h"
#include "core/measure/RunEvents.h"
#include "core/run/ModelViews.h"

class QTimer;
namespace kinemor {
class RunMarks;
}
namespace kinemor {
class TimeOfDay;
}
namespace kinemor {
struct Model;
}
namespace kinemor {
struct TransportEffect;
}

// The announcements of a run for a screen reader, while "Сервис" → "Озвучивать опыт" is checked.
// Each one becomes the name of a notice that is shown anew: Qt's accessibility bridge sends
// that as the name change and the "showing" state of an object of the notification role, which
// Orca speaks wherever the focus stands. The notices stay hidden and have no size. A screen
// reader reads the name when it comes to the event, which may be after the next announcement:
// the announcements take turns among a few notices, so a name stays put until it has been read.
class NarrationNotice : public QWidget {
    Q_OBJECT
  public:
    explicit NarrationNotice(QWidget* parent);
    // Says text: names the notice with it and tells the accessibility bridge it shows.
    void Announce(const QString& text);
};

// As a view of the model it hears the ticks and the transport commands.
class Narration : public kinemor::ModelView {
  public:
    // The notice goes into parent; clock times what the transport commands say.
    Narration(QWidget& parent, kinemor::TimeOfDay& clock);
    ~Narration() override;

    // Starts at the run as it stands, or stops saying anything.
    void SetOn(bool on, const kinemor::Model& m);
    bool On() const { return on_; }
    // The marks each tick found for the followed body, which the narration then says.
    void FollowMarks(const kinemor::RunMarks* marks) { marks_ = marks; }

    // After a tick that moved the bodies: the events since the last one, and the report of
    // height and speed when it is due. With the marks the tick found for the followed body, its
    // tops, lowest points and floor crossings are said with their values at the moment they
    // happened; without them, as the tick after them shows them.
    void Tick(const kinemor::Model& m, const std::vector<kinemor::PathMark>* marks = nullptr);
    // After play, stop or pause: what the command did to the run.
    void Transport(const kinemor::Model& m, const kinemor::TransportEffect& effect);
    // After a speed button.
    void SpeedChanged(const kinemor::Model& m);

    void Ticked(const kinemor::Model& m) override;
    void Transported(const kinemor::Model& m, const kinemor::TransportEffect& effect) override;

  private:
    // The kinds of announcement, each kept apart by the half-second rule; the motion's events
    // come first, in the order of RunEvent.
    enum Kind : std::size_t {
        Report = kinemor::RunEventKinds,
        Forward,
        Backward,
        Paused,
        Resumed,
        Stopped,
        Speed,
    };
    static_assert(Speed < kinemor::NarrationPace::Kinds);

    // The body the narration follows: the shown one, or the first while the panel shows the
    // environment; 0 when the scene has none.
    static int Followed(const kinemor::Model& m);
    void Restart(const kinemor::Model& m);
    void Say(Kind kind, const QString& text, int nowMs);
    // A command's announcement that came within half a second of the last of its kind is said
    // when that half second is over, in its latest wording.
    void SayOrHold(Kind kind, const QString& text);
    void SayHeld();

    kinemor::TimeOfDay& clock_;
    const kinemor::RunMarks* marks_ = nullptr;
    std::array<NarrationNotice*, 4> notices_{};
    std::size_t nextNotice_ = 0;
    QTimer* held_ = nullptr;
    std::array<std::optional<QString>, kinemor::NarrationPace::Kinds> holding_{};
    bool on_ = false;
    kinemor::NarrationPace pace_;
    kinemor::RunTrack track_;
    std::vector<kinemor::Vec3> before_; // every body where it stood at the last tick, by index
    int body_ = 0;
    bool going_ = false; // the run went at the last command
};
