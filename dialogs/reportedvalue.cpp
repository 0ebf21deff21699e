#include "reportedvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace ReportedValue {

namespace {

// Marks the spin box position and the combo box item that stand for the
// reported value, and keeps what the box showed before it got them.
constexpr char PositionProperty[] = "lvReportedPosition";
constexpr char NumberProperty[] = "lvReportedNumber";
constexpr char StepProperty[] = "lvReportedStep";
constexpr char OwnTipProperty[] = "lvOwnToolTip";
constexpr char OwnSpecialProperty[] = "lvOwnSpecialText";
constexpr char WidestProperty[] = "lvReportedWidest";
constexpr char StepperName[] = "lvReportedStepper";
constexpr int ItemRole = Qt::UserRole + 17;
// Room a box's text is measured against: wide enough that the style's
// frame and buttons are all that is taken from it.
constexpr int ProbeWidth = 1000;
// The longest device text a line edit widens for when it cannot take it.
constexpr int KeptTextWidened = 32;

QString withSuffix(const QString &number, const QString &suffix)
{
    const QString s = suffix.trimmed();
    return s.isEmpty() ? number : number + QLatin1Char(' ') + s;
}

// The longest text of a number of the field.
QString widestNumber(Field field)
{
    if (field.base == 16)
        return QStringLiteral("0x") + QString::number(quint64(qMax(qAbs(field.lowest), qAbs(field.highest))), 16);
    const QString low = QString::number(field.lowest);
    const QString high = QString::number(field.highest);
    return low.size() >= high.size() ? low : high;
}

// The widest text a single-precision field gives in the default format.
QString widestFloat()
{
    return QString::number(double(-std::numeric_limits<float>::max()));
}

// What a control takes from its width for frame, buttons and margins.
int spinExtra(const QAbstractSpinBox *spin)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = QRect(0, 0, ProbeWidth, qMax(spin->height(), spin->sizeHint().height()));
    option.frame = spin->hasFrame();
    option.buttonSymbols = spin->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
                         | QStyle::SC_SpinBoxDown;
    const QRect field = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
    // The line edit inside keeps a margin of two pixels each side, and the
    // cursor one more.
    return ProbeWidth - field.width() + 5;
}

int comboExtra(const QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = QRect(0, 0, ProbeWidth, qMax(box->height(), box->sizeHint().height()));
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // The closed box draws its text one pixel inside the field.
    return ProbeWidth - field.width() + 3;
}

int editExtra(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = QRect(0, 0, ProbeWidth, qMax(edit->height(), edit->sizeHint().height()));
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return ProbeWidth - contents.width() + margins.left() + margins.right() + 5;
}

// Keeps `widest` as what the control's room is for, and makes the control
// at least as wide as that text needs in its font.
void keepRoom(QWidget *control, const QString &widest, int extra)
{
    control->setProperty(WidestProperty, widest);
    const int needed = qCeil(QFontMetricsF(control->font()).horizontalAdvance(widest)) + extra;
    if (control->minimumWidth() < needed) {
        if (control->maximumWidth() < needed)
            control->setMaximumWidth(needed);
        control->setMinimumWidth(needed);
    }
}

// The step an arrow key or the wheel asks for: 1 up, -1 down, 0 none.
int arrowDirection(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_PageUp)
            return 1;
        if (key == Qt::Key_Down || key == Qt::Key_PageDown)
            return -1;
        return 0;
    }
    if (event->type() == QEvent::Wheel) {
        const QPoint delta = static_cast<QWheelEvent *>(event)->angleDelta();
        const int d = delta.y() != 0 ? delta.y() : delta.x();
        return d > 0 ? 1 : d < 0 ? -1 : 0;
    }
    return 0;
}

// The position one step below the range: the box's own text and tool tip
// are kept for release().
void takePosition(QAbstractSpinBox *spin, const QString &shown);

// Turns the first arrow step from the device's position (and a step up
// from the maximum towards a value above the range) into a step to the
// nearest legal value; every other step is the box's own.
class Stepper : public QObject
{
public:
    explicit Stepper(QAbstractSpinBox *spin)
        : QObject(spin)
    {
        setObjectName(QLatin1String(StepperName));
        spin->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *spin = qobject_cast<QAbstractSpinBox *>(watched);
        if (!spin || !spin->property(PositionProperty).toBool() || !spin->isEnabled() || spin->isReadOnly())
            return false;
        const int direction = directionOf(spin, event);
        if (direction == 0)
            return false;
        if (auto *s = qobject_cast<QSpinBox *>(spin))
            return step(s, direction);
        if (auto *d = qobject_cast<QDoubleSpinBox *>(spin))
            return step(d, direction);
        return false;
    }

private:
    static int directionOf(const QAbstractSpinBox *spin, QEvent *event)
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::Wheel:
            return arrowDirection(event);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton)
                return 0;
            QStyleOptionSpinBox option;
            option.initFrom(spin);
            option.frame = spin->hasFrame();
            option.buttonSymbols = spin->buttonSymbols();
            option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
                                 | QStyle::SC_SpinBoxDown;
            const QStyle::SubControl hit =
                spin->style()->hitTestComplexControl(QStyle::CC_SpinBox, &option,
                                                     mouse->position().toPoint(), spin);
            return hit == QStyle::SC_SpinBoxUp ? 1 : hit == QStyle::SC_SpinBoxDown ? -1 : 0;
        }
        default:
            return 0;
        }
    }

    // `low` and `high` are the legal range (the position lies below it);
    // `up` and `down` the legal values nearest the device's value.
    template <typename Box, typename Number>
    static bool stepFrom(Box *spin, int direction, Number kept, Number low, Number high, Number up, Number down)
    {
        if (holds(spin)) {
            // Nothing legal lies beyond the range: the step is refused.
            if (direction > 0 && kept <= high)
                spin->setValue(static_cast<decltype(spin->value())>(kept < low ? low : up));
            else if (direction < 0 && kept >= low)
                spin->setValue(static_cast<decltype(spin->value())>(kept > high ? high : down));
            return true;
        }
        // A value above the range sits above the maximum: a step up from
        // there returns to it, a step down from the minimum goes nowhere.
        if (kept > high && direction > 0 && spin->value() >= high) {
            spin->setValue(spin->minimum());
            return true;
        }
        return kept > high && direction < 0 && spin->value() <= low;
    }

    static bool step(QSpinBox *spin, int direction)
    {
        const qint64 kept = spin->property(NumberProperty).toLongLong();
        const qint64 low = qint64(spin->minimum()) + 1;
        const qint64 high = spin->maximum();
        // Inside the range the box's number is the nearest either way (the
        // device's text only said it differently).
        const qint64 inside = std::clamp(kept, low, high);
        return stepFrom<QSpinBox, qint64>(spin, direction, kept, low, high, inside, inside);
    }

    static bool step(QDoubleSpinBox *spin, int direction)
    {
        const double kept = spin->property(NumberProperty).toDouble();
        const double low = spin->minimum() + spin->property(StepProperty).toDouble();
        const double high = spin->maximum();
        // The rounding up and down to the box's decimals.
        const double scale = std::pow(10.0, spin->decimals());
        const double up = std::clamp(std::ceil(kept * scale - 1e-6) / scale, low, high);
        const double down = std::clamp(std::floor(kept * scale + 1e-6) / scale, low, high);
        return stepFrom<QDoubleSpinBox, double>(spin, direction, kept, low, high, up, down);
    }
};

void takePosition(QAbstractSpinBox *spin, const QString &shown)
{
    spin->setProperty(OwnTipProperty, spin->toolTip());
    spin->setProperty(OwnSpecialProperty, spin->specialValueText());
    spin->setProperty(PositionProperty, true);
    spin->setSpecialValueText(text(shown));
    name(spin, shown);
    if (!spin->findChild<QObject *>(QLatin1String(StepperName), Qt::FindDirectChildrenOnly))
        new Stepper(spin);
}

} // namespace

namespace {
// Loads run on the GUI thread only.
bool loadingFileValues = false;
} // namespace

FromFile::FromFile(bool on) : before(loadingFileValues)
{
    loadingFileValues = on;
}

FromFile::~FromFile()
{
    loadingFileValues = before;
}

QString text(const QString &value)
{
    if (loadingFileValues)
        return QCoreApplication::translate("ReportedValue", "aus der Datei: %1").arg(value);
    return QCoreApplication::translate("ReportedValue", "vom Gerät: %1").arg(value);
}

void name(QWidget *control, const QString &value)
{
    const QString mark = text(value);
    QString tip = control->toolTip();
    const QLatin1String body("<body>");
    const qsizetype at = tip.indexOf(body);
    if (tip.isEmpty())
        tip = mark;
    else if (at >= 0)
        tip.insert(at + body.size(), QStringLiteral("<p>%1</p>").arg(mark.toHtmlEscaped()));
    else
        tip = mark + QLatin1Char('\n') + tip;
    control->setToolTip(tip);
}

bool load(QSpinBox *spin, qint64 stored, Field field, const QString &shown, bool fits)
{
    release(spin);
    keepRoom(spin, text(withSuffix(widestNumber(field), spin->suffix())), spinExtra(spin));
    if (fits && stored >= spin->minimum() && stored <= spin->maximum()) {
        spin->setValue(int(stored));
        return true;
    }
    spin->setProperty(NumberProperty, stored);
    const QString kept = shown.isNull() ? withSuffix(QString::number(stored), spin->suffix()) : shown;
    // The device's own text may be longer than any number of the field.
    if (text(kept).size() > spin->property(WidestProperty).toString().size())
        keepRoom(spin, text(kept), spinExtra(spin));
    takePosition(spin, kept);
    spin->setMinimum(spin->minimum() - 1);
    spin->setValue(spin->minimum());
    return false;
}

bool load(QDoubleSpinBox *spin, double stored)
{
    release(spin);
    keepRoom(spin, text(withSuffix(widestFloat(), spin->suffix())), spinExtra(spin));
    // What the box would show of the value, read back as the device's
    // single-precision number.
    const double rounded = QString::number(stored, 'f', spin->decimals()).toDouble();
    if (stored >= spin->minimum() && stored <= spin->maximum() && float(rounded) == float(stored)) {
        spin->setValue(stored);
        return true;
    }
    const double step = spin->singleStep() > 0 ? spin->singleStep() : 1.0;
    spin->setProperty(StepProperty, step);
    spin->setProperty(NumberProperty, stored);
    takePosition(spin, withSuffix(QString::number(stored), spin->suffix()));
    spin->setMinimum(spin->minimum() - step);
    spin->setValue(spin->minimum());
    return false;
}

bool holds(const QAbstractSpinBox *spin)
{
    if (!spin->property(PositionProperty).toBool())
        return false;
    if (const auto *s = qobject_cast<const QSpinBox *>(spin))
        return s->value() == s->minimum();
    if (const auto *d = qobject_cast<const QDoubleSpinBox *>(spin))
        return d->value() == d->minimum();
    return false;
}

std::optional<qint64> reported(const QSpinBox *spin)
{
    if (!spin->property(PositionProperty).toBool())
        return std::nullopt;
    return spin->property(NumberProperty).toLongLong();
}

int value(const QSpinBox *spin, int stored)
{
    return holds(spin) ? stored : spin->value();
}

double value(const QDoubleSpinBox *spin, double stored)
{
    return holds(spin) ? stored : spin->value();
}

void release(QAbstractSpinBox *spin)
{
    if (!spin->property(PositionProperty).toBool())
        return;
    spin->setProperty(PositionProperty, false);
    spin->setSpecialValueText(spin->property(OwnSpecialProperty).toString());
    spin->setToolTip(spin->property(OwnTipProperty).toString());
    if (auto *s = qobject_cast<QSpinBox *>(spin))
        s->setMinimum(s->minimum() + 1);
    else if (auto *d = qobject_cast<QDoubleSpinBox *>(spin))
        d->setMinimum(d->minimum() + spin->property(StepProperty).toDouble());
}

namespace {

// The item the first step from the device's item goes to.
constexpr char NearestProperty[] = "lvReportedNearest";
constexpr char ComboStepperName[] = "lvReportedComboStepper";

// Turns the first arrow step (key or wheel) from the device's item into a
// step to the item nearest its value; Qt would step to the item before it,
// the far end of the list.
class ComboStepper : public QObject
{
public:
    explicit ComboStepper(QComboBox *box)
        : QObject(box)
    {
        setObjectName(QLatin1String(ComboStepperName));
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QComboBox *>(watched);
        if (!box || !box->isEnabled() || !holds(box))
            return false;
        const int nearest = box->property(NearestProperty).toInt();
        if (arrowDirection(event) == 0 || nearest < 0 || nearest >= box->count())
            return false;
        box->setCurrentIndex(nearest);
        return true;
    }
};

void dropKeptItem(QComboBox *box)
{
    for (int i = box->count() - 1; i >= 0; --i) {
        if (box->itemData(i, ItemRole).toBool())
            box->removeItem(i);
    }
}

void addKeptItem(QComboBox *box, const QString &shown, int nearest)
{
    box->setProperty(NearestProperty, nearest);
    box->addItem(text(shown));
    box->setItemData(box->count() - 1, true, ItemRole);
    box->setCurrentIndex(box->count() - 1);
    if (!box->findChild<QObject *>(QLatin1String(ComboStepperName), Qt::FindDirectChildrenOnly))
        new ComboStepper(box);
}

} // namespace

bool load(QComboBox *box, int index, const QString &shown)
{
    dropKeptItem(box);
    if (index >= 0 && index < box->count()) {
        box->setCurrentIndex(index);
        return true;
    }
    const int items = box->count();
    addKeptItem(box, shown.isNull() ? QString::number(index) : shown, items == 0 ? -1 : std::clamp(index, 0, items - 1));
    return false;
}

void loadText(QComboBox *box, const QString &shown, int nearest)
{
    dropKeptItem(box);
    addKeptItem(box, shown, nearest);
}

bool load(QComboBox *box, int index, Field field, const QString &shown)
{
    keepRoom(box, text(widestNumber(field)), comboExtra(box));
    return load(box, index, shown);
}

bool holds(const QComboBox *box)
{
    const int index = box->currentIndex();
    return index >= 0 && box->itemData(index, ItemRole).toBool();
}

bool isKeptItem(const QComboBox *box, int index)
{
    return index >= 0 && index < box->count() && box->itemData(index, ItemRole).toBool();
}

int value(const QComboBox *box, int stored)
{
    const int index = box->currentIndex();
    if (index < 0 || holds(box))
        return stored;
    return index;
}

void load(QCheckBox *box, int stored)
{
    box->setChecked(stored != 0);
}

int value(const QCheckBox *box, int stored)
{
    if (box->isChecked() == (stored != 0))
        return stored;
    return box->isChecked() ? 1 : 0;
}

void load(QLineEdit *edit, const QString &stored, bool legal)
{
    // A second load (a reset after a refused text) takes back what the
    // first added, so the device's value is named once.
    constexpr char NamedProperty[] = "lvReportedNamed";
    constexpr char OwnPlaceholderProperty[] = "lvOwnPlaceholder";
    if (const QVariant named = edit->property(NamedProperty); named.isValid()) {
        const QString mark = text(named.toString());
        QString tip = edit->toolTip();
        for (const QString &added : {QStringLiteral("<p>%1</p>").arg(mark.toHtmlEscaped()), mark + QLatin1Char('\n')})
            tip.remove(added);
        edit->setToolTip(tip == mark ? QString() : tip);
        if (edit->placeholderText() == mark)
            edit->setPlaceholderText(edit->property(OwnPlaceholderProperty).toString());
        edit->setProperty(NamedProperty, QVariant());
    }
    const bool fits = edit->maxLength() >= stored.size();
    if (fits) {
        edit->setText(stored);
    } else {
        // The edit would cut the text to another value.
        edit->setProperty(OwnPlaceholderProperty, edit->placeholderText());
        edit->setText(QString());
        edit->setPlaceholderText(text(stored));
        // The edit widens to show a short text whole (a seven-character PIN
        // in the five-character edit); a longer one (a domain part of up to
        // 256 bytes) the tool tip carries whole.
        if (stored.size() <= KeptTextWidened
            && qCeil(QFontMetricsF(edit->font()).horizontalAdvance(text(stored))) + editExtra(edit) > edit->minimumWidth())
            keepRoom(edit, text(stored), editExtra(edit));
    }
    if (!fits || !legal) {
        name(edit, stored);
        edit->setProperty(NamedProperty, stored);
    }
}

void load(QLineEdit *edit, const QString &stored, Field field, bool legal)
{
    const QString widest = widestNumber(field);
    // A number the edit takes stands as itself, a longer one in the
    // placeholder.
    keepRoom(edit, edit->maxLength() >= widest.size() ? widest : text(widest), editExtra(edit));
    load(edit, stored, legal);
}

QString widestText(const QWidget *control)
{
    return control->property(WidestProperty).toString();
}

} // namespace ReportedValue
