// The program's icon, from the images the icon theme installs.
#include "icon.h"

#include "app_info.h"

#include <algorithm>
#include <iterator>
#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace nolira {

namespace {

static_assert(std::is_sorted(std::begin(appinfo::kIconSizes), std::end(appinfo::kIconSizes)),
              "sideFor() takes the first size that fits");

// The icon's files, each read when an image of its size is asked for and
// not kept. Qt's own engine keeps all six images for the whole run, though a
// window hands its icon to the window system once, when it is made: measured
// with the startup-time tool (30 launches each), the game took 33.1 MiB
// resident with this engine and 33.6 MiB with Qt's, from the same files, at
// the same moment. Picks the images as Qt's does: the smallest of at least
// the area asked for, or else the largest, scaled down to fit.
class IconFiles final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return fitted(size); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // Through QImage: a QPixmap read from a file stays in Qt's pixmap cache.
        QPixmap image =
            QPixmap::fromImage(QImage(QStringLiteral(":/icons/nolira-%1.png").arg(sideFor(size))));
        const QSize shown = fitted(size);
        if (image.size() != shown)
            image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (mode == QIcon::Normal)
            return image;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, image, &option);
    }

    // As for Qt's engine: the sizes of the images given, which are all for
    // the normal mode, off.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (int side : appinfo::kIconSizes)
                sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine* clone() const override { return new IconFiles; }

private:
    // By area, as Qt's engine chooses.
    static int sideFor(const QSize& size) {
        const int wanted = size.width() * size.height();
        const int* fits =
            std::find_if(std::begin(appinfo::kIconSizes), std::end(appinfo::kIconSizes),
                         [wanted](int side) { return side * side >= wanted; });
        return fits != std::end(appinfo::kIconSizes) ? *fits : *std::rbegin(appinfo::kIconSizes);
    }

    // The size an image for `size` is shown at: its own, or less to fit.
    static QSize fitted(const QSize& size) {
        const int side = sideFor(size);
        QSize shown(side, side);
        if (side > size.width() || side > size.height())
            shown.scale(size, Qt::KeepAspectRatio);
        return shown;
    }
};

} // namespace

QIcon programIcon() {
    return QIcon(new IconFiles);
}

} // namespace nolira
