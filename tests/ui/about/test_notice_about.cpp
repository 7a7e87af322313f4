#include <QAction>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "support/AppTest.h"
#include "support/Scripted.h"
#include "support/SourceData.h"
#include "support/StartedProgram.h"
#include "ui/about/AboutWindow.h"
#include "ui/about/ClipPlayer.h"
#include "ui/about/StartupNotice.h"
#include "ui/display/AviClip.h"
#include "ui/main/MainWindow.h"
#include "ui/panel/VectorEditor.h"

using namespace kinemor;

namespace {

// The four windows as the program creates them, with the main window on the screen.
struct Running : StartedProgram {
    TMain* w = main;
    TFormAbout* about = formAbout;
    TFormLogo* logo = formLogo;

    Running() : StartedProgram({}, Notice::Pending) { w->show(); }
    QAction* action(const char* name) { return w->findChild<QAction*>(QString::fromLatin1(name)); }
    QPushButton* logoOk() { return logo->findChild<QPushButton*>(QStringLiteral("BitBtn1")); }
    QPushButton* aboutOk() { return about->findChild<QPushButton*>(QStringLiteral("BitBtn1")); }
    Animate& player() { return about->Player(); }
    // Past the start-up notice, which then leaves the main window usable.
    bool noticeUp() {
        return QTest::qWaitFor([this] { return logo->isVisible(); }, 1000);
    }
    void dismissNotice() {
        if (noticeUp()) logoOk()->click();
    }
    // Opens the About window and lets the clip run past its first frame.
    bool aboutPlaying() {
        action("N11")->trigger();
        return about->isVisible() && player().IsPlaying() &&
               QTest::qWaitFor([this] { return player().CurrentFrame() != 0; }, 2000);
    }
};

// Runs `work` from the event loop, so an escaping error reaches the application's handler.
void FromEventLoop(std::function<void()> work) {
    auto* carrier = new QObject;
    QMetaObject::invokeMethod(
        carrier,
        [carrier, work] {
            carrier->deleteLater();
            work();
        },
        Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPoint ScreenCentre() {
    return QGuiApplication::primaryScreen()->availableGeometry().center();
}

bool CentredOnScreen(const QWidget& window) {
    const QPoint off = window.frameGeometry().center() - ScreenCentre();
    return qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1;
}

// The widgets of a window that can take the keyboard focus.
QList<QWidget*> Focusable(QWidget& window) {
    QList<QWidget*> list;
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus) list << child;
    return list;
}

QString CoolClipPath() {
    return AssetFile("Cool.avi");
}

} // namespace

class NoticeAboutTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { RecordedErrors().clear(); }

    void noticeOpensShortlyAfterStartUp() {
        Running r;
        QVERIFY(!r.w->isEnabled());
        QVERIFY(r.logo->isHidden());
        QTRY_VERIFY(r.logo->isVisible());
        QVERIFY(!r.w->isEnabled());
        QVERIFY(!r.w->findChild<QTimer*>(QStringLiteral("StartLogo"))->isActive());
        QVERIFY(CentredOnScreen(*r.logo));
        QVERIFY(r.about->isHidden());
        QVERIFY(r.formV->isHidden());
        QVERIFY(RecordedErrors().isEmpty());
    }

    // "LogoAboutBeta" starts the notice's 50 ms; a panel's "..." pressed within them opens
    // the vector editor, and then the notice appears over it. Whichever closes first, the
    // main window stays disabled until both are closed.
    void noticeOverTheEditor_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("notice's Ok, then the editor's Ok") << "notice"
                                                           << "editor Ok";
        QTest::newRow("notice's Ok, then Отмена") << "notice"
                                                  << "editor Cancel";
        QTest::newRow("editor's Ok, then the notice's") << "editor Ok"
                                                        << "notice";
        QTest::newRow("the editor's close box, then the notice's") << "editor close"
                                                                   << "notice";
    }
    void noticeOverTheEditor() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        Running r;
        r.dismissNotice();
        QVERIFY(r.w->isEnabled());
        r.action("BetaLogo1")->trigger();
        auto* startLogo = r.w->findChild<QTimer*>(QStringLiteral("StartLogo"));
        QVERIFY(startLogo->isActive());
        // The timer is scripted from here: it fires when the test says so.
        startLogo->stop();
        QTest::mouseClick(r.Find(QStringLiteral("Button1")), Qt::LeftButton);
        QVERIFY(r.formV->isVisible());
        r.w->StartLogoTimer();
        QVERIFY(r.logo->isVisible());
        QVERIFY(!r.w->isEnabled());
        // A click on the disabled main window brings it forward; the notice comes back above.
        r.w->activateWindow();
        QTRY_VERIFY(r.logo->isActiveWindow());

        const auto close = [&](const QString& which) {
            if (which == "notice") r.logoOk()->click();
            if (which == "editor Ok")
                r.formV->findChild<QPushButton*>(QStringLiteral("Ok"))->click();
            if (which == "editor Cancel")
                r.formV->findChild<QPushButton*>(QStringLiteral("Cancel"))->click();
            if (which == "editor close") r.formV->close();
        };
        close(first);
        QVERIFY(r.logo->isVisible() != r.formV->isVisible());
        QVERIFY(!r.w->isEnabled());
        close(second);
        QVERIFY(!r.logo->isVisible());
        QVERIFY(!r.formV->isVisible());
        QVERIFY(r.w->isEnabled());
    }

    void noticeDismissal_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("dismisses");
        QTest::newRow("mouse on Ok") << "mouse" << true;
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("Alt+O") << "alt+o" << true;
        QTest::newRow("close box") << "close" << true;
        QTest::newRow("Escape") << "escape" << false;
    }
    void noticeDismissal() {
        QFETCH(QString, how);
        QFETCH(bool, dismisses);
        Running r;
        QVERIFY(r.noticeUp());
        // Twice: after start-up, then called up again from "Помощь".
        for (int round = 0; round < 2; ++round) {
            QVERIFY(QTest::qWaitForWindowActive(r.logo));
            if (how == "mouse") QTest::mouseClick(r.logoOk(), Qt::LeftButton);
            if (how == "enter") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (how == "alt+o") QTest::keyClick(r.logo, Qt::Key_O, Qt::AltModifier);
            if (how == "close") QVERIFY(!r.logo->close());
            if (how == "escape") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // A mnemonic presses its button with a short animation, so Alt+O takes a moment.
            QTRY_COMPARE(r.logo->isVisible(), !dismisses);
            QCOMPARE(r.w->isEnabled(), dismisses);
            if (!dismisses) return;

            r.action("BetaLogo1")->trigger();
            QVERIFY(r.w->isEnabled());
            QVERIFY(r.noticeUp());
            QVERIFY(!r.w->isEnabled());
            QVERIFY(CentredOnScreen(*r.logo));
        }
    }

    void noticeLayout_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("Label1") << "Label1" << QPoint(20, 15) << "Перед Вами" << 16 << false
                                << false;
        QTest::newRow("Label8") << "Label8" << QPoint(120, 15) << "бета версия" << 16 << false
                                << true;
        QTest::newRow("Label7") << "Label7" << QPoint(226, 15) << "программы" << 16 << false
                                << false;
        QTest::newRow("Label3") << "Label3" << QPoint(43, 37) << "Кинемор" << 16 << true << false;
        QTest::newRow("Label5") << "Label5" << QPoint(68, 59) << "Мы приносим свои извинения" << 13
                                << false << false;
        QTest::newRow("Label2") << "Label2" << QPoint(52, 80) << "за ошибки и недочеты в программе"
                                << 13 << false << false;
        QTest::newRow("Label4") << "Label4" << QPoint(92, 104) << "Так как она находится" << 13
                                << false << false;
        QTest::newRow("Label6") << "Label6" << QPoint(94, 128) << "на стадии разработки" << 13
                                << false << false;
    }
    void noticeLayout() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QWidget main;
        TFormLogo logo(&main);
        auto* label = logo.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->font().pixelSize(), pixels);
        QCOMPARE(label->font().bold(), bold);
        QCOMPARE(label->font().italic(), italic);
        QVERIFY(!label->autoFillBackground());
        // The text fits inside the frame and clears the next label on its line.
        auto* bevel = logo.findChild<QFrame*>(QStringLiteral("Bevel1"));
        QVERIFY(bevel->geometry().contains(label->geometry()));
        for (QLabel* other : logo.findChildren<QLabel*>())
            QVERIFY2(other == label || !other->geometry().intersects(label->geometry()),
                     qPrintable(other->objectName()));
    }

    void noticeWindow() {
        QWidget main;
        TFormLogo logo(&main);
        QCOMPARE(logo.objectName(), QStringLiteral("FormLogo"));
        QCOMPARE(logo.windowTitle(), QStringLiteral("Загрузка..."));
        QCOMPARE(logo.size(), QSize(338, 223));
        QCOMPARE(logo.minimumSize(), logo.maximumSize());
        QVERIFY(!(logo.windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(!(logo.windowFlags() & Qt::WindowContextHelpButtonHint));
        auto* bevel = logo.findChild<QFrame*>(QStringLiteral("Bevel1"));
        QCOMPARE(bevel->geometry(), QRect(6, 8, 325, 161));
        QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
        QCOMPARE(logo.findChild<QLabel*>(QStringLiteral("Label8"))
                     ->palette()
                     .color(QPalette::WindowText),
                 QColor(Qt::black));
        QCOMPARE(logo.findChild<QLabel*>(QStringLiteral("Label3"))
                     ->palette()
                     .color(QPalette::WindowText),
                 QColor(Qt::blue));
        auto* ok = logo.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        QCOMPARE(ok->geometry(), QRect(134, 184, 66, 29));
        QCOMPARE(ok->text(), QStringLiteral("&Ok"));
        QVERIFY(!ok->icon().isNull());
        QVERIFY(ok->isDefault());
        QCOMPARE(Focusable(logo), QList<QWidget*>{ok});
    }

    void aboutWindow() {
        TFormAbout about;
        QCOMPARE(about.objectName(), QStringLiteral("FormAbout"));
        QCOMPARE(about.windowTitle(), QStringLiteral("О Программе..."));
        QCOMPARE(about.size(), QSize(403, 216));
        QCOMPARE(about.minimumSize(), about.maximumSize());
        QVERIFY(about.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(about.windowFlags() & Qt::WindowContextHelpButtonHint));
        auto* name = about.findChild<QLabel*>(QStringLiteral("StaticText1"));
        QCOMPARE(name->text(), QStringLiteral(" Кинемор "));
        QCOMPARE(name->geometry(), QRect(8, 24, 386, 33));
        QCOMPARE(name->frameShadow(), QFrame::Sunken);
        QCOMPARE(name->font().pixelSize(), 24);
        QVERIFY(name->font().bold());
        QVERIFY(name->sizeHint().width() <= name->width());
        auto* player = about.findChild<Animate*>(QStringLiteral("Animate1"));
        QCOMPARE(player->geometry(), QRect(88, 96, 60, 39));
        QVERIFY(!player->IsOpen());
        auto* ok = about.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        QCOMPARE(ok->geometry(), QRect(288, 160, 97, 41));
        QCOMPARE(ok->text(), QStringLiteral("Ok"));
        QCOMPARE(ok->font().pixelSize(), 19);
        QVERIFY(ok->font().bold());
        QVERIFY(!ok->icon().isNull());
        QVERIFY(ok->isDefault());
        QCOMPARE(Focusable(about), QList<QWidget*>{ok});
    }

    void aboutOpensWithTheClipRunning() {
        Running r;
        r.dismissNotice();
        QVERIFY(r.aboutPlaying());
        QVERIFY(r.w->isEnabled());
        QVERIFY(r.logo->isHidden());
        QVERIFY(CentredOnScreen(*r.about));
        QCOMPARE(r.player().size(), QSize(60, 39));
        QCOMPARE(r.player().FrameCount(), 16);
        QVERIFY(RecordedErrors().isEmpty());

        // A second "О программе ..." changes nothing: no reload, no restart.
        const int frame = r.player().CurrentFrame();
        r.action("N11")->trigger();
        QCOMPARE(r.player().CurrentFrame(), frame);
        QVERIFY(r.player().IsPlaying());
        QVERIFY(r.about->isVisible());
        QVERIFY(RecordedErrors().isEmpty());
    }

    // "Ok", Enter and Escape all press the button: hidden, stopped, closed; the next
    // opening plays from the first frame.
    void aboutOk_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("mouse on Ok") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void aboutOk() {
        QFETCH(int, key);
        Running r;
        r.dismissNotice();
        QVERIFY(r.aboutPlaying());
        QVERIFY(QTest::qWaitForWindowActive(r.about));
        if (key == 0)
            QTest::mouseClick(r.aboutOk(), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QVERIFY(r.about->isHidden());
        QVERIFY(!r.player().IsPlaying());
        QVERIFY(!r.player().IsOpen());
        QVERIFY(r.w->isEnabled());

        r.action("N11")->trigger();
        QVERIFY(r.about->isVisible());
        QVERIFY(r.player().IsPlaying());
        QCOMPARE(r.player().CurrentFrame(), 0);
    }

    void closeBoxKeepsTheClipRunning() {
        Running r;
        r.dismissNotice();
        QVERIFY(r.aboutPlaying());
        QVERIFY(r.about->close());
        QVERIFY(r.about->isHidden());
        QVERIFY(r.player().IsPlaying());
        // It goes on while hidden, and opening again does not restart it.
        const int hiddenAt = r.player().CurrentFrame();
        QVERIFY(QTest::qWaitFor(
            [&] { return r.player().CurrentFrame() != hiddenAt && r.player().CurrentFrame() != 0; },
            2000));
        const int frame = r.player().CurrentFrame();
        r.action("N11")->trigger();
        QVERIFY(r.about->isVisible());
        QCOMPARE(r.player().CurrentFrame(), frame);
        QVERIFY(r.player().IsPlaying());
        QVERIFY(RecordedErrors().isEmpty());
    }

    void clipThatCannotBePlayed_data() {
        QTest::addColumn<QByteArray>("file"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a clip") << QByteArray("RIFF\x04\0\0\0AVI ", 12);
    }
    void clipThatCannotBePlayed() {
        QFETCH(QByteArray, file);
        Running r;
        r.dismissNotice();
        const QString home = QDir::currentPath();
        QTemporaryDir folder;
        if (!file.isEmpty()) {
            QFile clip(folder.filePath(QStringLiteral("Cool.avi")));
            QVERIFY(clip.open(QIODevice::WriteOnly));
            clip.write(file);
        }
        QDir::setCurrent(folder.path());
        FromEventLoop([&] { r.action("N11")->trigger(); });
        QDir::setCurrent(home);
        QCOMPARE(RecordedErrors(), QStringList{QStringLiteral("Cannot open AVI")});
        QVERIFY(r.about->isVisible());
        QVERIFY(!r.player().IsOpen());
        QVERIFY(!r.player().IsPlaying());
        QCOMPARE(r.player().size(), QSize(60, 39));
        QVERIFY(r.w->isEnabled());

        // "Ok" closes it as usual, without a further message; with the clip back it plays.
        QTest::mouseClick(r.aboutOk(), Qt::LeftButton);
        QVERIFY(r.about->isHidden());
        QCOMPARE(RecordedErrors().size(), 1);
        QVERIFY(r.aboutPlaying());
        QCOMPARE(RecordedErrors().size(), 1);
    }

    void playerLoopsTheClip() {
        Animate player;
        player.Open(CoolClipPath());
        QVERIFY(player.IsOpen());
        QVERIFY(!player.IsPlaying());
        QCOMPARE(player.size(), QSize(60, 39));
        QCOMPARE(player.FrameCount(), 16);
        QCOMPARE(player.findChild<QTimer*>(QStringLiteral("FrameTimer"))->interval(), 100);
        QCOMPARE(player.CurrentFrame(), 0);
        QCOMPARE(player.grab().toImage().convertToFormat(QImage::Format_ARGB32),
                 player.FrameImage(0));

        player.Play();
        QVERIFY(player.IsPlaying());
        // Every frame in turn, then the first again.
        for (int k = 1; k <= 16; ++k) {
            player.NextFrame();
            QCOMPARE(player.CurrentFrame(), k % 16);
        }
        player.NextFrame();
        player.NextFrame();
        QCOMPARE(player.grab().toImage().convertToFormat(QImage::Format_ARGB32),
                 player.FrameImage(2));
        QVERIFY(player.FrameImage(2) != player.FrameImage(0));
        // Starting while it plays changes nothing.
        player.Play();
        QCOMPARE(player.CurrentFrame(), 2);
        // Its own timer moves it on.
        QVERIFY(QTest::qWaitFor([&] { return player.CurrentFrame() != 2; }, 1000));

        player.Stop();
        const int held = player.CurrentFrame();
        // Its timer is off, so nothing the event loop holds moves it on.
        QVERIFY(!player.IsPlaying());
        QCoreApplication::processEvents();
        QCOMPARE(player.CurrentFrame(), held);
        player.Close();
        QVERIFY(!player.IsOpen());
        QVERIFY(player.FrameImage(0).isNull());
        QVERIFY_THROWS_EXCEPTION(AviError, player.Play());
        QVERIFY(!player.IsPlaying());
    }

    // The clip tool's clip with another frame count in its main header: the player loops over
    // the stated frames, or over the chunks there are when the header states more.
    void playerPlaysTheFramesTheHeaderStates_data() {
        QTest::addColumn<quint32>("stated");
        QTest::addColumn<int>("played");
        QTest::newRow("10 of 16 chunks") << quint32(10) << 10;
        QTest::newRow("20 stated, 16 chunks") << quint32(20) << 16;
    }

    void playerPlaysTheFramesTheHeaderStates() {
        QFETCH(quint32, stated);
        QFETCH(int, played);
        QFile cool(CoolClipPath());
        QVERIFY(cool.open(QIODevice::ReadOnly));
        QByteArray bytes = cool.readAll();
        const qsizetype count = bytes.indexOf("avih") + 8 + 16;
        for (int i = 0; i < 4; ++i)
            bytes[count + i] = char((stated >> (8 * i)) & 0xFF);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Cool.avi"));
        QFile clip(path);
        QVERIFY(clip.open(QIODevice::WriteOnly));
        clip.write(bytes);
        clip.close();

        Animate player;
        player.Open(path);
        QCOMPARE(player.FrameCount(), played);
        player.Play();
        for (int k = 1; k <= 2 * played; ++k) {
            player.NextFrame();
            QCOMPARE(player.CurrentFrame(), k % played);
            QVERIFY(!player.FrameImage(player.CurrentFrame()).isNull());
        }
        QVERIFY(player.FrameImage(played).isNull());
    }

    void playerStaysEmptyWhenOpenFails() {
        QTemporaryDir folder;
        Animate player;
        player.resize(10, 10);
        QVERIFY_THROWS_EXCEPTION(AviError,
                                 player.Open(folder.filePath(QStringLiteral("Cool.avi"))));
        QVERIFY(!player.IsOpen());
        QCOMPARE(player.size(), QSize(10, 10));
        // A failed open after a good one leaves no trace of the old clip.
        player.Open(CoolClipPath());
        player.Play();
        QVERIFY_THROWS_EXCEPTION(AviError,
                                 player.Open(folder.filePath(QStringLiteral("Cool.avi"))));
        QVERIFY(!player.IsOpen());
        QVERIFY(!player.IsPlaying());
    }
};

KINEMOR_APP_TEST_MAIN(NoticeAboutTest)
#include "test_notice_about.moc"
