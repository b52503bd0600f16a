#pragma once
// Fixture of the windows opened from another window: a shown owner, and the message
// boxes caught meanwhile, of which a test expects none unless it takes them out.

#include "Application.h"
#include "Ganchos.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <memory>

template <typename Base = ::testing::Test>
class TComDono : public Base {
protected:
    void SetUp() override
    {
        Dono = std::make_unique<QWidget>();
        Dono->setObjectName(QStringLiteral("frmDono"));
        // Away from the screen's centre, so centring on the owner shows.
        Dono->setGeometry(LugarDoDono());
        Dono->show();
        CatchMessageBoxes([this](const TMessageBoxRequest& r) { Mensagens << r.Text; });
    }

    void TearDown() override
    {
        Dono.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Mensagens.isEmpty()) << Mensagens.join(QLatin1Char('|')).toStdString();
    }

    virtual QRect LugarDoDono() const { return QRect(60, 40, 500, 400); }

    std::unique_ptr<QWidget> Dono;
    QStringList Mensagens;
};
