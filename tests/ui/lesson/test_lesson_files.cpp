// Lesson files through the real windows: the file dialogs driven as a user drives them, a failed
// save that keeps the old file, broken files that change nothing, a drop and the command line.
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <bit>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/lesson/LessonScene.h"
#include "support/DrivenProgram.h"
#include "support/SourceData.h"
#include "ui/instruments/InstrumentsWindow.h"
#include "ui/lesson/LessonFiles.h"

using namespace kinemor;

namespace {

// Runs drive on the modal widget of type T as soon as it is up: the dialog's exec() holds the
// caller, so the wait polls from the event loop the dialog runs.
template <class T> void WhenShown(std::function<void(T*)> drive) {
    QTimer::singleShot(0, [drive] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()))
            drive(w);
        else
            WhenShown<T>(drive);
    });
}

// Puts a name into the dialog's own name field and presses Enter, as a user does. (QTest types
// no Cyrillic, so the text goes in as an input method would put it.)
void TypeName(QFileDialog* dialog, const QString& name) {
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    field->selectAll();
    field->insert(name);
    QTest::keyClick(field, Qt::Key_Return);
}

// Everything an open could change, as text: the scene, the environment, every slot, the
// numbering, the run, the selector, the panel and the views of "Сервис". A program compared with
// another leaves out the sprite objects, which are each program's own, and the slots.
enum class Whole { OneProgram, AcrossPrograms };
QStringList Fingerprint(DrivenProgram& p, Whole whole = Whole::OneProgram) {
    const bool one = whole == Whole::OneProgram;
    Model& m = p.m();
    QStringList out;
    const auto bits = [](double x) { return QString::number(std::bit_cast<quint64>(x), 16); };
    const auto scene = [&](const TItem& item) {
        out << QString::number(item.Count) << QString::number(item.Current);
        for (int k = 1; k <= item.Count; ++k) {
            const TObj& o = item.Objs(k);
            out << QString::fromStdString(o.Name) << bits(o.Mass) << bits(o.Charge) << bits(o.Pos.X)
                << bits(o.Pos.Y) << bits(o.Pos.Z) << bits(o.V.X) << bits(o.V.Y) << bits(o.V.Z)
                << bits(o.Speed) << QString::number(o.Picture);
            if (one) out << QString::number(quintptr(o.Image.get()));
        }
    };
    const auto nature = [&](const TNature& n) {
        out << bits(n.g) << bits(n.E) << bits(n.K) << bits(n.Gconst) << bits(n.Time)
            << QString::fromStdString(n.Name);
    };
    scene(m.Scene);
    nature(m.Nature);
    for (const TSaves& slot : m.Menuu.Saves) {
        if (!one) break;
        scene(slot.Item);
        nature(slot.Nature);
        out << QString::number(slot.Counter);
    }
    out << QString::number(m.Menuu.Cur) << QString::number(m.Tempo.Rate) << bits(m.Tempo.Dt)
        << QString::number(m.Tempo.Stopped) << QString::number(m.PlayEnabled)
        << QString::number(p.PlayTimer()->isActive());
    auto* selector = p.main->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    for (int i = 0; i < selector->count(); ++i)
        out << selector->itemText(i);
    out << QString::number(selector->currentIndex());
    for (int row = 1; row <= 6; ++row)
        out << (p.Editt(row)->isVisible() ? p.Editt(row)->text() : QStringLiteral("hidden"));
    out << p.MaskTime()->text() << p.main->findChild<QLineEdit*>("Steping")->text();
    out << QString::number(p.Item("N27")->isChecked())
        << QString::number(p.Item("N28")->isChecked())
        << QString::number(p.Item("N32")->isChecked())
        << QString::number(p.Item("N33")->isChecked())
        << QString::number(p.windows->Instruments().isVisible());
    return out;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString Shipped(const char* name) {
    return SourceFile("data/lessons/") + QLatin1String(name) + QStringLiteral(".kinemor");
}

QByteArray Valid() {
    return Contents(Shipped("07-three-angles"));
}

QByteArray Replaced(const QByteArray& from, const QByteArray& to) {
    QByteArray text = Valid();
    return text.replace(from, to);
}

// A file size limit for this process for as long as it lives: writing past it fails as a full
// disk does, whoever runs the test.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

  private:
    rlimit old_{};
};

} // namespace

class LessonFilesTest : public QObject {
    Q_OBJECT
  private slots:
    // Сохранить in one program, Открыть in a fresh one: the same scene, selector, panel, speed
    // and views of "Сервис", and the snapshot is the opened scene.
    void saveThenOpenInAFreshProgram() {
        QTemporaryDir dir;
        const QString typed = dir.filePath(QStringLiteral("урок"));
        const QString written = typed + QStringLiteral(".kinemor");
        QStringList saved;
        {
            DrivenProgram a;
            QVERIFY(a.ShowActive());
            a.Load("N26");
            a.Find("Step_")->click();
            a.Find("Step_")->click();
            a.Item("N27")->trigger();
            a.Item("N28")->trigger();
            a.Item("N32")->trigger();
            a.Item("N30")->trigger();
            a.Choose(0);
            a.main->activateWindow();
            QStringList filters;
            WhenShown<QFileDialog>([&](QFileDialog* d) {
                filters = d->nameFilters();
                TypeName(d, typed);
            });
            a.Item("N7")->trigger();
            QCOMPARE(RecordedErrors(), QStringList());
            QCOMPARE(filters, QStringList({QStringLiteral("Опыты Кинемора (*.kinemor)"),
                                           QStringLiteral("Все файлы (*)")}));
            QVERIFY(QFileInfo(written).isFile());
            saved = Fingerprint(a, Whole::AcrossPrograms);
            // The next save proposes the file just written.
            QString proposed;
            WhenShown<QFileDialog>([&](QFileDialog* d) {
                proposed = d->selectedFiles().value(0);
                d->reject();
            });
            a.Item("N8")->trigger();
            QCOMPARE(proposed, written);
        }
        DrivenProgram b;
        QVERIFY(b.ShowActive());
        QString startedIn;
        WhenShown<QFileDialog>([&](QFileDialog* d) {
            startedIn = d->directory().absolutePath();
            TypeName(d, written);
        });
        b.Item("N6")->trigger();
        QCOMPARE(RecordedErrors(), QStringList());
        QCOMPARE(startedIn, QDir(QStringLiteral("lessons")).absolutePath());
        QCOMPARE(Fingerprint(b, Whole::AcrossPrograms), saved);
        QCOMPARE(b.m().Scene.Current, 0);
        QCOMPARE(b.m().Menuu.Saves[0].Item.Count, 2);
        QCOMPARE(b.m().Tempo.Rate, 3);
        QVERIFY(b.windows->Instruments().isVisible());
        QCOMPARE(b.Item("N27")->isChecked(), true);
        // Stop brings back the opened scene.
        b.m().Scene.Objs(1).Pos.X = 77;
        b.Find("Stop")->click();
        QCOMPARE(b.m().Scene.Objs(1).Pos.X, 0.0);
    }

    // A save that fails leaves the old file byte for byte and says why, naming the file.
    void failedSaveKeepsTheOldFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full") << "full"
                                   << "";
        QTest::newRow("a folder of that name") << "folder"
                                               << "так называется папка";
        QTest::newRow("no folder") << "nofolder"
                                   << "нет";
        QTest::newRow("no permission") << "readonly"
                                       << "нет прав на запись";
    }
    void failedSaveKeepsTheOldFile() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        DrivenProgram p;
        QVERIFY(p.ShowActive());
        p.Load("N17");
        const QString path = dir.filePath(QStringLiteral("старый.kinemor"));
        const QByteArray old = Valid();
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("старый.kinemor")));
            p.main->SaveLesson(path);
            QVERIFY(QFileInfo(path).isDir());
        } else if (kind == QLatin1String("nofolder")) {
            p.main->SaveLesson(dir.filePath(QStringLiteral("нет/урок.kinemor")));
            QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("нет"))));
        } else if (kind == QLatin1String("readonly")) {
            if (geteuid() == 0) QSKIP("the superuser writes into any folder");
            Put(path, old);
            QVERIFY(
                QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            p.main->SaveLesson(path);
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
            QCOMPARE(Contents(path), old);
        } else {
            // Through the dialogs: the name typed, the replacement confirmed, the disk full.
            Put(path, old);
            FileSizeLimit limit(256);
            WhenShown<QFileDialog>([&](QFileDialog* d) {
                WhenShown<QMessageBox>(
                    [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
                TypeName(d, path);
            });
            p.Item("N7")->trigger();
            QCOMPARE(Contents(path), old);
        }
        QCOMPARE(RecordedErrors().size(), 1);
        const QString error = RecordedErrors().constFirst();
        QVERIFY2(error.contains(QStringLiteral("не сохранён")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("урок.kinemor")) || error.contains(path),
                 qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // The old file where there was one, and no temporary file left beside it.
        const bool hadOld = kind == QLatin1String("full") || kind == QLatin1String("readonly");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), hadOld ? 1 : 0);
    }

    // Any file that is not a lesson this program opens shows the error box, naming the file and
    // what is wrong, and leaves the scene, the slots, the snapshot and the run as they were.
    void badFilesChangeNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray none;
        QTest::newRow("empty") << "file" << none << "файл пуст";
        QTest::newRow("truncated") << "file" << Valid().left(300) << "испорчен или оборван";
        QTest::newRow("not the format")
            << "file" << QByteArray("P6 10 10 255\n") << "не файл урока";
        QTest::newRow("later version")
            << "file" << Replaced("\"1.0\"", "\"2.0\"") << "более новая версия";
        QTest::newRow("a number that is not a number")
            << "file" << Replaced("\"mass\": 10.0", "\"mass\": 1e999") << "вне диапазона";
        QTest::newRow("a text where a number belongs")
            << "file" << Replaced("\"mass\": 10.0", "\"mass\": \"десять\"") << "должно быть число";
        QByteArray many = Valid();
        const QByteArray body =
            R"({"name":"a","mass":1,"charge":0,"position":[0,0,0],"velocity":[0,0,0],"speed":0,"picture":1})";
        QByteArray list;
        for (int i = 0; i < 101; ++i)
            list += (i ? "," : "") + body;
        many.replace("\"bodies\": [", "\"bodies\": [" + list + "], \"old\": [");
        QTest::newRow("101 bodies") << "file" << many << "101 тел";
        QTest::newRow("a negative count")
            << "file" << Replaced("\"current\": 1", "\"current\": -7") << "«current»";
        QTest::newRow("a huge count")
            << "file" << Replaced("\"counter\": 3", "\"counter\": 4294967296") << "«counter»";
        QTest::newRow("a name of a megabyte")
            << "file"
            << Replaced("\"name\": \"Объект 1\"", "\"name\": \"" + QByteArray(1 << 20, 'x') + "\"")
            << "больше 1024 КБ";
        QTest::newRow("invalid UTF-8")
            << "file" << Replaced("Объект 1", "\xd0\x28\xfe") << "испорчен";
        QTest::newRow("several hundred megabytes") << "huge" << none << "больше 1024 КБ";
        QTest::newRow("a FIFO") << "fifo" << none << "не обычный файл";
        QTest::newRow("a folder") << "folder" << none << "это папка";
        QTest::newRow("a link to /dev/zero") << "zero" << none << "не обычный файл";
        QTest::newRow("no such file") << "missing" << none << "такого файла нет";
        QTest::newRow("no read permission") << "unreadable" << Valid() << "нет прав на чтение";
    }
    void badFilesChangeNothing() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("плохой урок.kinemor"));
        const QByteArray native = QFile::encodeName(path);
        if (kind == QLatin1String("file") || kind == QLatin1String("unreadable")) Put(path, bytes);
        if (kind == QLatin1String("unreadable")) {
            if (geteuid() == 0) QSKIP("the superuser reads any file");
            QFile::setPermissions(path, QFileDevice::WriteOwner);
        }
        if (kind == QLatin1String("huge")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(300) * 1024 * 1024)); // sparse: no disk taken
        }
        if (kind == QLatin1String("fifo")) QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QFileInfo(path).fileName()));
        if (kind == QLatin1String("zero")) QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));

        DrivenProgram p;
        QVERIFY(p.ShowActive());
        p.Load("N18");
        p.Item("N27")->trigger();
        p.Play();
        p.Run(3);
        // A file the open dialog lists is chosen there, as a user does; the timer then waits,
        // or its ticks would move the run on while the dialog is up. A folder, a FIFO, a
        // device and a missing file are what a command line or a drop brings.
        const bool throughDialog = kind == QLatin1String("file") || kind == QLatin1String("huge") ||
                                   kind == QLatin1String("unreadable");
        if (!throughDialog) p.PlayTimer()->start();
        const QStringList before = Fingerprint(p);
        if (throughDialog) {
            WhenShown<QFileDialog>([&](QFileDialog* d) { TypeName(d, path); });
            p.Item("N6")->trigger();
        } else {
            p.main->OpenLesson(path);
        }
        QCOMPARE(Fingerprint(p), before);
        QCOMPARE(RecordedErrors().size(), 1);
        const QString error = RecordedErrors().constFirst();
        QVERIFY2(error.contains(QStringLiteral("«") + path + QStringLiteral("»")),
                 qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("не открыт")), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    // Each lesson of the shelf opens in the window, draws, and runs; a run going on goes on
    // with the opened bodies.
    void shelfOpensAndRuns_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("bodies");
        for (const QString& name : QDir(SourceFile("data/lessons"))
                                       .entryList({QStringLiteral("*.kinemor")}, QDir::Files)) {
            const Lesson lesson = ReadLessonFile(SourceFile("data/lessons/") + name);
            QTest::newRow(qPrintable(name))
                << SourceFile("data/lessons/") + name << int(lesson.Bodies.size());
        }
    }
    void shelfOpensAndRuns() {
        QFETCH(QString, file);
        QFETCH(int, bodies);
        DrivenProgram p;
        QVERIFY(p.ShowActive());
        p.Play();
        p.main->OpenLesson(file);
        QCOMPARE(RecordedErrors(), QStringList());
        QCOMPARE(p.m().Scene.Count, bodies);
        QCOMPARE(p.main->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->count(), bodies + 1);
        QVERIFY(!p.m().PlayEnabled);
        const double y = p.m().Scene.Objs(1).Pos.Y + p.m().Scene.Objs(1).Pos.Z;
        p.Run(5);
        QCOMPARE(RecordedErrors(), QStringList());
        QVERIFY(p.m().Nature.Time > 0);
        QVERIFY(p.m().Scene.Objs(1).Pos.Y + p.m().Scene.Objs(1).Pos.Z != y ||
                p.m().Scene.Objs(1).Mass > 1e20);
    }

    // A lesson may hold no body at all; the panel then shows the environment or nothing.
    void lessonWithoutBodies_data() {
        QTest::addColumn<int>("current");
        QTest::newRow("the environment shown") << 0;
        QTest::newRow("nothing shown") << -1;
    }
    void lessonWithoutBodies() {
        QFETCH(int, current);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("пусто.kinemor"));
        Lesson empty = ReadLessonFile(Shipped("07-three-angles"));
        empty.Bodies.clear();
        empty.Current = current;
        empty.Counter = 0;
        WriteLessonFile(path, empty);
        DrivenProgram p;
        QVERIFY(p.ShowActive());
        p.main->OpenLesson(path);
        QCOMPARE(RecordedErrors(), QStringList());
        QCOMPARE(p.m().Scene.Count, 0);
        QCOMPARE(p.m().Scene.Current, current);
        p.Play();
        p.Run(3);
        p.Item("N12")->trigger();
        QCOMPARE(p.m().Scene.Count, 1);
        QCOMPARE(p.m().Scene.Objs(1).Name, std::string("Объект 1"));
        QCOMPARE(RecordedErrors(), QStringList());
    }

    // A lesson file dropped from the file manager opens; anything else is not taken.
    void dropOpensALesson_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a lesson") << QList<QUrl>{QUrl::fromLocalFile(
                                         Shipped("10-planet-two-moons"))}
                                  << true;
        QTest::newRow("a web page")
            << QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))} << false;
        QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile(Shipped("01-orbit-yz")),
                                                  QUrl::fromLocalFile(Shipped("02-throw-at-angle"))}
                                   << false;
    }
    void dropOpensALesson() {
        QFETCH(QList<QUrl>, urls);
        QFETCH(bool, taken);
        DrivenProgram p;
        QVERIFY(p.ShowActive());
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(100, 100);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setAccepted(false);
        QApplication::sendEvent(p.main, &enter);
        QCOMPARE(enter.isAccepted(), taken);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p.main, &drop);
        QCOMPARE(p.m().Scene.Count, taken ? 3 : 1);
        QCOMPARE(RecordedErrors(), QStringList());
    }

    // "kinemor FILE.kinemor": the program starts and opens the file.
    void commandLineOpensTheFile() {
        ScriptedRandom random;
        random.Script.insert(random.Script.begin(), StartedProgram::ExperimentDraws(), 0);
        ScriptedClock clock;
        int count = 0;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* main = qobject_cast<TMain*>(w); main && main->model().Scene.Count > 1) {
                    count = main->model().Scene.Count;
                    main->setEnabled(true);
                    main->close();
                }
        });
        poll.start();
        RecordedErrors().clear();
        QCOMPARE(RunKinemor(App(), random, clock, Shipped("07-three-angles")), 0);
        QCOMPARE(count, 3);
        QCOMPARE(RecordedErrors(), QStringList());
    }
};

KINEMOR_APP_TEST_MAIN(LessonFilesTest)
#include "test_lesson_files.moc"
