/*
 * Paints small icons with QPainter on transparent pixmaps, so they need no image files. A list
 * picture is drawn first and then passed to the desktop theme's lookup as the fallback for a theme
 * that lacks the name; a picture without a theme name is used as drawn. Transport glyphs skip the
 * theme and are built from one triangle helper or plain rectangles. Nothing is cached here: each
 * call paints anew.
 */
#include "ui/widgets/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

namespace ToolIcons {
namespace {

constexpr int PictureCount = 18;

QPixmap Blank(int w = 16, int h = 16) {
    QPixmap p(w, h);
    // A new QPixmap starts with undefined pixels, so it has to be filled before anything is
    // painted on it.
    p.fill(Qt::transparent);
    return p;
}

// A sheet of paper with its corner folded, at (x, y).
void Page(QPainter& g, int x, int y, int w, int h) {
    g.setPen(QColor(60, 60, 60));
    g.setBrush(Qt::white);
    // The top right corner is cut by 4 pixels and the two lines after it draw the fold. With x 3,
    // y 1, w 10 the cut runs from (9, 1) to (13, 5).
    const QPolygon outline{{x, y}, {x + w - 4, y}, {x + w, y + 4}, {x + w, y + h}, {x, y + h}};
    g.drawPolygon(outline);
    g.drawLine(x + w - 4, y, x + w - 4, y + 4);
    g.drawLine(x + w - 4, y + 4, x + w, y + 4);
}

QPixmap DrawPicture(int index) {
    QPixmap p = Blank();
    QPainter g(&p);
    switch (index) {
    case 0: // scissors
        g.setPen(QPen(QColor(40, 40, 40), 1.5));
        g.drawLine(4, 1, 10, 10);
        g.drawLine(11, 1, 5, 10);
        g.setPen(QPen(QColor(180, 0, 0), 1.5));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QRectF(1.5, 10, 4.5, 4.5));
        g.drawEllipse(QRectF(9.5, 10, 4.5, 4.5));
        break;
    case 1: // two pages
        Page(g, 1, 1, 9, 11);
        // Drawn second so that its white fill hides the part of the first page under it.
        Page(g, 6, 4, 9, 11);
        break;
    case 2: // a clipboard
        g.setPen(QColor(90, 60, 20));
        g.setBrush(QColor(190, 140, 70));
        g.drawRect(2, 2, 12, 13);
        g.setBrush(Qt::white);
        g.drawRect(4, 5, 8, 8);
        g.setBrush(QColor(120, 120, 120));
        g.drawRect(5, 1, 6, 3);
        break;
    case 6: // a blank page
        Page(g, 3, 1, 10, 14);
        break;
    case 7: // an open folder
        g.setPen(QColor(120, 90, 0));
        g.setBrush(QColor(230, 190, 60));
        g.drawRect(1, 4, 12, 10);
        g.setBrush(QColor(250, 220, 110));
        g.drawPolygon(QPolygon{{3, 7}, {15, 7}, {13, 14}, {1, 14}});
        g.drawRect(1, 2, 5, 2);
        break;
    case 8: // a floppy disk
        g.setPen(QColor(20, 20, 60));
        g.setBrush(QColor(40, 60, 150));
        g.drawRect(1, 1, 14, 14);
        g.setBrush(Qt::white);
        g.drawRect(4, 1, 8, 5);
        g.setBrush(QColor(200, 200, 200));
        g.drawRect(4, 9, 8, 6);
        break;
    case 14: // a printer
        g.setPen(QColor(40, 40, 40));
        g.setBrush(Qt::white);
        g.drawRect(4, 1, 8, 6);
        g.setBrush(QColor(170, 170, 170));
        g.drawRect(1, 6, 14, 6);
        g.setBrush(Qt::white);
        g.drawRect(4, 10, 8, 5);
        break;
    case 17: { // a blue ball
        g.setRenderHint(QPainter::Antialiasing);
        QRadialGradient shade(QPointF(6, 6), 8);
        shade.setColorAt(0, QColor(170, 200, 255));
        shade.setColorAt(1, QColor(0, 40, 170));
        g.setPen(Qt::NoPen);
        g.setBrush(shade);
        g.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        break;
    }
    // Indexes 3 to 5, 9 to 13, 15 and 16 end here. No brush has been set, so the square is only an
    // outline.
    default: // pictures of the list that no button shows
        g.setPen(QColor(120, 120, 120));
        g.drawRect(2, 2, 11, 11);
        break;
    }
    return p;
}

// The cases have to match those of DrawPicture, or the theme's icon and its fallback would show
// different things. Null, as for 17, means the drawing is used whatever the theme.
const char* ThemeName(int index) {
    switch (index) {
    case 0:
        return "edit-cut";
    case 1:
        return "edit-copy";
    case 2:
        return "edit-paste";
    case 6:
        return "document-new";
    case 7:
        return "document-open";
    case 8:
        return "document-save";
    case 14:
        return "document-print";
    default:
        return nullptr;
    }
}

// The arguments give the box around the triangle; left puts the tip on the left edge at half the
// height. The heights used here, 10 and 12, are even, so h / 2 loses nothing.
void Triangle(QPainter& g, int x, int y, int w, int h, bool left) {
    const QPolygon t = left ? QPolygon{{x + w, y}, {x + w, y + h}, {x, y + h / 2}}
                            : QPolygon{{x, y}, {x, y + h}, {x + w, y + h / 2}};
    g.drawPolygon(t);
}

} // namespace

QIcon Picture(int index) {
    // Has to come before the drawing: DrawPicture would answer a wrong index with the grey square.
    if (index < 0 || index >= PictureCount) return {};
    const QIcon drawn(DrawPicture(index));
    const char* name = ThemeName(index);
    return name ? QIcon::fromTheme(QString::fromLatin1(name), drawn) : drawn;
}

QIcon TransportGlyph(Glyph glyph) {
    // Three triangles in a row need the wider canvas: those of StepBack start at 1, 8 and 15, and
    // the last ends at 21 of 24.
    QPixmap p = glyph == Glyph::StepBack || glyph == Glyph::StepForward ? Blank(24, 12) : Blank();
    QPainter g(&p);
    g.setPen(Qt::black);
    g.setBrush(Qt::black);
    switch (glyph) {
    case Glyph::StepBack:
        for (int k = 0; k < 3; ++k)
            Triangle(g, 1 + 7 * k, 1, 6, 10, true);
        break;
    case Glyph::StepForward:
        for (int k = 0; k < 3; ++k)
            Triangle(g, 2 + 7 * k, 1, 6, 10, false);
        break;
    case Glyph::PlayBack:
        Triangle(g, 3, 2, 9, 12, true);
        break;
    case Glyph::PlayForward:
        Triangle(g, 4, 2, 9, 12, false);
        break;
    case Glyph::Stop:
        g.drawRect(3, 3, 10, 10);
        break;
    case Glyph::Pause:
        g.drawRect(4, 3, 2, 10);
        g.drawRect(10, 3, 2, 10);
        break;
    }
    return QIcon(p);
}

} // namespace ToolIcons
