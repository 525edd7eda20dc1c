#include "app/look/ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace gearmod {

namespace {

// The start of a span of `length` at `start` moved into the span of the area.
int InsideSpan(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QSize FrameSize(const QMargins &frame) {
    // No frame is wider than this on a side; Qt reports margins of INT_MIN at a scale factor it
    // cannot draw at, whose sum would overflow.
    constexpr int Widest = 1 << 15;
    const auto usable = [](int a, int b) { return a >= 0 && b >= 0 && a <= Widest && b <= Widest; };
    const bool sane = usable(frame.left(), frame.right()) && usable(frame.top(), frame.bottom());
    return sane ? QSize(frame.left() + frame.right(), frame.top() + frame.bottom()) : QSize(0, 0);
}

QPoint PlaceInside(const QRect &frame, const QRect &area) {
    return {InsideSpan(frame.x(), frame.width(), area.x(), area.width()),
            InsideSpan(frame.y(), frame.height(), area.y(), area.height())};
}

QRect AvailableAreaAt(QPoint point) {
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QMargins FrameMarginsOf(const QWidget *window) {
    for (const QWidget *owner = window->window(); owner != nullptr;
         owner = owner->parentWidget() != nullptr ? owner->parentWidget()->window() : nullptr) {
        if (const QWindow *handle = owner->windowHandle(); handle != nullptr) {
            if (const QMargins margins = handle->frameMargins(); !margins.isNull()) {
                return margins;
            }
        }
    }
    return {};
}

QSize FittingClientSize(QSize client, const QMargins &frame, const QRect &area) {
    return client.boundedTo(area.size() - FrameSize(frame));
}

void OpenInside(QWidget *window, QPoint designed) {
    const QRect area = AvailableAreaAt(designed);
    if (area.isEmpty()) {
        return;
    }
    const QSize frame = window->size() + FrameSize(FrameMarginsOf(window));
    window->move(PlaceInside(QRect(designed, frame), area));
}

} // namespace gearmod
