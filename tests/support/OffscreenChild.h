#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "ui/start/KinemorApplication.h"

// The test program run again as a child ("--child" then the options) on one offscreen screen of
// the given size, as a classroom's screen or projector: what it printed and how it ended.
struct ChildRun {
    int Status = -1;
    QString Out;
    QString Err;
};

inline ChildRun RunChild(QSize screen, const QStringList& options) {
    // A Latin name: Qt reads the platform's options as Latin-1.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/screen-XXXXXX"));
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral(R"({"screens": [{"name": "projector", "x": 0, "y": 0,
        "width": %1, "height": %2}]})")
                   .arg(screen.width())
                   .arg(screen.height())
                   .toUtf8());
    file.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + options);
    child.waitForFinished(60000);
    return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1,
            QString::fromUtf8(child.readAllStandardOutput()),
            QString::fromUtf8(child.readAllStandardError())};
}

// main() of a test that runs itself again as a child: "--child" hands the command line after it,
// under the test's own name, to child; otherwise Test's functions run.
template <typename Test> int ChildOrTests(int argc, char** argv, int (*child)(int, char**)) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
        argv[1] = argv[0];
        return child(argc - 1, argv + 1);
    }
    KinemorApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
