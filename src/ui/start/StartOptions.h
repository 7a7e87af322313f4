#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "ui/widgets/ScreenRoom.h"

// The program's own command line: the projector size, a lesson file to open, both or neither.
// Qt's options (-platform and the like) are taken out by the application object before these
// are read.
struct StartOptions {
    bool Projector = false;
    // The lesson file named on the command line, as typed; empty without one.
    QString LessonFile;
    // A scale the user chose with --projector=SCALE; 0 lets the screen decide.
    double Scale = 0;
    // Why the command line cannot be followed; empty when it can.
    QString Error;
};
StartOptions ReadStartOptions(const QStringList& arguments);

// The scales a user may choose: beyond them the windows would be unusable on any screen.
inline constexpr double LeastProjectorScale = 1.0;
inline constexpr double GreatestProjectorScale = 4.0;

// What the start-up does with the options on the primary screen as the probe found it: the
// scale to start at (1: as always) and a note for standard error, empty when there is none.
// A scale the user chose that does not fit the screen is refused, never shown off the screen:
// the note names the largest quarter step that fits, and the program ends with status 2.
struct ProjectorStart {
    double Scale = 1;
    QString Note;
    bool Refused = false;
};
ProjectorStart ChooseProjectorStart(const StartOptions& options, QRect screen, QRect available);

class KinemorApplication;

// The application object for the program's command line. With the projector size the first
// application object only measures the primary screen, since Qt's scale is fixed when one is
// made, and a second one is made at the chosen scale; without it there is one, as always.
// An option that cannot be followed is named on standard error, with the status to end with.
class ProgramStart {
  public:
    // argc and argv must outlive this object, as Qt's application object requires.
    ProgramStart(int& argc, char** argv);
    ~ProgramStart();
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    // None when the program must end at once, with Status.
    KinemorApplication* App() const { return app_.get(); }
    int Status() const { return status_; }
    // The scale the windows are shown at: 1 without the projector size.
    double Scale() const { return scale_; }
    // The lesson file to open once the windows are up, with its full path; empty without one.
    QString LessonFile() const { return lessonFile_; }

  private:
    // The arguments as they came, for the second application object: the first takes Qt's
    // own options out of argv.
    int count_ = 0;
    std::vector<char*> arguments_;
    std::unique_ptr<KinemorApplication> app_;
    int status_ = 0;
    double scale_ = 1;
    QString lessonFile_;
};
