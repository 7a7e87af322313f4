#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "ui/app/StartupNotice.h"
#include "ui/app/MainWindow.h"
#include "ui/panel/PropertyPanel.h"
#include "ui/panel/VectorEditor.h"
#include "support/AppTest.h"
#include "support/Scripted.h"

// The program's windows after start-up, with the notice already dismissed.
struct ProgramWindows {
    ScriptedRandom random;
    ScriptedClock clock;
    std::unique_ptr<TMain> main;
    std::unique_ptr<TFormV> formV;
    std::unique_ptr<TFormLogo> formLogo;

    ProgramWindows() {
        // The six experiments take the first 80 draws; body 1 then stands at (40, 20, 10),
        // and every later body at the origin.
        random.Script.assign(80, 0);
        random.Script.insert(random.Script.end(), {40, 0, 40, 1, 40, 3, 2, 0});
        main = std::make_unique<TMain>(random, clock);
        formV = std::make_unique<TFormV>(main.get(), main->model(), main->Panel());
        formLogo = std::make_unique<TFormLogo>(main.get());
        main->SetForms(formV.get(), nullptr, formLogo.get());
        main->findChild<QTimer*>(QStringLiteral("StartLogo"))->stop();
        main->setEnabled(true);
        RecordedErrors().clear();
    }
    bool ShowActive() {
        main->show();
        main->activateWindow();
        return QTest::qWaitForWindowActive(main.get());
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

    // The user's choice in the selector.
    void Choose(int entry) {
        main->Panel().Selector()->setCurrentIndex(entry);
        main->Panel().ComboBox1Change(entry);
    }

    // Types over a field's text and confirms it with Enter, as a user would.
    static void Type(QLineEdit* field, const QString& text) {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
};
