#include "ui/panel/DialogLook.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace DialogLook {

namespace {

QFont Font(const QStringList& families, int pixels, bool bold, bool italic) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

QFont PixelFont(int pixels, bool bold, bool italic) {
    return Font({QStringLiteral("DejaVu Sans")}, pixels, bold, italic);
}

QFont CondensedPixelFont(int pixels, bool bold, bool italic) {
    return Font({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")}, pixels,
                bold, italic);
}

void CentreOnScreen(QWidget& window) {
    QScreen* screen = window.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace DialogLook
