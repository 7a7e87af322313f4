// Lesson files on disk: the bounded read, the atomic write, the shelf and the two dialogs.
#include "ui/lesson/LessonFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/display/DataFiles.h"

using namespace kinemor;

namespace {

// The reason is a fragment without a full stop, since the sentence adds its own. As this never
// returns, a caller's catch can end with it and needs no value to give back.
[[noreturn]] void NotOpened(const QString& path, const QString& why) {
    throw std::runtime_error(QStringLiteral("Урок «%1» не открыт: %2.")
                                 .arg(QDir::toNativeSeparators(path), why)
                                 .toStdString());
}

// The promise about the old file holds because WriteLessonFile calls this either before the commit
// or after a commit that failed.
[[noreturn]] void NotSaved(const QString& path, const QString& why) {
    throw std::runtime_error(
        QStringLiteral("Урок «%1» не сохранён: %2. Прежний файл, если он был, не изменён.")
            .arg(QDir::toNativeSeparators(path), why)
            .toStdString());
}

// Takes an errno value. The wording for denied access speaks of reading, so saving has its own
// SaveReason.
QString SystemReason(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("такого файла нет");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на чтение");
    case ELOOP:
        return QStringLiteral("ссылка ведёт по кругу");
    case ENOTDIR:
        return QStringLiteral("в пути есть файл там, где должна быть папка");
    case EISDIR:
        return QStringLiteral("это папка, а не файл");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя");
    default:
        return QStringLiteral("ошибка системы: %1")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString TooLarge() {
    return QStringLiteral("файл больше %1 КБ, а урок не бывает таким большим")
        .arg(LessonFileLimit / 1024);
}

// The bytes of the file, no more than the limit allows; the kind is judged on what was
// opened, and a FIFO cannot keep the open waiting for a writer.
std::string ReadBounded(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // Without O_NOCTTY, opening a terminal could make it the program's controlling one; O_CLOEXEC
    // keeps the descriptor from programs started meanwhile.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) NotOpened(path, SystemReason(errno));
    // NotOpened leaves by throwing, so the descriptor is closed by a destructor.
    // SystemReason(errno) is evaluated before that unwinding, so the close cannot change the
    // reported error.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) NotOpened(path, SystemReason(errno));
    // Opening a directory for reading succeeds, so the system gives no error and EISDIR is
    // supplied by hand.
    if (S_ISDIR(info.st_mode)) NotOpened(path, SystemReason(EISDIR));
    if (!S_ISREG(info.st_mode))
        NotOpened(path, QStringLiteral("это не обычный файл, а канал, устройство или сокет"));
    // An oversized file is refused before the buffer is allocated. This size is only a first
    // check, as the file may still grow.
    if (static_cast<unsigned long long>(info.st_size) > LessonFileLimit)
        NotOpened(path, TooLarge());
    // Non-blocking mode was needed only for the open; from here the file is known to be a regular
    // one.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // A file that grows while it is read is cut at the limit and refused.
    std::string bytes(LessonFileLimit + 1, '\0');
    // The buffer has one byte more than the limit to tell a full file from a longer one. With a
    // limit of 1000, a file of 1000 bytes stops at end of file with got = 1000 and passes; one of
    // 1001 fills the buffer and is refused.
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        // A signal interrupted the read before any byte arrived, so the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) NotOpened(path, SystemReason(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > LessonFileLimit) NotOpened(path, TooLarge());
    // Drops the zero padding, also when the file turned out shorter than fstat said.
    bytes.resize(got);
    return bytes;
}

// Looks at the folder first, because a missing or read-only folder explains more than the file's
// own error code.
QString SaveReason(const QString& path, const QSaveFile& file) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists()) return QStringLiteral("папки «%1» нет").arg(folder.filePath());
    if (!folder.isWritable())
        return QStringLiteral("нет прав на запись в папку «%1»").arg(folder.filePath());
    switch (file.error()) {
    case QFileDevice::ResourceError:
    case QFileDevice::WriteError:
        return QStringLiteral("на диске нет места, или файл стал бы больше, чем позволено");
    case QFileDevice::PermissionsError:
        return QStringLiteral("нет прав на запись");
    default:
        return QStringLiteral("запись не удалась (%1)").arg(file.errorString());
    }
}

QStringList Filters() {
    return {QString::fromUtf16(LessonFilter), QString::fromUtf16(AnyFileFilter)};
}

} // namespace

// The working directory's shelf wins if it exists. With an empty programDir its path is returned
// even when there is no such folder, so a caller cannot count on the result existing.
QString LessonShelfFolder(const QString& workingDir, const QString& programDir) {
    const QString here = QDir(workingDir).filePath(QStringLiteral("lessons"));
    if (QFileInfo(here).isDir() || programDir.isEmpty()) return here;
    return QDir(InstalledDataFolder(programDir)).filePath(QStringLiteral("lessons"));
}

QString LessonShelfFolder() {
    // applicationDirPath needs an application object; without one the empty string keeps the
    // search to the working directory.
    const QString programDir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return LessonShelfFolder(QDir::currentPath(), programDir);
}

Lesson ReadLessonFile(const QString& path) {
    const std::string bytes = ReadBounded(path);
    try {
        return ReadLesson(bytes);
    } catch (const LessonFormatError& e) {
        // The parser's message does not pass through ReadBounded, so the file's name is added
        // here; errors of ReadBounded already carry it and stay outside the try.
        NotOpened(path, QString::fromUtf8(e.what()));
    }
}

void WriteLessonFile(const QString& path, const Lesson& lesson) {
    std::string text;
    try {
        // The whole text is built before the disk is touched, so a lesson that cannot be written
        // leaves no trace there.
        text = WriteLesson(lesson);
    } catch (const LessonFormatError& e) {
        NotSaved(path, QString::fromUtf8(e.what()));
    }
    const QFileInfo target(path);
    if (target.isDir()) NotSaved(path, QStringLiteral("так называется папка"));
    // A device or a FIFO of that name would be replaced by the rename, not written to.
    if (target.exists() && !target.isFile())
        NotSaved(path, QStringLiteral("так называется не обычный файл"));
    QSaveFile file(path);
    // Unbuffered, a short write shows at once: through the buffer Qt's flush can lose the error
    // of a full disk and commit a cut file over the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        NotSaved(path, SaveReason(path, file));
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size || file.size() != size) {
        // The reason must be taken before cancelWriting, which sets an error of its own on the
        // file.
        const QString why = SaveReason(path, file);
        file.cancelWriting();
        NotSaved(path, why);
    }
    // The commit renames the temporary file over the target; until it succeeds the old file is
    // still in place.
    if (!file.commit()) NotSaved(path, SaveReason(path, file));
}

QString LessonDialogs::ChooseOpen(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(Filters());
    // Later opens start in the folder of the last file used, whether it was opened or saved.
    if (last_.isEmpty())
        dialog.setDirectory(LessonShelfFolder());
    else
        dialog.setDirectory(QFileInfo(last_).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString LessonDialogs::ChooseSave(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(Filters());
    dialog.setDefaultSuffix(QString::fromLatin1(LessonSuffix));
    // The shelf is the package's, not the teacher's: a lesson taken from it is saved at home
    // under its own name, as is a first save.
    const QFileInfo last(last_);
    // For example, x.kinemor last used on the shelf is proposed as x.kinemor in the home folder,
    // while one from any other folder is proposed in its own place. The folders are compared as
    // absolute paths, with links not resolved.
    if (last_.isEmpty()) {
        dialog.setDirectory(QDir::homePath());
    } else if (last.absolutePath() == QFileInfo(LessonShelfFolder()).absoluteFilePath()) {
        dialog.setDirectory(QDir::homePath());
        dialog.selectFile(last.fileName());
    } else {
        dialog.selectFile(last_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void LessonDialogs::Used(const QString& path, const Lesson& lesson) {
    // Kept absolute, so a later change of working directory does not move it. Choosing a file in a
    // dialog does not set it; the caller reports the use here.
    last_ = QFileInfo(path).absoluteFilePath();
    title_ = lesson.Title;
    description_ = lesson.Description;
}

std::string LessonDialogs::TitleFor(const QString& path) const {
    if (!title_.empty()) return title_;
    // Only the last extension is cut: "a.b.kinemor" gives "a.b".
    return QFileInfo(path).completeBaseName().toStdString();
}
