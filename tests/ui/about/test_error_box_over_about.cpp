// The error box of a failing About window: the window kept on top must not hide it. The box
// comes over About, kept on top as well, active and with the focus, whatever made the clip
// unreadable.
#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "support/StartedProgram.h"

using namespace kinemor;

namespace {

enum class Clip { Missing, Fifo, DeviceLink };

struct SeenBox {
    bool Seen = false;
    bool Active = false;
    bool OverAbout = false;
    bool OnTop = false;
    bool Focused = false;
    QString Text;
};

} // namespace

Q_DECLARE_METATYPE(Clip)

class ErrorBoxOverAboutTest : public QObject {
    Q_OBJECT
  private slots:
    void clipErrorBoxIsAboveAbout_data() {
        QTest::addColumn<Clip>("clip");
        QTest::newRow("missing") << Clip::Missing;
        QTest::newRow("a FIFO") << Clip::Fifo;
        QTest::newRow("a link to a device") << Clip::DeviceLink;
    }
    void clipErrorBoxIsAboveAbout() {
        QFETCH(Clip, clip);
        StartedProgram r;
        QVERIFY(r.ShowActive());
        QTemporaryDir folder;
        const QByteArray path = folder.filePath(QStringLiteral("Cool.avi")).toLocal8Bit();
        if (clip == Clip::Fifo) QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        if (clip == Clip::DeviceLink) QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        const QString home = QDir::currentPath();
        QDir::setCurrent(folder.path());

        // Looks at the box from within its own event loop, then closes it.
        SeenBox seen;
        QTimer look;
        QElapsedTimer since;
        since.start();
        look.setInterval(10);
        connect(&look, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen.Seen = true;
            seen.Text = box->text();
            seen.Active = QApplication::activeWindow() == box;
            seen.OverAbout = box->parentWidget() == r.formAbout;
            seen.OnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            seen.Focused = box->isAncestorOf(QApplication::focusWidget());
            if ((seen.Active && seen.Focused) || since.elapsed() > 5000) {
                look.stop();
                box->accept();
            }
        });
        look.start();
        r.main->findChild<QAction*>(QStringLiteral("N11"))->trigger();
        QDir::setCurrent(home);
        QVERIFY(seen.Seen);
        QCOMPARE(seen.Text, QStringLiteral("Cannot open AVI"));
        QVERIFY(seen.OverAbout);
        QVERIFY(seen.OnTop);
        QVERIFY(seen.Active);
        QVERIFY(seen.Focused);
        // With the box gone About answers its "Ok" again.
        QVERIFY(r.formAbout->isVisible());
        r.formAbout->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        QVERIFY(r.formAbout->isHidden());
    }
};

// The program's application object without a recording sink: the real box shows.
int main(int argc, char** argv) {
    KinemorApplication app(argc, argv);
    UseProgramFont(app);
    ErrorBoxOverAboutTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_error_box_over_about.moc"
