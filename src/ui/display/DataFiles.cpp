#include "ui/display/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString InstalledDataFolder(const QString& programDir) {
    return QDir::cleanPath(programDir + QStringLiteral("/../share/kinemor"));
}

QString DataFileFolder(const QString& fileName, const QString& workingDir,
                       const QString& programDir) {
    if (QFileInfo::exists(QDir(workingDir).filePath(fileName)) || programDir.isEmpty())
        return workingDir;
    const QString installed = InstalledDataFolder(programDir);
    if (QFileInfo::exists(QDir(installed).filePath(fileName))) return installed;
    return workingDir;
}

QString DataFileFolder(const QString& fileName) {
    const QString programDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return DataFileFolder(fileName, QDir::currentPath(), programDir);
}
