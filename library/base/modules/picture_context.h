// library/base/modules/picture_context.h
#pragma once

#include "platform/database/connection.h"

#include <QString>

class QColor;
class QLabel;
class QPixmap;

// The picture services of a session's context: the folder of the pictures of one kind of element, loading such
// a picture, and drawing an element's icon from the context's own pictures. The system data module implements
// it; goods photos, flags, labels and the element forms use it.
class TORXKontekstObrazkow {
public:
    virtual ~TORXKontekstObrazkow() = default;

    // The folder of the kind, when the database names one and it exists (then put into `directory` when given).
    virtual bool PobierzKatalogZdjec(TORXTypZdjec kind, QString* directory) = 0;
    // Loads `fileName` (blanks around it ignored) from `directory`, or from the kind's folder when that is empty,
    // into `picture`. True only when the picture was loaded. With `raiseErrors` a missing file or a file that
    // is no picture raises EMException; without, both give false.
    virtual bool WczytajZdjecie(TORXTypZdjec kind, const QString& fileName, const QString& directory,
                                bool raiseErrors, QPixmap* picture) = 0;
    // Fills `image` with the element icon: `background`, then the picture named `first`, then `second` over it
    // (an empty or unknown name draws nothing).
    virtual void RysujIkoneElementu(QLabel& image, const QString& first, const QColor& background,
                                    const QString& second) = 0;

protected:
    TORXKontekstObrazkow() = default;
    TORXKontekstObrazkow(const TORXKontekstObrazkow&) = default;
    TORXKontekstObrazkow& operator=(const TORXKontekstObrazkow&) = default;
};
