// The places where the platform reaches into Qt's own widgets: each test fails when Qt
// moves what the platform reaches for.
#include "QtInternals.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <memory>

namespace {

// The preview's pages are drawn in the view found: one page item per page painted.
TEST(QtInternals, ThePrintPreviewsPagesAreInItsInnerView)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [](QPrinter* device) {
        QPainter painter(device);
        for (int page = 0; page < 3; ++page) {
            if (page > 0)
                device->newPage();
            painter.drawText(100, 100, QStringLiteral("página %1").arg(page + 1));
        }
    });
    preview.resize(400, 300);
    preview.show();
    preview.updatePreview();

    QGraphicsView* view = PrintPreviewView(preview);
    ASSERT_NE(view, nullptr) << "QPrintPreviewWidget no longer keeps a QGraphicsView child";
    EXPECT_TRUE(preview.isAncestorOf(view));
    ASSERT_NE(view->scene(), nullptr);
    int pages = 0;
    for (const QGraphicsItem* item : view->scene()->items())
        if (!item->parentItem())
            ++pages;
    EXPECT_EQ(pages, preview.pageCount());
    EXPECT_EQ(preview.pageCount(), 3);

    QWidget plain;
    EXPECT_EQ(PrintPreviewView(plain), nullptr);
}

// The action found is the one that pastes, whatever its label reads.
TEST(QtInternals, TheLineEditMenusPasteIsFoundByItsObjectName)
{
    QLineEdit edit;
    QGuiApplication::clipboard()->setText(QStringLiteral("colado"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QAction* paste = StandardPasteAction(*menu);
    ASSERT_NE(paste, nullptr) << "QLineEdit's menu has no Paste action that the platform finds";
    paste->setText(QStringLiteral("Colar"));
    paste->trigger();
    EXPECT_EQ(edit.text(), QStringLiteral("colado"));

    // Another command is not taken for it.
    edit.clear();
    menu.reset(edit.createStandardContextMenu());
    menu->removeAction(StandardPasteAction(*menu));
    EXPECT_EQ(StandardPasteAction(*menu), nullptr);
}

} // namespace
