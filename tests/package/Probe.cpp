// Loaded into the installed program with LD_PRELOAD by test_installed_program, so the
// program itself runs as shipped: no option, no setting. It watches the program from inside
// and acts as a user at the screen would, reporting on stderr, one line each:
//   kinemor-probe: open <ok|failed> <path>       a sprite, the clip or a lesson file being opened
//   kinemor-probe: error-box <icon> <title>|<text>   an error box, then its Ok is pressed
//   kinemor-probe: shown <title>                 the main window is on the screen
//   kinemor-probe: about                         the About window is open
// Once the main window is shown it dismisses the start-up notice, adds bodies until obj1.bmp
// has been opened (every body, the experiments' too, takes one of the three sprites at
// random), opens the About window, which plays the clip, and closes the main window.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Report(const std::string& line) {
    const std::string text = "kinemor-probe: " + line + "\n";
    // Straight to the descriptor: this may run inside open64, below any stream.
    [[maybe_unused]] const ssize_t written = ::write(2, text.data(), text.size());
}

bool& SawFirstSprite() {
    static bool saw = false;
    return saw;
}

void NoteOpen(const char* path, int fd) {
    if (!path) return;
    const char* slash = std::strrchr(path, '/');
    const std::string name = slash ? slash + 1 : path;
    const bool lesson = name.size() > 8 && name.ends_with(".kinemor");
    if (name != "obj1.bmp" && name != "obj2.bmp" && name != "obj3.bmp" && name != "Cool.avi" &&
        !lesson)
        return;
    Report(std::string("open ") + (fd >= 0 ? "ok " : "failed ") + path);
    if (name == "obj1.bmp") SawFirstSprite() = true;
}

enum class Stage { WaitForMain, DismissNotice, AddBodies, OpenAbout, WaitForAbout, Done };

// Enough bodies that missing obj1.bmp every time would take a broken random generator:
// (2/3)^90 is below 1e-15. The scene has room for 100.
constexpr int MostBodies = 90;

QMainWindow* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* main = qobject_cast<QMainWindow*>(w);
        if (main && main->isVisible() && main->windowHandle() && main->windowHandle()->isExposed())
            return main;
    }
    return nullptr;
}

QWidget* Visible(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(objectName)) return w;
    return nullptr;
}

void Step() {
    static Stage stage = Stage::WaitForMain;
    static int added = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        Report("error-box " + std::to_string(int(box->icon())) + " " +
               box->windowTitle().toStdString() + "|" + box->text().toStdString());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok)
            ok->click();
        else
            box->reject();
        return;
    }
    QMainWindow* main = MainWindow();
    switch (stage) {
    case Stage::WaitForMain:
        if (!main) return;
        Report("shown " + main->windowTitle().toStdString());
        stage = Stage::DismissNotice;
        return;
    case Stage::DismissNotice:
        if (QWidget* notice = Visible("FormLogo")) {
            if (auto* ok = notice->findChild<QPushButton*>(QStringLiteral("BitBtn1"))) ok->click();
        }
        if (main && main->isEnabled()) stage = Stage::AddBodies;
        return;
    case Stage::AddBodies:
        if (!main) return;
        if (!SawFirstSprite() && added < MostBodies) {
            if (auto* add = main->findChild<QToolButton*>(QStringLiteral("ToolButton10"))) {
                add->click();
                ++added;
            }
            return;
        }
        stage = Stage::OpenAbout;
        return;
    case Stage::OpenAbout:
        if (!main) return;
        if (auto* about = main->findChild<QAction*>(QStringLiteral("N11"))) about->trigger();
        stage = Stage::WaitForAbout;
        return;
    case Stage::WaitForAbout:
        if (!Visible("FormAbout") || !main) return;
        Report("about");
        stage = Stage::Done;
        main->close();
        return;
    case Stage::Done:
        return;
    }
}

void StartWatching() {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, &Step);
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWatching)

// Qt opens its files through open64, the standard library's streams through fopen64, and the
// program its data files through open (so that what it opens can be checked before it reads).
namespace {

mode_t ModeOf(int flags, va_list args) {
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) return va_arg(args, mode_t);
    return 0;
}

int Opened(const char* name, const char* path, int flags, mode_t mode) {
    using Open = int (*)(const char*, int, ...);
    const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, name));
    const int fd = real(path, flags, mode);
    const int error = errno;
    NoteOpen(path, fd);
    errno = error;
    return fd;
}

} // namespace

extern "C" int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Opened("open64", path, flags, mode);
}

extern "C" int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeOf(flags, args);
    va_end(args);
    return Opened("open", path, flags, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode) {
    using Open = FILE* (*)(const char*, const char*);
    static const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "fopen64"));
    FILE* file = real(path, mode);
    const int error = errno;
    NoteOpen(path, file ? 0 : -1);
    errno = error;
    return file;
}
