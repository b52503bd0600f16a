#include "Ganchos.h"
#include "SvgIcon.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace {

const QString Ok = QStringLiteral(":/shared/images/ok.svg");

QImage Imagem(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// An icon reads its file when first drawn and never again, for itself and its copies,
// at any size.
TEST(SvgIcon, ParsesItsFileOnceWhenFirstDrawn)
{
    QStringList lidos;
    SeeArtworkReads([&](const QString& arquivo) { lidos << arquivo; });
    const QIcon icone = SvgIcon(Ok);
    // The copy is what is tested.
    const QIcon copia = icone; // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_FALSE(icone.isNull());
    EXPECT_EQ(lidos, QStringList());

    EXPECT_FALSE(icone.pixmap(16, 16).isNull());
    EXPECT_EQ(lidos, QStringList({Ok}));
    EXPECT_FALSE(copia.pixmap(32, 32).isNull());
    QImage destino(20, 20, QImage::Format_ARGB32_Premultiplied);
    destino.fill(Qt::transparent);
    QPainter pintor(&destino);
    copia.paint(&pintor, QRect(2, 2, 16, 16), Qt::AlignCenter, QIcon::Disabled);
    pintor.end();
    EXPECT_EQ(lidos, QStringList({Ok}));
}

// The picture is the artwork as Qt's own SVG icons draw it, in every size; a disabled
// icon is drawn greyed, as the style greys any other.
TEST(SvgIcon, DrawsTheArtworkAsQtsSvgIconsDo)
{
    const QIcon icone = SvgIcon(Ok);
    const QIcon qt(Ok);
    for (const int lado : {16, 24, 32}) {
        EXPECT_EQ(Imagem(icone.pixmap(lado, lado)), Imagem(qt.pixmap(lado, lado))) << lado;
        EXPECT_EQ(icone.actualSize(QSize(lado, lado)), QSize(lado, lado));
    }
    const QPixmap desabilitado = icone.pixmap(QSize(16, 16), QIcon::Disabled);
    EXPECT_EQ(Imagem(desabilitado), Imagem(qt.pixmap(QSize(16, 16), QIcon::Disabled)));
    EXPECT_NE(Imagem(desabilitado), Imagem(icone.pixmap(16, 16)));
}

TEST(SvgIcon, AMissingFileIsANullIcon)
{
    QStringList lidos;
    SeeArtworkReads([&](const QString& arquivo) { lidos << arquivo; });
    EXPECT_TRUE(SvgIcon(QStringLiteral(":/no/such/icon.svg")).isNull());
    EXPECT_TRUE(SvgIcon(QString()).isNull());
    EXPECT_TRUE(SvgIcon(QStringLiteral(":/no/such/icon.svg")).pixmap(16, 16).isNull());
    EXPECT_EQ(lidos, QStringList());
}

} // namespace
