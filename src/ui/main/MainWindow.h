#pragma once

#include <QMainWindow>
#include <QTimer>
#include <memory>

#include "core/model/Model.h"
#include "core/run/Tick.h"
#include "ui/display/SurfaceHost.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class PropertyPanel;
class RandomSource;
class SurfaceView;
class TFormAbout;
class TFormInstruments;
class TFormLogo;
class TFormV;
class Narration;
class TimeOfDay;
struct TransportEffect;

// TMain, the main window: the drawing surface, the control panel, the property panel,
// the tool bar, the status bar and the main menu. It owns the model for the whole run;
// the model reaches the screen through the window's host member.
class TMain : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the window and the whole model. Throws when a start-up step fails
    // (a sprite file that cannot be read): the model would be half-built.
    TMain(RandomSource& random, TimeOfDay& clock);
    ~TMain() override;

    Model& model() { return *model_; }
    PropertyPanel& Panel() { return *panel_; }
    // The other windows, created after this one.
    void SetForms(TFormV* formV, TFormAbout* formAbout, TFormLogo* formLogo);
    // The instruments window, made after the four.
    void SetInstruments(TFormInstruments* instruments) { instruments_ = instruments; }

    // The drawing surface and what draws on it.
    SurfaceHost& Drawing() { return host_; }
    QImage& Surface() { return host_.Surface(); }
    // The whole frame, then the property panel and the clock.
    void DrawScene() { host_.DrawScene(); }
    void EraseSprites() { host_.EraseSprites(); }
    // Everything that shows the model, after a change: the property panel and the clock
    // (ShowProps), the surface's description and overlay, and the open instruments window.
    // What the change port runs.
    void RefreshAllViews();
    // Tells a screen reader what the surface shows: the bodies and their coordinates, or while a
    // run goes only that it goes. Run with every refresh and when a run starts, pauses or stops.
    void DescribeScene();

  public slots:
    // Commands.
    void N6Click();
    void N7Click();
    void N9Click();
    void N12Click();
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
    void ToolButton3Click();
    void ToolButton6Click();
    void ToolButton10Click();
    void ToolButton11Click();
    void ToolButton12Click();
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

    // Transport.
    void Play_Click();
    void PlayBackClick(); // _Play: backward
    void StopClick();
    void PauseClick();
    void Step_Click();
    void StepBackClick(); // _Step: slower forward, or faster backward

    // Timers.
    void Play_On_TimerTimer();
    void StartLogoTimer();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void BuildMenu();
    void BuildToolBar(QWidget* client);
    void BuildControlPanel(QWidget* client);
    void BuildStatusBar(QWidget* client);
    void FormCreate();
    void FormClose();
    // The play buttons as the model has them, the timer started when a command asks for it.
    void ShowTransport(const TransportEffect& effect);

    // The model's and the tick's way to this window: the drawing surface, which it owns,
    // and the selector and the property panel, which it forwards to.
    class ScreenHost : public SurfaceHost, public FramePort {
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

    class PlayTimer : public TickTimer {
      public:
        explicit PlayTimer(QTimer& timer) : timer_(timer) {}
        void Enable() override { timer_.start(); }
        void Disable() override { timer_.stop(); }
        void SetInterval(int ms) override { timer_.setInterval(ms); }

      private:
        QTimer& timer_;
    };

    RandomSource& random_;
    TimeOfDay& clock_;
    ScreenHost host_{*this};
    std::unique_ptr<Model> model_;

    SurfaceView* image1_ = nullptr;
    bool arrowsOn_ = false;        // "Векторы скорости" checked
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
    QList<QAction*> experimentItems_;

    QTimer* playOnTimer_ = nullptr;
    QTimer* startLogo_ = nullptr;
    std::unique_ptr<PlayTimer> playTimerAdapter_;

    TFormV* formV_ = nullptr;
    TFormAbout* formAbout_ = nullptr;
    TFormLogo* formLogo_ = nullptr;
    TFormInstruments* instruments_ = nullptr;
    // Made when the narration is first turned on.
    std::unique_ptr<Narration> narration_;
};
