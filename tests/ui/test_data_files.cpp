#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/display/DataFiles.h"

namespace {

void Touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("BM");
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
