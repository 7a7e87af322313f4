#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Кинемор"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Кинемор"));
    w.show();
    return app.exec();
}
