#pragma once

// Table rows of field values for the defaults tests: one row per field,
// the object's value against the expected one, both as the field's type.

#include <QDebug>
#include <QString>
#include <QVariant>
#include <QtTest>

namespace FieldRows {

inline void addColumns()
{
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");
}

template <typename T, typename U>
void row(const char *key, const T &actual, const U &expected)
{
    QTest::newRow(key) << QVariant::fromValue(actual) << QVariant::fromValue(T(expected));
}

inline QString text(const QVariant &v)
{
    QString s;
    QDebug(&s) << v;
    return s;
}

// Body shared by every defaults test.
inline void check()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QVERIFY2(actual == expected, qPrintable(text(actual) + QStringLiteral(" != ") + text(expected)));
}

} // namespace FieldRows
