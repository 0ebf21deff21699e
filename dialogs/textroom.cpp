#include "textroom.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QToolTip>
#include <QValidator>

namespace TextRoom {

namespace {

const char OwnToolTip[] = "textRoomOwnToolTip";

qsizetype bytes(const QString &text, PacketText::Encoding encoding)
{
    return PacketText::encode(text, encoding).size();
}

class RoomValidator : public QValidator
{
public:
    RoomValidator(int room, PacketText::Encoding encoding, const QString &own, Refusal refusal, QObject *parent)
        : QValidator(parent)
        , room(room)
        , encoding(encoding)
        , own(own)
        , current(own)
        , refusal(std::move(refusal))
    {
    }

    State validate(QString &input, int &) const override
    {
        if (input == own)
            return Acceptable;
        if (refusal) {
            const QString why = refusal(input);
            if (!why.isEmpty()) {
                refused = why;
                return Invalid;
            }
        }
        const qsizetype size = bytes(input, encoding);
        if (size <= room)
            return Acceptable;
        // A text longer than the field (the device's own) is shortened key
        // by key; while it is too long nothing is added to it.
        if (size < bytes(current, encoding))
            return Intermediate;
        refused = noRoomText(room, encoding);
        return Invalid;
    }

    // The text the edit holds (a refused key leaves it as it was).
    void setCurrent(const QString &text) { current = text; }

    // A changed text still longer than the field: what the field takes.
    void fixup(QString &input) const override
    {
        QString fitted;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const qsizetype width = input.at(i).isHighSurrogate() && i + 1 < input.size() ? 2 : 1;
            const QString next = fitted + input.mid(i, width);
            if (bytes(next, encoding) > room)
                break;
            fitted = next;
            i += width - 1;
        }
        input = fitted;
    }

    // The reason of the last refusal, taken once.
    QString takeRefused() const
    {
        QString why = refused;
        refused.clear();
        return why;
    }

private:
    int room;
    PacketText::Encoding encoding;
    QString own;
    QString current;
    Refusal refusal;
    mutable QString refused;
};

} // namespace

QString noRoomText(int roomBytes, PacketText::Encoding encoding)
{
    if (encoding == PacketText::Encoding::Utf8)
        return QCoreApplication::translate("TextRoom",
                                           "Das Feld hält höchstens %1 Bytes; Umlaute und andere Zeichen "
                                           "außerhalb von ASCII belegen je zwei oder mehr.")
            .arg(roomBytes);
    return QCoreApplication::translate("TextRoom", "Das Feld hält höchstens %1 Zeichen.").arg(roomBytes);
}

void say(QLineEdit *edit, const QString &reason)
{
    if (!edit->property(OwnToolTip).isValid())
        edit->setProperty(OwnToolTip, edit->toolTip());
    edit->setToolTip(reason);
    if (edit->isVisible())
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), reason, edit);
}

void limit(QLineEdit *edit, int roomBytes, PacketText::Encoding encoding, Refusal refusal)
{
    const QString own = edit->text();
    // Every character is at least one byte: the room in bytes bounds the
    // characters too.
    edit->setMaxLength(qMax(roomBytes, int(own.size())));
    const QList<RoomValidator *> before = edit->findChildren<RoomValidator *>(Qt::FindDirectChildrenOnly);
    auto *validator = new RoomValidator(roomBytes, encoding, own, std::move(refusal), edit);
    edit->setValidator(validator);
    // A reload limits the edit again: the earlier rule and its connections go.
    qDeleteAll(before);
    // A key refused by the room alone never reaches the validator.
    QObject::connect(edit, &QLineEdit::inputRejected, validator, [edit, validator, roomBytes, encoding] {
        const QString why = validator->takeRefused();
        say(edit, why.isEmpty() ? noRoomText(roomBytes, encoding) : why);
    });
    QObject::connect(edit, &QLineEdit::textChanged, validator, &RoomValidator::setCurrent);
    QObject::connect(edit, &QLineEdit::textEdited, validator, [edit, validator] {
        validator->takeRefused();
        const QVariant ownTip = edit->property(OwnToolTip);
        if (ownTip.isValid()) {
            edit->setToolTip(ownTip.toString());
            edit->setProperty(OwnToolTip, QVariant());
        }
    });
}

void show(QLineEdit *edit, const QString &own, int roomBytes, PacketText::Encoding encoding)
{
    edit->setValidator(nullptr);
    edit->setMaxLength(qMax(roomBytes, int(own.size())));
    edit->setText(own);
    limit(edit, roomBytes, encoding);
}

} // namespace TextRoom
