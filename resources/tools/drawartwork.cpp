// Draws the program's own pictures and icons into resources/image/ and
// writes resources/images.qrc, which compiles them in under the names the
// program loads (a ".jpg" or ".JPG" name holding PNG data: Qt reads the
// format from the content).
//
// The port-page backgrounds are stretched over widgets of the main window's
// form, with round buttons laid over the sockets. So that every socket lies
// under its button, the sockets are placed where the form's layouts put the
// buttons: the tool builds the real form, gives each page the margins,
// spacings and spacer sizes the device page uses for that picture, and reads
// the button geometry back.
//
// Run offscreen from the source tree:
//   QT_QPA_PLATFORM=offscreen build/lumivark_artwork resources

#include "ui_mainframe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QSpacerItem>
#include <QStyleFactory>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

// Pictures are drawn at twice the widget size so that they stay sharp on
// larger screens and when the border image stretches them.
constexpr qreal kScale = 2.0;

// The face of every socket: the colour a test looks for under each button.
const QColor kSocketFace(0x0a, 0x0b, 0x0d);
const QColor kBackdrop(0xe8, 0xea, 0xed);
const QString kFontFamily = QStringLiteral("Liberation Sans");

// Selects what socket() draws. The first three share the dark kSocketFace disc and differ in frame
// and contacts; Blank is a light cover without a face, for positions without a port.
enum class Socket { XlrFemale, XlrMale, Mains, Blank };

// Colours of one product: body for the housing, panel for the front plate, accent for the logo and
// the header stripe, text for labels on the panel. Housing gradients and outlines are derived from
// body with lighter and darker, so changing one value here restyles the pictures that use this
// Look.
struct Look {
    QColor body;
    QColor panel;
    QColor accent;
    QColor text;
};

const Look kQuennic1{QColor(0x8d, 0x9c, 0xb0), QColor(0x2f, 0x3b, 0x4c), QColor(0x2e, 0x7d, 0xd1), Qt::white};
const Look kQuennic2{QColor(0x4a, 0x4f, 0x57), QColor(0x2a, 0x2d, 0x32), QColor(0xf0, 0x8a, 0x24), Qt::white};
const Look kQuennic3{QColor(0xc9, 0xcd, 0xd3), QColor(0x3c, 0x41, 0x48), QColor(0x3d, 0xb0, 0x5a), Qt::white};
const Look kPsu1{QColor(0x8d, 0x9c, 0xb0), QColor(0x34, 0x2c, 0x2c), QColor(0xd6, 0x3a, 0x2f), Qt::white};
const Look kPsu2{QColor(0x4a, 0x4f, 0x57), QColor(0x30, 0x27, 0x27), QColor(0xd6, 0x3a, 0x2f), Qt::white};
const Look kDravin{QColor(0x5b, 0x55, 0x48), QColor(0x2c, 0x29, 0x24), QColor(0xe8, 0xb4, 0x1c), Qt::white};
const Look kRailMount{QColor(0xdd, 0xdf, 0xe2), QColor(0x35, 0x5e, 0x3b), QColor(0x4c, 0xb0, 0x5c), Qt::white};
const Look kBrontel1{QColor(0x23, 0x26, 0x2b), QColor(0x15, 0x17, 0x1a), QColor(0x2e, 0x9c, 0xd6), Qt::white};
const Look kBrontel2{QColor(0x23, 0x26, 0x2b), QColor(0x15, 0x17, 0x1a), QColor(0xa8, 0x4c, 0xd6), Qt::white};
const Look kBrontel3{QColor(0x23, 0x26, 0x2b), QColor(0x15, 0x17, 0x1a), QColor(0x3d, 0xb0, 0x5a), Qt::white};
const Look kSolvane{QColor(0x3b, 0x4a, 0x5c), QColor(0x1f, 0x27, 0x31), QColor(0x25, 0xc4, 0xc4), Qt::white};
const Look kOstavi{QColor(0x6a, 0x5a, 0x7a), QColor(0x2c, 0x26, 0x33), QColor(0xe0, 0x5f, 0x9a), Qt::white};
const Look kCaldrix{QColor(0xe2, 0xe4, 0xe6), QColor(0x2d, 0x3d, 0x5c), QColor(0x3b, 0x74, 0xe0), Qt::white};

// Sizes are in widget units where begin() has scaled the painter, so 12 here gives a font of 24
// image pixels. The size is rounded to a whole number, and the lower bound of 1 matters for very
// small boxes: 0.4 would round to 0, which setPixelSize does not accept.
QFont font(qreal pixelSize, bool bold = false)
{
    QFont f(kFontFamily);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    return f;
}

// The image has kScale pixels per widget unit, so a 300 by 200 widget gives 600 by 400 pixels. The
// fill is required: a new QImage holds undefined pixels, and the shapes drawn later do not cover
// every corner.
QImage canvas(QSizeF widgetSize, const QColor &fill = kBackdrop)
{
    QImage img((widgetSize * kScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// After this call drawing is in widget units, the same that spotUnder and rectIn return, and the
// scale turns them into image pixels. The painter must be inactive on entry, so code that reuses
// one painter for a second image calls end() first; the callers also end it before the image is
// saved or returned.
void begin(QPainter &p, QImage &img)
{
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
}

// Shades the body from lighter at the top through its own colour to darker at the bottom, as if
// lit from above. The pen and the gradient brush stay set on the painter afterwards: callers that
// draw more shapes set their own brush, and where they leave the pen alone the next shape inherits
// this dark outline.
void housing(QPainter &p, const QRectF &r, const QColor &body, qreal radius)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, body.lighter(118));
    g.setColorAt(0.5, body);
    g.setColorAt(1, body.darker(125));
    p.setPen(QPen(body.darker(170), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
}

// The gradient's centre is shifted by a third of the radius to the upper left, which gives the
// metal its highlight. The slot runs at 45 degrees and ends 0.6 r away in x and in y, about 0.85 r
// from the centre, so it stays inside the head.
void screw(QPainter &p, QPointF c, qreal r)
{
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, QColor(0xf4, 0xf4, 0xf4));
    g.setColorAt(1, QColor(0x80, 0x84, 0x8a));
    p.setPen(QPen(QColor(0x50, 0x54, 0x5a), 0.6));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(0x50, 0x54, 0x5a), 0.8));
    p.drawLine(c + QPointF(-r * 0.6, r * 0.6), c + QPointF(r * 0.6, -r * 0.6));
}

void screws(QPainter &p, const QRectF &r, qreal inset, qreal radius)
{
    screw(p, r.topLeft() + QPointF(inset, inset), radius);
    screw(p, r.topRight() + QPointF(-inset, inset), radius);
    screw(p, r.bottomLeft() + QPointF(inset, -inset), radius);
    screw(p, r.bottomRight() + QPointF(-inset, -inset), radius);
}

// Without Qt::TextDontClip in flags, Qt cuts off what lies outside r, so r must be large enough
// for the string. The painter's font and pen stay changed afterwards, so shapes drawn next need
// their own pen.
void text(QPainter &p, const QRectF &r, const QString &s, qreal px, const QColor &c, int flags = Qt::AlignCenter,
          bool bold = false)
{
    p.setFont(font(px, bold));
    p.setPen(c);
    p.drawText(r, flags, s);
}

void led(QPainter &p, QPointF c, qreal r, const QColor &colour)
{
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.6);
    g.setColorAt(0, colour.lighter(170));
    g.setColorAt(0.6, colour);
    g.setColorAt(1, colour.darker(160));
    p.setPen(QPen(colour.darker(220), 0.5));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Shares the height equally among the lines, with the text at 62 percent of a line's height: two
// lines in a box 34 high get 17 each and a font size of 10.54, rounded to 11. The bound of 1 keeps
// an empty list from dividing by zero; just the empty screen is drawn then.
void display(QPainter &p, const QRectF &r, const QStringList &lines)
{
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1));
    p.setBrush(QColor(0x0b, 0x24, 0x3a));
    p.drawRoundedRect(r, 2, 2);
    const qreal lineHeight = r.height() / qMax<qsizetype>(1, lines.size());
    for (int i = 0; i < lines.size(); ++i)
        text(p, QRectF(r.left() + 3, r.top() + i * lineHeight, r.width() - 6, lineHeight), lines.at(i),
             lineHeight * 0.62, QColor(0x8f, 0xe3, 0xff), Qt::AlignLeft | Qt::AlignVCenter);
}

void logo(QPainter &p, QPointF topLeft, qreal height, const QColor &accent)
{
    const QRectF box(topLeft, QSizeF(height * 1.9, height));
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(box, height * 0.18, height * 0.18);
    text(p, box, QStringLiteral("QUV"), height * 0.62, Qt::white, Qt::AlignCenter, true);
}

// One round socket of radius r with its face centred on c.
void socket(QPainter &p, QPointF c, qreal r, Socket kind)
{
    if (kind == Socket::Blank) {
        // A blanking plate: flat and light, no face.
        p.setPen(QPen(QColor(0x6a, 0x6e, 0x74), 0.8));
        p.setBrush(QColor(0x9a, 0x9e, 0xa4));
        p.drawEllipse(c, r * 0.9, r * 0.9);
        p.setPen(QPen(QColor(0xb8, 0xbc, 0xc2), 0.8));
        p.drawEllipse(c, r * 0.7, r * 0.7);
        return;
    }
    // Mounting flange of an XLR socket; a round collar for the mains outlet.
    if (kind != Socket::Mains) {
        // The flange is a square with sides of 2.24 r, so a socket takes more room than its radius
        // suggests. Callers that compute r from the pitch of a row use at most 0.42 of it, which
        // makes the flange 0.94 of the pitch and leaves a small gap.
        const qreal f = r * 1.12;
        p.setPen(QPen(QColor(0x40, 0x44, 0x4a), 0.7));
        p.setBrush(QColor(0x2b, 0x2e, 0x33));
        p.drawRoundedRect(QRectF(c.x() - f, c.y() - f, 2 * f, 2 * f), r * 0.25, r * 0.25);
        for (const QPointF corner : {QPointF(-1, -1), QPointF(1, 1)})
            screw(p, c + corner * r * 0.88, r * 0.1);
    }
    QRadialGradient ring(c - QPointF(r * 0.3, r * 0.35), r * 1.5);
    ring.setColorAt(0, QColor(0xee, 0xf0, 0xf3));
    ring.setColorAt(1, QColor(0x70, 0x75, 0x7c));
    p.setPen(QPen(QColor(0x3a, 0x3d, 0x42), 0.8));
    p.setBrush(ring);
    p.drawEllipse(c, r, r);
    // The face covers 0.76 of the radius and leaves the rest as the bright ring; for r = 21 that
    // is a disc of radius 15.96. The contacts are drawn on top of it below, but none covers the
    // centre c, so the middle of the disc keeps kSocketFace.
    const qreal face = r * 0.76;
    p.setPen(QPen(QColor(0x0c, 0x0d, 0x0f), 0.8));
    p.setBrush(kSocketFace);
    p.drawEllipse(c, face, face);

    switch (kind) {
    case Socket::XlrFemale: {
        // Latch above the face and three contact holes.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xb0, 0xb4, 0xba));
        p.drawRoundedRect(QRectF(c.x() - r * 0.2, c.y() - r * 0.98, r * 0.4, r * 0.2), 1, 1);
        p.setBrush(QColor(0x05, 0x05, 0x06));
        p.setPen(QPen(QColor(0x55, 0x58, 0x5e), 0.5));
        // Offsets are in units of r with y pointing down: two contacts above the centre and one
        // below it. The male socket has its pins in the same three places.
        for (const QPointF pin : {QPointF(-0.38, -0.2), QPointF(0.38, -0.2), QPointF(0, 0.42)})
            p.drawEllipse(c + pin * r, r * 0.11, r * 0.11);
        break;
    }
    case Socket::XlrMale: {
        // Key slot at the bottom of the shell and three brass pins.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x0c, 0x0d, 0x0f));
        p.drawRect(QRectF(c.x() - r * 0.1, c.y() + face * 0.85, r * 0.2, r * 0.22));
        p.setPen(QPen(QColor(0x7a, 0x62, 0x1c), 0.5));
        p.setBrush(QColor(0xd8, 0xb8, 0x52));
        for (const QPointF pin : {QPointF(-0.38, -0.2), QPointF(0.38, -0.2), QPointF(0, 0.42)})
            p.drawEllipse(c + pin * r, r * 0.12, r * 0.12);
        break;
    }
    case Socket::Mains: {
        // Two contact holes side by side and the earthing clips above and below.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x05, 0x05, 0x06));
        p.drawEllipse(c + QPointF(-r * 0.4, 0), r * 0.13, r * 0.13);
        p.drawEllipse(c + QPointF(r * 0.4, 0), r * 0.13, r * 0.13);
        p.setBrush(QColor(0xc8, 0xcc, 0xd2));
        p.drawRect(QRectF(c.x() - r * 0.18, c.y() - face, r * 0.36, r * 0.14));
        p.drawRect(QRectF(c.x() - r * 0.18, c.y() + face - r * 0.14, r * 0.36, r * 0.14));
        break;
    }
    case Socket::Blank:
        break;
    }
}

// r is the jack without its lights. The two lights are centred 2.5 units above the top edge with a
// radius of 1.4, so the caller has to keep about 4 units free above r. The outline and the
// contacts scale with r, while the lights keep their size.
void rj45(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(0x9a, 0x9e, 0xa4), 0.8));
    p.setBrush(QColor(0x1a, 0x1b, 0x1e));
    QPainterPath path;
    const qreal notch = r.width() * 0.3;
    path.moveTo(r.topLeft());
    path.lineTo(r.topRight());
    path.lineTo(r.right(), r.bottom() - r.height() * 0.2);
    path.lineTo(r.center().x() + notch / 2, r.bottom() - r.height() * 0.2);
    path.lineTo(r.center().x() + notch / 2, r.bottom());
    path.lineTo(r.center().x() - notch / 2, r.bottom());
    path.lineTo(r.center().x() - notch / 2, r.bottom() - r.height() * 0.2);
    path.lineTo(r.left(), r.bottom() - r.height() * 0.2);
    path.closeSubpath();
    p.drawPath(path);
    p.setPen(QPen(QColor(0xc9, 0xa2, 0x3c), 0.6));
    for (int i = 0; i < 8; ++i) {
        const qreal x = r.left() + r.width() * (0.18 + 0.64 * i / 7.0);
        p.drawLine(QPointF(x, r.top() + 1), QPointF(x, r.top() + r.height() * 0.3));
    }
    led(p, r.topLeft() + QPointF(r.width() * 0.12, -2.5), 1.4, QColor(0x3d, 0xd0, 0x5a));
    led(p, r.topRight() + QPointF(-r.width() * 0.12, -2.5), 1.4, QColor(0xf0, 0xa0, 0x20));
}

// c is the centre and w the full width; the height follows as 0.72 w, so 36 gives 25.92. Both
// lower corners are cut off, by 0.25 w along the bottom and 0.3 h up the sides, which gives the
// inlet its shape.
void iecInlet(QPainter &p, QPointF c, qreal w)
{
    const qreal h = w * 0.72;
    QRectF r(c.x() - w / 2, c.y() - h / 2, w, h);
    p.setPen(QPen(QColor(0x0c, 0x0d, 0x0f), 1));
    p.setBrush(QColor(0x22, 0x23, 0x26));
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom() - h * 0.3);
    path.lineTo(r.right() - w * 0.25, r.bottom());
    path.lineTo(r.left() + w * 0.25, r.bottom());
    path.lineTo(r.left(), r.bottom() - h * 0.3);
    path.closeSubpath();
    p.drawPath(path);
    p.setBrush(QColor(0xc8, 0xcc, 0xd2));
    p.setPen(Qt::NoPen);
    for (const qreal dx : {-0.28, 0.0, 0.28})
        p.drawRect(QRectF(c.x() + dx * w - w * 0.04, c.y() - h * (dx == 0.0 ? 0.3 : 0.05), w * 0.08, h * 0.28));
}

// The housing is 1.4 w high and centred on c. The red rocker fills its upper part: with w = 12 the
// housing is 12 by 16.8 and the rocker 8.4 by 6.6.
void powerSwitch(QPainter &p, QPointF c, qreal w)
{
    const QRectF r(c.x() - w / 2, c.y() - w * 0.7, w, w * 1.4);
    p.setPen(QPen(QColor(0x0c, 0x0d, 0x0f), 1));
    p.setBrush(QColor(0x1e, 0x1f, 0x22));
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(QColor(0xd6, 0x3a, 0x2f));
    p.drawRoundedRect(r.adjusted(w * 0.15, w * 0.15, -w * 0.15, -w * 0.7), 1.5, 1.5);
}

// ---------------------------------------------------------------------------
// Output bookkeeping.

class ArtWriter {
public:
    // Pairs each resource name with the picture file behind it. save() writes the picture and
    // remembers the pair, and writeQrc() turns the remembered pairs into the resource list, so it
    // has to run after the last save(). resourceDir must already contain the image directory, as
    // nothing in this class creates it; main does.
    explicit ArtWriter(const QString &resourceDir) : m_dir(resourceDir) {}

    bool save(const QImage &img, const QString &resourceName)
    {
        // Cuts the last extension and puts .png in its place: QN2_Flat.jpg is stored as
        // image/QN2_Flat.png but keeps QN2_Flat.jpg as its alias. A name without a dot would leave
        // an empty stem, and two names that differ just in the extension would share one file.
        const QString stem = resourceName.section(QLatin1Char('.'), 0, -2);
        const QString file = QStringLiteral("image/") + stem + QStringLiteral(".png");
        QImage out = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (!out.save(m_dir.filePath(file), "PNG", 9)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(m_dir.filePath(file)));
            return false;
        }
        // Reached just after a successful write, so the resource list does not name a picture
        // whose write failed in this run.
        m_entries.append({resourceName, file});
        return true;
    }

    bool writeQrc() const
    {
        QSaveFile f(m_dir.filePath(QStringLiteral("images.qrc")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        QTextStream s(&f);
        s << "<!-- Written by resources/tools/drawartwork.cpp -->\n<RCC>\n  <qresource prefix=\"/image\">\n";
        for (const auto &e : m_entries)
            s << "    <file alias=\"" << e.first << "\">" << e.second << "</file>\n";
        s << "  </qresource>\n</RCC>\n";
        // QTextStream buffers its text; without the flush, commit() could finish the file before
        // the last part has reached it.
        s.flush();
        return f.commit();
    }

private:
    QDir m_dir;
    QList<QPair<QString, QString>> m_entries;
};

// ---------------------------------------------------------------------------
// Geometry read from the form.

// Centre and radius of the socket under a button: inside the round border.
struct Spot {
    QPointF centre;
    qreal radius;
};

// mapTo needs container to be an ancestor of button. Converting to QRectF before taking the centre
// matters: for a button 50 wide, QRect::center() gives 24, while the real middle is 25. The radius
// is the smaller of half the shorter side and borderRadius, less 5 for the border: a button of 60
// by 60 with borderRadius 26 gives 21. The shorter side must be more than 10 units, or the radius
// is not positive.
Spot spotUnder(const QWidget *button, const QWidget *container, qreal borderRadius)
{
    const QRect r(button->mapTo(container, QPoint(0, 0)), button->size());
    const qreal half = qMin(r.width(), r.height()) / 2.0;
    return {QRectF(r).center(), qMin(half, borderRadius) - 5.0};
}

// The result's right() and bottom() are the true outer edges, left plus width and top plus height,
// whereas QRect's own name the last pixel, one less. The gap calculations in drawPortPages rely on
// that.
QRectF rectIn(const QWidget *w, const QWidget *container)
{
    return QRectF(QRect(w->mapTo(container, QPoint(0, 0)), w->size()));
}

// Makes changed margins, spacings and spacer sizes take effect before the geometry is read.
// Changing a spacer item does not tell its layout, so the layouts are invalidated first. The
// page's own layout is activated before the nested ones, as it hands them their space, and
// processEvents delivers events still pending. Without this call the spots could still be those of
// the previous variant.
void settle(QWidget *page)
{
    const auto layouts = page->findChildren<QLayout *>();
    for (QLayout *l : layouts)
        l->invalidate();
    if (page->layout())
        page->layout()->activate();
    for (QLayout *l : layouts)
        l->activate();
    QApplication::processEvents();
}

// ---------------------------------------------------------------------------
// Four-port nodes: base photo and port-page background.

struct NodeFace {
    // What sets one four-port node apart in a picture. kinds has no default value, so a NodeFace
    // is to be made with face(), which fills all four entries; the flags can be switched on
    // afterwards. Index k stands for port k + 1.
    QString name;
    QString model;
    Look look;
    Socket kinds[4];
    QString portTexts[4];
    bool psuInletRight = false;
    bool psuInletBelow = false;
    bool display = false;
};

// Draws the front of a four-port node into `body`, with sockets at `spots`.
void drawNode(QPainter &p, const QRectF &body, const NodeFace &f, const Spot spots[4], qreal headerBottom)
{
    // headerBottom is the y coordinate, not the height, at which the header should end; body,
    // spots and headerBottom share one coordinate system. Later shapes cover earlier ones, so the
    // order of housing, panel, header, strip and sockets has to stay.
    housing(p, body, f.look.body, 8);
    screws(p, body, 7, 2.6);
    const QRectF panel = body.adjusted(14, 14, -14, -14);
    p.setPen(QPen(f.look.panel.darker(150), 1));
    p.setBrush(f.look.panel);
    p.drawRoundedRect(panel, 5, 5);

    // Header: maker, product, status lights.
    const qreal headerHeight = qMax<qreal>(24, headerBottom - panel.top());
    // Header positions are shares of headerHeight, with upper limits so that a tall header does
    // not get oversized lettering. With a spacer of 194, nodeFlat passes 188 and the panel starts
    // at 20, so headerHeight is 168: the logo is capped at 18, the name at 26 and the model text
    // at 12, and the stripe lies 0.82 * 168 = 137.76 below the panel's top.
    logo(p, panel.topLeft() + QPointF(10, 10), qMin<qreal>(18, headerHeight * 0.22), f.look.accent);
    text(p, QRectF(panel.left() + 10, panel.top() + 10 + qMin<qreal>(18, headerHeight * 0.22) + 4, panel.width() - 20,
                   headerHeight * 0.3),
         f.name, qMin<qreal>(26, headerHeight * 0.24), f.look.text, Qt::AlignLeft | Qt::AlignVCenter, true);
    text(p, QRectF(panel.left() + 10, panel.top() + headerHeight * 0.62, panel.width() * 0.6, headerHeight * 0.16),
         f.model, qMin<qreal>(12, headerHeight * 0.1), f.look.text.darker(130), Qt::AlignLeft | Qt::AlignVCenter);
    p.setPen(Qt::NoPen);
    p.setBrush(f.look.accent);
    p.drawRect(QRectF(panel.left(), panel.top() + headerHeight * 0.82, panel.width(), 2.5));
    if (f.display)
        display(p, QRectF(panel.right() - panel.width() * 0.36, panel.top() + 12, panel.width() * 0.32, headerHeight * 0.34),
                {QStringLiteral("2.0.0.10"), QStringLiteral("Art-Net")});
    const QColor lights[] = {QColor(0x3d, 0xd0, 0x5a), QColor(0x3d, 0xd0, 0x5a), QColor(0xf0, 0xa0, 0x20)};
    // Lights are placed from the right edge leftwards, 12 units apart, so the amber one, last in
    // the array, is the leftmost. With a display the row moves down from 0.3 to 0.58 of the
    // header, since the display fills the right side from 12 units to 12 plus 0.34 of the header
    // height.
    for (int i = 0; i < 3; ++i)
        led(p, QPointF(panel.right() - 14 - i * 12, panel.top() + headerHeight * (f.display ? 0.58 : 0.3)), 3,
            lights[i]);

    // Port strip and sockets with their numbers above.
    qreal top = spots[0].centre.y(), bottom = top;
    qreal r = spots[0].radius;
    for (int k = 0; k < 4; ++k) {
        top = qMin(top, spots[k].centre.y() - spots[k].radius);
        bottom = qMax(bottom, spots[k].centre.y() + spots[k].radius);
        r = qMin(r, spots[k].radius);
    }
    // The strip starts 0.75 r above the sockets and ends 0.25 r below them, which also covers the
    // 0.12 r by which the flanges stick out. For r = 21 that is 15.75 above and 5.25 below.
    const QRectF strip(panel.left() + 4, top - r * 0.75, panel.width() - 8, bottom - top + r * 1.0);
    p.setPen(QPen(QColor(0x0a, 0x0a, 0x0b), 1));
    p.setBrush(f.look.panel.darker(135));
    p.drawRoundedRect(strip, 4, 4);
    for (int k = 0; k < 4; ++k) {
        socket(p, spots[k].centre, spots[k].radius, f.kinds[k]);
        text(p, QRectF(spots[k].centre.x() - 40, strip.top() - r * 0.05 - 14, 80, 13), f.portTexts[k],
             qMin<qreal>(11, r * 0.42), f.look.text, Qt::AlignHCenter | Qt::AlignBottom, true);
    }
    const qreal lastRight = spots[3].centre.x() + spots[3].radius;
    if (f.psuInletRight) {
        // The free width between the fourth socket and the panel's edge. The inlet takes 62
        // percent of it but at most 1.5 r, so for r = 21 it stops growing at 31.5. The switch goes
        // below the strip on the same centre line.
        const qreal room = panel.right() - lastRight;
        const QPointF c(lastRight + room / 2, spots[3].centre.y());
        iecInlet(p, c + QPointF(0, -r * 0.15), qMin(room * 0.62, r * 1.5));
        powerSwitch(p, QPointF(c.x(), strip.bottom() + 14), qMin<qreal>(12, room * 0.3));
    }
    if (f.psuInletBelow) {
        const qreal y = (strip.bottom() + panel.bottom()) / 2;
        iecInlet(p, QPointF(panel.right() - 48, y), qMin<qreal>(36, (panel.bottom() - strip.bottom()) * 1.1));
        powerSwitch(p, QPointF(panel.right() - 92, y), 12);
        text(p, QRectF(panel.left() + 10, y - 8, 160, 16), QStringLiteral("100-240 V~  50/60 Hz"), 10,
             f.look.text.darker(130), Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// The picture has the size of the widget it is stretched over, and the spots come from buttons
// inside that widget, so sockets and buttons coincide. upperSpacer is the height of the layout's
// upper spacer; the header ends six units before that value.
QImage nodeFlat(QSize widgetSize, const NodeFace &f, const Spot spots[4], qreal upperSpacer)
{
    QImage img = canvas(widgetSize);
    QPainter p;
    begin(p, img);
    const QRectF body(6, 6, widgetSize.width() - 12, widgetSize.height() - 12);
    drawNode(p, body, f, spots, upperSpacer - 6);
    p.end();
    return img;
}

// Base-page photo of a four-port node: the sockets sit above the port
// numbers the device page shows below the picture.
QImage nodePhoto(QSizeF viewSize, const QList<qreal> &labelX, const NodeFace &f)
{
    QImage img = canvas(viewSize, Qt::white);
    QPainter p;
    begin(p, img);
    const qreal w = viewSize.width(), h = viewSize.height();
    const QRectF body(6, h * 0.08, w - 12, h * 0.86);
    // labelX holds the centres of the port labels in ascending order, relative to the picture. For
    // missing entries value() falls back to even fifths of the width: for 300 wide, x = 60, 120,
    // 180 and 240. The radius is kept to 0.42 of the pitch, so that neighbouring flanges, 0.47 of
    // the pitch to each side, do not touch.
    const qreal pitch = labelX.size() > 1 ? labelX.at(1) - labelX.at(0) : w / 5;
    Spot spots[4];
    for (int k = 0; k < 4; ++k)
        spots[k] = {QPointF(labelX.value(k, w * (k + 1) / 5.0), h * 0.74), qMin(pitch * 0.42, h * 0.09)};
    drawNode(p, body, f, spots, h * 0.56);
    p.end();
    return img;
}

// ---------------------------------------------------------------------------
// Other products.

QImage railMountPhoto(QSizeF size, bool portable)
{
    QImage img = canvas(size, Qt::white);
    QPainter p;
    begin(p, img);
    const qreal w = size.width(), h = size.height();
    const Look &look = kRailMount;
    if (portable) {
        // Truss case: handles, rubber corners, the same front.
        const QRectF body(10, h * 0.16, w - 20, h * 0.7);
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(w * 0.3, h * 0.05, w * 0.4, h * 0.16), 6, 6);
        housing(p, body, QColor(0x30, 0x33, 0x38), 10);
        for (const QPointF c : {body.topLeft(), body.topRight(), body.bottomLeft(), body.bottomRight()}) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x12, 0x12, 0x12));
            p.drawEllipse(c, 9, 9);
        }
        const QRectF panel = body.adjusted(14, 14, -14, -14);
        p.setBrush(look.panel);
        p.drawRoundedRect(panel, 4, 4);
        logo(p, panel.topLeft() + QPointF(8, 8), 14, look.accent);
        text(p, QRectF(panel.left() + 40, panel.top() + 4, panel.width() - 48, 22), QStringLiteral("QuennicRM Truss"),
             15, Qt::white, Qt::AlignLeft | Qt::AlignVCenter, true);
        // Thirteen equal cells lie between margins of 10 units, and the radius is 0.8 of half a
        // cell. At a picture size of 300 by 200 the panel is 252 wide, a cell 17.85 and r about
        // 7.1. A centre lies i + 0.5 cells from the margin; the last socket, number 13, is the
        // male one.
        const qreal r = (panel.width() - 20) / 13 / 2 * 0.8;
        for (int i = 0; i < 13; ++i) {
            const QPointF c(panel.left() + 10 + (i + 0.5) * (panel.width() - 20) / 13, panel.center().y() + 8);
            socket(p, c, r, i == 12 ? Socket::XlrMale : Socket::XlrFemale);
            text(p, QRectF(c.x() - 12, c.y() + r + 3, 24, 10), QString::number(i + 1), 8, Qt::white);
        }
    } else {
        // DIN-rail module: light grey case on a rail, green terminal front.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xa0, 0xa4, 0xaa));
        p.drawRect(QRectF(0, h * 0.46, w, h * 0.1));
        const QRectF body(w * 0.05, h * 0.12, w * 0.9, h * 0.76);
        housing(p, body, look.body, 5);
        const QRectF top(body.left() + 8, body.top() + 8, body.width() - 16, body.height() * 0.28);
        p.setBrush(look.panel);
        p.drawRoundedRect(top, 3, 3);
        logo(p, top.topLeft() + QPointF(6, 6), 13, look.accent);
        text(p, QRectF(top.left() + 36, top.top() + 2, top.width() - 40, 20), QStringLiteral("QuennicRM"), 14,
             Qt::white, Qt::AlignLeft | Qt::AlignVCenter, true);
        // Thirteen lights need twelve steps, so dividing by 12 puts the first and the last light
        // 12 units from the ends of the top plate. The last one, for port 13, is amber.
        for (int i = 0; i < 13; ++i)
            led(p, QPointF(top.left() + 12 + i * (top.width() - 24) / 12, top.bottom() - 8), 2.4,
                i == 12 ? QColor(0xf0, 0xa0, 0x20) : QColor(0x3d, 0xd0, 0x5a));
        const qreal r = (body.width() - 16) / 13 / 2 * 0.78;
        for (int i = 0; i < 13; ++i) {
            const QPointF c(body.left() + 8 + (i + 0.5) * (body.width() - 16) / 13, body.top() + body.height() * 0.62);
            socket(p, c, r, i == 12 ? Socket::XlrMale : Socket::XlrFemale);
            text(p, QRectF(c.x() - 12, c.y() + r + 3, 24, 10), QString::number(i + 1), 8, QColor(0x22, 0x22, 0x22));
        }
        rj45(p, QRectF(body.right() - 30, top.bottom() + 6, 18, 13));
    }
    p.end();
    return img;
}

// 19-inch gateway front: two inputs and eight outputs on two rows.
void brontelFront(QPainter &p, const QRectF &body, const Look &look, const QString &name, bool eightOutputsBelow)
{
    housing(p, body, look.body, 3);
    // Rack ears with their slots.
    for (const qreal x : {body.left(), body.right() - body.width() * 0.045}) {
        const QRectF ear(x, body.top(), body.width() * 0.045, body.height());
        p.setPen(QPen(look.body.darker(160), 1));
        p.setBrush(look.body.lighter(130));
        p.drawRect(ear);
        p.setBrush(QColor(0x10, 0x10, 0x10));
        p.drawRoundedRect(QRectF(ear.center().x() - ear.width() * 0.25, ear.top() + ear.height() * 0.18,
                                 ear.width() * 0.5, ear.height() * 0.14), 2, 2);
        p.drawRoundedRect(QRectF(ear.center().x() - ear.width() * 0.25, ear.bottom() - ear.height() * 0.32,
                                 ear.width() * 0.5, ear.height() * 0.14), 2, 2);
    }
    // The sockets share the left 52 percent of inner in six columns; the name, display and jacks
    // start at 56 percent. For a photo of 300 by 200 the body is 292 by 80, inner 256.96 by 64,
    // the pitch 22.27 and r, limited by the pitch, 8.9.
    const QRectF inner = body.adjusted(body.width() * 0.06, body.height() * 0.1, -body.width() * 0.06, -body.height() * 0.1);
    const qreal pitch = inner.width() * 0.52 / 6;
    const qreal r = qMin(pitch * 0.4, inner.height() * 0.2);
    for (int row = 0; row < 2; ++row) {
        const qreal y = inner.top() + inner.height() * (row == 0 ? 0.28 : 0.74);
        for (int i = 0; i < 6; ++i) {
            const QPointF c(inner.left() + (i + 0.5) * pitch, y);
            // The first two columns are inputs in the upper row. In the lower row they are
            // blanking plates, or female sockets when eightOutputsBelow is set, so the lower row
            // then shows six sockets.
            const bool input = i < 2;
            if (row == 1 && input && !eightOutputsBelow) {
                socket(p, c, r, Socket::Blank);
                continue;
            }
            socket(p, c, r, input && row == 0 ? Socket::XlrMale : Socket::XlrFemale);
        }
    }
    const QRectF right(inner.left() + inner.width() * 0.56, inner.top(), inner.width() * 0.44, inner.height());
    logo(p, right.topLeft() + QPointF(0, 2), right.height() * 0.18, look.accent);
    text(p, QRectF(right.left() + right.height() * 0.4, right.top(), right.width(), right.height() * 0.24), name,
         right.height() * 0.2, look.text, Qt::AlignLeft | Qt::AlignVCenter, true);
    display(p, QRectF(right.left(), right.top() + right.height() * 0.34, right.width() * 0.55, right.height() * 0.36),
            {QStringLiteral("Art-Net Gateway"), QStringLiteral("2.0.0.20")});
    for (int i = 0; i < 4; ++i)
        led(p, QPointF(right.left() + right.width() * (0.66 + i * 0.08), right.top() + right.height() * 0.5),
            right.height() * 0.04, i < 3 ? QColor(0x3d, 0xd0, 0x5a) : QColor(0xf0, 0xa0, 0x20));
    rj45(p, QRectF(right.left() + right.width() * 0.02, right.bottom() - right.height() * 0.2, right.height() * 0.2,
                   right.height() * 0.15));
    rj45(p, QRectF(right.left() + right.width() * 0.16, right.bottom() - right.height() * 0.2, right.height() * 0.2,
                   right.height() * 0.15));
}

// `generation`: 1, 2 or 3; the second and third have eight ports alike.
QImage brontelPhoto(QSizeF size, int generation)
{
    QImage img = canvas(size, Qt::white);
    QPainter p;
    begin(p, img);
    // Generation 1 has a name without a number and two blanking plates in the lower row.
    // Generations 2 and 3 get the number, their own Look and a full lower row. The front fills the
    // middle 40 percent of the picture's height.
    const bool later = generation > 1;
    brontelFront(p, QRectF(4, size.height() * 0.3, size.width() - 8, size.height() * 0.4),
                 generation == 3 ? kBrontel3 : later ? kBrontel2 : kBrontel1,
                 later ? QStringLiteral("Brontel %1").arg(generation) : QStringLiteral("Brontel"), later);
    p.end();
    return img;
}

QImage solvanePhoto(QSizeF size)
{
    QImage img = canvas(size, Qt::white);
    QPainter p;
    begin(p, img);
    const qreal w = size.width(), h = size.height();
    const QRectF body(6, h * 0.3, w - 12, h * 0.42);
    housing(p, body, kSolvane.body, 6);
    logo(p, body.topLeft() + QPointF(10, 8), 14, kSolvane.accent);
    text(p, QRectF(body.left() + 40, body.top() + 4, 160, 22), QStringLiteral("Solvane"), 15, Qt::white,
         Qt::AlignLeft | Qt::AlignVCenter, true);
    // Jacks and numbers use the same eight cells. Each jack leaves 0.12 of a cell free on both
    // sides: in a picture 300 wide a cell is 32.25 and the jack 24.51 wide. The number's box has
    // the full cell width, so it is centred under its jack.
    const qreal portW = (body.width() - 30) / 8;
    for (int i = 0; i < 8; ++i)
        rj45(p, QRectF(body.left() + 15 + i * portW + portW * 0.12, body.center().y() + 4, portW * 0.76, portW * 0.6));
    for (int i = 0; i < 8; ++i)
        text(p, QRectF(body.left() + 15 + i * portW, body.bottom() - 16, portW, 12), QString::number(i + 1), 8,
             Qt::white);
    p.end();
    return img;
}

QImage ostaviPhoto(QSizeF size)
{
    QImage img = canvas(size, Qt::white);
    QPainter p;
    begin(p, img);
    const qreal w = size.width(), h = size.height();
    const QRectF body(w * 0.12, h * 0.1, w * 0.76, h * 0.8);
    housing(p, body, kOstavi.body, 12);
    logo(p, body.topLeft() + QPointF(12, 10), 14, kOstavi.accent);
    text(p, QRectF(body.left() + 44, body.top() + 6, 140, 22), QStringLiteral("Ostavi"), 15, Qt::white,
         Qt::AlignLeft | Qt::AlignVCenter, true);
    // Monitor screen with a DMX level bar graph.
    const QRectF screen(body.left() + 14, body.top() + 36, body.width() - 28, body.height() * 0.44);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0x08, 0x14, 0x20));
    p.drawRoundedRect(screen, 3, 3);
    for (int i = 0; i < 16; ++i) {
        // i * 37 % 16 visits each value from 0 to 15 once, since 37 and 16 have no common factor:
        // 0, 5, 10, 15, 4 and so on. The bars look irregular, yet every run draws the same
        // picture. Levels run from 0.15 to 0.95 of the usable height, which is the screen's height
        // less 14.
        const qreal level = 0.15 + 0.8 * ((i * 37) % 16) / 15.0;
        const qreal bw = (screen.width() - 16) / 16;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4d, 0xd0, 0xe8));
        p.drawRect(QRectF(screen.left() + 8 + i * bw + 1, screen.bottom() - 6 - level * (screen.height() - 14),
                          bw - 2, level * (screen.height() - 14)));
    }
    // Jog wheel and the two DMX sockets.
    const qreal y = screen.bottom() + (body.bottom() - screen.bottom()) / 2;
    socket(p, QPointF(body.left() + body.width() * 0.2, y), body.width() * 0.09, Socket::XlrMale);
    socket(p, QPointF(body.left() + body.width() * 0.42, y), body.width() * 0.09, Socket::XlrFemale);
    QRadialGradient g(QPointF(body.left() + body.width() * 0.76, y - 4), body.width() * 0.14);
    g.setColorAt(0, QColor(0x90, 0x90, 0x98));
    g.setColorAt(1, QColor(0x30, 0x30, 0x36));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(g);
    p.drawEllipse(QPointF(body.left() + body.width() * 0.76, y), body.width() * 0.11, body.width() * 0.11);
    p.end();
    return img;
}

// Rail controller: a narrow DIN-rail unit with eight buffer sections.
void caldrixFront(QPainter &p, const QRectF &body, const QList<qreal> &sectionY, qreal sectionHeight, bool withName)
{
    // sectionY holds the sections' centres in picture coordinates, and sectionHeight applies to
    // all of them, so it must not exceed the distance between two centres. Each section is drawn 2
    // units less high, which leaves a gap between neighbours. The numbers count from 1 in list
    // order.
    housing(p, body, kCaldrix.body, 4);
    const QRectF strip(body.left() + 6, body.top() + 4, body.width() - 12, body.height() - 8);
    for (int i = 0; i < sectionY.size(); ++i) {
        const qreal cy = sectionY.at(i);
        const QRectF sec(strip.left(), cy - sectionHeight / 2 + 1, strip.width(), sectionHeight - 2);
        p.setPen(QPen(kCaldrix.panel.darker(150), 0.8));
        p.setBrush(kCaldrix.panel);
        p.drawRoundedRect(sec, 3, 3);
        text(p, QRectF(sec.left() + 2, sec.top(), sec.height() * 0.9, sec.height()), QString::number(i + 1),
             sec.height() * 0.55, Qt::white, Qt::AlignCenter, true);
        led(p, QPointF(sec.left() + sec.width() * 0.42, sec.center().y() - sec.height() * 0.18), 2.6,
            QColor(0x3d, 0xd0, 0x5a));
        led(p, QPointF(sec.left() + sec.width() * 0.42, sec.center().y() + sec.height() * 0.18), 2.6,
            QColor(0xf0, 0xa0, 0x20));
        text(p, QRectF(sec.left() + sec.width() * 0.47, sec.center().y() - sec.height() * 0.36, 20, sec.height() * 0.36),
             QStringLiteral("RX"), qMax<qreal>(6, sec.height() * 0.2), QColor(0xcf, 0xd8, 0xe8),
             Qt::AlignLeft | Qt::AlignVCenter);
        text(p, QRectF(sec.left() + sec.width() * 0.47, sec.center().y(), 20, sec.height() * 0.36), QStringLiteral("TX"),
             qMax<qreal>(6, sec.height() * 0.2), QColor(0xcf, 0xd8, 0xe8), Qt::AlignLeft | Qt::AlignVCenter);
        // Pluggable terminal of the buffer.
        const QRectF term(sec.right() - sec.width() * 0.3, sec.top() + sec.height() * 0.2, sec.width() * 0.24,
                          sec.height() * 0.6);
        p.setPen(QPen(QColor(0x1e, 0x4d, 0x26), 0.8));
        p.setBrush(QColor(0x3a, 0x8a, 0x48));
        p.drawRoundedRect(term, 2, 2);
        p.setBrush(QColor(0x14, 0x14, 0x14));
        for (int k = 0; k < 3; ++k)
        {
            const qreal hole = qMin(term.width() * 0.16, term.height() * 0.12);
            p.drawEllipse(QPointF(term.center().x(), term.top() + term.height() * (0.2 + 0.3 * k)), hole, hole);
        }
    }
    if (withName) {
        p.save();
        p.translate(body.left() + 3, body.center().y());
        p.rotate(-90);
        text(p, QRectF(-60, -1, 120, 6), QStringLiteral("QUV Caldrix"), 5, kCaldrix.panel, Qt::AlignCenter, true);
        p.restore();
    }
}

QImage caldrixPhoto(QSizeF size)
{
    QImage img = canvas(size, Qt::white);
    QPainter p;
    begin(p, img);
    const qreal w = size.width(), h = size.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xa0, 0xa4, 0xaa));
    p.drawRect(QRectF(0, h * 0.45, w, h * 0.1));
    const QRectF body(w * 0.3, h * 0.04, w * 0.4, h * 0.92);
    // The upper 14 percent hold logo and name, the eight sections share the next 84, and 2 remain
    // free below. At a picture height of 200 the body is 184 high and a section 19.32.
    const qreal top = body.top() + body.height() * 0.14;
    const qreal sec = (body.height() * 0.84) / 8;
    QList<qreal> ys;
    for (int i = 0; i < 8; ++i)
        ys.append(top + (i + 0.5) * sec);
    caldrixFront(p, body, ys, sec, false);
    logo(p, QPointF(body.left() + 8, body.top() + 6), 11, kCaldrix.accent);
    text(p, QRectF(body.left() + 32, body.top() + 2, body.width() - 36, 18), QStringLiteral("Caldrix"), 11,
         kCaldrix.panel, Qt::AlignLeft | Qt::AlignVCenter, true);
    p.end();
    return img;
}

QImage plexivancePhoto(QSizeF size)
{
    QImage img = canvas(size, Qt::white);
    QPainter p;
    begin(p, img);
    const qreal w = size.width(), h = size.height();
    // A laptop running the configuration program.
    const QRectF lid(w * 0.18, h * 0.1, w * 0.64, h * 0.56);
    p.setPen(QPen(QColor(0x30, 0x30, 0x34), 2));
    p.setBrush(QColor(0x3a, 0x3c, 0x42));
    p.drawRoundedRect(lid, 8, 8);
    const QRectF screen = lid.adjusted(10, 10, -10, -10);
    p.setBrush(QColor(0xf4, 0xf6, 0xf8));
    p.drawRect(screen);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x7d, 0xd1));
    p.drawRect(QRectF(screen.left(), screen.top(), screen.width(), screen.height() * 0.12));
    p.setBrush(QColor(0xd8, 0xdc, 0xe2));
    p.drawRect(QRectF(screen.left() + 6, screen.top() + screen.height() * 0.2, screen.width() * 0.45, screen.height() * 0.7));
    for (int i = 0; i < 5; ++i)
        led(p, QPointF(screen.left() + screen.width() * 0.58, screen.top() + screen.height() * (0.28 + i * 0.13)), 3,
            i == 3 ? QColor(0xf0, 0xa0, 0x20) : QColor(0x3d, 0xd0, 0x5a));
    text(p, QRectF(screen.left(), screen.top(), screen.width(), screen.height() * 0.12), QStringLiteral("Plexivance"), 10,
         Qt::white, Qt::AlignCenter, true);
    QPainterPath base;
    base.moveTo(w * 0.1, h * 0.78);
    base.lineTo(w * 0.9, h * 0.78);
    base.lineTo(w * 0.82, h * 0.68);
    base.lineTo(w * 0.18, h * 0.68);
    base.closeSubpath();
    p.setPen(QPen(QColor(0x30, 0x30, 0x34), 2));
    p.setBrush(QColor(0x8a, 0x8e, 0x96));
    p.drawPath(base);
    p.end();
    return img;
}

// ---------------------------------------------------------------------------
// Icons.

QImage statusIcon(const QColor &colour)
{
    // Icons are drawn directly in image pixels, without canvas() and begin(), so kScale does not
    // apply here. The disc's radius of 28 plus half the pen width of 2.5 reaches 29.25 from the
    // centre and stays within the 32 available.
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(24, 22), 40);
    g.setColorAt(0, colour.lighter(175));
    g.setColorAt(0.55, colour);
    g.setColorAt(1, colour.darker(170));
    p.setPen(QPen(colour.darker(230), 2.5));
    p.setBrush(g);
    p.drawEllipse(QPointF(32, 32), 28, 28);
    QRadialGradient shine(QPointF(26, 20), 16);
    shine.setColorAt(0, QColor(255, 255, 255, 190));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QPointF(26, 20), 16, 11);
    return img;
}

QImage editableIcon()
{
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A pencil lying from the lower left to the upper right.
    p.translate(32, 32);
    // From here the x axis points to the upper right, so the pencil can be drawn as if lying flat,
    // with the tip at x = -28 and the eraser ending at 24. In the image the tip ends up at about
    // (12, 52).
    p.rotate(-45);
    const QColor outline(0x2b, 0x2f, 0x36);
    p.setPen(QPen(outline, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xf2, 0xb6, 0x32));
    p.drawRect(QRectF(-16, -7, 30, 14));
    p.setBrush(QColor(0xe9, 0x7a, 0x8a));
    p.drawRoundedRect(QRectF(14, -7, 10, 14), 3, 3);
    p.setBrush(QColor(0xc4, 0xc8, 0xce));
    // Drawn after body and eraser, which meet at x = 14, so that the metal band from 11 to 16
    // covers the joint.
    p.drawRect(QRectF(11, -7, 5, 14));
    QPainterPath tip;
    tip.moveTo(-16, -7);
    tip.lineTo(-28, 0);
    tip.lineTo(-16, 7);
    tip.closeSubpath();
    p.setBrush(QColor(0xf3, 0xdc, 0xb0));
    p.drawPath(tip);
    QPainterPath lead;
    lead.moveTo(-23, -3);
    lead.lineTo(-28, 0);
    lead.lineTo(-23, 3);
    lead.closeSubpath();
    p.setBrush(outline);
    p.drawPath(lead);
    return img;
}

QImage transferIcon(bool toDevice)
{
    QImage img(180, 110, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Computer on the left, device on the right, arrow between them.
    p.translate(0, 16);
    p.setPen(QPen(QColor(0x30, 0x30, 0x34), 2));
    p.setBrush(QColor(0x3a, 0x3c, 0x42));
    p.drawRoundedRect(QRectF(6, 18, 56, 40), 4, 4);
    p.setBrush(QColor(0xdc, 0xe8, 0xf6));
    p.drawRect(QRectF(11, 23, 46, 30));
    p.setBrush(QColor(0x8a, 0x8e, 0x96));
    p.drawRect(QRectF(26, 58, 16, 8));
    p.drawRoundedRect(QRectF(16, 66, 36, 6), 2, 2);
    housing(p, QRectF(118, 24, 56, 46), kQuennic1.body, 5);
    p.setBrush(kQuennic1.panel);
    p.drawRect(QRectF(123, 29, 46, 36));
    for (int k = 0; k < 2; ++k)
        socket(p, QPointF(134 + k * 24, 52), 8, Socket::XlrFemale);
    led(p, QPointF(128, 34), 2, QColor(0x3d, 0xd0, 0x5a));
    // The direction is shown twice: green and pointing at the device for sending, blue and
    // pointing at the computer for retrieving. The two arrows mirror each other about x = 90.5, so
    // 68 becomes 113 and 94 becomes 87; a change to one outline needs the mirrored change in the
    // other.
    const QColor arrowColour = toDevice ? QColor(0x2e, 0x9c, 0x4a) : QColor(0x2e, 0x7d, 0xd1);
    QPainterPath arrow;
    const qreal y = 45;
    if (toDevice) {
        arrow.moveTo(68, y - 7);
        arrow.lineTo(94, y - 7);
        arrow.lineTo(94, y - 16);
        arrow.lineTo(113, y);
        arrow.lineTo(94, y + 16);
        arrow.lineTo(94, y + 7);
        arrow.lineTo(68, y + 7);
    } else {
        arrow.moveTo(113, y - 7);
        arrow.lineTo(87, y - 7);
        arrow.lineTo(87, y - 16);
        arrow.lineTo(68, y);
        arrow.lineTo(87, y + 16);
        arrow.lineTo(87, y + 7);
        arrow.lineTo(113, y + 7);
    }
    arrow.closeSubpath();
    p.setPen(QPen(arrowColour.darker(150), 1.5));
    p.setBrush(arrowColour);
    p.drawPath(arrow);
    return img;
}

QImage infoIcon()
{
    // At 24 by 24 pixels there is little room: the dot ends at y = 8.6 and the stem starts at 9.8,
    // which leaves a gap of 1.2 pixels between them.
    QImage img(24, 24, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x7d, 0xd1));
    p.drawEllipse(QPointF(12, 12), 11, 11);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 6.8), 1.8, 1.8);
    p.drawRoundedRect(QRectF(10.3, 9.8, 3.4, 9), 1, 1);
    return img;
}

// ---------------------------------------------------------------------------

struct PortVariant {
    // One port-page picture with the layout values under which its button positions are read.
    // Margins, spacing and the two spacer heights have to match what the device page sets for the
    // same picture; if they differ, the sockets no longer lie under the buttons. upper also
    // decides where the node's header ends.
    QString resource;
    NodeFace face;
    QMargins margins;
    int spacing;
    int upper;
    int lower;
};

QString outText(int k) { return QStringLiteral("%1 OUT").arg(k); }
QString inText(int k) { return QStringLiteral("%1 IN").arg(k); }
QString portText(int k) { return QStringLiteral("DMX %1").arg(k); }

// Turns four letters into sockets and labels. IIOO gives two male sockets marked 1 IN and 2 IN and
// two female ones marked 3 OUT and 4 OUT; N gives a female socket marked DMX and the number, as
// does any other letter. pattern needs at least four characters, because at() does not allow an
// index past the end.
NodeFace face(const QString &name, const QString &model, const Look &look, const QString &pattern)
{
    // pattern: one letter per port, I = input, O = output, N = not fixed.
    NodeFace f;
    f.name = name;
    f.model = model;
    f.look = look;
    for (int k = 0; k < 4; ++k) {
        const QChar c = pattern.at(k);
        f.kinds[k] = c == u'I' ? Socket::XlrMale : Socket::XlrFemale;
        f.portTexts[k] = c == u'I' ? inText(k + 1) : c == u'O' ? outText(k + 1) : portText(k + 1);
    }
    return f;
}

// Draws the pictures that lie behind buttons. The parts follow one order: make the page current,
// apply the layout values where they vary, settle, read the geometry, draw, save. Results are
// collected with ok &=, so a failed save does not stop the later pictures but still makes the
// return value false.
bool drawPortPages(Ui_MainFrame &ui, ArtWriter &out)
{
    bool ok = true;
    const QString node = QStringLiteral("Art-Net / DMX Node");
    NodeFace dravin = face(QStringLiteral("Dravin"), QStringLiteral("4-Kanal-Dimmer"), kDravin, QStringLiteral("NNNN"));
    for (int k = 0; k < 4; ++k) {
        dravin.kinds[k] = Socket::Mains;
        dravin.portTexts[k] = QStringLiteral("DIM %1").arg(k + 1);
    }
    NodeFace psu1 = face(QStringLiteral("Quennic PSU"), node, kPsu1, QStringLiteral("NNNN"));
    psu1.psuInletRight = true;
    NodeFace psu2 = face(QStringLiteral("Quennic PSU"), node, kPsu2, QStringLiteral("NNNN"));
    psu2.psuInletBelow = true;
    psu2.display = true;
    NodeFace qn2 = face(QStringLiteral("Quennic"), node, kQuennic2, QStringLiteral("NNNN"));
    qn2.display = true;
    auto qn2With = [&](const QString &pattern) {
        NodeFace f = face(QStringLiteral("Quennic"), node, kQuennic2, pattern);
        f.display = true;
        return f;
    };
    auto qn3With = [&](const QString &pattern) {
        NodeFace f = face(QStringLiteral("Quennic 3"), node, kQuennic3, pattern);
        f.display = true;
        return f;
    };

    const QMargins first(50, 24, 49, 34), second(46, 20, 45, 34);
    // The last three numbers of a row are the spacing and the upper and lower spacer. The rows use
    // 194 and 38 for the spacers, except QNPSU2_Flat.JPG with 164 and 75: its sockets sit higher,
    // which leaves room below them for the inlet.
    const QList<PortVariant> variants = {
        {QStringLiteral("QN_Flat.JPG"), face(QStringLiteral("Quennic"), node, kQuennic1, QStringLiteral("NNNN")), first, 9, 194, 38},
        {QStringLiteral("QN_Flat_2IN.JPG"), face(QStringLiteral("Quennic"), node, kQuennic1, QStringLiteral("IIOO")), first, 9, 194, 38},
        {QStringLiteral("QN_Flat_4IN.JPG"), face(QStringLiteral("Quennic"), node, kQuennic1, QStringLiteral("IIII")), first, 9, 194, 38},
        {QStringLiteral("QN2_Flat.jpg"), qn2, second, 9, 194, 38},
        {QStringLiteral("QN2_Flat_1IN.JPG"), qn2With(QStringLiteral("IOOO")), second, 9, 194, 38},
        {QStringLiteral("QN2_Flat_4OUT.JPG"), qn2With(QStringLiteral("OOOO")), second, 9, 194, 38},
        {QStringLiteral("QN2_Flat_4IN.JPG"), qn2With(QStringLiteral("IIII")), second, 9, 194, 38},
        {QStringLiteral("QN3_Flat.JPG"), qn3With(QStringLiteral("NNNN")), second, 9, 194, 38},
        {QStringLiteral("QN3_Flat_1IN.JPG"), qn3With(QStringLiteral("IOOO")), second, 9, 194, 38},
        {QStringLiteral("QN3_Flat_4OUT.JPG"), qn3With(QStringLiteral("OOOO")), second, 9, 194, 38},
        {QStringLiteral("QN3_Flat_4IN.JPG"), qn3With(QStringLiteral("IIII")), second, 9, 194, 38},
        {QStringLiteral("QNPSU_Flat.JPG"), psu1, QMargins(27, 22, 97, 39), 6, 194, 38},
        {QStringLiteral("QNPSU2_Flat.JPG"), psu2, QMargins(63, 17, 65, 37), 5, 164, 75},
        {QStringLiteral("Dravin_Flat.png"), dravin, QMargins(48, 20, 47, 34), 5, 194, 38},
    };

    ui.DynamicScreen->setCurrentIndex(1);
    QPushButton *buttons[4] = {ui.Port1_btn, ui.Port2_btn, ui.Port3_btn, ui.Port4_btn};
    for (const PortVariant &v : variants) {
        ui.horizontalLayout_3->setContentsMargins(v.margins);
        ui.horizontalLayout_3->setSpacing(v.spacing);
        ui.verticalSpacer_2->changeSize(20, v.upper, QSizePolicy::Fixed, QSizePolicy::Minimum);
        ui.verticalSpacer_3->changeSize(20, v.lower, QSizePolicy::Minimum, QSizePolicy::Minimum);
        settle(ui.page_portconf);
        Spot spots[4];
        for (int k = 0; k < 4; ++k)
            spots[k] = spotUnder(buttons[k], ui.Imagewidget, 26);
        ok &= out.save(nodeFlat(ui.Imagewidget->size(), v.face, spots, v.upper), v.resource);
    }
    // Back to the form's start values.
    ui.horizontalLayout_3->setContentsMargins(second);
    ui.horizontalLayout_3->setSpacing(9);
    ui.verticalSpacer_2->changeSize(20, 194, QSizePolicy::Minimum, QSizePolicy::Fixed);
    ui.verticalSpacer_3->changeSize(20, 38, QSizePolicy::Minimum, QSizePolicy::Minimum);

    // Rail-mount node: overview with the three group frames, the six slots
    // per group and the background behind them.
    ui.DynamicScreen->setCurrentIndex(2);
    settle(ui.page_rmconf);
    {
        QImage img = canvas(ui.RM_image->size(), QColor(0xcf, 0xd2, 0xd6));
        QPainter p;
        begin(p, img);
        const QRectF all(QPointF(0, 0), QSizeF(ui.RM_image->size()));
        housing(p, all.adjusted(1, 1, -1, -1), kRailMount.body, 4);
        struct Group {
            QWidget *button;
            int first;
            int count;
        };
        for (const Group &g : {Group{ui.rm1to6_btn, 1, 6}, Group{ui.rm13_btn, 13, 1}, Group{ui.rm7to12_btn, 7, 6}}) {
            const QRectF r = rectIn(g.button, ui.RM_image);
            p.setPen(QPen(QColor(0x20, 0x24, 0x28), 0.8));
            p.setBrush(kRailMount.panel);
            p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 6, 6);
            // The sockets divide the frame's width, less 8, by the group's count: a frame 116 wide
            // with six sockets has a pitch of 18 and a radius of at most 6.48. For the single
            // socket 13 the pitch is the whole width, and there the limit of 0.3 of the height
            // keeps the radius from growing with it.
            const qreal pitch = (r.width() - 8) / g.count;
            const qreal rad = qMin(pitch * 0.36, r.height() * 0.3);
            for (int i = 0; i < g.count; ++i)
                socket(p, QPointF(r.left() + 4 + (i + 0.5) * pitch, r.center().y()), rad,
                       g.first == 13 ? Socket::XlrMale : Socket::XlrFemale);
        }
        logo(p, QPointF(6, all.center().y() - 6), 12, kRailMount.accent);
        const QRectF middleGap(rectIn(ui.rm1to6_btn, ui.RM_image).right() + 4, 0,
                               rectIn(ui.rm13_btn, ui.RM_image).left() - rectIn(ui.rm1to6_btn, ui.RM_image).right() - 8,
                               all.height());
        text(p, middleGap, QStringLiteral("QuennicRM"), 9, QColor(0x30, 0x34, 0x38), Qt::AlignCenter, true);
        p.end();
        ok &= out.save(img, QStringLiteral("QNRM_Flat.JPG"));
    }
    QPushButton *slotButtons[6] = {ui.rmport1_btn, ui.rmport2_btn, ui.rmport3_btn, ui.rmport4_btn, ui.rmport5_btn, ui.rmport6_btn};
    struct RmGroup {
        QString picture;
        QString background;
        int first;
        int count;
        QString title;
    };
    for (const RmGroup &g : {RmGroup{QStringLiteral("QNRM_1to6.JPG"), QStringLiteral("Rm_background_1.jpg"), 1, 6, QStringLiteral("1-6")},
                             RmGroup{QStringLiteral("QNRM_7to12.JPG"), QStringLiteral("Rm_background_2.jpg"), 7, 6, QStringLiteral("7-12")},
                             RmGroup{QStringLiteral("QNRM_13IN.JPG"), QStringLiteral("Rm_background_3.jpg"), 13, 1, QStringLiteral("13")}}) {
        QImage img = canvas(ui.widget->size(), kRailMount.panel);
        QPainter p;
        begin(p, img);
        // All three groups use the same six buttons. Slots from count on get a blanking plate and
        // no label, so group 13 fills the first slot and leaves five blank. Labels continue from
        // first: in group 7-12 the slot with s = 2 reads 9.
        for (int s = 0; s < 6; ++s) {
            const Spot spot = spotUnder(slotButtons[s], ui.widget, 26);
            const bool used = s < g.count;
            const QString label = g.first == 13 ? QStringLiteral("13 IN") : QString::number(g.first + s);
            socket(p, spot.centre, spot.radius, !used ? Socket::Blank : g.first == 13 ? Socket::XlrMale : Socket::XlrFemale);
            if (used) {
                const QRectF b = rectIn(slotButtons[s], ui.widget);
                text(p, QRectF(b.left() - 6, 0, b.width() + 12, b.top()), label, 12, Qt::white, Qt::AlignCenter, true);
            }
        }
        p.end();
        ok &= out.save(img, g.picture);

        // Background: the housing around the slots with the group's name on
        // the left edge.
        QImage bg = canvas(ui.borderwidget->size(), QColor(0xcf, 0xd2, 0xd6));
        // The painter was ended above, so it can start on the second image. begin() sets the scale
        // and the render hints again, as a painter starts each new image with default settings.
        begin(p, bg);
        housing(p, QRectF(QPointF(0.5, 0.5), QSizeF(ui.borderwidget->size()) - QSizeF(1, 1)), kRailMount.body, 5);
        const QRectF inner = rectIn(ui.widget, ui.borderwidget);
        p.setPen(QPen(QColor(0x20, 0x24, 0x28), 1));
        p.setBrush(kRailMount.panel.darker(130));
        p.drawRoundedRect(inner.adjusted(-2, -2, 2, 2), 4, 4);
        p.save();
        // The origin moves to the middle of the margin left of the slots and the axes turn, so the
        // text runs upwards. In the turned system the box's width lies along the slots' height,
        // and its height is the margin less 4 units on each side. restore() undoes this before the
        // lights are drawn.
        p.translate(inner.left() / 2, inner.center().y());
        p.rotate(-90);
        text(p, QRectF(-inner.height() / 2, -inner.left() / 2 + 4, inner.height(), inner.left() - 8),
             QStringLiteral("Ports ") + g.title, 14, kRailMount.panel, Qt::AlignCenter, true);
        p.restore();
        const QRectF below(0, inner.bottom() + 2, ui.borderwidget->width(), ui.borderwidget->height() - inner.bottom() - 2);
        if (below.height() > 8) {
            for (int i = 0; i < 13; ++i) {
                // i counts from 0, ports from 1. For group 7-12, first is 7 and count is 6, so i =
                // 6 to 11 are lit.
                const bool lit = i + 1 >= g.first && i + 1 < g.first + g.count;
                led(p, QPointF(inner.left() + 10 + i * (inner.width() - 20) / 12, below.center().y()), 3,
                    lit ? QColor(0x3d, 0xd0, 0x5a) : QColor(0x60, 0x66, 0x6c));
            }
        }
        p.end();
        ok &= out.save(bg, g.background);
    }

    // Gateway: the device front with the two row frames, per model.
    ui.DynamicScreen->setCurrentIndex(3);
    struct BlFront {
        // One gateway front. topMaxWidth limits the width of the upper row's button: 10000 is in
        // effect no limit, while 121 shortens it to a frame for two sockets. topCount and
        // bottomCount are the sockets drawn in the two rows and have to suit those widths.
        QString resource;
        QMargins margins;
        int spacing;
        int topMaxWidth;
        const Look *look;
        QString name;
        int topCount;
        int bottomCount;
    };
    for (const BlFront &b : {BlFront{QStringLiteral("BL_Flat.JPG"), QMargins(53, 10, 260, 9), 3, 10000, &kBrontel1, QStringLiteral("Brontel"), 6, 4},
                             BlFront{QStringLiteral("BL2_Flat.JPG"), QMargins(31, 10, 294, 9), 9, 121, &kBrontel2, QStringLiteral("Brontel 2"), 2, 6},
                             BlFront{QStringLiteral("BL3_Flat.JPG"), QMargins(31, 10, 294, 9), 9, 121, &kBrontel3, QStringLiteral("Brontel 3"), 2, 6}}) {
        ui.verticalLayout_7->setContentsMargins(b.margins);
        ui.verticalLayout_7->setSpacing(b.spacing);
        ui.bltoprow_btn->setMaximumWidth(b.topMaxWidth);
        settle(ui.page_blconf);
        QImage img = canvas(ui.BL_frame->size(), QColor(0xcf, 0xd2, 0xd6));
        QPainter p;
        begin(p, img);
        const QRectF all(QPointF(0.5, 0.5), QSizeF(ui.BL_frame->size()) - QSizeF(1, 1));
        housing(p, all, b.look->body, 3);
        for (const qreal x : {all.left(), all.right() - 12})
            p.fillRect(QRectF(x, all.top(), 12, all.height()), b.look->body.lighter(130));
        const QRectF rows[2] = {rectIn(ui.bltoprow_btn, ui.BL_frame), rectIn(ui.blbottomrow_btn, ui.BL_frame)};
        const int counts[2] = {b.topCount, b.bottomCount};
        for (int row = 0; row < 2; ++row) {
            const QRectF r = rows[row];
            // Dividing by at least 4 keeps two sockets from spreading over the whole frame. With a
            // frame 121 wide the pitch is 113 / 4 = 28.25, the two take 56.5, and x0 moves in by
            // half of the remaining 56.5, so the pair is centred. Rows of four or six fill the
            // width, and x0 is then just 4 units in.
            const qreal pitch = (r.width() - 8) / qMax(counts[row], 4);
            const qreal rad = qMin(pitch * 0.38, r.height() * 0.34);
            const qreal used = pitch * counts[row];
            const qreal x0 = r.left() + 4 + (r.width() - 8 - used) / 2;
            for (int i = 0; i < counts[row]; ++i)
                socket(p, QPointF(x0 + (i + 0.5) * pitch, r.center().y()), rad,
                       b.topCount == 6 && row == 0 && i < 2 ? Socket::XlrMale : Socket::XlrFemale);
        }
        // The info block starts 14 units right of the wider row and ends 16 units before the
        // frame's right edge, which keeps it clear of the ear strip, 12 wide. The large right
        // margins, 260 and 294, provide the space for it.
        const qreal right = qMax(rows[0].right(), rows[1].right()) + 14;
        const QRectF info(right, all.top() + 8, all.right() - 16 - right, all.height() - 16);
        logo(p, info.topLeft(), 14, b.look->accent);
        text(p, QRectF(info.left() + 32, info.top() - 3, info.width() - 32, 20), b.name, 15, Qt::white,
             Qt::AlignLeft | Qt::AlignVCenter, true);
        display(p, QRectF(info.left(), info.top() + 24, info.width() * 0.56, info.height() * 0.44),
                {QStringLiteral("Art-Net Gateway"), QStringLiteral("2.0.0.20")});
        for (int i = 0; i < 4; ++i)
            led(p, QPointF(info.left() + info.width() * (0.66 + i * 0.08), info.top() + 24 + info.height() * 0.22), 3,
                i < 3 ? QColor(0x3d, 0xd0, 0x5a) : QColor(0xf0, 0xa0, 0x20));
        rj45(p, QRectF(info.left() + 2, info.bottom() - 15, 18, 13));
        rj45(p, QRectF(info.left() + 26, info.bottom() - 15, 18, 13));
        p.end();
        ok &= out.save(img, b.resource);
    }
    ui.verticalLayout_7->setContentsMargins(31, 10, 294, -1);
    ui.verticalLayout_7->setSpacing(9);
    ui.bltoprow_btn->setMaximumWidth(121);

    // Gateway port rows: six positions under the six round buttons.
    settle(ui.page_blconf);
    QPushButton *positions[6] = {ui.blin1_btn, ui.blin2_btn, ui.blout1_btn, ui.blout3_btn, ui.blout5_btn, ui.blout7_btn};
    struct BlRow {
        // labels, kinds and dimmed run in parallel: entry i belongs to positions[i], and each list
        // needs six entries, since at(i) is read for i from 0 to 5. An empty label draws no text.
        QString resource;
        const Look *look;
        QStringList labels;       // empty: blanking plate
        QList<Socket> kinds;
        QList<bool> dimmed;
    };
    const Socket M = Socket::XlrMale, F = Socket::XlrFemale, X = Socket::Blank;
    const QList<BlRow> rows = {
        {QStringLiteral("BL1_Outs1.JPG"), &kBrontel1,
         {QStringLiteral("IN 1"), QStringLiteral("IN 2"), QStringLiteral("OUT 1"), QStringLiteral("OUT 3"), QStringLiteral("OUT 5"), QStringLiteral("OUT 7")},
         {M, M, F, F, F, F}, {false, false, false, false, false, false}},
        {QStringLiteral("BL1_Outs2.JPG"), &kBrontel1,
         {QStringLiteral("IN 1"), QStringLiteral("IN 2"), QStringLiteral("OUT 2"), QStringLiteral("OUT 4"), QStringLiteral("OUT 6"), QStringLiteral("OUT 8")},
         {M, M, F, F, F, F}, {true, true, false, false, false, false}},
        // A first gateway whose ports travel in the port packet: its own
        // housing, the positions named by the packet's port numbers.
        {QStringLiteral("BL1_Ports1.JPG"), &kBrontel1,
         {QStringLiteral("Port 1"), QStringLiteral("Port 2"), QStringLiteral("Port 3"), QStringLiteral("Port 4"), QStringLiteral("Port 5"), QStringLiteral("Port 6")},
         {F, F, F, F, F, F}, {false, false, false, false, false, false}},
        {QStringLiteral("BL1_Ports2.JPG"), &kBrontel1,
         {QString(), QStringLiteral("Port 7"), QString(), QStringLiteral("Port 8"), QString(), QString()},
         {X, F, X, F, X, X}, {false, false, false, false, false, false}},
        {QStringLiteral("BL2_Outs1.JPG"), &kBrontel2,
         {QStringLiteral("Port 1"), QStringLiteral("Port 2"), QStringLiteral("Port 3"), QStringLiteral("Port 4"), QStringLiteral("Port 5"), QStringLiteral("Port 6")},
         {F, F, F, F, F, F}, {false, false, false, false, false, false}},
        {QStringLiteral("BL2_Outs2.JPG"), &kBrontel2,
         {QString(), QStringLiteral("Port 7"), QString(), QStringLiteral("Port 8"), QString(), QString()},
         {X, F, X, F, X, X}, {false, false, false, false, false, false}},
    };
    for (const BlRow &row : rows) {
        QImage img = canvas(ui.ports_frame->size(), row.look->panel);
        QPainter p;
        begin(p, img);
        for (int i = 0; i < 6; ++i) {
            const Spot spot = spotUnder(positions[i], ui.ports_frame, 34);
            const QRectF b = rectIn(positions[i], ui.ports_frame);
            socket(p, spot.centre, spot.radius, row.kinds.at(i));
            if (row.dimmed.at(i)) {
                // Not usable in this row: the socket is shown, but behind a
                // grey veil around its face.
                p.setPen(Qt::NoPen);
                // The veil is a disc of radius r + 1 with a hole of 0.5 r, so for r = 29 it
                // reaches out to 30 and the hole to 14.5. The hole is smaller than the face of
                // 0.76 r: the rim of the face is greyed, but its middle keeps kSocketFace. An
                // alpha of 150 lets the socket show through.
                p.setBrush(QColor(0x80, 0x84, 0x8a, 150));
                QPainterPath veil;
                veil.addEllipse(spot.centre, spot.radius + 1, spot.radius + 1);
                QPainterPath face;
                face.addEllipse(spot.centre, spot.radius * 0.5, spot.radius * 0.5);
                p.drawPath(veil.subtracted(face));
            }
            if (!row.labels.at(i).isEmpty())
                text(p, QRectF(b.left() - 4, 0, b.width() + 8, b.top() + 2), row.labels.at(i), 12,
                     row.dimmed.at(i) ? QColor(0x90, 0x94, 0x9a) : Qt::white, Qt::AlignCenter, true);
        }
        p.end();
        ok &= out.save(img, row.resource);
    }

    // Rail controller: one section per buffer, level with its group box.
    ui.DynamicScreen->setCurrentIndex(4);
    settle(ui.page_cxconf);
    {
        QGroupBox *groups[8] = {ui.buf1_group, ui.buf2_group, ui.buf3_group, ui.buf4_group,
                                ui.buf5_group, ui.buf6_group, ui.buf7_group, ui.buf8_group};
        QList<qreal> ys;
        // Starts far above any real height, so the first group box sets it and the smallest of the
        // eight remains. caldrixFront uses one height for all sections, and with the smallest no
        // section is taller than its box.
        qreal height = 1e9;
        for (QGroupBox *g : groups) {
            // Both positions are taken relative to the page, their common ancestor, because mapTo
            // accepts an ancestor only. The difference is the box's place seen from the picture
            // frame: a box at y = 60 and a frame at y = 20 give 40, and a box height of 50 then
            // puts the centre at 65.
            const QPoint at = g->mapTo(ui.page_cxconf, QPoint(0, 0)) - ui.cxImage_frame->mapTo(ui.page_cxconf, QPoint(0, 0));
            ys.append(at.y() + g->height() / 2.0);
            height = qMin<qreal>(height, g->height());
        }
        QImage img = canvas(ui.cxImage_frame->size(), QColor(0xcf, 0xd2, 0xd6));
        QPainter p;
        begin(p, img);
        caldrixFront(p, QRectF(QPointF(0.5, 0.5), QSizeF(ui.cxImage_frame->size()) - QSizeF(1, 1)), ys, height, false);
        p.end();
        ok &= out.save(img, QStringLiteral("CX_Flat.png"));
    }
    return ok;
}

// Draws one picture per product. The four-port nodes, Ostavi, Caldrix and Plexivance use the size
// of Dev_graphic as read from the form, the others a fixed size. The page must be settled before
// view and labelX are read, since both depend on the layout.
bool drawPhotos(Ui_MainFrame &ui, ArtWriter &out)
{
    bool ok = true;
    ui.DynamicScreen->setCurrentIndex(0);
    settle(ui.page_standard);
    const QSizeF view = ui.Dev_graphic->size();
    QList<qreal> labelX;
    // The middle of each port label, seen from the picture's left edge. nodePhoto sets the sockets
    // on these values, so each stands above its label.
    for (QLabel *l : {ui.Port1_lbl, ui.Port2_lbl, ui.Port3_lbl, ui.Port4_lbl})
        labelX.append(l->mapTo(ui.page_standard, QPoint(0, 0)).x() - ui.Dev_graphic->mapTo(ui.page_standard, QPoint(0, 0)).x()
                      + l->width() / 2.0);
    const QString node = QStringLiteral("Art-Net / DMX Node");
    NodeFace qn1 = face(QStringLiteral("Quennic"), node, kQuennic1, QStringLiteral("NNNN"));
    NodeFace qn2 = face(QStringLiteral("Quennic"), node, kQuennic2, QStringLiteral("NNNN"));
    qn2.display = true;
    NodeFace qn3 = face(QStringLiteral("Quennic 3"), node, kQuennic3, QStringLiteral("NNNN"));
    qn3.display = true;
    NodeFace psu1 = face(QStringLiteral("Quennic PSU"), node, kPsu1, QStringLiteral("NNNN"));
    NodeFace psu2 = face(QStringLiteral("Quennic PSU"), node, kPsu2, QStringLiteral("NNNN"));
    psu2.display = true;
    NodeFace dravin = face(QStringLiteral("Dravin"), QStringLiteral("4-Kanal-Dimmer"), kDravin, QStringLiteral("NNNN"));
    for (int k = 0; k < 4; ++k) {
        dravin.kinds[k] = Socket::Mains;
        dravin.portTexts[k] = QStringLiteral("DIM %1").arg(k + 1);
    }
    ok &= out.save(nodePhoto(view, labelX, qn1), QStringLiteral("QN.jpg"));
    ok &= out.save(nodePhoto(view, labelX, qn2), QStringLiteral("QN2.jpg"));
    ok &= out.save(nodePhoto(view, labelX, qn3), QStringLiteral("QN3.jpg"));
    ok &= out.save(nodePhoto(view, labelX, psu1), QStringLiteral("QNPSU.jpg"));
    ok &= out.save(nodePhoto(view, labelX, psu2), QStringLiteral("QN2PSU.jpg"));
    ok &= out.save(nodePhoto(view, labelX, dravin), QStringLiteral("Dravin.png"));

    const QSizeF wide(300, 200);
    ok &= out.save(railMountPhoto(wide, false), QStringLiteral("QuennicRM.png"));
    ok &= out.save(railMountPhoto(wide, true), QStringLiteral("QuennicRMportable.png"));
    ok &= out.save(brontelPhoto(wide, 1), QStringLiteral("brontel.png"));
    ok &= out.save(brontelPhoto(wide, 2), QStringLiteral("brontel2.png"));
    ok &= out.save(brontelPhoto(wide, 3), QStringLiteral("brontel3.png"));
    ok &= out.save(solvanePhoto(wide), QStringLiteral("Solvane.png"));
    ok &= out.save(ostaviPhoto(view), QStringLiteral("Ostavi.jpg"));
    ok &= out.save(caldrixPhoto(view), QStringLiteral("QUV_Caldrix.png"));
    ok &= out.save(plexivancePhoto(view), QStringLiteral("PX_Device.png"));
    return ok;
}

// None of these pictures depends on the form, so the step needs no settled page. As in
// drawPortPages, each icon is tried even if an earlier one could not be saved.
bool drawIcons(ArtWriter &out)
{
    bool ok = true;
    ok &= out.save(statusIcon(QColor(0x2f, 0xb8, 0x4a)), QStringLiteral("green.png"));
    ok &= out.save(statusIcon(QColor(0xf0, 0xc4, 0x1c)), QStringLiteral("yellow.png"));
    ok &= out.save(statusIcon(QColor(0xdc, 0x32, 0x2a)), QStringLiteral("red.png"));
    ok &= out.save(statusIcon(QColor(0x2e, 0x7d, 0xd1)), QStringLiteral("blue.png"));
    ok &= out.save(editableIcon(), QStringLiteral("editable.png"));
    ok &= out.save(transferIcon(true), QStringLiteral("send.png"));
    ok &= out.save(transferIcon(false), QStringLiteral("retrieve.png"));
    ok &= out.save(infoIcon(), QStringLiteral("icons8-info-24.png"));
    return ok;
}

} // namespace

// The order matters. The style is set before the form is built, because it influences the widget
// sizes; the window is shown and its events processed, so that the layouts have real geometry to
// read; and writeQrc comes last, since it lists what was saved before. A failed picture or list
// leads to exit code 1, though the remaining pictures are still tried.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The geometry the offscreen platform gives with the Fusion style is the
    // one the pictures are drawn for.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStringList args = QApplication::arguments();
    const QString resourceDir = args.value(1, QStringLiteral("resources"));
    // ArtWriter expects this directory. mkpath also succeeds if it already exists, so the tool can
    // be run repeatedly.
    if (!QDir(resourceDir).mkpath(QStringLiteral("image"))) {
        std::fprintf(stderr, "cannot create %s/image\n", qPrintable(resourceDir));
        return 1;
    }

    QMainWindow window;
    Ui_MainFrame ui;
    ui.setupUi(&window);
    window.show();
    QApplication::processEvents();

    ArtWriter out(resourceDir);
    bool ok = drawIcons(out);
    ok &= drawPhotos(ui, out);
    ok &= drawPortPages(ui, out);
    ok &= out.writeQrc();
    return ok ? 0 : 1;
}
