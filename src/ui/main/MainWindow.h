#pragma once

#include <QAction>
#include <QMainWindow>
#include <QTimer>
#include <memory>

#include "core/measure/RunMarks.h"
#include "core/model/Model.h"
#include "core/run/ModelViews.h"
#include "core/run/Tick.h"
#include "core/run/TickSlices.h"
#include "core/run/Transport.h"
#include "ui/display/SurfaceHost.h"

class LessonDialogs;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class PropertyPanel;
namespace kinemor {
class RandomSource;
}
class SurfaceView;
class TFormAbout;
class TFormInstruments;
class TFormLogo;
class TFormV;
class Narration;
namespace kinemor {
class TimeOfDay;
}

// TMain, the main window: the drawing surface, the control panel, the property panel,
// the tool bar, the status bar and the main menu. It owns the model for the whole run;
// the model reaches the screen through the window's host member.
class TMain : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the window and the whole model. Throws when a start-up step fails
    // (a sprite file that cannot be read): the model would be half-built.
    TMain(kinemor::RandomSource& random, kinemor::TimeOfDay& clock);
    ~TMain() override;

    kinemor::Model& model() { return *model_; }
    PropertyPanel& Panel() { return *panel_; }
    // The other windows, created after this one.
    void SetForms(TFormV* formV, TFormAbout* formAbout, TFormLogo* formLogo);
    // The instruments window, made after the other four; none before it goes.
    void SetInstruments(TFormInstruments* instruments);

    // The drawing surface and what draws on it.
    SurfaceHost& Drawing() { return host_; }
    // The shown body's marks in the run so far.
    const kinemor::RunMarks& Marks() const { return runMarks_; }
    QImage& Surface() { return host_.Surface(); }
    // The whole frame, then the property panel and the clock.
    void DrawScene() { host_.DrawScene(); }
    void EraseSprites() { host_.EraseSprites(); }
    // Everything that shows the model, after a change: every registered view (the property
    // panel and the clock, the surface's description and overlay, the instruments window).
    // What the change port runs.
    void RefreshAllViews() { views_.ModelChanged(*model_); }

    // Lesson files: what "Открыть", the command line and a file dropped on the window open,
    // and what "Сохранить" and "Сохранить как" write. A file that cannot be read or written
    // shows the error box and leaves the model as it was.
    void OpenLesson(const QString& path);
    void SaveLesson(const QString& path);

  public slots:
    // Commands.
    void N6Click();
    void N7Click();
    void N8Click();
    void N9Click();
    // "Объект...": a body at a random place; its action is raised by ToolButton10 too.
    void N12Click() { n12_->trigger(); }
    void N16Click();
    // The ten items of "Опыты..." load slots 1 to 10.
    void N26Click() { ExperimentClick(1); }
    void N17Click() { ExperimentClick(2); }
    void N18Click() { ExperimentClick(3); }
    void N19Click() { ExperimentClick(4); }
    void N20Click() { ExperimentClick(5); }
    void N21Click() { ExperimentClick(6); }
    void N22Click() { ExperimentClick(7); }
    void N23Click() { ExperimentClick(8); }
    void N24Click() { ExperimentClick(9); }
    void N25Click() { ExperimentClick(10); }
    void ExperimentClick(int slot);
    // The tool buttons raise their command's one action, whichever of its controls the user
    // takes: the snapshot's load (3, 12), its save (6, 11) and "Объект..." (10).
    void ToolButton3Click() { loadSnapshot_->trigger(); }
    void ToolButton6Click() { saveSnapshot_->trigger(); }
    void ToolButton10Click() { n12_->trigger(); }
    void ToolButton11Click() { saveSnapshot_->trigger(); }
    void ToolButton12Click() { loadSnapshot_->trigger(); }
    void BetaLogo1Click();
    void N11Click();
    void FormResize();

    // "Сервис": the paths ("Следы"), the velocity arrows ("Векторы скорости") and the
    // instruments window ("Приборы...").
    void N27Click(bool on);
    void N28Click(bool on);
    void N30Click();
    // "Озвучивать опыт": the run told to a screen reader as it goes.
    void N31Click(bool on);
    // "Отметки на траектории": the top, the lowest point and the floor crossings of the shown
    // body's path marked on the surface with their figures.
    void N32Click(bool on);
    // "Сохранять следы прошлых опытов": Stop keeps the finished run's paths and marks.
    void N33Click(bool on);

    // Transport: the core's rule of each button, its outcome shown.
    void Play_Click() { ShowTransport(PlayForward(*model_)); }
    void PlayBackClick() { ShowTransport(PlayBackward(*model_)); } // _Play: backward
    // With the earlier runs kept, the finished run's paths are kept first.
    void StopClick() {
        host_.KeepRun();
        ShowTransport(StopRun(*model_));
    }
    void PauseClick() { ShowTransport(PauseRun(*model_)); }
    void Step_Click() { ShowTransport(StepRight(*model_)); }
    // _Step: slower forward, or faster backward.
    void StepBackClick() { ShowTransport(StepLeft(*model_)); }

    // Timers.
    void Play_On_TimerTimer();
    void StartLogoTimer();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildMenu();
    void BuildToolBar(QWidget* client);
    void BuildControlPanel(QWidget* client);
    void BuildStatusBar(QWidget* client);
    void FormCreate();
    void FormClose();
    // The play buttons as the model has them, the timer started when a command asks for it,
    // or the speed display after a speed button; then every view hears of it.
    void ShowTransport(const kinemor::TransportEffect& effect);
    // The commands that two controls share, each run by its one action.
    void AddBody();
    void SaveSnapshot();
    void LoadSnapshot();

    // The model's and the tick's way to this window: the drawing surface, which it owns,
    // and the selector and the property panel, which it forwards to.
    class ScreenHost : public SurfaceHost, public kinemor::FramePort {
      public:
        explicit ScreenHost(TMain& window) : window_(window) {}
        int AppendEntry(const std::string& caption) override;
        void RemoveEntry(int index) override;
        void SelectEntry(int index) override;
        void ShowObj(int k) override;
        void ModelChanged() override;
        void SurfaceChanged() override;
        void FrameReady() override { DrawTickScene(); }
        void SceneReplaced() override;

      private:
        TMain& window_;
    };

    // The room a tick leaves the event loop while the narration or a screen reader is on:
    // tells from the frames and model changes what the commands handled there did.
    class EventRoom : public kinemor::TickRoom {
      public:
        explicit EventRoom(TMain& window) : window_(window) {}
        bool Wanted() override;
        kinemor::RoomOutcome Between() override;

      private:
        TMain& window_;
    };

    class PlayTimer : public kinemor::TickTimer {
      public:
        explicit PlayTimer(QTimer& timer) : timer_(timer) {}
        void Enable() override { timer_.start(); }
        void Disable() override { timer_.stop(); }
        void SetInterval(int ms) override { timer_.setInterval(ms); }

      private:
        QTimer& timer_;
    };

    kinemor::RandomSource& random_;
    kinemor::TimeOfDay& clock_;
    ScreenHost host_{*this};
    EventRoom room_{*this};
    int modelChanges_ = 0; // every change the change port told, for the tick's room
    bool ticking_ = false; // a tick is running, and its room may see the play timer again
    std::unique_ptr<kinemor::Model> model_;

    SurfaceView* image1_ = nullptr;
    QPushButton* play_ = nullptr;  // Play_: forward
    QPushButton* _play_ = nullptr; // _Play: backward
    QPushButton* stop_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* step_ = nullptr;  // Step_
    QPushButton* _step_ = nullptr; // _Step
    QLineEdit* maskTime_ = nullptr;
    QLineEdit* steping_ = nullptr;
    QGroupBox* groupBox1_ = nullptr;
    PropertyPanel* panel_ = nullptr;
    QMenu* n16_ = nullptr;
    QAction* n12_ = nullptr;          // "Объект...", raised by ToolButton10 too
    QAction* saveSnapshot_ = nullptr; // ToolButton6 and ToolButton11
    QAction* loadSnapshot_ = nullptr; // ToolButton3 and ToolButton12
    QList<QAction*> experimentItems_;

    QTimer* playOnTimer_ = nullptr;
    QTimer* startLogo_ = nullptr;
    std::unique_ptr<PlayTimer> playTimerAdapter_;

    TFormV* formV_ = nullptr;
    TFormAbout* formAbout_ = nullptr;
    TFormLogo* formLogo_ = nullptr;
    TFormInstruments* instruments_ = nullptr;
    // What the lesson files' dialogs remember between uses.
    std::unique_ptr<LessonDialogs> lessonDialogs_;
    // Made when the narration is first turned on.
    std::unique_ptr<Narration> narration_;
    // Registered once each; the narration and the instruments leave before they go.
    kinemor::ModelViews views_;
    // The shown body's marks in the run, for the surface, the instruments and the narration.
    kinemor::RunMarks runMarks_;
};
