#include "ui/display/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "ui/display/RegularFile.h"

namespace {

bool IsRegularFile(const QString& path) {
    const int fd = OpenRegularFile(QFile::encodeName(path).constData());
    CloseFile(fd);
    return fd >= 0;
}

bool Taken(const QString& path) {
    return NameTaken(QFile::encodeName(path).constData());
}

// inWorking: how fileName in the working directory is opened.
DataFileChoice Choose(const QString& fileName, const QString& inWorking, const QString& workingDir,
                      const QString& programDir) {
    if (IsRegularFile(inWorking) || programDir.isEmpty()) return {inWorking, workingDir};
    const QString installed = InstalledDataFolder(programDir);
    const QString path = QDir(installed).filePath(fileName);
    if (IsRegularFile(path)) return {path, installed};
    // Neither can be read. The error names the folder where the file was looked for and found
    // in some form (a FIFO, a file the user may not read): the installed folder when only it
    // has something under the name, else the working directory.
    if (!Taken(inWorking) && Taken(path)) return {path, installed};
    return {inWorking, workingDir};
}

} // namespace

QString InstalledDataFolder(const QString& programDir) {
    return QDir::cleanPath(programDir + QStringLiteral("/../share/kinemor"));
}

DataFileChoice ChooseDataFile(const QString& fileName, const QString& workingDir,
                              const QString& programDir) {
    return Choose(fileName, QDir(workingDir).filePath(fileName), workingDir, programDir);
}

DataFileChoice ChooseDataFile(const QString& fileName) {
    const QString programDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return Choose(fileName, fileName, QDir::currentPath(), programDir);
}

QString DataFileFolder(const QString& fileName, const QString& workingDir,
                       const QString& programDir) {
    return ChooseDataFile(fileName, workingDir, programDir).Folder;
}

QString DataFileFolder(const QString& fileName) {
    return ChooseDataFile(fileName).Folder;
}
