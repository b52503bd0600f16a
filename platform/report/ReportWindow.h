#pragma once
// The window a report shows its pages in when the caller gave it no preview control.

class QObject;
class QWidget;
struct TfrPreparedReport;

// A window of its own, owned by parent and freed on close, with a preview control showing
// the report's pages.
void ShowReportWindow(QObject* report, const TfrPreparedReport& pages, QWidget* parent);
