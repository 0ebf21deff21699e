#include "textroom.h"

#include <QLineEdit>
#include <QValidator>

namespace TextRoom {

namespace {

class RoomValidator : public QValidator
{
public:
    RoomValidator(int room, PacketText::Encoding encoding, const QString &own, QObject *parent)
        : QValidator(parent)
        , room(room)
        , encoding(encoding)
        , own(own)
    {
    }

    State validate(QString &input, int &) const override
    {
        return PacketText::encode(input, encoding).size() <= room || input == own ? Acceptable : Invalid;
    }

private:
    int room;
    PacketText::Encoding encoding;
    QString own;
};

} // namespace

void limit(QLineEdit *edit, int roomBytes, PacketText::Encoding encoding)
{
    const QString own = edit->text();
    // Every character is at least one byte: the room in bytes bounds the
    // characters too.
    edit->setMaxLength(qMax(roomBytes, int(own.size())));
    edit->setValidator(new RoomValidator(roomBytes, encoding, own, edit));
}

void show(QLineEdit *edit, const QString &own, int roomBytes, PacketText::Encoding encoding)
{
    edit->setValidator(nullptr);
    edit->setMaxLength(qMax(roomBytes, int(own.size())));
    edit->setText(own);
    limit(edit, roomBytes, encoding);
}

} // namespace TextRoom
