#include <QtTest>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "ui/display/DataFiles.h"
#include "ui/display/Sprites.h"

using namespace kinemor;

namespace {

void Touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("BM");
}

// A sprite whose size tells which copy was read.
void WriteSprite(const QString& path, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path, "BMP"));
}

// A reader that waits in open() for a FIFO's writer would stop the test for good. After a
// few seconds this plays the writer, again and again, so such a wait ends and the test fails.
class FifoWatch {
  public:
    explicit FifoWatch(const QString& fifo)
        : path_(QFile::encodeName(fifo)), thread_([this] { Watch(); }) {}
    ~FifoWatch() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    bool Fired() const { return fired_; }

  private:
    void Watch() {
        std::unique_lock lock(mutex_);
        std::chrono::milliseconds wait(5000);
        while (!wake_.wait_for(lock, wait, [this] { return done_; })) {
            fired_ = true;
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            wait = std::chrono::milliseconds(50);
        }
    }

    QByteArray path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

// What may lie in the working folder under a sprite's name.
void MakeKind(const QString& kind, const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (kind == "regular file") {
        WriteSprite(path, QSize(3, 2));
    } else if (kind == "link to a file") {
        WriteSprite(path + QStringLiteral(".mine"), QSize(3, 2));
        QVERIFY(QFile::link(path + QStringLiteral(".mine"), path));
    } else if (kind == "FIFO") {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "dangling link") {
        QVERIFY(QFile::link(path + QStringLiteral(".gone"), path));
    } else {
        QFAIL("unknown kind");
    }
}

} // namespace

// Where a sprite or the clip is read from, with a made-up working directory and a made-up
// installed tree <root>/bin, <root>/share/kinemor in place of the real ones.
class TestDataFiles : public QObject {
    Q_OBJECT
  private slots:
    void lookup_data() {
        QTest::addColumn<bool>("inWorking");
        QTest::addColumn<bool>("installedFolder"); // <root>/share/kinemor exists
        QTest::addColumn<bool>("inInstalled");
        QTest::addColumn<bool>("fromInstalled"); // else from the working directory
        QTest::newRow("working only") << true << true << false << false;
        QTest::newRow("a user's own file wins") << true << true << true << false;
        QTest::newRow("installed only") << false << true << true << true;
        QTest::newRow("neither: the working folder is named") << false << true << false << false;
        QTest::newRow("not installed, no file") << false << false << false << false;
    }
    void lookup() {
        QFETCH(bool, inWorking);
        QFETCH(bool, installedFolder);
        QFETCH(bool, inInstalled);
        QFETCH(bool, fromInstalled);
        QTemporaryDir working;
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        const QString data = root.filePath(QStringLiteral("share/kinemor"));
        if (installedFolder) QVERIFY(QDir().mkpath(data));
        for (const QString& name : {QStringLiteral("obj1.bmp"), QStringLiteral("Cool.avi")}) {
            if (inWorking) Touch(QDir(working.path()).filePath(name));
            if (inInstalled) Touch(QDir(data).filePath(name));
            const QString folder =
                DataFileFolder(name, working.path(), root.filePath(QStringLiteral("bin")));
            QCOMPARE(folder, fromInstalled ? data : working.path());
        }
    }

    // Another file of the set being beside the user is no reason to skip the installed one.
    void eachFileOnItsOwn() {
        QTemporaryDir working;
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("share/kinemor"));
        QVERIFY(QDir().mkpath(data));
        Touch(QDir(working.path()).filePath(QStringLiteral("obj1.bmp")));
        Touch(QDir(data).filePath(QStringLiteral("obj2.bmp")));
        const QString bin = root.filePath(QStringLiteral("bin"));
        QCOMPARE(DataFileFolder(QStringLiteral("obj1.bmp"), working.path(), bin), working.path());
        QCOMPARE(DataFileFolder(QStringLiteral("obj2.bmp"), working.path(), bin), data);
    }

    // Only a regular file, or a link to one, is the user's own sprite. Anything else under its
    // name is passed over for the installed copy, or, with none, fails as a missing file does;
    // a FIFO never holds the program up.
    void kindsOfFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("read"); // "working", "installed" or "error"
        QTest::newRow("regular file") << "regular file" << true << "working";
        QTest::newRow("link to a file") << "link to a file" << true << "working";
        QTest::newRow("FIFO") << "FIFO" << true << "installed";
        QTest::newRow("folder") << "folder" << true << "installed";
        QTest::newRow("dangling link") << "dangling link" << true << "installed";
        QTest::newRow("FIFO, nothing installed") << "FIFO" << false << "error";
        QTest::newRow("folder, nothing installed") << "folder" << false << "error";
        QTest::newRow("dangling link, nothing installed") << "dangling link" << false << "error";
    }
    void kindsOfFile() {
        QFETCH(QString, kind);
        QFETCH(bool, installed);
        QFETCH(QString, read);
        QTemporaryDir working;
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("share/kinemor"));
        QVERIFY(QDir().mkpath(data));
        if (installed) WriteSprite(QDir(data).filePath(QStringLiteral("obj1.bmp")), QSize(5, 4));
        const QString mine = QDir(working.path()).filePath(QStringLiteral("obj1.bmp"));
        MakeKind(kind, mine);
        FifoWatch watch(mine);

        const DataFileChoice choice = ChooseDataFile(QStringLiteral("obj1.bmp"), working.path(),
                                                     root.filePath(QStringLiteral("bin")));
        QCOMPARE(choice.Folder, read == "installed" ? data : working.path());
        QSize size;
        try {
            const LoadedSprite sprite = LoadSpriteFile(choice, 1);
            size = QSize(sprite.Width, sprite.Height);
        } catch (const std::runtime_error& error) {
            QVERIFY(QString::fromStdString(error.what()).contains(QStringLiteral("obj1.bmp")));
        }
        QVERIFY(!watch.Fired());
        if (read == "working") QCOMPARE(size, QSize(3, 2));
        if (read == "installed") QCOMPARE(size, QSize(5, 4));
        if (read == "error") QVERIFY(!size.isValid());
    }

    // The kind is judged on what is opened: a sprite replaced by a FIFO after the choice
    // fails at once, as a missing one does.
    void replacedAfterTheChoice() {
        QTemporaryDir working;
        const QString mine = QDir(working.path()).filePath(QStringLiteral("obj1.bmp"));
        WriteSprite(mine, QSize(3, 2));
        const DataFileChoice choice =
            ChooseDataFile(QStringLiteral("obj1.bmp"), working.path(), QString());
        QCOMPARE(choice.Folder, working.path());
        QVERIFY(QFile::remove(mine));
        MakeKind(QStringLiteral("FIFO"), mine);
        FifoWatch watch(mine);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, LoadSpriteFile(choice, 1));
        QVERIFY(!watch.Fired());
    }

    // A sprite that cannot be read is reported from the folder it was read from: the working
    // directory when the fault is there (or nothing is anywhere), the installed data folder
    // when the working directory has nothing under the name and the installed copy is bad.
    void folderInTheMessage_data() {
        QTest::addColumn<QString>("where"); // "working" or "installed": where the bad file is
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("named"); // the folder the error names
        for (const char* where : {"working", "installed"})
            for (const char* kind :
                 {"FIFO", "folder", "dangling link", "unreadable", "cut short", "not a bitmap"})
                QTest::addRow("%s: %s", where, kind) << where << kind << where;
        QTest::newRow("nowhere") << "none"
                                 << "missing"
                                 << "working";
        QTest::newRow("both bad: the working one") << "both"
                                                   << "FIFO"
                                                   << "working";
    }
    void folderInTheMessage() {
        QFETCH(QString, where);
        QFETCH(QString, kind);
        QFETCH(QString, named);
        if (kind == "unreadable" && ::geteuid() == 0) QSKIP("root reads any file");
        QTemporaryDir working;
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("share/kinemor"));
        QVERIFY(QDir().mkpath(data));
        const auto make = [&](const QString& folder) {
            const QString path = QDir(folder).filePath(QStringLiteral("obj2.bmp"));
            if (kind == "unreadable") {
                WriteSprite(path, QSize(3, 2));
                QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
            } else if (kind == "cut short") {
                WriteSprite(path, QSize(3, 2));
                QVERIFY(QFile::resize(path, 40));
            } else if (kind == "not a bitmap") {
                Touch(path);
            } else {
                MakeKind(kind, path);
            }
        };
        if (where == "working" || where == "both") make(working.path());
        if (where == "installed" || where == "both") make(data);
        const DataFileChoice choice = ChooseDataFile(QStringLiteral("obj2.bmp"), working.path(),
                                                     root.filePath(QStringLiteral("bin")));
        QString text;
        try {
            LoadSpriteFile(choice, 2);
        } catch (const std::runtime_error& error) {
            text = QString::fromStdString(error.what());
        }
        const QString folder = named == "installed" ? data : working.path();
        QVERIFY2(
            text.contains(
                QStringLiteral("«obj2.bmp» из папки «%1»").arg(QDir::toNativeSeparators(folder))),
            qPrintable(text));
    }

    // Without an application object there is no program folder to start from.
    void noProgramFolder() {
        QTemporaryDir working;
        QCOMPARE(DataFileFolder(QStringLiteral("obj1.bmp"), working.path(), QString()),
                 working.path());
    }

    void installedDataFolder_data() {
        QTest::addColumn<QString>("programDir");
        QTest::addColumn<QString>("expected");
        QTest::newRow("/usr") << "/usr/bin"
                              << "/usr/share/kinemor";
        QTest::newRow("/usr/local") << "/usr/local/bin"
                                    << "/usr/local/share/kinemor";
        QTest::newRow("trailing slash") << "/opt/kinemor/bin/"
                                        << "/opt/kinemor/share/kinemor";
        QTest::newRow("extracted package") << "/tmp/x/usr/bin"
                                           << "/tmp/x/usr/share/kinemor";
    }
    void installedDataFolder() {
        QFETCH(QString, programDir);
        QFETCH(QString, expected);
        QCOMPARE(InstalledDataFolder(programDir), expected);
    }

    // The program's own lookup: the working directory it runs in comes first.
    void workingDirectoryOfTheProgram() {
        QTemporaryDir working;
        Touch(QDir(working.path()).filePath(QStringLiteral("obj3.bmp")));
        const QString home = QDir::currentPath();
        QDir::setCurrent(working.path());
        const QString folder = DataFileFolder(QStringLiteral("obj3.bmp"));
        QDir::setCurrent(home);
        QCOMPARE(QDir(folder).canonicalPath(), QDir(working.path()).canonicalPath());
    }
};

QTEST_GUILESS_MAIN(TestDataFiles)
#include "test_data_files.moc"
