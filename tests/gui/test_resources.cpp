// The compiled-in resources: every name the program loads resolves, the dark
// style sheet finds its icons, and on the port pages every socket of a
// picture lies under its round button.

#include "ui_mainframe.h"

#include <QtTest>

#include <QImage>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSpacerItem>

namespace {

// The socket face the artwork draws under each round button.
const QColor kSocketFace(0x0a, 0x0b, 0x0d);

// Each colour channel may differ by up to 6 from the face, because lossy JPEG storage and smooth
// scaling shift pixels slightly. Red may therefore run from 4 to 16, green from 5 to 17 and blue
// from 7 to 19.
bool isSocketFace(QRgb pixel)
{
    const QColor c = QColor::fromRgb(pixel);
    return qAbs(c.red() - kSocketFace.red()) <= 6 && qAbs(c.green() - kSocketFace.green()) <= 6
           && qAbs(c.blue() - kSocketFace.blue()) <= 6;
}

// The result is in the container's coordinates, so it can index a picture scaled to the
// container's size without a further offset. mapTo needs the container to be an ancestor of the
// button.
QPoint centreIn(const QWidget *button, const QWidget *container)
{
    return button->mapTo(container, QPoint(button->width() / 2, button->height() / 2));
}

// The picture as the border image shows it: stretched over the widget.
QImage shownPicture(const QString &resource, const QSize &size)
{
    // The aspect ratio is given up on purpose, so that pixel (x, y) of the result is what the
    // widget shows at (x, y).
    return QImage(resource).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Brings the page's geometry up to date before positions are read. Call it after switching the
// page or changing margins, spacing or spacers, and take widget sizes only afterwards.
void settle(QWidget *page)
{
    // The search is recursive, so nested layouts are found as well as the page's own.
    const auto layouts = page->findChildren<QLayout *>();
    // All cached size hints are dropped before the first layout is activated. In a single pass an
    // outer layout could still be computed from the stale hint of an inner one.
    for (QLayout *l : layouts)
        l->invalidate();
    for (QLayout *l : layouts)
        l->activate();
    // Delivers the layout requests and resize events that activation may have left in the queue.
    QApplication::processEvents();
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order declared here, with initTestCase first and
    // cleanupTestCase last. A slot ending in _data fills the table for the test of the same name.
    void initTestCase();
    void cleanupTestCase();

    void imagesLoad_data();
    void imagesLoad();
    void editableMarkerHasAlpha();
    void darkStyleSheet();
    void translationResource();
    void aboutText();
    void formPicturesResolve();
    void fourPortSockets_data();
    void fourPortSockets();
    void railMountSockets_data();
    void railMountSockets();
    void railMountGroupFrames();
    void gatewaySockets_data();
    void gatewaySockets();
    void railControllerSections();

private:
    // One window serves all the tests, so page, margins and style sheet stay as the previous test
    // left them. The socket tests therefore set what they depend on themselves.
    QMainWindow *m_window = nullptr;
    Ui_MainFrame *m_ui = nullptr;
};

// The window is really shown, not just built, because the socket tests compare pictures with
// laid-out button positions.
void TestResources::initTestCase()
{
    m_window = new QMainWindow;
    m_ui = new Ui_MainFrame;
    m_ui->setupUi(m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestResources::cleanupTestCase()
{
    // The form object only points to widgets, which go with the window they were set up in. Both
    // pointers start as null, so this also holds if setup stopped early.
    delete m_ui;
    delete m_window;
}

void TestResources::imagesLoad_data()
{
    QTest::addColumn<QString>("name");
    // Every picture and icon the program loads, spelled as it loads them.
    const char *names[] = {
        "BL1_Outs1.JPG", "BL1_Outs2.JPG", "BL1_Ports1.JPG", "BL1_Ports2.JPG", "BL2_Flat.JPG", "BL3_Flat.JPG", "BL2_Outs1.JPG", "BL2_Outs2.JPG", "BL_Flat.JPG",
        "CX_Flat.png", "Dravin.png", "Dravin_Flat.png", "Ostavi.jpg", "PX_Device.png", "QN.jpg", "QN2.jpg",
        "QN2PSU.jpg", "QN2_Flat.jpg", "QN2_Flat_1IN.JPG", "QN2_Flat_4IN.JPG", "QN2_Flat_4OUT.JPG", "QN3.jpg",
        "QN3_Flat.JPG", "QN3_Flat_1IN.JPG", "QN3_Flat_4IN.JPG", "QN3_Flat_4OUT.JPG",
        "QNPSU.jpg", "QNPSU2_Flat.JPG", "QNPSU_Flat.JPG", "QNRM_13IN.JPG", "QNRM_1to6.JPG", "QNRM_7to12.JPG",
        "QNRM_Flat.JPG", "QN_Flat.JPG", "QN_Flat_2IN.JPG", "QN_Flat_4IN.JPG", "QUV_Caldrix.png", "QuennicRM.png",
        "QuennicRMportable.png", "Rm_background_1.jpg", "Rm_background_2.jpg", "Rm_background_3.jpg",
        "Solvane.png", "blue.png", "brontel.png", "brontel2.png", "brontel3.png", "editable.png", "green.png",
        "icons8-info-24.png", "red.png", "retrieve.png", "send.png", "yellow.png",
    };
    // The file name doubles as the row's tag, so a failure names the picture. "QN.jpg" gives the
    // path ":/image/QN.jpg".
    for (const char *name : names)
        QTest::newRow(name) << QStringLiteral(":/image/") + QLatin1String(name);
}

// Existence and decoding are checked apart: a missing name fails at the first check, while a file
// whose format cannot be read fails as a null image.
void TestResources::imagesLoad()
{
    QFETCH(QString, name);
    QVERIFY2(QFile::exists(name), qPrintable(name));
    const QImage image(name);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() >= 16 && image.height() >= 16);
    // Names differ only in case from their neighbours in places (".JPG" and
    // ".jpg"): the other spelling must not resolve by accident.
    const QString flipped = name.endsWith(QLatin1String(".JPG")) ? name.chopped(3) + QStringLiteral("jpg")
                            : name.endsWith(QLatin1String(".jpg")) ? name.chopped(3) + QStringLiteral("JPG")
                                                                   : QString();
    // Resource paths are case-sensitive. For ":/image/QN3.jpg" the last three characters are cut
    // and "JPG" appended, and ":/image/QN3.JPG" must not exist. PNG names leave the string empty
    // and skip the check.
    if (!flipped.isEmpty())
        QVERIFY2(!QFile::exists(flipped), qPrintable(flipped));
}

// The marker's shape lives in its alpha channel, so a corner must be fully transparent and the
// centre fully opaque. Recolouring for dark mode relies on that.
void TestResources::editableMarkerHasAlpha()
{
    const QImage marker(QStringLiteral(":/image/editable.png"));
    QCOMPARE(marker.size(), QSize(64, 64));
    QVERIFY(marker.hasAlphaChannel());
    QCOMPARE(qAlpha(marker.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(marker.pixel(32, 32)), 255);

    // Dark mode paints the marker white over its own shape.
    QImage white = marker.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&white);
    // SourceIn keeps the fill only in proportion to the alpha already in the image. Alpha 0 at the
    // corner stays 0, and alpha 255 at the centre becomes solid white.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(white.rect(), Qt::white);
    // Painting is finished before the pixels are read back.
    p.end();
    QCOMPARE(qAlpha(white.pixel(0, 0)), 0);
    QCOMPARE(QColor::fromRgba(white.pixel(32, 32)), QColor(Qt::white));

    // For the status icons a transparent corner is enough to show that they have no opaque
    // background box.
    for (const char *status : {"green", "yellow", "red", "blue"}) {
        const QImage icon(QStringLiteral(":/image/%1.png").arg(QLatin1String(status)));
        QVERIFY(icon.hasAlphaChannel());
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    }
}

void TestResources::darkStyleSheet()
{
    QFile qss(QStringLiteral(":/qdarkstyle/dark/darkstyle.qss"));
    QVERIFY(qss.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString sheet = QString::fromUtf8(qss.readAll());
    QVERIFY(sheet.contains(QLatin1String("QWidget")));

    // The quotes around the path are optional, and the capture stops at a quote or closing
    // bracket, so both url(:/...) and url(":/...") yield the bare path.
    static const QRegularExpression url(QStringLiteral("url\\(\"?(:/qss_icons/dark/rc/[^\")]+)\"?\\)"));
    // Counts references, not distinct icons: an icon named twice counts twice.
    int icons = 0;
    for (auto it = url.globalMatch(sheet); it.hasNext();) {
        const QString icon = it.next().captured(1);
        QVERIFY2(QFile::exists(icon), qPrintable(icon));
        ++icons;
    }
    // Guards the loop above, which would pass without checking anything if the expression stopped
    // matching.
    QVERIFY(icons > 20);
    QVERIFY(QDir(QStringLiteral(":/qss_icons/dark/rc/")).exists());
}

void TestResources::translationResource()
{
    QVERIFY(QFile::exists(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
    // The translator is asked directly and never installed, so the other tests keep the source
    // texts. An unknown context or text would give an empty string here.
    QCOMPARE(translator.translate("MainFrame", "Verwerfen"), QStringLiteral("Discard"));
}

void TestResources::aboutText()
{
    QFile about(QStringLiteral(":/text/about_info"));
    // Opened without the Text flag, so the carriage returns survive and the comparison is byte for
    // byte.
    QVERIFY(about.open(QIODevice::ReadOnly));
    QCOMPARE(about.readAll(), QByteArray("\r\n<p>Lumivark Release v1.2.3 (11.07.2024)</p>\r\n<p>Built with Qt 6.4.0</p>\r\n"
                                         "<p>Installation:</p>\r\n"));
}

void TestResources::formPicturesResolve()
{
    // Every picture a style sheet of the form names.
    static const QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
    int pictures = 0;
    const auto widgets = m_window->findChildren<QWidget *>();
    // styleSheet() returns a widget's own sheet, not what it inherits, so a picture is counted at
    // the widget that names it. fourPortSockets, which replaces one of these sheets, is declared
    // later and runs after this.
    for (const QWidget *w : widgets) {
        for (auto it = url.globalMatch(w->styleSheet()); it.hasNext();) {
            const QString picture = it.next().captured(1);
            QVERIFY2(!QImage(picture).isNull(), qPrintable(w->objectName() + QLatin1Char(' ') + picture));
            ++pictures;
        }
    }
    // An exact count, so a picture dropped from the form or written in a way the expression misses
    // is noticed too.
    QCOMPARE(pictures, 7);
}

// Margins are given as left, top, right, bottom. The last two numbers are the width of the first
// spacer and the height of the second, which together place the row of buttons.
void TestResources::fourPortSockets_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");
    // Placement of the port row that the device page gives each picture.
    const QMargins first(50, 24, 49, 34), second(46, 20, 45, 34);
    for (const char *p : {"QN_Flat.JPG", "QN_Flat_2IN.JPG", "QN_Flat_4IN.JPG"})
        QTest::newRow(p) << QString::fromLatin1(p) << first << 9 << 194 << 38;
    for (const char *p : {"QN2_Flat.jpg", "QN2_Flat_1IN.JPG", "QN2_Flat_4OUT.JPG", "QN2_Flat_4IN.JPG"})
        QTest::newRow(p) << QString::fromLatin1(p) << second << 9 << 194 << 38;
    QTest::newRow("QNPSU_Flat.JPG") << "QNPSU_Flat.JPG" << QMargins(27, 22, 97, 39) << 6 << 194 << 38;
    // This picture needs a narrower upper spacer and a taller lower one than the others: 164 and
    // 75 instead of 194 and 38.
    QTest::newRow("QNPSU2_Flat.JPG") << "QNPSU2_Flat.JPG" << QMargins(63, 17, 65, 37) << 5 << 164 << 75;
    QTest::newRow("Dravin_Flat.png") << "Dravin_Flat.png" << QMargins(48, 20, 47, 34) << 5 << 194 << 38;
}

// Applies one row's placement to the port page, then looks up the pixel under each button in a
// picture scaled like the widget.
void TestResources::fourPortSockets()
{
    QFETCH(QString, picture);
    QFETCH(QMargins, margins);
    QFETCH(int, spacing);
    QFETCH(int, upper);
    QFETCH(int, lower);
    m_ui->DynamicScreen->setCurrentIndex(1);
    m_ui->horizontalLayout_3->setContentsMargins(margins);
    m_ui->horizontalLayout_3->setSpacing(spacing);
    // changeSize does not make the layout recompute by itself; the settle call below does that.
    m_ui->verticalSpacer_2->changeSize(20, upper, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_ui->verticalSpacer_3->changeSize(20, lower, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_ui->Imagewidget->setStyleSheet(
        QStringLiteral("border-image: url(:/image/%1) 0 0 0 0 stretch stretch;").arg(picture));
    settle(m_ui->page_portconf);

    const QImage shown = shownPicture(QStringLiteral(":/image/") + picture, m_ui->Imagewidget->size());
    // The second check, one pixel below the button's top edge, keeps a picture that is dark all
    // over from passing on its centres alone.
    for (QPushButton *b : {m_ui->Port1_btn, m_ui->Port2_btn, m_ui->Port3_btn, m_ui->Port4_btn}) {
        const QPoint c = centreIn(b, m_ui->Imagewidget);
        QVERIFY2(isSocketFace(shown.pixel(c)), qPrintable(b->objectName()));
        // The socket is round and smaller than the button: its edge is not face.
        QVERIFY(!isSocketFace(shown.pixel(c.x(), b->mapTo(m_ui->Imagewidget, QPoint(0, 0)).y() + 1)));
    }
}

void TestResources::railMountSockets_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("sockets");
    QTest::newRow("1 to 6") << "QNRM_1to6.JPG" << 6;
    QTest::newRow("7 to 12") << "QNRM_7to12.JPG" << 6;
    // One socket: the first slot must show a face, and the other five must not.
    QTest::newRow("13") << "QNRM_13IN.JPG" << 1;
}

void TestResources::railMountSockets()
{
    QFETCH(QString, picture);
    QFETCH(int, sockets);
    m_ui->DynamicScreen->setCurrentIndex(2);
    settle(m_ui->page_rmconf);
    const QImage shown = shownPicture(QStringLiteral(":/image/") + picture, m_ui->widget->size());
    const QList<QPushButton *> slotButtons{m_ui->rmport1_btn, m_ui->rmport2_btn, m_ui->rmport3_btn,
                                           m_ui->rmport4_btn, m_ui->rmport5_btn, m_ui->rmport6_btn};
    for (int s = 0; s < slotButtons.size(); ++s) {
        // Slots the group does not use show a blanking plate, not a socket.
        const bool socket = s < sockets;
        // Compared in both directions, so a socket drawn under an unused slot fails just as a
        // missing one does.
        QCOMPARE(isSocketFace(shown.pixel(centreIn(slotButtons.at(s), m_ui->widget))), socket);
    }
    // The slots lie inside the background's opening.
    const QRect opening(m_ui->widget->mapTo(m_ui->borderwidget, QPoint(0, 0)), m_ui->widget->size());
    QVERIFY(QRect(QPoint(0, 0), m_ui->borderwidget->size()).contains(opening));
}

void TestResources::railMountGroupFrames()
{
    m_ui->DynamicScreen->setCurrentIndex(2);
    settle(m_ui->page_rmconf);
    const QImage shown = shownPicture(QStringLiteral(":/image/QNRM_Flat.JPG"), m_ui->RM_image->size());
    // Port 13 sits in the middle of its group frame, the groups of six have
    // a socket at each end.
    QVERIFY(isSocketFace(shown.pixel(centreIn(m_ui->rm13_btn, m_ui->RM_image))));
    for (QPushButton *group : {m_ui->rm1to6_btn, m_ui->rm7to12_btn}) {
        const QRect r(group->mapTo(m_ui->RM_image, QPoint(0, 0)), group->size());
        // The frame is taken as a 4 pixel border on each side around six equal slots. A width of
        // 128 gives (128 - 8) / 6 = 20, so the first socket is sampled 4 + 10 = 14 pixels from the
        // left edge.
        const int pitch = (r.width() - 8) / 6;
        QVERIFY(isSocketFace(shown.pixel(r.left() + 4 + pitch / 2, r.center().y())));
        QVERIFY(isSocketFace(shown.pixel(r.right() - 4 - pitch / 2, r.center().y())));
    }
}

void TestResources::gatewaySockets_data()
{
    QTest::addColumn<QString>("picture");
    // One flag per button position, in the order of the list in gatewaySockets.
    QTest::addColumn<QList<bool>>("sockets");
    QTest::newRow("first model, top row") << "BL1_Outs1.JPG" << QList<bool>{true, true, true, true, true, true};
    QTest::newRow("first model, bottom row") << "BL1_Outs2.JPG" << QList<bool>{true, true, true, true, true, true};
    QTest::newRow("second model, bottom row") << "BL2_Outs1.JPG" << QList<bool>{true, true, true, true, true, true};
    // Second model, top row: only ports 7 and 8, under the second and fourth button.
    QTest::newRow("second model, top row") << "BL2_Outs2.JPG" << QList<bool>{false, true, false, true, false, false};
    // A first model whose ports travel in the port packet: the same ports.
    QTest::newRow("first model by port numbers, bottom row") << "BL1_Ports1.JPG"
                                                             << QList<bool>{true, true, true, true, true, true};
    QTest::newRow("first model by port numbers, top row") << "BL1_Ports2.JPG"
                                                          << QList<bool>{false, true, false, true, false, false};
}

void TestResources::gatewaySockets()
{
    QFETCH(QString, picture);
    QFETCH(QList<bool>, sockets);
    m_ui->DynamicScreen->setCurrentIndex(3);
    settle(m_ui->page_blconf);
    const QImage shown = shownPicture(QStringLiteral(":/image/") + picture, m_ui->ports_frame->size());
    // The order must match the flags of the data rows: with only the second and fourth set, faces
    // are expected under blin2_btn and blout3_btn.
    const QList<QPushButton *> positions{m_ui->blin1_btn,  m_ui->blin2_btn,  m_ui->blout1_btn,
                                         m_ui->blout3_btn, m_ui->blout5_btn, m_ui->blout7_btn};
    for (int i = 0; i < positions.size(); ++i)
        QVERIFY2(isSocketFace(shown.pixel(centreIn(positions.at(i), m_ui->ports_frame))) == sockets.at(i),
                 qPrintable(positions.at(i)->objectName()));
}

void TestResources::railControllerSections()
{
    m_ui->DynamicScreen->setCurrentIndex(4);
    settle(m_ui->page_cxconf);
    const QImage shown = shownPicture(QStringLiteral(":/image/CX_Flat.png"), m_ui->cxImage_frame->size());
    // Each buffer's section of the picture is level with its group box: the
    // section is dark beside the box's middle, the housing light in the gap
    // below the box.
    const QList<QGroupBox *> groups{m_ui->buf1_group, m_ui->buf2_group, m_ui->buf3_group, m_ui->buf4_group,
                                    m_ui->buf5_group, m_ui->buf6_group, m_ui->buf7_group, m_ui->buf8_group};
    // A column at 38 percent of the width is sampled for all eight sections; a frame 200 pixels
    // wide gives x = 76.
    const int x = m_ui->cxImage_frame->width() * 38 / 100;
    // Boxes and picture frame are both mapped to the page and subtracted. A box middle at page
    // height 140 with the frame starting at 20 is row 120 of the picture.
    const int frameTop = m_ui->cxImage_frame->mapTo(m_ui->page_cxconf, QPoint(0, 0)).y();
    for (QGroupBox *g : groups) {
        const int middle = g->mapTo(m_ui->page_cxconf, QPoint(0, g->height() / 2)).y() - frameTop;
        const int gap = g->mapTo(m_ui->page_cxconf, QPoint(0, g->height() + 1)).y() - frameTop;
        QVERIFY2(QColor::fromRgb(shown.pixel(x, middle)).lightness() < 110, qPrintable(g->objectName()));
        // Below the lowest box the gap may fall outside the picture, where there is no pixel to
        // read.
        if (gap < shown.height())
            QVERIFY2(QColor::fromRgb(shown.pixel(x, gap)).lightness() > 150, qPrintable(g->objectName()));
    }
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestResources)
#include "test_resources.moc"
