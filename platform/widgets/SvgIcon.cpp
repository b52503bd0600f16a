/*
 * Draws icons from SVG artwork through a custom QIcon engine. SvgIcon wraps a file name in
 * TSvgIconEngine, which checks only whether the file exists when it is built. The file is parsed
 * through Services().ReadArtwork on the first size or pixmap request. paint goes through pixmap,
 * and pixmap goes through actualSize and Render, so every drawing path shares one renderer and one
 * pixmap cache.
 */
#include "SvgIcon.h"

#include "Services.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

namespace {

class TSvgIconEngine : public QIconEngine {
public:
    // FExists is fixed here: an empty name or a missing file makes the icon null for its whole
    // life, and nothing is ever read for it.
    explicit TSvgIconEngine(const QString& file) : FFile(file), FExists(!file.isEmpty() && QFile::exists(file)) {}

    // A clone starts with no renderer and no cached pixmaps, so on its own first use it reads and
    // parses the file again.
    QIconEngine* clone() const override { return new TSvgIconEngine(FFile); }
    bool isNull() override { return !FExists; }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        QSvgRenderer* svg = Renderer();
        if (!svg)
            return QSize();
        // Example: artwork with a default size of 32x16, asked for at 24x24, comes out 24x12 with
        // its aspect kept. An empty default size is returned unscaled.
        QSize actual = svg->defaultSize();
        if (!actual.isEmpty())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The key is size plus mode, e.g. "24x24/1" for Disabled. The state is not part of the
        // key, so On and Off share one pixmap.
        const QString key = QStringLiteral("%1x%2/%3").arg(size.width()).arg(size.height()).arg(int(mode));
        const auto found = FPixmaps.constFind(key);
        if (found != FPixmaps.constEnd())
            return found.value();
        QPixmap result = Render(actualSize(size, mode, state));
        // Modes other than Normal are made by the style from the normal rendering, using the
        // application palette.
        if (!result.isNull() && mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QApplication::palette();
            result = QApplication::style()->generatedIconPixmap(mode, result, &option);
        }
        // Null pixmaps from missing or invalid artwork are cached too, so a failed size is not
        // rendered again.
        FPixmaps.insert(key, result);
        return result;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap is asked for in device pixels and tagged with the ratio, so a 16x16 rect at
        // ratio 2 renders 32x32 and stays sharp.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1;
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), image);
    }

private:
    QSvgRenderer* Renderer()
    {
        if (!FRenderer && FExists)
            FRenderer = std::make_unique<QSvgRenderer>(Services().ReadArtwork(FFile));
        // An unreadable or invalid file still leaves a renderer behind, so it is parsed only once
        // but yields nullptr on every call.
        return FRenderer && FRenderer->isValid() ? FRenderer.get() : nullptr;
    }

    QPixmap Render(const QSize& size)
    {
        QSvgRenderer* svg = Renderer();
        if (!svg || size.isEmpty())
            return QPixmap();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // The transparent fill keeps the areas the SVG does not paint see-through. The painter
        // ends before the image is converted.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        svg->render(&painter);
        painter.end();
        return QPixmap::fromImage(image);
    }

    QString FFile;
    bool FExists;
    std::unique_ptr<QSvgRenderer> FRenderer;
    QHash<QString, QPixmap> FPixmaps;
};

} // namespace

QIcon SvgIcon(const QString& file)
{
    return QIcon(new TSvgIconEngine(file));
}
