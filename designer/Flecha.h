#pragma once
// The sagitta window: the sagittas and diameters of both mirrors, written over a drawing
// of the mirrors in section, as the design record holds them when the window opens.

#include "Forms.h"

class QPushButton;
class QSvgWidget;
class TLabel;

class TfrmFlecha : public TFreeOnCloseForm {
    Q_OBJECT
public:
    // A new window for each opening; it frees itself once it has closed and control is
    // back in the event loop.
    explicit TfrmFlecha(QWidget* AOwner);

    // Components, each with its objectName.
    QWidget* Panel1;
    QSvgWidget* Image2;
    TLabel* lblSag1;
    TLabel* lblD1;
    TLabel* lblSag2;
    TLabel* lblD2;
    QPushButton* BitBtn1;

    // Event handlers.
    void FormCreate(QObject* Sender);
    void BitBtn1Click(QObject* Sender);

private:
    void CriarComponentes();
    void LigarEventos();
};
