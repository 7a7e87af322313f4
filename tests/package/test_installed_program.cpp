// The program of the Debian package, as installed: it is started as a child process from
// the tree `dpkg-deb -x` made (KINEMOR_PACKAGE_ROOT), with the probe loaded into it, which
// reports what the program opens and shows and plays the user's part (see Probe.cpp).
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QStringList DataFiles = {QStringLiteral("obj1.bmp"), QStringLiteral("obj2.bmp"),
                               QStringLiteral("obj3.bmp"), QStringLiteral("Cool.avi")};

constexpr int CriticalIcon = 3; // QMessageBox::Critical

QString PackageRoot() {
    return qEnvironmentVariable("KINEMOR_PACKAGE_ROOT");
}
QString InstalledData() {
    return PackageRoot() + QStringLiteral("/usr/share/kinemor");
}

QString Canonical(const QString& folder) {
    return QFileInfo(folder).canonicalFilePath();
}

struct Run {
    bool Finished = false;
    int Status = -1;
    QStringList Reports; // the probe's lines, without their mark
};

Run Start(const QString& program, const QString& workingFolder, const QStringList& arguments = {}) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KINEMOR_PROBE));
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(workingFolder);
    child.setProgram(program);
    child.setArguments(arguments);
    child.start();
    Run run;
    // Generous: CI machines are small and busy; a healthy run takes a second or two.
    run.Finished = child.waitForFinished(120000);
    if (!run.Finished) {
        child.kill();
        child.waitForFinished();
    }
    run.Status = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    const QString mark = QStringLiteral("kinemor-probe: ");
    for (const QString& line : QString::fromUtf8(child.readAllStandardError()).split('\n')) {
        if (line.startsWith(mark))
            run.Reports << line.mid(mark.size());
        else if (!line.isEmpty())
            qInfo().noquote() << "program:" << line;
    }
    return run;
}

} // namespace

class TestInstalledProgram : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY2(!PackageRoot().isEmpty(), "KINEMOR_PACKAGE_ROOT names no extracted package");
        QVERIFY(QFileInfo(PackageRoot() + QStringLiteral("/usr/bin/kinemor")).isExecutable());
        for (const QString& name : DataFiles)
            QVERIFY(QFileInfo::exists(InstalledData() + '/' + name));
    }

    // Each sprite and the clip come from the working folder when it holds them, else from
    // the data folder installed beside the program.
    void startsAndFindsItsFiles_data() {
        QTest::addColumn<bool>("installed");     // else the program alone in a scratch folder
        QTest::addColumn<QStringList>("beside"); // files in the working folder
        QTest::newRow("installed, empty working folder") << true << QStringList();
        QTest::newRow("installed, its own obj1.bmp beside the user")
            << true << QStringList{QStringLiteral("obj1.bmp")};
        QTest::newRow("alone, all files in the working folder") << false << DataFiles;
    }
    void startsAndFindsItsFiles() {
        QFETCH(bool, installed);
        QFETCH(QStringList, beside);
        QTemporaryDir scratch;
        QTemporaryDir working;
        const QString program =
            installed ? PackageRoot() + QStringLiteral("/usr/bin/kinemor") : Alone(scratch);
        for (const QString& name : beside)
            QVERIFY(QFile::copy(InstalledData() + '/' + name, working.filePath(name)));

        const Run run = Start(program, working.path());
        QVERIFY2(run.Finished, qPrintable(run.Reports.join('\n')));
        QVERIFY2(run.Reports.filter(QStringLiteral("error-box")).isEmpty(),
                 qPrintable(run.Reports.join('\n')));
        QVERIFY(run.Reports.contains(QStringLiteral("shown Кинемор")));
        QVERIFY(run.Reports.contains(QStringLiteral("about")));
        QCOMPARE(run.Status, 0);

        // The program opens a file of the working folder by its name relative to that folder,
        // and tries it there first: a name the folder lacks fails there, then opens installed.
        QSet<QString> opened;
        for (const QString& report : run.Reports.filter(QRegularExpression("^open "))) {
            const bool ok = report.startsWith(QStringLiteral("open ok "));
            QString path = report.mid(ok ? 8 : 12);
            if (QFileInfo(path).isRelative()) path = working.filePath(path);
            const QFileInfo file(path);
            if (!ok) {
                QVERIFY2(!beside.contains(file.fileName()), qPrintable(report));
                QVERIFY2(Canonical(file.absolutePath()) == Canonical(working.path()),
                         qPrintable(report));
                continue;
            }
            const QString expected =
                Canonical(beside.contains(file.fileName()) ? working.path() : InstalledData());
            QVERIFY2(Canonical(file.absolutePath()) == expected, qPrintable(report));
            opened << file.fileName();
        }
        // The probe adds bodies until one of them has taken obj1.bmp.
        QVERIFY(opened.contains(QStringLiteral("obj1.bmp")));
        QVERIFY(opened.contains(QStringLiteral("Cool.avi")));
    }

    // Neither beside the user nor installed: today's error box, naming the working folder,
    // and status 1.
    void withoutItsFilesSaysWhichAndEnds() {
        QTemporaryDir scratch;
        QTemporaryDir working;
        const Run run = Start(Alone(scratch), working.path());
        QVERIFY2(run.Finished, qPrintable(run.Reports.join('\n')));
        QCOMPARE(run.Status, 1);
        const QStringList boxes = run.Reports.filter(QStringLiteral("error-box"));
        QCOMPARE(boxes.size(), 1);
        const QRegularExpression text(
            QStringLiteral("^error-box %1 Кинемор\\|Не удалось загрузить рисунок «obj[123]\\.bmp» "
                           "из папки «%2»\\.$")
                .arg(CriticalIcon)
                .arg(QRegularExpression::escape(Canonical(working.path()))));
        QVERIFY2(text.match(boxes.first()).hasMatch(), qPrintable(boxes.first()));
        QVERIFY(run.Reports.filter(QStringLiteral("shown")).isEmpty());
    }

    // "kinemor FILE.kinemor", as a double-click in the file manager starts it: the lesson of
    // the installed shelf is read, and no error box comes.
    void opensALessonOfTheShelf() {
        QTemporaryDir working;
        const QString lesson =
            InstalledData() + QStringLiteral("/lessons/09-horizontal-throw.kinemor");
        QVERIFY(QFileInfo(lesson).isFile());
        const Run run =
            Start(PackageRoot() + QStringLiteral("/usr/bin/kinemor"), working.path(), {lesson});
        QVERIFY2(run.Finished, qPrintable(run.Reports.join('\n')));
        QVERIFY2(run.Reports.filter(QStringLiteral("error-box")).isEmpty(),
                 qPrintable(run.Reports.join('\n')));
        QVERIFY2(run.Reports.contains(QStringLiteral("open ok ") + lesson),
                 qPrintable(run.Reports.join('\n')));
        QCOMPARE(run.Status, 0);
    }

  private:
    // A copy of the installed program alone, as in <scratch>/bin with no share/ beside it.
    static QString Alone(const QTemporaryDir& scratch) {
        const QString program = scratch.filePath(QStringLiteral("bin/kinemor"));
        if (!QDir().mkpath(scratch.filePath(QStringLiteral("bin"))) ||
            !QFile::copy(PackageRoot() + QStringLiteral("/usr/bin/kinemor"), program))
            qFatal("cannot copy the program");
        return program;
    }
};

QTEST_GUILESS_MAIN(TestInstalledProgram)
#include "test_installed_program.moc"
