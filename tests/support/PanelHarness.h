#pragma once

// A stand-in for the main window around the property panel and the vector editor: the
// group box, the clock field and the forward-play button, and a headless model whose host
// feeds the selector and the panel.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <exception>
#include <memory>

#include "core/model/Model.h"
#include "support/AppTest.h"
#include "support/Scripted.h"
#include "ui/panel/PropertyPanel.h"
#include "ui/panel/VectorEditor.h"

// The model's window side, wired to the panel the way the main window wires it.
class PanelHost : public NullHost {
  public:
    PropertyPanel* Panel = nullptr;
    int Draws = 0;
    int AppendEntry(const std::string& caption) override {
        Panel->Selector()->addItem(QString::fromStdString(caption));
        return Panel->Selector()->count() - 1;
    }
    void RemoveEntry(int index) override { Panel->Selector()->removeItem(index); }
    void SelectEntry(int index) override { Panel->Selector()->setCurrentIndex(index); }
    void DrawScene() override {
        ++Draws;
        Panel->ShowProps();
    }
    void ShowObj(int k) override { Panel->ShowObj(k); }
    void ShowProps() override { Panel->ShowProps(); }
};

struct PanelHarness {
    PanelHost Host;
    ScriptedRandom Random;
    Model M{Host, Random};
    QWidget Window;
    QGroupBox* Box = nullptr;
    QLineEdit* MaskTime = nullptr;
    QPushButton* Play = nullptr;
    PropertyPanel* Panel = nullptr;
    std::unique_ptr<TFormV> FormV;

    // Start-up with `bodies` bodies; the first one stands at (30, 30, 30) with charge 3,
    // later ones at the origin with charge 0. The panel shows body 1.
    explicit PanelHarness(int bodies = 1) {
        Window.setObjectName(QStringLiteral("Main"));
        Window.setWindowTitle(QStringLiteral("Кинемор"));
        Window.resize(622, 405);
        Box = new QGroupBox(QStringLiteral("Свойства Объектов"), &Window);
        Box->setObjectName(QStringLiteral("GroupBox1"));
        Box->setGeometry(369, 152, 248, 232);
        MaskTime = new QLineEdit(&Window);
        MaskTime->setObjectName(QStringLiteral("MaskTime"));
        MaskTime->setReadOnly(true);
        MaskTime->setGeometry(369 + 89, 22 + 93, 69, 24);
        Play = new QPushButton(&Window);
        Play->setObjectName(QStringLiteral("Play_"));
        Play->setGeometry(369 + 141, 22 + 38, 32, 32);
        Panel = new PropertyPanel(Box, M, MaskTime, Play, [this] { Host.DrawScene(); });
        Host.Panel = Panel;
        FormV = std::make_unique<TFormV>(&Window, M, *Panel);
        Panel->SetVectorEditor(FormV.get());

        M.Nature.Init();
        M.Scene.Init();
        Host.AppendEntry(M.Nature.Name);
        // a, b for X, Y and Z (a / (b + 1)), the charge, the sprite's digit.
        Random.Script = {30, 0, 60, 1, 90, 2, 3, 0};
        for (int i = 0; i < bodies; ++i)
            M.Scene.Add(M);
        M.Tempo.Init();
        SaveSlot(M, 0);
        M.Scene.Current = 1;
        Panel->ShowProps();
        RecordedErrors().clear();
    }

    // Real focus changes need a shown, active window.
    bool ShowActive() {
        Window.show();
        Window.activateWindow();
        return QTest::qWaitForWindowActive(&Window);
    }

    QLineEdit* Editt(int row) const {
        return Box->findChild<QLineEdit*>(QStringLiteral("Editt") + QString::number(row));
    }
    QPushButton* Button(int row) const {
        return Box->findChild<QPushButton*>(QStringLiteral("Button") + QString::number(row));
    }
    QString Caption(int row) const {
        return Box->findChild<QLabel*>(QStringLiteral("Labell") + QString::number(row))->text();
    }

    // Gives the field the focus as a click would and replaces its text by typing.
    static void TypeInto(QLineEdit* field, const QString& keys) {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, keys);
    }
};
