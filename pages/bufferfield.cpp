#include "bufferfield.h"

#include "dialogs/textroom.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <QVariant>

namespace BufferField {

namespace {

// The edit's tooltip while a refusal stands in its place.
constexpr const char *OwnToolTip = "bufferFieldOwnToolTip";

class Rule : public QValidator
{
public:
    Rule(QLineEdit *edit, BufferPage::Validator validator)
        : QValidator(edit)
        , edit(edit)
        , validator(validator)
    {
    }

    State validate(QString &input, int &) const override
    {
        switch (BufferPage::check(input, validator, shown)) {
        case BufferPage::Check::Taken: return Acceptable;
        case BufferPage::Check::Typing: return Intermediate;
        case BufferPage::Check::Refused: break;
        }
        refused = BufferPage::refusalText(input, validator, shown);
        return Invalid;
    }

    // The edit ends on a number outside the range: the field shows its
    // value again and says why.
    void fixup(QString &input) const override
    {
        if (BufferPage::check(input, validator, shown) == BufferPage::Check::Taken)
            return;
        const QString why = BufferPage::refusalText(input, validator, shown);
        input = shown;
        if (edit)
            say(edit, why);
    }

    // The reason of the last key refused, taken once.
    QString takeRefused() const
    {
        QString why = refused;
        refused.clear();
        return why;
    }

    static void say(QLineEdit *edit, const QString &why)
    {
        if (!edit->property(OwnToolTip).isValid())
            edit->setProperty(OwnToolTip, edit->toolTip());
        TextRoom::say(edit, why);
    }

    static void unsay(QLineEdit *edit)
    {
        const QVariant own = edit->property(OwnToolTip);
        if (!own.isValid())
            return;
        edit->setToolTip(own.toString());
        edit->setProperty(OwnToolTip, QVariant());
    }

    QPointer<QLineEdit> edit;
    BufferPage::Validator validator;
    QString shown;
    mutable QString refused;
};

Rule *ruleOf(const QLineEdit *edit)
{
    // Rule has no meta-object of its own: found by its C++ type.
    for (QObject *child : edit->children()) {
        if (auto *rule = dynamic_cast<Rule *>(child))
            return rule;
    }
    return nullptr;
}

} // namespace

void limit(QLineEdit *edit, BufferPage::Validator validator)
{
    if (!edit)
        return;
    if (Rule *rule = ruleOf(edit)) {
        rule->validator = validator;
        return;
    }
    auto *rule = new Rule(edit, validator);
    rule->shown = edit->text();
    edit->setValidator(rule);
    QObject::connect(edit, &QLineEdit::inputRejected, rule, [edit, rule] {
        const QString why = rule->takeRefused();
        if (!why.isEmpty())
            Rule::say(edit, why);
    });
    // Said while it is typed: a number outside the range goes nowhere.
    QObject::connect(edit, &QLineEdit::textEdited, rule, [edit, rule](const QString &text) {
        if (BufferPage::check(text, rule->validator, rule->shown) == BufferPage::Check::Typing)
            Rule::say(edit, BufferPage::refusalText(text, rule->validator, rule->shown));
        else
            Rule::unsay(edit);
    });
}

void show(QLineEdit *edit, const QString &text)
{
    if (!edit)
        return;
    if (Rule *rule = ruleOf(edit)) {
        // A refusal stays said while the field shows the value it went
        // back to.
        if (rule->shown != text)
            Rule::unsay(edit);
        rule->shown = text;
    }
    edit->setText(text);
}

bool typed(const QLineEdit *edit)
{
    const Rule *rule = edit ? ruleOf(edit) : nullptr;
    return !rule || edit->text() != rule->shown;
}

} // namespace BufferField
