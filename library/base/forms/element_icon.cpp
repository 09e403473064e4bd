// library/base/forms/element_icon.cpp
#include "library/base/forms/element_icon.h"

#include "library/base/modules/context.h"
#include "platform/widgets/picture_list.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

TMPicList* PicListElementy(TORXKontekst* wykazy) {
    const auto* obrazki = dynamic_cast<const TORXKontekstObrazkow*>(wykazy);
    return obrazki != nullptr ? obrazki->GetPicListElementy() : nullptr;
}

void RysujIkoneElementu(TORXKontekst* wykazy, QLabel* obrazek, const QString& nazwa, const QColor& tlo,
                        const QString& nakladka) {
    if (obrazek == nullptr) return;
    obrazek->setScaledContents(true);
    obrazek->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const TMPicList* lista = PicListElementy(wykazy);
    auto find = [&](const QString& name) -> const QPixmap* {
        if (lista == nullptr || name.trimmed().isEmpty()) return nullptr;
        return lista->FindPicture(name.trimmed());
    };
    const QPixmap* glowny = find(nazwa);
    const QPixmap* naPozycji = find(nakladka);

    QSize size = obrazek->size();
    if (glowny != nullptr)
        size = glowny->size();
    else if (naPozycji != nullptr)
        size = naPozycji->size();
    if (size.isEmpty()) size = QSize(1, 1);

    QPixmap bitmap(size);
    bitmap.fill(tlo);
    {
        QPainter painter(&bitmap);
        if (glowny != nullptr) painter.drawPixmap(0, 0, *glowny);
        if (naPozycji != nullptr) painter.drawPixmap(0, 0, *naPozycji);
    }
    obrazek->setPixmap(bitmap);
}
