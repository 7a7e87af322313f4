#pragma once

#include <QPoint>
#include <QWidget>
#include <vector>

class EnergyGraph;
class QGroupBox;
class QLabel;
class QTimer;
struct Model;

// "Приборы": a tool window over the main window with the scene's figures (time, energies and
// the change of the total since the run began, momentum, centre of mass, angular momentum about
// it, the shown body's figures) and the energy graph. It only reads the model: opening,
// closing or refreshing it never touches the run. While it is closed nothing is measured.
class TFormInstruments : public QWidget {
    Q_OBJECT
  public:
    TFormInstruments(QWidget* mainWindow, Model& model);

    // Shows the window, or raises it when it is open, and refreshes it. The first time in a run
    // it opens beside the main window, or where it hides the least of the drawing surface;
    // after that where the user left it.
    void ShowAndRaise();
    // Reads the figures anew and adds a point to the graph.
    void Refresh();
    // The refresh of every tick and of every change the main window draws.
    void RefreshIfShown() {
        if (isVisible()) Refresh();
    }
    // A slot has replaced the scene: the graph starts again.
    void SceneReplaced();

    EnergyGraph& Graph() { return *graph_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // The shown figures, in the order of the window.
    enum Shown {
        Time,
        Kinetic,
        Potential,
        Total,
        Change,
        ChangeFraction,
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
        BodyKinetic,
        BodyNearest,
        ShownCount
    };
    // The text of a figure, as shown.
    QString Text(Shown figure) const;

  private:
    void Place();

    // One shown figure: its caption as a screen reader says it, and its label.
    struct Figure {
        QString Caption;
        QLabel* Value = nullptr;
    };
    void Show(Shown figure, const QString& text);
    void Show(Shown figure, double value);

    Model& model_;
    std::vector<Figure> figures_{ShownCount};
    QGroupBox* bodyBox_ = nullptr;
    EnergyGraph* graph_ = nullptr;
    QTimer* idle_ = nullptr;
    bool refreshed_ = false;
    QPoint left_;
    bool placed_ = false;
};
