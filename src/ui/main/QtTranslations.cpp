#include "ui/main/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void LoadQtTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    const QString name = QStringLiteral("kinemorQtTranslations");
    if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly) != nullptr) return;
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    // The program speaks Russian whatever the user's locale, and so do Qt's own texts in it.
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}
