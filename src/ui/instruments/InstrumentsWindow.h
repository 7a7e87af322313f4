#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "core/measure/EnergyRecord.h"
#include "core/measure/RunStart.h"
#include "core/run/ModelViews.h"

class EnergyGraph;
class QComboBox;
class QScrollArea;
class QTabWidget;
class QGroupBox;
class QLabel;
namespace kinemor {
class RunMarks;
}
namespace kinemor {
struct SpokenUnit;
}
namespace kinemor {
struct Model;
}

// "Приборы": a tool window over the main window with the scene's figures (time, energies and
// the change of the total since the run began, momentum, centre of mass, angular momentum about
// it, the shown body's figures) and the energy graph. It only reads the model: opening,
// closing or refreshing it never touches the run. While it is closed only the graph's points
// are recorded, so the graph shows the run from its start whenever the window opens. As a view of
// the model it refreshes at every change and nothing else refreshes it, so at rest it does
// nothing.
class TFormInstruments : public QWidget, public kinemor::ModelView {
    Q_OBJECT
  public:
    TFormInstruments(QWidget* mainWindow, kinemor::Model& model);

    // Shows the window, or raises it when it is open, and refreshes it. The first time in a run
    // it opens beside the main window, or where it hides the least of the drawing surface;
    // after that where the user left it.
    void ShowAndRaise();
    // Reads the figures anew and adds a point to the graph.
    void Refresh();
    // Refreshes the open window; while it is closed, adds the graph's point alone.
    void RefreshOrAddPoint() {
        if (isVisible())
            Refresh();
        else
            AddGraphPoint();
    }
    void ModelChanged(const kinemor::Model&) override { RefreshOrAddPoint(); }
    // The shown body's figures are the chosen one's.
    void EntryChosen(const kinemor::Model&) override { RefreshOrAddPoint(); }
    // A slot has replaced the scene: the graph starts again, and so does the run's count.
    void SceneReplaced(const kinemor::Model&) override;
    // A tool button has saved the working scene as the snapshot: the run counts from it.
    void SnapshotSaved(const kinemor::Model&) override;
    // A play, stop or pause: the run's count starts, goes on or starts again.
    void Transported(const kinemor::Model&, const kinemor::TransportEffect& effect) override;

    EnergyGraph& Graph() { return *graph_; }
    // The shown body's run as the main window follows it: its highest point, flight time and
    // range, and where the run started, for the horizontal distance.
    void FollowMarks(const kinemor::RunMarks* marks) { marks_ = marks; }
    // The clipboard's table, as "Копировать данные" writes it.
    QString DataTable() const;

  protected:
    void hideEvent(QHideEvent* event) override;
    // Escape closes the window, as a dialog's cancel does; it never reaches the main window's
    // Stop, which would wipe the readings of a paused run.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The shown figures, in the order of the window.
    enum Shown {
        Time,
        Kinetic,
        Potential,
        Total,
        Change,
        ChangePerCent,
        Reference,
        MomentumX,
        MomentumY,
        MomentumZ,
        MomentumLength,
        CentreX,
        CentreY,
        CentreZ,
        CentreVelocityX,
        CentreVelocityY,
        CentreVelocityZ,
        CentreVelocityLength,
        SpinX,
        SpinY,
        SpinZ,
        SpinLength,
        BodyHeight,
        BodySpeed,
        BodyVz,
        BodyKinetic,
        BodyNearest,
        BodyHighest,
        BodyFlightTime,
        BodyRange,
        ShownCount
    };
    // The text of a figure, as shown.
    QString Text(Shown figure) const;

  public:
    // Whether the window is in its compact form: the graph and the figures in tabs.
    bool Compact() const { return compact_; }
    // Lays the window out whole or in its compact form, whose graph keeps its least size in the
    // pixels of a screen at this ratio to the window's own.
    void Arrange(bool compact, double ratio);

  private:
    void Place();

    // One shown figure: its name and unit as a screen reader says them (none for a ratio), and
    // its label.
    struct Figure {
        std::string Name;
        const kinemor::SpokenUnit* Unit = nullptr;
        QLabel* Value = nullptr;
    };
    void Show(Shown figure, const QString& text);
    void Show(Shown figure, double value);
    // The graph's point of the scene as it is.
    void AddGraphPoint();
    // The shown body's state for the graph, none while the panel shows the environment; a change
    // of the shown body starts the body's lines afresh.
    kinemor::BodyState ShownBody();

    kinemor::Model& model_;
    std::vector<Figure> figures_{ShownCount};
    kinemor::RunStart runStart_;
    QGroupBox* energyBox_ = nullptr;
    QGroupBox* motionBox_ = nullptr;
    QGroupBox* bodyBox_ = nullptr;
    QWidget* graphPanel_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::vector<QScrollArea*> pages_;
    bool compact_ = false;
    double ratio_ = 1;
    QRect placedRoom_;
    EnergyGraph* graph_ = nullptr;
    QComboBox* graphChoice_ = nullptr;
    const kinemor::RunMarks* marks_ = nullptr;
    int graphBody_ = -1;   // the body the graph's body lines are of
    int timeDecimals_ = 2; // what the clock's ticks need since the graph was wiped
    QPoint left_;
    bool placed_ = false;
};
