// ProgramWindows and the program's run: the one place that orders the windows' lives.
#include "ui/start/ProgramWindows.h"

#include <QTimer>
#include <exception>

#include "ui/about/AboutWindow.h"
#include "ui/about/StartupNotice.h"
#include "ui/instruments/InstrumentsWindow.h"
#include "ui/main/Accessibility.h"
#include "ui/main/MainWindow.h"
#include "ui/main/QtTranslations.h"
#include "ui/panel/VectorEditor.h"
#include "ui/start/KinemorApplication.h"

using namespace kinemor;

ProgramWindows::ProgramWindows(RandomSource& random, TimeOfDay& clock)
    : main_(std::make_unique<TMain>(random, clock)),
      formV_(std::make_unique<TFormV>(main_.get(), main_->model())),
      formAbout_(std::make_unique<TFormAbout>()),
      formLogo_(std::make_unique<TFormLogo>(main_.get())),
      instruments_(std::make_unique<TFormInstruments>(main_.get(), main_->model())) {
    main_->SetForms(formV_.get(), formAbout_.get(), formLogo_.get());
    main_->SetInstruments(instruments_.get());
    MakeAccessible(*main_, *formV_, *formAbout_, *formLogo_);
    // Qt makes its dialogs and context menus when they open, in the language loaded then.
    LoadQtTranslations();
}

ProgramWindows::~ProgramWindows() {
    main_->SetInstruments(nullptr);
    instruments_.reset();
    formLogo_.reset();
    formAbout_.reset();
    formV_.reset();
    main_.reset();
}

int RunKinemor(KinemorApplication& app, RandomSource& random, TimeOfDay& clock,
               const QString& lessonFile) {
    std::unique_ptr<ProgramWindows> windows;
    try {
        windows = std::make_unique<ProgramWindows>(random, clock);
    } catch (const std::exception& e) {
        // Without its sprites the model would be half-built: say why and end.
        app.ReportError(QString::fromUtf8(e.what()));
        return 1;
    }
    windows->Main().show();
    // Once the loop runs, so that an error box has its window to stand over.
    if (!lessonFile.isEmpty())
        QTimer::singleShot(0, &windows->Main(),
                           [&windows, lessonFile] { windows->Main().OpenLesson(lessonFile); });
    return app.exec();
}
