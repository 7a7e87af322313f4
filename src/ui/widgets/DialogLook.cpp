/*
 * Supplies the shared fonts, button pictures and centring, and the fixed-size dialog built on
 * them. The pictures are drawn in code on a transparent 16 by 16 pixmap, so no image files are
 * needed. The dialog sets its flags, size and font once when constructed, and does its placing and
 * focusing in setVisible.
 */
#include "ui/widgets/DialogLook.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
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

QPixmap Blank() {
    QPixmap pixmap(16, 16);
    // A new pixmap's pixels are undefined until filled, and the pictures cover only part of it.
    pixmap.fill(Qt::transparent);
    return pixmap;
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
    // The available geometry leaves out taskbars and docks, so the window is centred in the space
    // left over.
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

QIcon OkPicture() {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    return QIcon(pixmap);
}

QIcon CancelPicture() {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    return QIcon(pixmap);
}

} // namespace DialogLook

FixedDialog::FixedDialog(const QString& objectName, const QString& caption, QSize size,
                         bool stayOnTop)
    : QDialog(nullptr) {
    setObjectName(objectName);
    setWindowTitle(caption);
    // CustomizeWindowHint turns off the default title bar buttons, so the ones wanted are listed
    // one by one and a maximise button is absent.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (stayOnTop) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setFixedSize(size);
    setSizeGripEnabled(false);
    setFont(DialogLook::PixelFont(11));
}

void FixedDialog::setVisible(bool visible) {
    // Read before the base class changes the visibility. A window that is already shown is not
    // centred again, so it stays where the user moved it.
    const bool appearing = visible && !isVisible();
    // Placed before it is shown too, so that it does not first appear elsewhere.
    if (appearing) DialogLook::CentreOnScreen(*this);
    QDialog::setVisible(visible);
    // Once shown, the frame's size may be known: centre the frame, not the client area.
    if (appearing) DialogLook::CentreOnScreen(*this);
    // Not tied to appearing: setVisible(true) on a window already shown also brings the focus back
    // to the button.
    if (visible && firstFocus_ != nullptr) firstFocus_->setFocus();
}
