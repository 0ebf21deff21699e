/*
 * Maps two integer positions to pixels and back, paints them as handles on a groove and lets the
 * left mouse button drag them. The position setters, range changes and mouse events all end in
 * moveLower and moveUpper, which clamp, store, repaint and emit. Painting and hit testing share
 * xOf, while positionAt turns a pointer back into a position. A press picks the handle in
 * `dragged`, moves act on that handle, and the release clears it.
 */
#include "rangeslider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

RangeSlider::RangeSlider(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void RangeSlider::setOrientation(Qt::Orientation)
{
    // Only the horizontal form is drawn; the wave limits need no other.
}

void RangeSlider::setMinimum(int value)
{
    // A minimum above the current maximum carries the maximum along: 150 on a range of 0 to 100
    // gives 150 to 150.
    setRange(value, std::max(value, rangeMax));
}

void RangeSlider::setMaximum(int value)
{
    setRange(std::min(value, rangeMin), value);
}

void RangeSlider::setRange(int minimum, int maximum)
{
    rangeMin = minimum;
    // A reversed pair collapses onto the minimum: 10 and 5 give 10 to 10.
    rangeMax = std::max(minimum, maximum);
    // Upper first, so that the lower one is clamped against the new upper.
    moveUpper(upper);
    moveLower(lower);
    update();
}

void RangeSlider::setMinimumPosition(int position)
{
    moveLower(position);
}

void RangeSlider::setMaximumPosition(int position)
{
    moveUpper(position);
}

void RangeSlider::moveLower(int position)
{
    position = std::clamp(position, rangeMin, std::max(rangeMin, std::min(upper, rangeMax)));
    if (position == lower)
        return;
    // Stored before the signal goes out, so a slot that asks for the position gets the new one.
    lower = position;
    update();
    emit minimumPositionChanged(lower);
}

void RangeSlider::moveUpper(int position)
{
    position = std::clamp(position, std::max(lower, rangeMin), rangeMax);
    if (position == upper)
        return;
    upper = position;
    update();
    emit maximumPositionChanged(upper);
}

int RangeSlider::handleWidth() const
{
    return std::max(6, std::min(10, height() / 2));
}

int RangeSlider::xOf(int position) const
{
    // The centre of a handle travels the width less one handle, so neither end is cut off. At 115
    // x 20 the handle is 10 and the span 105; position 50 of 0 to 100 lands at 5 + 53 = 58.
    const int span = std::max(1, width() - handleWidth());
    if (rangeMax == rangeMin)
        return handleWidth() / 2;
    return handleWidth() / 2
        + int(std::lround(double(position - rangeMin) * span / double(rangeMax - rangeMin)));
}

int RangeSlider::positionAt(int x) const
{
    const int span = std::max(1, width() - handleWidth());
    // A pointer beyond either end gives a t outside 0 to 1, which the clamp turns into that end of
    // the range.
    const double t = double(x - handleWidth() / 2) / span;
    return rangeMin + int(std::lround(std::clamp(t, 0.0, 1.0) * (rangeMax - rangeMin)));
}

QSize RangeSlider::sizeHint() const
{
    return {115, 20};
}

QSize RangeSlider::minimumSizeHint() const
{
    return {30, 12};
}

void RangeSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int mid = height() / 2;
    const int hw = handleWidth();
    const QPalette &pal = palette();
    const bool on = isEnabled();

    // Groove and the selected span between the handles.
    p.setPen(Qt::NoPen);
    p.setBrush(pal.color(on ? QPalette::Active : QPalette::Disabled, QPalette::Mid));
    p.drawRoundedRect(QRectF(hw / 2.0, mid - 2, width() - hw, 4), 2, 2);
    p.setBrush(pal.color(on ? QPalette::Active : QPalette::Disabled, QPalette::Highlight));
    p.drawRect(QRectF(xOf(lower), mid - 2, xOf(upper) - xOf(lower), 4));

    p.setPen(pal.color(QPalette::Dark));
    p.setBrush(pal.color(on ? QPalette::Active : QPalette::Disabled, QPalette::Button));
    // The upper handle is drawn last and covers the lower one where they overlap.
    for (int pos : {lower, upper})
        p.drawRoundedRect(QRectF(xOf(pos) - hw / 2.0, 1, hw, height() - 2), 2, 2);
}

void RangeSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int x = int(event->position().x());
    const int dl = std::abs(x - xOf(lower));
    const int du = std::abs(x - xOf(upper));
    // With both handles on one spot, the side of the click decides.
    if (dl < du || (dl == du && x < xOf(lower)))
        dragged = Handle::Lower;
    else
        dragged = Handle::Upper;
    // The chosen handle jumps to the click at once, without waiting for a move.
    mouseMoveEvent(event);
}

void RangeSlider::mouseMoveEvent(QMouseEvent *event)
{
    const int pos = positionAt(int(event->position().x()));
    if (dragged == Handle::Lower)
        moveLower(pos);
    else if (dragged == Handle::Upper)
        moveUpper(pos);
}

void RangeSlider::mouseReleaseEvent(QMouseEvent *event)
{
    // Applies the last position while `dragged` is still set; cleared first, this call would move
    // nothing.
    mouseMoveEvent(event);
    dragged = Handle::None;
}
