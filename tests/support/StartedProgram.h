#pragma once

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <memory>

#include "support/AppTest.h"
#include "support/Scripted.h"
#include "support/Typing.h"
#include "ui/about/AboutWindow.h"
#include "ui/about/StartupNotice.h"
#include "ui/instruments/InstrumentsWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/panel/PropertyPanel.h"
#include "ui/panel/VectorEditor.h"
#include "ui/start/ProgramWindows.h"

using namespace kinemor;

// The program's four windows as the program builds them, with scripted randomness and a
// scripted clock.
struct StartedProgram {
    enum class Notice {
        Dismissed, // as if the start-up notice had been dismissed: the main window takes input
        Pending,   // as created: the main window disabled, the notice due in 50 ms
    };

    ScriptedRandom random;
    ScriptedClock clock;
    std::unique_ptr<ProgramWindows> windows;
    TMain* main = nullptr;
    TFormV* formV = nullptr;
    TFormAbout* formAbout = nullptr;
    TFormLogo* formLogo = nullptr;

    // The built-in experiments take the first draws (ExperimentDraws); the script is for the
    // bodies after them, and when it runs out every coordinate is 0.
    explicit StartedProgram(std::deque<int> script = {}, Notice notice = Notice::Dismissed) {
        random.Script = std::move(script);
        random.Script.insert(random.Script.begin(), ExperimentDraws(), 0);
        windows = std::make_unique<ProgramWindows>(random, clock);
        main = &windows->Main();
        formV = &windows->FormV();
        formAbout = &windows->FormAbout();
        formLogo = &windows->FormLogo();
        if (notice == Notice::Dismissed) {
            main->findChild<QTimer*>(QStringLiteral("StartLogo"))->stop();
            main->setEnabled(true);
        }
        RecordedErrors().clear();
    }

    // How many draws the start-up makes before its first body's: those of the built-in
    // experiments, counted once by building them as the start-up does on a headless model.
    static int ExperimentDraws() {
        static const int draws = [] {
            TestModel t;
            t->Nature.Init();
            t->Scene.Init();
            t->Menuu.Init(*t);
            return static_cast<int>(t.Random.Limits.size());
        }();
        return draws;
    }

    // Body 1 at (40, 20, 10) with charge 2, every later body at the origin.
    static std::deque<int> FirstBodyAt40_20_10() { return {40, 0, 40, 1, 40, 3, 2, 0}; }

    bool ShowActive() {
        main->show();
        main->activateWindow();
        return QTest::qWaitForWindowActive(main);
    }
    Model& m() { return main->model(); }
    QLineEdit* Editt(int row) {
        return main->findChild<QLineEdit*>(QStringLiteral("Editt") + QString::number(row));
    }
    QLineEdit* MaskTime() { return main->findChild<QLineEdit*>(QStringLiteral("MaskTime")); }
    QPushButton* Find(const QString& name) { return main->findChild<QPushButton*>(name); }
    QLineEdit* Edit(int i) {
        return formV->findChild<QLineEdit*>(QStringLiteral("Edit") + QString::number(i));
    }
    QTimer* PlayTimer() { return main->findChild<QTimer*>(QStringLiteral("Play_On_Timer")); }

    // What n firings of the play timer do, without waiting for them: a tick runs only
    // while the timer is on, as in the event loop.
    void Ticks(int n) {
        for (int k = 0; k < n; ++k)
            if (PlayTimer()->isActive()) main->Play_On_TimerTimer();
    }

    // The user's choice in the selector.
    void Choose(int entry) {
        main->Panel().Selector()->setCurrentIndex(entry);
        main->Panel().ComboBox1Change(entry);
    }
};

// The main window shown and «Приборы» opened from its menu, as a child started on an offscreen
// screen of a given size lays them out; false when either window never came up.
inline bool ShowWithInstruments(StartedProgram& program) {
    TMain& main = *program.main;
    main.show();
    if (!QTest::qWaitForWindowExposed(&main)) return false;
    main.findChild<QAction*>(QStringLiteral("N30"))->trigger();
    return QTest::qWaitForWindowExposed(&program.windows->Instruments());
}
