/*
 * Builds a separate top-level window for a report's prepared pages and shows it at once.
 */
#include "ReportWindow.h"

#include "ReportPreview.h"

#include <QVBoxLayout>
#include <QWidget>

void ShowReportWindow(QObject* report, const TfrPreparedReport& pages, QWidget* parent)
{
    auto* window = new QWidget(parent, Qt::Window);
    // When the user closes it, the window is freed, and with it the preview and layout it owns.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Visualização"));
    auto* preview = new TfrPreview(window);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview);
    window->resize(800, 600);
    preview->Connect(report, pages);
    window->show();
}
