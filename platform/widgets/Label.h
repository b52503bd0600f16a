#pragma once
// TLabel: a caption. A growing label sizes itself to its text, keeping its left edge,
// or its right edge when right-aligned; a fixed label aligns its text inside its box.

#include <QLabel>

class TLabel : public QLabel {
    Q_OBJECT
public:
    TLabel(QWidget* parent, const QString& name);

    // Fixed box; the text aligned inside it.
    void SetBox(const QRect& box, Qt::Alignment alignment = Qt::AlignLeft);
    // Grows to the right from `left`.
    void SetGrowingFromLeft(int left, int top);
    // Grows to the left; its right edge stays at `right`.
    void SetGrowingFromRight(int right, int top);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitToText();
    enum class TSizing { Fixed, GrowsRight, GrowsLeft };
    TSizing FSizing = TSizing::GrowsRight;
    int FAnchor = 0;
};
