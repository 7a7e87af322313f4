#pragma once

// The property panel and the vector editor in the program's own windows, built by
// ProgramWindows as the program builds them, so the panel tests see the start-up as it is.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "support/StartedProgram.h"
#include "ui/display/SurfaceHost.h"
#include "ui/panel/PropertyPanel.h"

using namespace kinemor;

struct PanelHarness : StartedProgram {
    // Body 1 stands at (30, 30, 30) with charge 3; `bodies` - 1 more are added after start-up,
    // at the origin with charge 0, and the panel is back on body 1.
    explicit PanelHarness(int bodies = 1) : StartedProgram({30, 0, 60, 1, 90, 2, 3, 0}) {
        for (int i = 1; i < bodies; ++i)
            m().Scene.Add(m());
        if (bodies > 1) {
            Choose(1);
            main->RefreshAllViews();
        }
    }

    PropertyPanel& Panel() { return main->Panel(); }
    QGroupBox* Box() { return main->findChild<QGroupBox*>(QStringLiteral("GroupBox1")); }
    QPushButton* Play() { return Find(QStringLiteral("Play_")); }
    // Frames drawn so far.
    int Draws() { return main->Drawing().Frames(); }

    QPushButton* Button(int row) { return Find(QStringLiteral("Button") + QString::number(row)); }
    QString Caption(int row) {
        return Box()->findChild<QLabel*>(QStringLiteral("Labell") + QString::number(row))->text();
    }
};
