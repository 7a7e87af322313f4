#include "ui/app/ProgramWindows.h"

#include <exception>
#include <memory>

#include "ui/app/KinemorApplication.h"
#include "ui/app/AboutWindow.h"
#include "ui/app/StartupNotice.h"
#include "ui/app/MainWindow.h"
#include "ui/panel/VectorEditor.h"

int RunKinemor(KinemorApplication& app, RandomSource& random, TimeOfDay& clock) {
    std::unique_ptr<TMain> mainWindow;
    try {
        mainWindow = std::make_unique<TMain>(random, clock);
    } catch (const std::exception& e) {
        // Without its sprites the model would be half-built: say why and end.
        app.ReportError(QString::fromUtf8(e.what()));
        return 1;
    }
    TFormV formV(mainWindow.get(), mainWindow->model(), mainWindow->Panel());
    TFormAbout formAbout;
    TFormLogo formLogo(mainWindow.get());
    mainWindow->SetForms(&formV, &formAbout, &formLogo);

    mainWindow->show();
    return app.exec();
}
