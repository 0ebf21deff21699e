#pragma once

// A horizontal slider with two handles that set a lower and an upper
// position within one range. The lower handle never passes the upper one.

#include <QWidget>

class RangeSlider : public QWidget
{
    Q_OBJECT
public:
    explicit RangeSlider(QWidget *parent = nullptr);

    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return Qt::Horizontal; }

    int minimum() const { return rangeMin; }
    int maximum() const { return rangeMax; }
    void setMinimum(int value);
    void setMaximum(int value);
    void setRange(int minimum, int maximum);

    int minimumPosition() const { return lower; }
    int maximumPosition() const { return upper; }
    // Clamped to the range; the lower one to at most the upper one.
    void setMinimumPosition(int position);
    void setMaximumPosition(int position);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Emitted only when a position really changes.
    void minimumPositionChanged(int position);
    void maximumPositionChanged(int position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Handle { None, Lower, Upper };

    int handleWidth() const;
    int xOf(int position) const;
    int positionAt(int x) const;
    void moveLower(int position);
    void moveUpper(int position);

    int rangeMin = 0;
    int rangeMax = 100;
    int lower = 0;
    int upper = 100;
    Handle dragged = Handle::None;
};
