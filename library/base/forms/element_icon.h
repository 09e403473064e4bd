// library/base/forms/element_icon.h
#pragma once

#include <QColor>
#include <QString>

class QLabel;
class TMPicList;
class TORXKontekst;

// A context that keeps the pictures of the kinds of element (the system data module does): the edit forms draw
// their icon from it. A context without it gives no pictures, and the forms draw an empty icon.
class TORXKontekstObrazkow {
public:
    virtual ~TORXKontekstObrazkow() = default;
    virtual TMPicList* GetPicListElementy() const = 0;
};

// The context's pictures of elements, none when it keeps none.
TMPicList* PicListElementy(TORXKontekst* wykazy);

// Draws an element's icon into a picture control: the main picture, then the overlay picture at its top-left
// corner, on the background colour, as large as the main picture (else the overlay, else the control), the
// control stretching it to its own size. Names are looked up in the context's pictures of elements; an empty
// name or a name the list lacks draws nothing. Nothing at all without a control.
void RysujIkoneElementu(TORXKontekst* wykazy, QLabel* obrazek, const QString& nazwa, const QColor& tlo,
                        const QString& nakladka);
