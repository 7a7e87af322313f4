/*
 * Turns the command line into a running application object at the right scale. The raw arguments
 * are searched for the projector option before any application exists, then the ones Qt leaves are
 * parsed into options, and the measured screen decides between keeping the first application
 * object, replacing it with a scaled one, or ending with status 2. Parsing and the choice of scale
 * touch no application state; ProgramStart alone changes the environment and owns the application.
 */
#include "ui/start/StartOptions.h"

#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ui/start/KinemorApplication.h"

namespace {

const QString ProjectorOption = QStringLiteral("--projector");

QString Usage() {
    return QStringLiteral("Запуск: kinemor [--projector | --projector=МАСШТАБ] [ФАЙЛ.kinemor], "
                          "МАСШТАБ от %1 до %2.")
        .arg(LeastProjectorScale)
        .arg(GreatestProjectorScale);
}

// A scale as the user typed it, with a point; the C library's locale plays no part.
bool ReadScale(const QString& text, double& scale) {
    // Characters outside Latin-1 are lost in the conversion, so a text that does not come back
    // unchanged is refused.
    const QByteArray bytes = text.toLatin1();
    if (text.isEmpty() || QString::fromLatin1(bytes) != text) return false;
    const char* end = bytes.constData() + bytes.size();
    const auto [at, error] = std::from_chars(bytes.constData(), end, scale);
    // Reaching the end refuses trailing text such as "1.5x"; the finite check refuses "inf" and
    // "nan", which from_chars reads as numbers.
    return error == std::errc() && at == end && std::isfinite(scale);
}

void SayOnStandardError(const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

// A prefix test on the raw arguments, so "--projector=2" counts as well; an unknown longer name
// also matches here and is refused later by ReadStartOptions.
bool MentionsProjector(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--projector", 11) == 0) return true;
    return false;
}

} // namespace

StartOptions ReadStartOptions(const QStringList& arguments) {
    StartOptions options;
    for (const QString& argument : arguments) {
        // The last projector option wins: after "--projector=2 --projector" the scale is 0 again
        // and the screen decides.
        if (argument == ProjectorOption) {
            options.Projector = true;
            options.Scale = 0;
            continue;
        }
        if (argument.startsWith(ProjectorOption + QLatin1Char('='))) {
            const QString text = argument.mid(ProjectorOption.size() + 1);
            double scale = 0;
            if (!ReadScale(text, scale) || scale < LeastProjectorScale ||
                scale > GreatestProjectorScale) {
                options.Error =
                    QStringLiteral("kinemor: масштаб «%1» вне допустимого.\n").arg(text) + Usage();
                return options;
            }
            options.Projector = true;
            options.Scale = scale;
            continue;
        }
        // One lesson file is taken; a second name, like an unknown option with a dash, falls
        // through to the error.
        if (!argument.startsWith(QLatin1Char('-')) && options.LessonFile.isEmpty()) {
            options.LessonFile = argument;
            continue;
        }
        options.Error =
            QStringLiteral("kinemor: неизвестный параметр «%1».\n").arg(argument) + Usage();
        return options;
    }
    return options;
}

ProjectorStart ChooseProjectorStart(const StartOptions& options, QRect screen, QRect available) {
    if (!options.Projector) return {};
    const QRect room = RoomOnScreen(screen, available);
    const double fits = ProjectorScale(room, NormalMainWindowSize);
    // The normal size is what the program shows without the option: it is never refused.
    if (options.Scale > 0 &&
        (options.Scale <= 1 || ScaleFits(room, NormalMainWindowSize, options.Scale)))
        return {options.Scale, {}};
    // The chosen scale does not fit. If 3 was asked for and the room allows 2.5, the note offers
    // --projector=2.5; if even 1 does not fit, it advises starting without the option.
    if (options.Scale > 0) {
        ProjectorStart refused;
        refused.Refused = true;
        const QString head = QStringLiteral("kinemor: при масштабе %1 окно не помещается на "
                                            "экране %2 × %3")
                                 .arg(options.Scale)
                                 .arg(screen.width())
                                 .arg(screen.height());
        refused.Note = fits >= LeastProjectorScale
                           ? head + QStringLiteral("; наибольший масштаб, при котором оно "
                                                   "помещается, — %1 (--projector=%1).")
                                        .arg(std::min(fits, GreatestProjectorScale))
                           : head + QStringLiteral("; на нём не помещается и обычный размер: "
                                                   "запустите программу без --projector.");
        return refused;
    }
    // Here the screen decides: a room for 5 starts at 4, a room for 2.25 at 2.25. Below 1 the
    // program still starts at 1, with a note and no refusal.
    if (fits >= LeastProjectorScale) return {std::min(fits, GreatestProjectorScale), {}};
    return {1, QStringLiteral("kinemor: экран %1 × %2 мал даже для обычного размера окна; "
                              "программа запущена в обычном размере.")
                   .arg(screen.width())
                   .arg(screen.height())};
}

// The argument pointers, with the closing null, are copied before the first application object can
// change argc and argv.
ProgramStart::ProgramStart(int& argc, char** argv)
    : count_(argc), arguments_(argv, argv + argc + 1) {
    // The projector size measures the screen in the platform's own units, whatever scale the
    // environment asked for before.
    if (MentionsProjector(argc, argv)) qunsetenv("QT_SCALE_FACTOR");
    app_ = std::make_unique<KinemorApplication>(argc, argv);

    QStringList arguments;
    // argc is read again after the application was made, so Qt's own options are already gone.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const StartOptions options = ReadStartOptions(arguments);
    if (!options.Error.isEmpty()) {
        SayOnStandardError(options.Error);
        // Without an application App() returns null, which tells main to end with the status.
        app_.reset();
        status_ = 2;
        return;
    }
    if (!options.LessonFile.isEmpty())
        lessonFile_ = QFileInfo(options.LessonFile).absoluteFilePath();
    if (!options.Projector) return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen to measure, the default start has scale 1 and the first application object is
    // kept.
    const ProjectorStart start =
        screen ? ChooseProjectorStart(options, screen->geometry(), screen->availableGeometry())
               : ProjectorStart{};
    if (!start.Note.isEmpty()) SayOnStandardError(start.Note);
    if (start.Refused) {
        app_.reset();
        status_ = 2;
        return;
    }
    if (start.Scale == 1) return;
    // Qt allows one application object at a time and reads the scale factor when it is made, so
    // the order is destroy, set the variable, create. The second object gets the saved arguments,
    // so Qt's own options take effect again; count_ is a member because Qt keeps a reference to
    // it.
    app_.reset();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(start.Scale));
    app_ = std::make_unique<KinemorApplication>(count_, arguments_.data());
    scale_ = start.Scale;
}

// Defined here, where KinemorApplication is a complete type, as the unique_ptr needs to delete it.
ProgramStart::~ProgramStart() = default;
