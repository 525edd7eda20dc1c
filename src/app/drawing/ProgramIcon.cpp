/*
 * Serves an icon from square PNGs, one for each listed size. A request goes through pixmap, which
 * picks a size by the shorter side, takes it from the engine's own cache or reads it from the
 * resources, and shrinks it if it is too wide. paint takes the same path after turning its
 * rectangle into device pixels.
 */
#include "app/drawing/ProgramIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace gearmod {

namespace {

// The sizes the window is offered; 256 pixels, for the desktop's icon theme, is not needed.
constexpr std::array<int, 6> Sizes = {16, 22, 32, 48, 64, 128};

class ProgramIconEngine : public QIconEngine {
public:
    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("gearmod"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int size : Sizes) {
            sizes.append(QSize(size, size));
        }
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(Fitting(size), std::min(size.width(), size.height()));
        return {side, side};
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) {
            return {};
        }
        QPixmap drawn = Drawn(Fitting(size));
        // Pictures are only ever shrunk: a 10x10 request gets the 16 scaled to 10, a 200x200
        // request the 128 as it is.
        if (drawn.width() > side) {
            drawn = drawn.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return drawn;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        // At ratio 2 a 24x24 rectangle asks for 48 pixels and gets that PNG sharp, not the 22
        // stretched.
        const QPixmap drawn =
            pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state);
        painter->drawPixmap(rect, drawn);
    }

private:
    // The largest size that fits, else the smallest there is.
    static int Fitting(const QSize &size) {
        const int side = std::min(size.width(), size.height());
        int fitting = Sizes.front();
        // The last size that fits wins, so Sizes must stay in ascending order.
        for (const int s : Sizes) {
            if (s <= side) {
                fitting = s;
            }
        }
        return fitting;
    }

    QPixmap Drawn(int size) {
        auto found = drawn_.constFind(size);
        // A failed read is stored too, as a null pixmap, and is not tried again.
        if (found == drawn_.cend()) {
            // PNG it is: looking among the image plugins for a reader would load them all.
            QImageReader reader(QStringLiteral(":/drawn/icons/gearmod-%1.png").arg(size), "png");
            reader.setAutoDetectImageFormat(false);
            found = drawn_.insert(size, QPixmap::fromImage(reader.read()));
        }
        return *found;
    }

    QHash<int, QPixmap> drawn_;
};

} // namespace

QIcon ProgramIcon() {
    return QIcon(new ProgramIconEngine);
}

} // namespace gearmod
