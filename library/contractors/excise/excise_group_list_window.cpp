// library/contractors/excise/excise_group_list_window.cpp
#include "library/contractors/excise/excise_group_list_window.h"

#include "library/contractors/excise/excise_group_list.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/header.h"

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxWyGA");

// The right to add and delete excise groups.
constexpr int kPrawoEdycjiGrup = 1;

QString tekst(const char* key, const QString& defaultText) {
    return TMLgTools::GetString(kSekcja, QString::fromLatin1(key), 0, defaultText);
}

}  // namespace

TFmORXWykazGrupAkcyzowych::TFmORXWykazGrupAkcyzowych(QWidget* owner, int tryb, TDmORXListaGrupAkcyzowych* lista)
    : TFmORXWykazZwykly(owner, lista, tryb) {
    setObjectName(QStringLiteral("FmORXWykazGrupAkcyzowych"));
    struct Kolumna {
        const char* Pole;
        const char* Klucz;
        const char* Tytul;
        int Szerokosc;
        bool Widoczna;
    };
    static const Kolumna kKolumny[] = {
        {"GrAkcId", "HeaderSections1Title_00001", "Id", 70, false},
        {"Kod", "HeaderSections1Title_00002", "Kod", 90, true},
        {"Nazwa", "HeaderSections1Title_00003", "Nazwa", 250, true},
        {"AkcJM", "HeaderSections1Title_00004", "Akcyzowa jedn. miary", 150, false},
        {"DodJM", "HeaderSections1Title_00005", "Dodatk. jedn. miary", 150, false},
    };
    for (const Kolumna& k : kKolumny) {
        TMSection* sekcja = Header->Sections().Add(k.Pole, tekst(k.Klucz, QString::fromUtf8(k.Tytul)), k.Szerokosc);
        sekcja->SetTitleAlignment(Qt::AlignCenter);
        if (qstrcmp(k.Pole, "GrAkcId") == 0) sekcja->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sekcja->SetActive(k.Widoczna);
    }
    PanFiltry->hide();
    setWindowTitle(tekst("str", QStringLiteral("Grupy akcyzowe")));
}

bool TFmORXWykazGrupAkcyzowych::PobierzNazwyObrazkow(QString& first, QString& second, bool secondCall) {
    if (secondCall) return false;
    first = QStringLiteral("Waluta");
    second.clear();
    return true;
}

void TFmORXWykazGrupAkcyzowych::UstawKolumny(bool poOdswiezeniu) {
    if (!poOdswiezeniu) {
        setWindowTitle(tekst("str", QStringLiteral("Grupy akcyzowe")));
        return;
    }
    QString caption;
    if (Tryb == 0) caption = tekst("str", QStringLiteral("Grupy akcyzowe"));
    else if (Tryb == 1 || Tryb == 2) caption = tekst("str_00001", QStringLiteral("Wybierz grupę akcyzową"));
    else caption = tekst("str_00002", QStringLiteral("Wybierz grupy akcyzowe"));
    caption += tekst("str_00003", QStringLiteral(" / znaleziono: ")) + QString::number(Lista->PobierzLiczbe());
    setWindowTitle(caption);
}

bool TFmORXWykazGrupAkcyzowych::CzyMaPrawoEdycji() const {
    return Lista->BazaDanych().GetUprawnienia().Contains(kPrawoEdycjiGrup);
}

bool TFmORXWykazGrupAkcyzowych::CzyMoznaDodac() { return TFmORXWykazZwykly::CzyMoznaDodac() && CzyMaPrawoEdycji(); }

bool TFmORXWykazGrupAkcyzowych::CzyMoznaUsunac() {
    return TFmORXWykazZwykly::CzyMoznaUsunac() && CzyMaPrawoEdycji();
}

bool TFmORXWykazGrupAkcyzowych::Usun() {
    if (TxTools::MsgBox(tekst("ifmrYesTxToolsMsgBox", QStringLiteral("Czy na pewno chcesz usunąć tą grupę akcyzową?")),
                        tekst("ifmrYesTxToolsMsgBox_00001", QStringLiteral("Grupy akcyzowe")),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    return TFmORXWykazZwykly::Usun();
}
