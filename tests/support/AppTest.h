#pragma once

#include <QStringList>
#include <QtTest>

#include "ui/start/KinemorApplication.h"

// Runs a QtTest class under the program's own application object, with the
// error boxes recorded instead of shown.
#define KINEMOR_APP_TEST_MAIN(TestClass)                                                           \
    int main(int argc, char** argv) {                                                              \
        KinemorApplication app(argc, argv);                                                        \
        UseProgramFont(app);                                                                       \
        app.SetErrorSink([](const QString& text) { RecordedErrors() << text; });                   \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

inline QStringList& RecordedErrors() {
    static QStringList errors;
    return errors;
}

inline KinemorApplication& App() {
    return *static_cast<KinemorApplication*>(qApp);
}
