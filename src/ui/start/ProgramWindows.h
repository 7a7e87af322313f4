#pragma once

#include <QString>
#include <memory>

class KinemorApplication;
namespace kinemor {
class RandomSource;
}
class TFormAbout;
class TFormInstruments;
class TFormLogo;
class TFormV;
class TMain;
namespace kinemor {
class TimeOfDay;
}

// The program's five windows: the four of the program's order (the main window with the whole
// model, the vector editor, the About window, the start-up notice), then the instruments window
// of "Сервис"; destroyed in the reverse order, so the forms never outlive the main window they
// point at. The program, the tests, the benchmark and the soak run all build their windows here.
class ProgramWindows {
  public:
    // Throws when a start-up step fails (a sprite file that cannot be read): the model would
    // be half-built.
    ProgramWindows(kinemor::RandomSource& random, kinemor::TimeOfDay& clock);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TMain& Main() { return *main_; }
    TFormV& FormV() { return *formV_; }
    TFormAbout& FormAbout() { return *formAbout_; }
    TFormLogo& FormLogo() { return *formLogo_; }
    TFormInstruments& Instruments() { return *instruments_; }

  private:
    std::unique_ptr<TMain> main_;
    std::unique_ptr<TFormV> formV_;
    std::unique_ptr<TFormAbout> formAbout_;
    std::unique_ptr<TFormLogo> formLogo_;
    std::unique_ptr<TFormInstruments> instruments_;
};

// Creates the five windows, shows the main window, opens the lesson file when one is named and
// runs the message loop. A start-up that fails is reported and ends the program with status 1.
int RunKinemor(KinemorApplication& app, kinemor::RandomSource& random, kinemor::TimeOfDay& clock,
               const QString& lessonFile = {});
