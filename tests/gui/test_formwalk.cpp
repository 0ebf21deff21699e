// Every form of the program, shown offscreen at its default size as the
// program opens it: the main window's pages with each product whose page
// differs, and every dialog (per product where it differs). No visible
// input control may be smaller than its own minimum size hint, nor cut off
// by a parent, and no entry of a list of buttons (a side bar's pages) nor
// any other button may show less than its whole text; nor may a combo box,
// spin box or line edit cut a text it shows or may show for a device's
// value: its items, its range's ends, the text in place of a value, and the
// longest device value its field holds as the kept-value helper shows it
// ("vom Gerät: -128"). Font and style are fixed as the program has them, so
// the sizes do not depend on the desktop the test runs on.

#include "mainframeaccess.h"
#include "lineeditroom.h"
#include "modaldriver.h"
#include "sacnsenderaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"  // named here so that the form header is generated for this test
#include "ui_lichtsenden.h"  // named here for sacnsenderaccess.h
#include "../core/portpagefixtures.h"
#include "../core/replybytes.h"

#include "app/aboutbox.h"
#include "app/programconfig.h"
#include "app/startwindow.h"
#include "dialogs/advanceddimconfig.h"
#include "dialogs/advancedethernetconfig.h"
#include "dialogs/advancedportconfig.h"
#include "dialogs/advancedrmportconfig.h"
#include "dialogs/patching.h"
#include "dialogs/greyedreason.h"
#include "dialogs/reportedvalue.h"
#include "dialogs/valuemark.h"
#include "files/compareview.h"
#include "firmware/cues.h"
#include "firmware/firmwaredialogs.h"
#include "firmware/firmwarepage.h"
#include "firmware/multifirmwareupdate.h"
#include "firmware/tftpclient.h"
#include "model/devices/offline.h"
#include "model/devices/products.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "pages/core/portpagelayout.h"
#include "property/parameterizeall.h"
#include "property/propertyconfiguration.h"
#include "sacn/lichtsenden.h"
#include "sacn/rangeslider.h"
#include "sacn/receiveacn.h"
#include "transfer/conflictdialog.h"

#include <QScopeGuard>
#include <QTranslator>
#include <QtMath>
#include <QtTest>

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QHostAddress>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>
#include <memory>

using A = MainFrameAccess;

namespace {

// Controls a user types into, picks from or clicks.
bool isInputControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractButton *>(w)
           || qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const RangeSlider *>(w);
}

// Parts Qt builds into a composite widget and places itself: the line edit
// of a spin box or combo box, a scroll area's scroll bars and corner button,
// a tab bar's scroll buttons, the menu bar's extension button.
bool isBuiltInPart(const QWidget *w)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    const QWidget *p = w->parentWidget();
    if (!p)
        return false;
    if (p->objectName().startsWith(QLatin1String("qt_scrollarea_")))
        return true;
    return qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p)
           || qobject_cast<const QTabBar *>(p) || qobject_cast<const QAbstractScrollArea *>(p);
}

// The control's object name; for an unnamed one its class, text and the
// nearest named ancestor.
QString nameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(b->text());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) {
            name += QStringLiteral(" in ") + p->objectName();
            break;
        }
    }
    return name;
}

QString sizeText(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The part of `w` that its ancestors up to `top` leave visible, in top's
// coordinates. A scroll area's viewport does not cut: what lies beyond it
// is reached by scrolling.
QRect visibleArea(const QWidget *w, const QWidget *top)
{
    QRect area(w->mapTo(top, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        const auto *scroll = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (scroll && scroll->viewport() == p)
            break;
        area &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
        if (p == top)
            break;
    }
    return area;
}

// The text a button shows: "&" marks the shortcut, "&&" is one "&".
QString shownText(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

// How much of a button's text its contents leave room for, by the font it
// is drawn in (a style sheet's weight included), whatever its size hint
// says: a hint taken before a style sheet made the text bold lets a cut
// text pass the size check. Empty when the text fits or the control is
// no button with text.
QString textCut(const QWidget *w)
{
    const auto *b = qobject_cast<const QAbstractButton *>(w);
    if (!b || b->text().isEmpty())
        return {};
    QStyle::SubElement contents;
    if (qobject_cast<const QPushButton *>(b))
        contents = QStyle::SE_PushButtonContents;
    else if (qobject_cast<const QCheckBox *>(b))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(b))
        contents = QStyle::SE_RadioButtonContents;
    else
        return {};
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    const QRect room = b->style()->subElementRect(contents, &option, b);
    const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    const int needed = b->fontMetrics().horizontalAdvance(shownText(b->text())) + icon;
    if (needed <= room.width())
        return {};
    return QStringLiteral("\"%1\" needs %2 px, has %3").arg(shownText(b->text())).arg(needed).arg(room.width());
}

// The texts a combo box may show closed that its field cuts: every item
// (any may become the current one) and, while no item is chosen, the text
// shown in its place. Measured in the font the box draws in, whatever its
// size hint says: a hint taken before such a text was set lets a cut text
// pass the size check.
QStringList comboCuts(const QWidget *w)
{
    const auto *c = qobject_cast<const QComboBox *>(w);
    if (!c)
        return {};
    QStyleOptionComboBox option;
    option.initFrom(c);
    option.editable = c->isEditable();
    option.frame = c->hasFrame();
    option.iconSize = c->iconSize();
    // The closed box draws its text one pixel inside the edit field.
    const int room = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c).width() - 2;
    QList<std::pair<QString, bool>> texts; // text, with an icon before it
    for (int i = 0; i < c->count(); ++i)
        texts.append({c->itemText(i), !c->itemIcon(i).isNull()});
    if (c->currentIndex() < 0 && !c->placeholderText().isEmpty())
        texts.append({c->placeholderText(), false});
    // The item the box would get for the longest value of its field.
    if (const QString widest = ReportedValue::widestText(c); !widest.isEmpty())
        texts.append({widest, false});
    QStringList out;
    const QFontMetricsF metrics(c->fontMetrics());
    for (const auto &[text, icon] : std::as_const(texts)) {
        // Less than a pixel beyond the field is the last glyph's edge, not a
        // letter.
        const qreal needed = metrics.horizontalAdvance(text) + (icon ? c->iconSize().width() + 4 : 0);
        if (needed >= room + 1)
            out << QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(qCeil(needed)).arg(room);
    }
    return out;
}

QStringList cutsOf(const QLineEdit *edit, QStringList texts)
{
    texts.removeDuplicates();
    QStringList out;
    const int room = lineEditRoom(edit);
    const QFontMetricsF metrics(edit->font());
    for (const QString &text : texts) {
        const int needed = qCeil(metrics.horizontalAdvance(text)) + 1;
        if (!text.isEmpty() && needed > room)
            out << QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(room);
    }
    return out;
}

// The texts a spin box may show that its field cuts: what it shows, both
// ends of its range, the text in place of its lowest value, and the longest
// device value of its field as shown in place of a value it cannot take.
QStringList spinCuts(const QWidget *w)
{
    const auto *spin = qobject_cast<const QAbstractSpinBox *>(w);
    const QLineEdit *edit = spin ? spin->findChild<const QLineEdit *>() : nullptr;
    if (!edit)
        return {};
    QStringList texts{spin->text(), spin->specialValueText(), ReportedValue::widestText(spin)};
    // The number as the box writes it: in its locale, group separators
    // only where it shows them.
    const auto number = [spin](QString text) {
        if (!spin->isGroupSeparatorShown())
            text.remove(spin->locale().groupSeparator());
        return text;
    };
    if (const auto *s = qobject_cast<const QSpinBox *>(spin)) {
        for (int v : {s->minimum(), s->maximum()})
            texts << s->prefix() + number(s->locale().toString(v)) + s->suffix();
    } else if (const auto *d = qobject_cast<const QDoubleSpinBox *>(spin)) {
        for (double v : {d->minimum(), d->maximum()})
            texts << d->prefix() + number(d->locale().toString(v, 'f', d->decimals())) + d->suffix();
    }
    return cutsOf(edit, texts);
}

// The texts a line edit shows that it cuts: its text, else its placeholder,
// and the longest device value of its field.
QStringList lineEditCuts(const QWidget *w)
{
    const auto *edit = qobject_cast<const QLineEdit *>(w);
    if (!edit)
        return {};
    return cutsOf(edit, {edit->displayText().isEmpty() ? edit->placeholderText() : edit->displayText(),
                         ReportedValue::widestText(edit)});
}

// Every visible input control inside `scope` of the window `top` that is
// smaller than its own minimum size hint, not wholly visible, or a button,
// combo box, spin box or line edit that cuts its text. Hidden
// controls (another page of a stack, a tab not shown, a control the product
// hides) are left to the walk that shows them.
QStringList offenders(QWidget *top, const QString &form, const QWidget *scope)
{
    QStringList out;
    const QList<QWidget *> widgets = scope->findChildren<QWidget *>();
    for (const QWidget *w : widgets) {
        if (w->window() != top || !isInputControl(w) || isBuiltInPart(w) || !w->isVisible())
            continue;
        const QSize size = w->size();
        const QSize hint = w->minimumSizeHint();
        if (size.width() < hint.width() || size.height() < hint.height())
            out << QStringLiteral("%1: %2 is %3, its minimum size hint %4")
                       .arg(form, nameOf(w), sizeText(size), sizeText(hint));
        if (const QString cut = textCut(w); !cut.isEmpty())
            out << QStringLiteral("%1: %2 cuts its text: %3").arg(form, nameOf(w), cut);
        for (const QString &cut : comboCuts(w))
            out << QStringLiteral("%1: %2 cuts its item: %3").arg(form, nameOf(w), cut);
        for (const QString &cut : spinCuts(w) + lineEditCuts(w))
            out << QStringLiteral("%1: %2 cuts its text: %3").arg(form, nameOf(w), cut);
        const QRect whole(w->mapTo(top, QPoint(0, 0)), size);
        const QRect seen = visibleArea(w, top);
        if (seen != whole)
            out << QStringLiteral("%1: %2 is cut off: %3, visible %4 (hint %5)")
                       .arg(form, nameOf(w), rectText(whole), seen.isEmpty() ? QStringLiteral("nothing") : rectText(seen),
                            sizeText(hint));
    }
    return out;
}

// Every visible input control inside `scope` that is greyed (disabled)
// without the page's word why: neither it nor a greyed container it is
// greyed with has a tooltip (Qt shows a disabled widget's tooltip, and a
// container's for a child without one), or the widget the page greyed
// shows a tooltip other than the reason the page gave it (a port's state
// written over the reason, a text set past the reason helper).
// The German program says "aus" for an off value: every text a visible
// control shows (its text, a list's items, a table's cells) that holds the
// devices' English word instead.
QStringList englishOff(QWidget *top, const QString &form, const QWidget *scope)
{
    static const QRegularExpression off(QStringLiteral("\\b(off|OFF|Off)\\b"));
    QStringList out;
    const auto check = [&](const QWidget *w, const QString &what, const QString &text) {
        if (off.match(text).hasMatch())
            out << QStringLiteral("%1: %2 %3 shows \"%4\"").arg(form, w->objectName(), what, text);
    };
    for (const QWidget *w : scope->findChildren<QWidget *>()) {
        if (w->window() != top || !w->isVisible())
            continue;
        if (const auto *c = qobject_cast<const QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                check(w, QStringLiteral("item"), c->itemText(i));
        } else if (const auto *l = qobject_cast<const QLabel *>(w)) {
            check(w, QStringLiteral("label"), l->text());
        } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
            check(w, QStringLiteral("button"), b->text());
        } else if (const auto *t = qobject_cast<const QTableWidget *>(w)) {
            for (int r = 0; r < t->rowCount(); ++r)
                for (int k = 0; k < t->columnCount(); ++k)
                    if (const QTableWidgetItem *item = t->item(r, k))
                        check(w, QStringLiteral("cell"), item->text());
        } else if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
            check(w, QStringLiteral("field"), e->text());
        } else if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w)) {
            // Its value with prefix and suffix, or its special text.
            check(w, QStringLiteral("value"), spin->text());
        }
    }
    return out;
}

// Every visible control that shows a value's mark (a pending, sent, file
// or reference value) shows it at a glance, not only in its tooltip: drawn
// with its marked look it differs from itself drawn without.
QStringList unseenMarks(QWidget *top, const QString &form, const QWidget *scope)
{
    QStringList out;
    for (QWidget *w : scope->findChildren<QWidget *>()) {
        if (w->window() != top || !w->isVisible() || ValueMark::of(w).isEmpty())
            continue;
        const QImage marked = w->grab().toImage();
        ValueMark::setLook(w, false);
        const QImage plain = w->grab().toImage();
        ValueMark::setLook(w, true);
        if (marked == plain)
            out << QStringLiteral("%1: %2 shows its mark only in its tooltip").arg(form, nameOf(w));
    }
    return out;
}

QStringList greyedWithoutReason(QWidget *top, const QString &form, const QWidget *scope)
{
    QStringList out;
    for (const QWidget *w : scope->findChildren<QWidget *>()) {
        if (w->window() != top || !isInputControl(w) || isBuiltInPart(w) || !w->isVisible() || w->isEnabled())
            continue;
        const QWidget *shown = nullptr;
        const QWidget *greyer = nullptr;
        for (const QWidget *p = w; p && p != top && !p->isEnabled(); p = p->parentWidget()) {
            if (!shown && !p->toolTip().isEmpty())
                shown = p;
            if (!greyer && p->testAttribute(Qt::WA_ForceDisabled))
                greyer = p;
        }
        if (!shown)
            out << QStringLiteral("%1: %2 is greyed without a reason").arg(form, nameOf(w));
        else if (shown == greyer && shown->toolTip() != GreyedReason::shownWhileGreyed(shown))
            out << QStringLiteral("%1: %2 is greyed, its tooltip \"%3\" is not the page's reason \"%4\"")
                       .arg(form, nameOf(w), shown->toolTip(), GreyedReason::shownWhileGreyed(shown));
    }
    return out;
}

template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no widget %s", name);
    return c;
}

QList<QAbstractButton *> usableButtons(QWidget *top, const QRegularExpression &names)
{
    QList<QAbstractButton *> out;
    for (QAbstractButton *b : top->findChildren<QAbstractButton *>()) {
        if (names.match(b->objectName()).hasMatch() && b->isVisible() && b->isEnabled())
            out << b;
    }
    std::sort(out.begin(), out.end(), [](const QAbstractButton *a, const QAbstractButton *b) {
        return a->objectName().size() != b->objectName().size() ? a->objectName().size() < b->objectName().size()
                                                                  : a->objectName() < b->objectName();
    });
    return out;
}

// The devices whose pages and dialogs differ.
enum class Product {
    None,
    FourPort,
    Quennic3,
    Supply,
    Dimmer,
    WallDimmer,
    Switch,
    Monitor,
    RailMount,
    RailMountOtherModes,
    GatewayFirst,
    GatewayFirstKept,
    GatewaySecond,
    GatewayThird,
    RailController,
    RailControllerKept,
};

void name(Device *d, const QString &shortname, const QString &ip)
{
    d->setShortname(shortname);
    d->setLongname(shortname + QStringLiteral(" long"));
    d->setIP(ip);
    d->setMAC(QStringLiteral("00:1a:2b:3c:4d:") + ip.section(QLatin1Char('.'), 3));
    d->setDevicetype(QStringLiteral("Art-Net <-> DMX device"));
    if (auto *n = qobject_cast<NetworkNode *>(d)) {
        n->setProtocol(QStringLiteral("Art-Net"));
        n->setSubnet(QStringLiteral("255.0.0.0"));
    }
}

Device *offline(OfflineModel model)
{
    const std::unique_ptr<NetworkNode> tmpl = makeOfflineTemplate(model, 1);
    return createOfflineDevice(tmpl.get());
}

template <typename T>
T *plain(const char *product, float firmware)
{
    auto *d = new T;
    d->setProduct_type(QString::fromLatin1(product));
    d->setFirmware_vers(firmware);
    return d;
}

// A listed device of the product as its replies leave it; null for None.
Device *makeProduct(Product p)
{
    Device *d = nullptr;
    switch (p) {
    case Product::None:
        return nullptr;
    case Product::FourPort:
        d = offline(OfflineModel::Quennic2);
        break;
    case Product::Quennic3: {
        auto *q = plain<Quennic3>("OemQuennic", 2.1f);
        q->setRevision(QStringLiteral("6"));
        const QList<PortConfig *> records = q->getPortConfig();
        for (int i = 0; i < records.size(); ++i) {
            records[i]->setPort_Conf(i < 2 ? 1 : 2);
            records[i]->setUniverses(QByteArray::fromHex("0007") + QByteArray(30, '\0'));
        }
        d = q;
        break;
    }
    case Product::Supply:
        d = offline(OfflineModel::QuennicPSU2);
        break;
    case Product::Dimmer:
        d = offline(OfflineModel::Dravin3);
        break;
    case Product::WallDimmer:
        d = offline(OfflineModel::DravinWM);
        break;
    case Product::Switch: {
        auto *s = plain<Solvane>("OemSolvane", 1.5f);
        QByteArray in(80, '\0');
        PortPageFixtures::setBlock(in, 1, 0x01, 3);
        s->setPorts_In(in);
        s->setPorts_Out(QByteArray(80, '\0'));
        d = s;
        break;
    }
    case Product::Monitor: {
        auto *o = plain<Ostavi>("OemOstavix", 1.5f);
        QByteArray out(80, '\0');
        PortPageFixtures::setBlock(out, 2, 0x81, 4);
        o->setPorts_Out(out);
        o->setPorts_In(QByteArray(80, '\0'));
        d = o;
        break;
    }
    case Product::RailMount:
        d = offline(OfflineModel::QuennicRM);
        break;
    case Product::RailMountOtherModes: {
        // Modes the direction list has no item for: the box names them
        // ("Modus 4"); 255 gives the longest such text.
        d = offline(OfflineModel::QuennicRM);
        const QList<PortConfig *> records = qobject_cast<QuennicRM *>(d)->getPortConfig();
        records[1]->setPort_Conf(4);
        records[7]->setPort_Conf(255);
        break;
    }
    case Product::GatewayFirst:
        d = PortPageFixtures::gateway(QStringLiteral("Brontel v3.38"), 3.38f, QStringLiteral("DOS -..."));
        break;
    case Product::GatewayFirstKept: {
        // Values the block dialog's boxes cannot take, the longest of their
        // fields: each is shown as the device's own ("vom Gerät: -128").
        d = PortPageFixtures::gateway(QStringLiteral("Brontel v3.38"), 3.38f, QStringLiteral("DOS -..."));
        for (PortConfig *r : qobject_cast<Brontel *>(d)->getPortConfig()) {
            r->setTX_Sub(-128);
            r->setRX_Sub(-128);
            r->setIn_Timeout(-32768);
        }
        break;
    }
    case Product::GatewaySecond:
        d = PortPageFixtures::gateway(QStringLiteral("Brontel2 v2.04"), 2.04f, QStringLiteral("rtems-5..."));
        break;
    case Product::GatewayThird:
        d = PortPageFixtures::gateway(QStringLiteral("Brontel3 v3.10"), 3.1f, QStringLiteral("rtems-5..."));
        break;
    case Product::RailController: {
        auto *cx = qobject_cast<Caldrix *>(offline(OfflineModel::Caldrix));
        // Sub-devices for the pages that list them.
        cx->setSlaveCount(3);
        d = cx;
        break;
    }
    case Product::RailControllerKept: {
        // Values of the light and ranging pages the boxes cannot take (a
        // count above the box's, so that the sub-devices are listed).
        auto *cx = qobject_cast<Caldrix *>(offline(OfflineModel::Caldrix));
        cx->setSlaveCount(100);
        cx->setYoke_Axis(-128);
        cx->setDMX_Start(-128);
        cx->setDMX_Channel(-128);
        cx->setYoke_Start(-128);
        cx->setMA_Buffer(-128);
        cx->setMA_TriggerSend(65535);
        cx->setMA_TriggerRec(65535);
        cx->setProfibusMaster(255);
        for (PatchDevice *p : cx->getPatchDevice()) {
            p->setParam_Set(-128);
            p->setYokeStartAddress(65535);
            p->setExtraChannelStart(65535);
            p->setYokeBuffer(-128);
            p->setExtraCh_Buffer(-128);
            p->setIO_Type(-128);
        }
        d = cx;
        break;
    }
    }
    if (d)
        name(d, d->getShortname().isEmpty() ? QStringLiteral("Device") : d->getShortname(), QStringLiteral("127.0.0.5"));
    return d;
}

struct ProductRow
{
    const char *tag;
    Product product;
    // A port page whose buttons open the advanced port dialogs.
    bool portDialogs;
};

const ProductRow productRows[] = {
    {"four-port node", Product::FourPort, true},
    {"Quennic3", Product::Quennic3, true},
    {"supply node", Product::Supply, true},
    {"dimmer", Product::Dimmer, true},
    {"wall-mount dimmer", Product::WallDimmer, true},
    // Their port dialog opens from the property dialog.
    {"switch device", Product::Switch, false},
    {"DMX monitor", Product::Monitor, false},
    {"rail-mount node", Product::RailMount, true},
    {"rail-mount node, ports in other modes", Product::RailMountOtherModes, true},
    {"gateway, first model", Product::GatewayFirst, true},
    {"gateway, first model, values beyond its controls", Product::GatewayFirstKept, true},
    {"gateway, second model", Product::GatewaySecond, true},
    // Firmware 3.10 takes no port settings: its page refuses the ports.
    {"gateway, third model", Product::GatewayThird, false},
    // The buffer page has no port dialog.
    {"rail controller", Product::RailController, false},
    {"rail controller, values beyond its boxes", Product::RailControllerKept, false},
};

void addProducts(bool portDialogsOnly = false)
{
    QTest::addColumn<Product>("product");
    for (const ProductRow &r : productRows) {
        if (r.portDialogs || !portDialogsOnly)
            QTest::newRow(r.tag) << r.product;
    }
}

// Shows a dialog the way its opener does and waits until it is on screen.
bool showDialog(QWidget *dialog)
{
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog))
        return false;
    QApplication::processEvents();
    return true;
}

// The main window over a fake link, shown, with the device listed.
struct Window
{
    FakeArtNetLink link;
    MainFrame frame{link, nullptr};
    Ui_MainFrame &ui = A::ui(frame);
    QTreeWidgetItem *item = nullptr;

    explicit Window(Device *device)
    {
        // Boxes the window would ask are closed unanswered.
        A::messageBoxRunner(frame) = [](QMessageBox &box) { box.close(); };
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        if (!device)
            return;
        DeviceRow row;
        {
            auto locked = A::deviceList(frame).lock();
            locked.append(device);
            row = DeviceRow::of(locked, *device);
        }
        item = DeviceTree::of(ui.Device_tree)->addItem(row, false);
        ui.Device_tree->setCurrentItem(item);
        QApplication::processEvents();
    }
};

} // namespace

Q_DECLARE_METATYPE(Product)

class TestFormWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void checkSeesSquashedAndCut();
    void checkSeesGreyedWithoutReason();
    void checkSeesMarkOnlyInTooltip();
    void mainWindow_data();
    void mainWindow();
    void mainWindowMarks_data();
    void mainWindowMarks();
    void portDialogs_data();
    void portDialogs();
    void propertyDialog_data();
    void propertyDialog();
    void propertyDialogInEnglish_data();
    void propertyDialogInEnglish();
    void portDialogsInEnglish_data();
    void portDialogsInEnglish();
    void mainWindowInEnglish_data();
    void mainWindowInEnglish();
    void propertyDialogWideFont_data();
    void propertyDialogWideFont();
    void patchEditor_data();
    void patchEditor();
    void windowDialogs();
    void standaloneDialogs();

private:
    void walk(QWidget *top, const QString &form, const QWidget *scope = nullptr);
    void report();
    void walkTabs(QWidget *top, const QString &form);
    void walkRecordDialog(AdvancedRMPortconfig *d, const QString &form);

    QTemporaryDir dir;
    QStringList found;
    QStringList greyed;
    QStringList offWords;
    QStringList unseen;
    // The forms walked, so that a walk that reached nothing shows.
    QStringList walked;
};

void TestFormWalk::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("QUV GmbH"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumivark-test-formwalk"));
    // The program sets no style of its own: on Linux that is Fusion. Its
    // forms name their font (Arial); the few widgets outside a form take the
    // main window's.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(QStringLiteral("Arial"), 10));
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
}

void TestFormWalk::init()
{
    QSettings().clear();
    found.clear();
    greyed.clear();
    offWords.clear();
    unseen.clear();
    walked.clear();
}

void TestFormWalk::cleanupTestCase()
{
    QSettings().clear();
}

void TestFormWalk::walk(QWidget *top, const QString &form, const QWidget *scope)
{
    // A shown or changed form lays itself out in posted events, a grown
    // window again after its resize.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    walked << form;
    found << offenders(top, form, scope ? scope : top);
    // The main window's pages and the property dialog's: every control they
    // grey says why.
    if (qobject_cast<MainFrame *>(top) || qobject_cast<PropertyConfiguration *>(top))
        greyed << greyedWithoutReason(top, form, scope ? scope : top);
    unseen << unseenMarks(top, form, scope ? scope : top);
    // The program in German (no translator turns its "aus" into English).
    if (QCoreApplication::translate("ConfigReport", "aus") == QLatin1String("aus"))
        offWords << englishOff(top, form, scope ? scope : top);
    // For a look at the forms: LV_FORMWALK_SHOTS=folder keeps a picture of each.
    const QString shots = qEnvironmentVariable("LV_FORMWALK_SHOTS");
    if (!shots.isEmpty()) {
        QString file = form;
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
        top->grab().save(QDir(shots).filePath(file + QStringLiteral(".png")));
    }
}

// Every offender on a line of its own (a failure message is cut short),
// then the verdict.
void TestFormWalk::report()
{
    QVERIFY(!walked.isEmpty());
    for (const QString &line : std::as_const(found))
        qInfo().noquote() << line;
    for (const QString &line : std::as_const(greyed))
        qInfo().noquote() << line;
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 controls squashed or cut, the first: %2")
                                             .arg(found.size())
                                             .arg(found.value(0))));
    QVERIFY2(greyed.isEmpty(), qPrintable(QStringLiteral("%1 controls greyed without a reason, the first: %2")
                                              .arg(greyed.size())
                                              .arg(greyed.value(0))));
    for (const QString &line : std::as_const(unseen))
        qInfo().noquote() << line;
    QVERIFY2(unseen.isEmpty(), qPrintable(QStringLiteral("%1 marks seen only by hovering, the first: %2")
                                              .arg(unseen.size())
                                              .arg(unseen.value(0))));
    for (const QString &line : std::as_const(offWords))
        qInfo().noquote() << line;
    QVERIFY2(offWords.isEmpty(), qPrintable(QStringLiteral("%1 German texts with an English off, the first: %2")
                                                .arg(offWords.size())
                                                .arg(offWords.value(0))));
}

// Walks the window as it is and once per other tab of each tab widget.
void TestFormWalk::walkTabs(QWidget *top, const QString &form)
{
    walk(top, form);
    for (QTabWidget *tabs : top->findChildren<QTabWidget *>()) {
        if (tabs->window() != top || !tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            walk(top, QStringLiteral("%1, tab %2").arg(form, tabs->tabText(i)), tabs->widget(i));
        }
        tabs->setCurrentIndex(shown);
    }
}

// The record dialog as opened, with the port an input, and with the merge
// universes shown.
void TestFormWalk::walkRecordDialog(AdvancedRMPortconfig *d, const QString &form)
{
    QVERIFY(QTest::qWaitForWindowExposed(d));
    walk(d, form);
    auto *function = child<QComboBox>(d, "portconf_cb");
    if (function && function->isVisible() && function->isEnabled() && function->count() > 2) {
        const int shown = function->currentIndex();
        function->setCurrentIndex(shown == 2 ? 1 : 2);
        walk(d, form + QStringLiteral(", function ") + function->currentText());
    }
    if (auto *universes = child<QAbstractButton>(d, "universes_btn"); universes && universes->isVisible()
                                                                      && universes->isEnabled()) {
        universes->click();
        walk(d, form + QStringLiteral(", merge universes"));
    }
}

// The check itself on a form made to fail: a squashed and a cut-off control
// are named, with size and hint; a hidden control, one beyond a scroll
// area's viewport and the line edit inside a spin box are not.
void TestFormWalk::checkSeesSquashedAndCut()
{
    QDialog form;
    form.resize(300, 200);
    auto *squashed = new QLineEdit(&form);
    squashed->setObjectName(QStringLiteral("squashed_edit"));
    squashed->setGeometry(10, 10, 100, 10);
    auto *holder = new QWidget(&form);
    holder->setGeometry(10, 40, 100, 40);
    auto *cut = new QCheckBox(QStringLiteral("Box"), holder);
    cut->setObjectName(QStringLiteral("cut_check"));
    cut->setGeometry(QRect(QPoint(60, 5), cut->minimumSizeHint()));
    auto *hidden = new QLineEdit(&form);
    hidden->setObjectName(QStringLiteral("hidden_edit"));
    hidden->setGeometry(10, 90, 100, 10);
    hidden->hide();
    auto *scroll = new QScrollArea(&form);
    scroll->setGeometry(150, 10, 100, 100);
    auto *content = new QWidget;
    content->resize(400, 400);
    auto *scrolled = new QPushButton(QStringLiteral("Weiter"), content);
    scrolled->setObjectName(QStringLiteral("scrolled_btn"));
    scrolled->setGeometry(QRect(QPoint(10, 300), scrolled->minimumSizeHint()));
    scroll->setWidget(content);
    auto *spin = new QSpinBox(&form);
    spin->setObjectName(QStringLiteral("spin"));
    spin->setGeometry(QRect(QPoint(10, 120), spin->minimumSizeHint()));
    // A side-bar entry as the property dialog makes it, its text turned
    // bold by a style sheet after it was placed at its normal width.
    auto *entry = new QPushButton(QStringLiteral("Firmware-Update"), &form);
    entry->setObjectName(QStringLiteral("entry_btn"));
    entry->setStyleSheet(QStringLiteral("text-align:left; border: none; font-weight: normal"));
    entry->setGeometry(QRect(QPoint(10, 150), entry->minimumSizeHint()));
    entry->setMinimumSize(entry->size());
    entry->setStyleSheet(QStringLiteral("text-align:left; border: none; font-weight: bold"));
    // Combo boxes placed at their size when shown: one then shows a mode it
    // has no item for in place of an item, one gets a longer item later,
    // one keeps texts that fit.
    form.resize(300, 260);
    const auto combo = [&form](const char *name, const QStringList &items, int y) {
        auto *c = new QComboBox(&form);
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        c->setGeometry(QRect(QPoint(10, y), c->minimumSizeHint()));
        return c;
    };
    QComboBox *mode = combo("mode_cb", {QStringLiteral("OFF"), QStringLiteral("OUT"), QStringLiteral("IN")}, 185);
    QComboBox *item = combo("item_cb", {QStringLiteral("OFF")}, 220);
    combo("fits_cb", {QStringLiteral("keine"), QStringLiteral("unbestimmt")}, 185)->move(150, 185);
    // Spin boxes that show a device's sub-net of -128 through the helper:
    // one at the room the helper keeps, one squeezed back to 70 pixels (its
    // own range fits there); a line edit too narrow for its text.
    const auto kept = [&form](const char *name, int x) {
        auto *spin = new QSpinBox(&form);
        spin->setObjectName(QLatin1String(name));
        spin->setRange(0, 15);
        ReportedValue::load(spin, qint8(-128));
        spin->setGeometry(QRect(QPoint(x, 120), spin->minimumSize().expandedTo(spin->minimumSizeHint())));
        return spin;
    };
    kept("roomy_spin", 60);
    kept("squeezed_spin", 200)->setFixedWidth(70);
    auto *narrow = new QLineEdit(QStringLiteral("255.255.255.255"), &form);
    narrow->setObjectName(QStringLiteral("narrow_edit"));
    narrow->setGeometry(200, 90, 60, narrow->minimumSizeHint().height());
    QVERIFY(showDialog(&form));
    mode->setPlaceholderText(QStringLiteral("Modus 4"));
    mode->setCurrentIndex(-1);
    item->addItem(QStringLiteral("Ausgang mit Merge"));
    QApplication::processEvents();

    const QSize editHint = squashed->minimumSizeHint();
    QVERIFY(editHint.height() > 10);
    const QSize checkHint = cut->minimumSizeHint();
    QVERIFY(60 + checkHint.width() > 100);
    QStringList lines = offenders(&form, QStringLiteral("Probe"), &form);
    const QStringList entryLines = lines.filter(QStringLiteral("entry_btn"));
    QVERIFY2(!entryLines.filter(QStringLiteral("Probe: entry_btn cuts its text: \"Firmware-Update\" needs ")).isEmpty(),
             qPrintable(entryLines.join(u'\n')));
    for (const QString &line : entryLines)
        lines.removeOne(line);
    // A cut item is named with the room it has; the box's size may be
    // named too (its hint may or may not count the new text).
    for (const auto &[name, text] : {std::pair{"mode_cb", "Modus 4"}, std::pair{"item_cb", "Ausgang mit Merge"}}) {
        const QStringList comboLines = lines.filter(QLatin1String(name));
        const QString cutLine = QStringLiteral("Probe: %1 cuts its item: \"%2\" needs ").arg(QLatin1String(name), QLatin1String(text));
        QVERIFY2(!comboLines.filter(cutLine).isEmpty(), qPrintable(comboLines.join(u'\n')));
        for (const QString &line : comboLines)
            lines.removeOne(line);
    }
    // A spin box or line edit that cuts a text is named with the text and
    // its room, as the one squeezed: the device's value it shows, and the
    // texts of its range, which still fit, are not.
    for (const auto &[name, text] : {std::pair{"squeezed_spin", "vom Gerät: -128"}, std::pair{"narrow_edit", "255.255.255.255"}}) {
        const QStringList textLines = lines.filter(QLatin1String(name));
        const QString cutLine =
            QStringLiteral("Probe: %1 cuts its text: \"%2\" needs ").arg(QLatin1String(name), QString::fromUtf8(text));
        QCOMPARE(textLines.filter(QStringLiteral(" cuts its text: ")).size(), 1);
        QVERIFY2(!textLines.filter(cutLine).isEmpty(), qPrintable(textLines.join(u'\n')));
        for (const QString &line : textLines)
            lines.removeOne(line);
    }
    QCOMPARE(lines, (QStringList{
        QStringLiteral("Probe: squashed_edit is 100x10, its minimum size hint %1").arg(sizeText(editHint)),
        QStringLiteral("Probe: cut_check is cut off: %1, visible %2 (hint %3)")
            .arg(rectText(QRect(QPoint(70, 45), checkHint)), rectText(QRect(70, 45, 40, checkHint.height())),
                 sizeText(checkHint)),
    }));
}

// The reason check on a form made to fail: a greyed control without a
// tooltip is named; one with its own, one inside a greyed box that says why
// and a usable one are not.
void TestFormWalk::checkSeesGreyedWithoutReason()
{
    QDialog form;
    auto *layout = new QVBoxLayout(&form);
    const auto box = [&](QWidget *parent, const char *name) {
        auto *b = new QCheckBox(QLatin1String(name), parent);
        b->setObjectName(QLatin1String(name));
        parent->layout()->addWidget(b);
        return b;
    };
    box(&form, "silent_check")->setEnabled(false);
    GreyedReason::set(box(&form, "told_check"), false, QStringLiteral("why"));
    box(&form, "usable_check");
    // A tooltip set past the reason helper is no reason the page gave, nor
    // is a state written over the reason.
    QCheckBox *untold = box(&form, "untold_check");
    untold->setEnabled(false);
    untold->setToolTip(QStringLiteral("a description"));
    QCheckBox *overwritten = box(&form, "overwritten_check");
    GreyedReason::set(overwritten, false, QStringLiteral("why not"));
    overwritten->setToolTip(QStringLiteral("a state"));
    QCheckBox *kept = box(&form, "kept_check");
    GreyedReason::set(kept, false, QStringLiteral("why kept"));
    GreyedReason::setOwnToolTip(kept, QStringLiteral("a state"));
    auto *group = new QGroupBox(&form);
    group->setLayout(new QVBoxLayout);
    layout->addWidget(group);
    box(group, "inner_check");
    GreyedReason::set(group, false, QStringLiteral("why the group"));
    auto *silentGroup = new QGroupBox(&form);
    silentGroup->setLayout(new QVBoxLayout);
    layout->addWidget(silentGroup);
    box(silentGroup, "unexplained_inner_check");
    silentGroup->setEnabled(false);
    QVERIFY(showDialog(&form));
    QCOMPARE(greyedWithoutReason(&form, QStringLiteral("Probe"), &form),
             (QStringList{QStringLiteral("Probe: silent_check is greyed without a reason"),
                          QStringLiteral("Probe: untold_check is greyed, its tooltip \"a description\" is not the "
                                         "page's reason \"\""),
                          QStringLiteral("Probe: overwritten_check is greyed, its tooltip \"a state\" is not the "
                                         "page's reason \"why not\""),
                          QStringLiteral("Probe: unexplained_inner_check is greyed without a reason")}));
    // Usable again, the kept control gets its state back.
    GreyedReason::set(kept, true, QString());
    QCOMPARE(kept->toolTip(), QStringLiteral("a state"));
}

// The mark check on a form made to fail: a check box without text marked
// by italics alone (which draw nothing) is named; one marked as the pages
// mark, and a marked text in italics, are not.
void TestFormWalk::checkSeesMarkOnlyInTooltip()
{
    QDialog form;
    auto *layout = new QVBoxLayout(&form);
    const auto box = [&](const char *name, const QString &text) {
        auto *b = new QCheckBox(text, &form);
        b->setObjectName(QLatin1String(name));
        layout->addWidget(b);
        return b;
    };
    QCheckBox *italicOnly = box("italic_check", QString());
    ValueMark::show(italicOnly, QStringLiteral("Vorgemerkte Änderung; das Gerät meldet: aus"));
    // Its ground taken away: what a mark set by font alone looked like.
    italicOnly->setStyleSheet(QString());
    ValueMark::show(box("marked_check", QString()), QStringLiteral("Vorgemerkte Änderung; das Gerät meldet: an"));
    ValueMark::show(box("text_check", QStringLiteral("Port 1")), QStringLiteral("Vorgemerkte Änderung; das Gerät meldet: an"));
    QVERIFY(showDialog(&form));
    QCOMPARE(unseenMarks(&form, QStringLiteral("Probe"), &form),
             QStringList{QStringLiteral("Probe: italic_check shows its mark only in its tooltip")});
}

void TestFormWalk::mainWindowMarks_data()
{
    QTest::addColumn<Product>("product");
    QTest::newRow("four-port node") << Product::FourPort;
    QTest::newRow("rail-mount node") << Product::RailMount;
    QTest::newRow("gateway, second model") << Product::GatewaySecond;
}

// A port page whose enable and RDM boxes hold pending values, ticked and
// unticked on the page: each shows its mark at a glance.
void TestFormWalk::mainWindowMarks()
{
    QFETCH(Product, product);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    Device *device = makeProduct(product);
    device->setQuvReply_decoded(1);
    device->setQnrm_decoded(1);
    const QString address = device->getIP();
    QByteArray mac;
    for (const QString &part : device->getMAC().split(QLatin1Char(':')))
        mac.append(char(part.toInt(nullptr, 16)));
    // Its poll reply gives the firmware it runs (as the listed object has it).
    QByteArray reply = ReplyBytes::artPollReply(address, mac, device->getShortname().toLatin1());
    const int version = qRound(device->getFirmware_vers() * 100);
    reply[16] = char(version / 100);
    reply[17] = char(version % 100);
    Window f(device);
    // The device answers: a value that differs from its own is marked.
    A::deviceList(f.frame).decodeDatagrams({{reply, QHostAddress(address)}});
    f.ui.Device_tree->setCurrentItem(nullptr);
    f.ui.Device_tree->setCurrentItem(f.item->child(0));
    QWidget *page = f.ui.DynamicScreen->currentWidget();
    const PortPageLayout *layout = nullptr;
    for (const ProductTable::Page p : {ProductTable::Page::FourPort, ProductTable::Page::RailMount,
                                       ProductTable::Page::Gateway}) {
        if (PortPageLayout::of(p) && page->findChild<QWidget *>(QLatin1String(PortPageLayout::of(p)->names[0].enable)))
            layout = PortPageLayout::of(p);
    }
    QVERIFY(layout);
    // The gateway's row of its own ports (the records' bottom row).
    if (auto *bottom = page->findChild<QAbstractButton *>(QStringLiteral("blbottomrow_btn")); bottom && bottom->isVisible())
        QTest::mouseClick(bottom, Qt::LeftButton);
    // The first row whose boxes take a click.
    QStringList clicked;
    for (int r = 0; r < layout->rows && clicked.isEmpty(); ++r) {
        for (const char *name : {layout->names[size_t(r)].enable, layout->names[size_t(r)].rdm}) {
            auto *box = name ? page->findChild<QCheckBox *>(QLatin1String(name)) : nullptr;
            if (!box || !box->isVisible() || !box->isEnabled())
                continue;
            // The box's own click (its indicator sits where its layout
            // direction puts it).
            box->click();
            clicked << QLatin1String(name);
        }
    }
    QVERIFY(!clicked.isEmpty());
    for (const QString &name : std::as_const(clicked)) {
        const QWidget *box = page->findChild<QWidget *>(name);
        QVERIFY2(ValueMark::of(box).startsWith(QStringLiteral("Vorgemerkte Änderung")), qPrintable(name));
    }
    walk(&f.frame, QStringLiteral("MainFrame [%1], pending boxes").arg(row));
    report();
}

void TestFormWalk::mainWindow_data()
{
    addProducts();
    QTest::newRow("no device") << Product::None;
}

void TestFormWalk::mainWindow()
{
    QFETCH(Product, product);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    Window f(makeProduct(product));
    walkTabs(&f.frame, QStringLiteral("MainFrame [%1], device page").arg(row));
    if (f.item && f.item->childCount() > 0) {
        f.ui.Device_tree->setCurrentItem(f.item->child(0));
        QVERIFY(f.ui.DynamicScreen->currentIndex() != 0);
        walk(&f.frame, QStringLiteral("MainFrame [%1], %2").arg(row, f.ui.DynamicScreen->currentWidget()->objectName()));
        // The rail-mount node's port groups and the gateway's rows.
        for (QAbstractButton *group : usableButtons(&f.frame, QRegularExpression(QStringLiteral(
                 "^(rm1to6|rm7to12|rm13|bltoprow|blbottomrow)_btn$")))) {
            group->click();
            walk(&f.frame, QStringLiteral("MainFrame [%1], %2 after %3")
                               .arg(row, f.ui.DynamicScreen->currentWidget()->objectName(), group->objectName()));
        }
    }
    report();
}

void TestFormWalk::portDialogs_data()
{
    addProducts(true);
}

// Every port button of the product's page opens its advanced port dialog
// as the program runs it.
void TestFormWalk::portDialogs()
{
    QFETCH(Product, product);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    Window f(makeProduct(product));
    QCOMPARE(f.item->childCount(), 1);
    f.ui.Device_tree->setCurrentItem(f.item->child(0));

    const QRegularExpression ports(QStringLiteral("^(Port\\d|rmport\\d+|blin\\d|blout\\d)_btn$"));
    const QRegularExpression groups(QStringLiteral("^(rm1to6|rm7to12|rm13|bltoprow|blbottomrow)_btn$"));
    QList<QAbstractButton *> groupButtons = usableButtons(&f.frame, groups);
    groupButtons.prepend(nullptr);
    int opened = 0;
    for (QAbstractButton *group : std::as_const(groupButtons)) {
        if (group)
            group->click();
        for (QAbstractButton *port : usableButtons(&f.frame, ports)) {
            const QString form = QStringLiteral("%2 [%1, %3]").arg(row, QStringLiteral("%1"), port->objectName());
            ModalDriver<advancedportconfig> block([&](advancedportconfig *d) {
                QVERIFY(QTest::qWaitForWindowExposed(d));
                walk(d, form.arg(QStringLiteral("advancedportconfig")));
                ++opened;
            });
            ModalDriver<AdvancedRMPortconfig> record([&](AdvancedRMPortconfig *d) {
                walkRecordDialog(d, form.arg(QStringLiteral("AdvancedRMPortconfig")));
                ++opened;
            });
            port->click();
        }
    }
    QVERIFY(opened > 0);
    report();
}

void TestFormWalk::propertyDialog_data()
{
    addProducts();
}

// Every page of the product's property dialog and the dialogs it opens:
// the advanced Ethernet, dimmer and port dialogs, the dialog for all
// sub-devices and the firmware page's password prompt.
void TestFormWalk::propertyDialog()
{
    QFETCH(Product, product);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    // The device change arrows are shown too.
    QSettings().setValue(QStringLiteral("enableDevchange"), true);
    Window f(makeProduct(product));
    bool ran = false;
    A::propertyDialogRunner(f.frame) = [&](PropertyConfiguration &dialog) {
        ran = true;
        if (!showDialog(&dialog))
            return int(QDialog::Rejected);
        auto *sideBar = child<QWidget>(&dialog, "Category_widget");
        const QList<QPushButton *> pages = sideBar->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly);
        [&] { QVERIFY(pages.size() >= 5); }();
        for (QPushButton *page : pages) {
            page->click();
            const QString form = QStringLiteral("PropertyConfiguration [%1], page %2").arg(row, page->text());
            walkTabs(&dialog, form);

            const auto sub = [&](const char *button, auto *typeTag, const QString &title) {
                using D = std::remove_pointer_t<decltype(typeTag)>;
                auto *b = child<QAbstractButton>(&dialog, button);
                if (!b || !b->isVisible() || !b->isEnabled())
                    return;
                ModalDriver<D> driver([&](D *d) {
                    QVERIFY(QTest::qWaitForWindowExposed(d));
                    const QString form = QStringLiteral("%1 [%2]").arg(title, row);
                    walk(d, form);
                    // Choices that show more of the form; the dialog is
                    // cancelled afterwards.
                    const auto choose = [&](const char *combo, int index, const QString &state) {
                        auto *c = child<QComboBox>(d, combo);
                        if (c && c->isVisible() && c->isEnabled() && index < c->count() && c->currentIndex() != index) {
                            c->setCurrentIndex(index);
                            walk(d, form + QStringLiteral(", ") + state);
                        }
                    };
                    if (qobject_cast<AdvancedEthernetConfig *>(d)) {
                        choose("remoteprot_cb", 1, QStringLiteral("remote protocol on"));
                        choose("rdmoe_cb", 2, QStringLiteral("RDMNet"));
                        choose("brokermode_cb", 1, QStringLiteral("RDMNet broker by IP/Port"));
                    }
                });
                b->click();
                [&] { QVERIFY2(driver.ran, button); }();
            };
            sub("Advanced_btn", static_cast<AdvancedEthernetConfig *>(nullptr), QStringLiteral("AdvancedEthernetConfig"));
            sub("extraparam_btn", static_cast<AdvancedDimConfig *>(nullptr), QStringLiteral("AdvancedDimConfig"));
            sub("extraconfig_btn", static_cast<advancedportconfig *>(nullptr), QStringLiteral("advancedportconfig"));
            sub("paramAllDevs_btn", static_cast<ParameterizeAll *>(nullptr), QStringLiteral("ParameterizeAll"));
        }

        // The firmware page's download link asks for a password first.
        FirmwareDialogHooks hooks;
        bool prompted = false;
        hooks.exec = [&](QDialog *d) {
            if (d->objectName() == QLatin1String("passwordDialog") && showDialog(d)) {
                prompted = true;
                walk(d, QStringLiteral("password prompt [%1]").arg(row));
                d->hide();
            }
            return int(QDialog::Rejected);
        };
        dialog.firmwarePage()->setHooks(hooks);
        dialog.firmwarePage()->openDownloadPage();
        [&] { QVERIFY(prompted); }();
        return int(QDialog::Rejected);
    };
    QVERIFY(f.ui.Properties_btn->isEnabled());
    f.ui.Properties_btn->click();
    QVERIFY(ran);
    report();
}

void TestFormWalk::propertyDialogInEnglish_data()
{
    addProducts();
}

// The same in English, whose texts are longer: a page must still give every
// control its room.
void TestFormWalk::propertyDialogInEnglish()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
    QCoreApplication::installTranslator(&english);
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    propertyDialog();
}

void TestFormWalk::portDialogsInEnglish_data()
{
    addProducts(true);
}

// The port dialogs in English: "from device: -128" needs its room too.
void TestFormWalk::portDialogsInEnglish()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
    QCoreApplication::installTranslator(&english);
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    portDialogs();
}

void TestFormWalk::mainWindowInEnglish_data()
{
    mainWindow_data();
}

void TestFormWalk::mainWindowInEnglish()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
    QCoreApplication::installTranslator(&english);
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    mainWindow();
}

void TestFormWalk::propertyDialogWideFont_data()
{
    addProducts();
}

// The side bar's entries take the desktop's font family (the forms name
// Arial): with a wider one, as German desktops have, each entry still
// shows its whole text, bold or not.
void TestFormWalk::propertyDialogWideFont()
{
    const QFont before = QApplication::font();
    QFont wide(QStringLiteral("DejaVu Sans"), 10);
    // The test packages bring the family (scripts/test installs it): a
    // machine without it would not run this check at all.
    QVERIFY2(QFontInfo(wide).family() == wide.family(),
             qPrintable(QStringLiteral("DejaVu Sans missing (package fonts-dejavu-core), %1 drawn instead")
                            .arg(QFontInfo(wide).family())));
    QApplication::setFont(wide);
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    propertyDialog();
}

void TestFormWalk::patchEditor_data()
{
    QTest::addColumn<Product>("product");
    QTest::newRow("rail-mount node") << Product::RailMount;
    QTest::newRow("gateway, second model") << Product::GatewaySecond;
}

// The DMX patch editor, opened from the record dialog of a port.
void TestFormWalk::patchEditor()
{
    QFETCH(Product, product);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    // A device whose full reply and port reply were read: its ports are offered.
    Device *device = makeProduct(product);
    device->setQuvReply_decoded(1);
    device->setQnrm_decoded(1);
    Window f(device);
    f.ui.Device_tree->setCurrentItem(f.item->child(0));
    QAbstractButton *port = product == Product::RailMount ? static_cast<QAbstractButton *>(f.ui.rmport2_btn)
                                                          : static_cast<QAbstractButton *>(f.ui.blout1_btn);
    bool edited = false;
    ModalDriver<AdvancedRMPortconfig> dialog([&](AdvancedRMPortconfig *d) {
        QVERIFY(QTest::qWaitForWindowExposed(d));
        ModalDriver<Patching> editor([&](Patching *p) {
            QVERIFY(QTest::qWaitForWindowExposed(p));
            walk(p, QStringLiteral("Patching [%1]").arg(row));
            // Channel 0, which sets a channel off: the value and its button
            // name it.
            auto *spin = child<QSpinBox>(p, "ch_spin");
            QVERIFY(spin);
            spin->setValue(0);
            walk(p, QStringLiteral("Patching [%1], value off").arg(row));
            edited = true;
        });
        auto *source = child<QAbstractButton>(d, "port3_btn");
        QVERIFY(source && source->isEnabled());
        source->click();
        d->reject();
    });
    port->click();
    QVERIFY(dialog.ran);
    QVERIFY(edited);
    report();
}

// The dialogs the window's menus open over its list.
void TestFormWalk::windowDialogs()
{
    Window f(makeProduct(Product::GatewaySecond));
    {
        ModalDriver<QDialog> saveList([&](QDialog *d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QCOMPARE(d->objectName(), QStringLiteral("SaveListDialog"));
            walk(d, QStringLiteral("SaveListDialog"));
        });
        f.ui.actionsavelist->trigger();
        QVERIFY(saveList.ran);
    }
    {
        bool chosen = false;
        ModalDriver<CompareView> compare([&](CompareView *d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            walk(d, QStringLiteral("CompareView"));
            // The table's corner button opens the choice of columns.
            auto *table = child<QTableWidget>(d, "Properties_table");
            QAbstractButton *corner = table->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(corner);
            ModalDriver<QDialog> chooser(
                [&](QDialog *popup) {
                    QVERIFY(QTest::qWaitForWindowExposed(popup));
                    walk(popup, QStringLiteral("CompareView, ") + popup->windowTitle());
                    chosen = true;
                },
                d);
            corner->click();
            QVERIFY(chooser.ran);
        });
        f.ui.actioncompareview->trigger();
        QVERIFY(compare.ran);
        QVERIFY(chosen);
    }
    {
        ModalDriver<MultiFirmwareUpdate> update([&](MultiFirmwareUpdate *d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            walk(d, QStringLiteral("MultiFirmwareUpdate"));
        });
        f.ui.actionmultifirmware->trigger();
        QVERIFY(update.ran);
    }
    {
        ModalDriver<ProgramConfig> settings([&](ProgramConfig *d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            for (const char *page : {"general_btn", "ctrl_btn", "view_btn", "language_btn"}) {
                child<QAbstractButton>(d, page)->click();
                walk(d, QStringLiteral("ProgramConfig, ") + QLatin1String(page));
            }
        });
        f.ui.actionprogramconfig->trigger();
        QVERIFY(settings.ran);
    }
    report();
}

// Dialogs that stand alone or take no device of the list.
void TestFormWalk::standaloneDialogs()
{
    const auto show = [&](QWidget *d, const QString &form) {
        QVERIFY(showDialog(d));
        walkTabs(d, form);
    };
    {
        AdapterInfo lo{QStringLiteral("lo"), QStringLiteral("lo"), QStringLiteral("00:00:00:00:00:00"),
                       {{QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("255.0.0.0"))}}};
        lo.loopback = true;
        StartWindow::Environment environment;
        environment.adapters = {lo};
        StartWindow d(environment);
        show(&d, QStringLiteral("StartWindow"));
    }
    {
        LichtSenden d(nullptr, QStringLiteral("lo"), 1,
                      std::make_unique<RecordingOutput>(std::make_shared<QList<SentPacket>>()));
        show(&d, QStringLiteral("LichtSenden"));
    }
    {
        // Any free port: the walk does not receive.
        ReceiveACN d(nullptr, QStringLiteral("lo"), 0);
        show(&d, QStringLiteral("ReceiveACN"));
    }
    {
        Cues d(QStringLiteral("127.0.0.5"));
        show(&d, QStringLiteral("Cues"));
    }
    {
        TFTPCLIENT d(nullptr, QStringLiteral("127.0.0.5"), 0);
        show(&d, QStringLiteral("TFTPCLIENT"));
    }
    {
        ConflictDialog d({QStringLiteral("IP"), QStringLiteral("Kurzname")}, true, false);
        show(&d, QStringLiteral("ConflictDialog"));
    }
    {
        AboutBox d;
        show(&d, QStringLiteral("AboutBox"));
    }
    report();
}

QTEST_MAIN(TestFormWalk)
#include "test_formwalk.moc"
