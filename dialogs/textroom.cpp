#include "textroom.h"

#include <QLineEdit>
#include <QValidator>

namespace TextRoom {

namespace {

class RoomValidator : public QValidator
{
public:
    RoomValidator(int room, const QString &own, QObject *parent)
        : QValidator(parent)
        , room(room)
        , own(own)
    {
    }

    State validate(QString &input, int &) const override
    {
        return input.size() <= room || input == own ? Acceptable : Invalid;
    }

private:
    int room;
    QString own;
};

} // namespace

void limit(QLineEdit *edit, int roomBytes)
{
    const QString own = edit->text();
    edit->setMaxLength(qMax(roomBytes, int(own.size())));
    edit->setValidator(new RoomValidator(roomBytes, own, edit));
}

} // namespace TextRoom
