// The guide's lesson by ear, followed from its own text with the keyboard alone, as a blind
// pupil would, and heard through the accessibility interface as a screen reader hears it.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "support/SourceData.h"
#include "support/StartedProgram.h"
#include "ui/instruments/InstrumentsWindow.h"

using namespace kinemor;

namespace {

// What the screen reader was told: each event's kind and the name of what it concerns.
struct Heard {
    QAccessible::Event type;
    QString name;
};
QList<Heard>& Log() {
    static QList<Heard> log;
    return log;
}
void Listen(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    Log().append({event->type(), iface ? iface->text(QAccessible::Name) : QString()});
}
bool WasHeard(QAccessible::Event type, const QString& name) {
    for (const Heard& h : Log())
        if (h.type == type && h.name == name) return true;
    return false;
}

// The name of what the screen reader was last told has the focus.
QString LastFocus() {
    for (qsizetype i = Log().size() - 1; i >= 0; --i)
        if (Log()[i].type == QAccessible::Focus) return Log()[i].name;
    return {};
}

// The numbered steps of the guide's lesson by ear, as written.
QStringList LessonSteps() {
    QFile file(SourceFile("docs/guide.ru.md"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString guide = QString::fromUtf8(file.readAll());
    const qsizetype start = guide.indexOf(QStringLiteral("**Урок по слуху.**"));
    const qsizetype end = guide.indexOf(QStringLiteral("Чтобы услышать верхнюю точку"), start);
    if (start < 0 || end < 0) return {};
    const QString lesson = guide.mid(start, end - start);
    QStringList steps;
    const QRegularExpression item(QStringLiteral("^(\\d+)\\. "),
                                  QRegularExpression::MultilineOption);
    QRegularExpressionMatchIterator it = item.globalMatch(lesson);
    qsizetype previous = -1;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (previous >= 0) steps << lesson.mid(previous, m.capturedStart() - previous);
        previous = m.capturedEnd();
    }
    if (previous >= 0) steps << lesson.mid(previous);
    for (QString& s : steps)
        s = s.simplified();
    return steps;
}

// What a step says to type: the text after each "набрать".
QStringList Typed(const QString& step) {
    QStringList typed;
    const QRegularExpression number(QStringLiteral("набрать ([-0-9,]+?)(?=[,.]? |[,.]?$)"));
    QRegularExpressionMatchIterator it = number.globalMatch(step);
    while (it.hasNext())
        typed << it.next().captured(1);
    return typed;
}

struct BlindPupil;
void UpTo(BlindPupil& p, const char* item);

struct BlindPupil : StartedProgram {
    // The keys go where the keyboard's go: to an open menu, else to the focused control.
    QWidget* Target() {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        if (QWidget* focus = QApplication::focusWidget()) return focus;
        return QApplication::activeWindow();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Target(), key, modifiers);
    }
    void Type(const QString& text) { QTest::keyClicks(Target(), text); }
    // Tab (or Shift+Tab) until the control has the focus; false when a whole round misses it.
    bool TabTo(QWidget* control, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int i = 0; i < 40 && QApplication::focusWidget() != control; ++i)
            Press(Qt::Key_Tab, modifiers);
        return QApplication::focusWidget() == control;
    }
    static bool AllSelected(QWidget* w) {
        auto* edit = qobject_cast<QLineEdit*>(w);
        return edit && !edit->text().isEmpty() && edit->selectedText() == edit->text();
    }
    QComboBox* Selector() { return main->Panel().Selector(); }
    QMenu* Menu(const char* name) { return main->findChild<QMenu*>(QLatin1String(name)); }
};

// "Стрелкой вверх до" an item of «Сервис»: Up until it is the active one.
void UpTo(BlindPupil& p, const char* item) {
    QMenu* menu = p.Menu("N3");
    for (int i = 0; i < 12 && !(menu->activeAction() &&
                                menu->activeAction()->objectName() == QLatin1String(item));
         ++i)
        p.Press(Qt::Key_Up);
    QCOMPARE(menu->activeAction()->objectName(), QLatin1String(item));
}

} // namespace

class LessonByEarTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        Log().clear();
        QAccessible::installUpdateHandler(Listen);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    }
    void cleanup() {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }

    void lessonAsWritten() {
        const QStringList steps = LessonSteps();
        QCOMPARE(steps.size(), 12);
        // The values are typed as the guide prints them: a sign a field takes, never U+2212.
        for (const QString& step : steps)
            QVERIFY2(!step.contains(QRegularExpression(QStringLiteral("\u2212\\d"))),
                     qPrintable(step));

        BlindPupil p;
        QVERIFY(p.ShowActive());
        p.Find("Play_")->setFocus(Qt::OtherFocusReason);

        // 1. F10, Right to «Сервис», each menu named; Up to «Озвучивать опыт», Enter.
        QVERIFY(steps[0].contains(QStringLiteral("F10")));
        p.Press(Qt::Key_F10);
        QVERIFY(p.Menu("N1")->isVisible());
        QTRY_COMPARE(LastFocus(), QStringLiteral("Фаил"));
        // What the screen reader heard last after each move is the menu now open, not the
        // main window's control under it.
        for (const char16_t* menu : {u"Вставка", u"Опыты...", u"Сервис"}) {
            p.Press(Qt::Key_Right);
            QTRY_COMPARE(LastFocus(), QString::fromUtf16(menu));
        }
        QVERIFY(p.Menu("N3")->isVisible());
        UpTo(p, "N31");
        p.Press(Qt::Key_Return);
        QVERIFY(p.main->findChild<QAction*>("N31")->isChecked());
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);

        // 2. Escape: Stop.
        p.Press(Qt::Key_Escape);
        QVERIFY(p.m().Tempo.Stopped);

        // 3. Tab to the list; Up, then Down, each choice heard.
        QVERIFY(p.TabTo(p.Selector()));
        Log().clear();
        p.Press(Qt::Key_Up);
        QCOMPARE(p.m().Scene.Current, 0);
        // The screen reader hears the entry as the selector's name, told that it changed.
        QVERIFY(WasHeard(QAccessible::NameChanged, QStringLiteral("Окружающая среда")));
        p.Press(Qt::Key_Down);
        QCOMPARE(p.m().Scene.Current, 1);
        QVERIFY(WasHeard(QAccessible::NameChanged, QStringLiteral("Объект 1")));

        // 4. Tab to X; each field reached by Tab has its number selected; the guide's values.
        const QStringList coordinates = Typed(steps[3]);
        QCOMPARE(coordinates, (QStringList{"0", "-100", "100"}));
        QVERIFY(p.TabTo(p.Editt(4)));
        for (const QString& value : coordinates) {
            QVERIFY2(BlindPupil::AllSelected(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget()->objectName()));
            p.Type(value);
            p.Press(Qt::Key_Tab);
        }
        const TObj& ball = p.m().Scene.Objs(1);
        QCOMPARE(ball.Pos.X, 0.0);
        QCOMPARE(ball.Pos.Y, -100.0);
        QCOMPARE(ball.Pos.Z, 100.0);

        // 5. The focus on the velocity's "..." button; Space; the editor in X, selected; the
        // guide's "0, Tab, 25, Tab, 0, Tab"; Space on Ok; the focus back on the button.
        QPushButton* velocity = p.Find("Button3");
        QCOMPARE(QApplication::focusWidget(), velocity);
        QVERIFY(steps[4].contains(QStringLiteral("0, Tab, 25, Tab, 0, Tab")));
        p.Press(Qt::Key_Space);
        QTRY_VERIFY(p.formV->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), p.Edit(1));
        QVERIFY(BlindPupil::AllSelected(p.Edit(1)));
        for (const char* value : {"0", "25", "0"}) {
            QVERIFY(BlindPupil::AllSelected(QApplication::focusWidget()));
            p.Type(QString::fromLatin1(value));
            p.Press(Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Ok"));
        p.Press(Qt::Key_Space);
        QTRY_VERIFY(!p.formV->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), velocity);
        QCOMPARE(ball.V.Y, 25.0);

        // 6. Once more: the focus in X again, not on Ok; Tab reads Y's 25; Escape changes
        // nothing and gives the focus back.
        p.Press(Qt::Key_Space);
        QTRY_VERIFY(p.formV->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), p.Edit(1));
        QVERIFY(BlindPupil::AllSelected(p.Edit(1)));
        p.Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p.Edit(2));
        QCOMPARE(p.Edit(2)->text().trimmed(), QStringLiteral("25.0000"));
        p.Type(QStringLiteral("7"));
        p.Press(Qt::Key_Escape);
        QTRY_VERIFY(!p.formV->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), velocity);
        QCOMPARE(ball.V.Y, 25.0);

        // 7. Shift+Tab to the list, Up to the environment, Tab to g, the guide's 9,8, Tab;
        // back to «Объект 1».
        const QStringList g = Typed(steps[6]);
        QCOMPARE(g, QStringList{"9,8"});
        QVERIFY(p.TabTo(p.Selector(), Qt::ShiftModifier));
        p.Press(Qt::Key_Up);
        QCOMPARE(p.m().Scene.Current, 0);
        p.Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p.Editt(1));
        QVERIFY(BlindPupil::AllSelected(p.Editt(1)));
        p.Type(g[0]);
        p.Press(Qt::Key_Tab);
        QCOMPARE(p.m().Nature.g, 9.8);
        QVERIFY(p.TabTo(p.Selector(), Qt::ShiftModifier));
        p.Press(Qt::Key_Down);
        QCOMPARE(p.m().Scene.Current, 1);

        // 8. Tab to «Сохранить», Space.
        QVERIFY(p.TabTo(p.main->findChild<QToolButton*>("ToolButton6")));
        p.Press(Qt::Key_Space);
        QCOMPARE(p.m().Menuu.Saves[0].Item.Objs(1).Pos.Z, 100.0);

        // 9. Tab to «Начать опыт (вперёд)», Space; the run goes.
        QVERIFY(p.TabTo(p.Find("Play_")));
        p.Press(Qt::Key_Space);
        QVERIFY(!p.m().Tempo.Stopped);
        p.Ticks(20);

        // 10. Tab to «Пауза», Space.
        QVERIFY(p.TabTo(p.Find("Pause")));
        p.Press(Qt::Key_Space);
        QVERIFY(p.m().Tempo.Stopped);
        const double pausedAt = p.m().Nature.Time;
        const double pausedZ = ball.Pos.Z;
        QVERIFY(pausedZ < 100);

        // 11. F10, Right to «Сервис», Up to «Приборы...», Enter; Tab tours the figures;
        // Escape closes the window and leaves the run paused, its readings kept.
        p.Press(Qt::Key_F10);
        for (int i = 0; i < 3; ++i)
            p.Press(Qt::Key_Right);
        UpTo(p, "N30");
        p.Press(Qt::Key_Return);
        TFormInstruments& instruments = p.windows->Instruments();
        QTRY_VERIFY(instruments.isVisible());
        // The menu's closing hands the activation back to the main window offscreen, where no
        // window manager keeps it on the window just shown.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        instruments.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&instruments));
        const QString change = instruments.findChild<QLabel*>("Change")->text();
        QVERIFY(change != QStringLiteral("—"));
        p.Press(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget()->window() == &instruments);
        p.Press(Qt::Key_Escape);
        QTRY_VERIFY(!instruments.isVisible());
        QVERIFY(p.m().Tempo.Stopped);
        QCOMPARE(p.m().Nature.Time, pausedAt);
        QCOMPARE(ball.Pos.Z, pausedZ);
        QCOMPARE(instruments.findChild<QLabel*>("Change")->text(), change);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.Find("Pause")));

        // 12. Space on «Пауза»: the run goes on; Escape: Stop, the scene at its start.
        p.Press(Qt::Key_Space);
        QVERIFY(!p.m().Tempo.Stopped);
        p.Ticks(3);
        p.Press(Qt::Key_Escape);
        QVERIFY(p.m().Tempo.Stopped);
        QCOMPARE(ball.Pos.Z, 100.0);
    }

    // A field entered by Tab has its whole number selected, so that typing replaces it, also
    // when a tick of a run or a stored field rewrites the panel meanwhile.
    void fieldEnteredByTabIsSelected_data() {
        QTest::addColumn<bool>("running");
        QTest::newRow("stopped") << false;
        QTest::newRow("a run going") << true;
    }
    void fieldEnteredByTabIsSelected() {
        QFETCH(bool, running);
        BlindPupil p;
        QVERIFY(p.ShowActive());
        if (running) p.Find("Play_")->click();
        p.Editt(3)->setFocus(Qt::TabFocusReason);
        p.Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), p.Editt(4));
        p.Ticks(3);
        QVERIFY(BlindPupil::AllSelected(p.Editt(4)));
        p.Type(QStringLiteral("7"));
        p.Press(Qt::Key_Return);
        QCOMPARE(p.m().Scene.Objs(1).Pos.X, 7.0);
    }

    // Qt's own texts speak Russian as the program does: a field's context menu, whatever the
    // locale the program runs under.
    void qtTextsInRussian() {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm")))
            QSKIP("qt6-translations-l10n is not installed (scripts/setup.sh installs it)");
        BlindPupil p;
        std::unique_ptr<QMenu> menu(p.Editt(4)->createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text().remove(u'&').section(u'\t', 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("Отменить действие")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("Выделить всё")), qPrintable(texts.join(u'|')));
    }
};

QTEST_MAIN(LessonByEarTest)
#include "test_lesson_by_ear.moc"
