// library/contractors/currencies/currency_list_window.cpp
#include "library/contractors/currencies/currency_list_window.h"

#include "library/base/forms/activity_filter.h"
#include "library/contractors/currencies/currency.h"
#include "library/contractors/currencies/currency_list.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QComboBox>


namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxWyWa");

QString Tekst(const char* key, const QString& text) {
    return TMLgTools::GetString(kSekcja, QString::fromLatin1(key), 0, text);
}

bool Zapytaj(const char* key, const QString& text) {
    return TxTools::MsgBox(Tekst(key, text), Tekst("Caption", QStringLiteral("Waluty")),
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

TFmORXWykazWalut::TFmORXWykazWalut(QWidget* owner, int tryb, TDmORXListaWalut* lista)
    : TFmORXWykazZwykly(owner, lista, tryb), waluty_(lista) {
    setObjectName(QStringLiteral("FmORXWykazWalut"));
    UstawTekstyPrzyciskowWykazu(kSekcja);

    struct Kolumna {
        const char* name;
        const char* key;
        const char* title;
        int width;
        Qt::Alignment alignment;
        bool shown;
    };
    static const Kolumna kKolumny[] = {
        {"WalId", "HeaderSections1Title_00001", "Id", 70, Qt::AlignRight, false},
        {"Kod", "HeaderSections1Title_00002", "Kod", 100, Qt::AlignLeft, true},
        {"Nazwa", "HeaderSections1Title_00003", "Nazwa", 200, Qt::AlignLeft, true},
        {"Kurs", "HeaderSections1Title_00004", "Kurs dla sprzedaży", 130, Qt::AlignRight, true},
        {"KursZak", "HeaderSections1Title_00005", "Kurs dla zakupów", 130, Qt::AlignRight, true},
        {"Aktywny", "HeaderSections1Title_00006", "Aktywna", 90, Qt::AlignHCenter, false},
        {"NrTabeli", "HeaderSections1Title_00007", "Nr tabeli sp.", 100, Qt::AlignLeft, false},
        {"NrTabeliZak", "HeaderSections1Title_00008", "Nr tabeli zak.", 100, Qt::AlignLeft, false},
        {"UkrycNaKasie", "HeaderSectionsUkrycNaKTitle", "Ukryj na Tillan", 150, Qt::AlignHCenter, false},
    };
    for (const Kolumna& k : kKolumny) {
        TMSection* s = Header->Sections().Add(QString::fromLatin1(k.name), Tekst(k.key, QString::fromUtf8(k.title)),
                                              k.width);
        s->SetTitleAlignment(Qt::AlignCenter);
        s->SetAlignment(k.alignment | Qt::AlignVCenter);
        s->SetActive(k.shown);
    }

    filtr_ = std::make_unique<TORXFiltrAktywnosciWykazu>(
        *this, QStringLiteral("FiltrAktywne"), Tekst("LblFiltrCaption", QStringLiteral("Aktywne / nieaktywne:")),
        QStringList{Tekst("CbFiltrAItems", QStringLiteral("aktywne")),
                    Tekst("CbFiltrAItems_00001", QStringLiteral("usunięte")),
                    Tekst("CbFiltrAItems_00002", QStringLiteral("wszystkie"))});
    LblFiltrAktywne1 = filtr_->Klawisz;
    LblFiltrAktywne2 = filtr_->Etykieta;
    CbFiltrAktywne = filtr_->Wybor;

    setWindowTitle(Tekst("Caption", QStringLiteral("Waluty")));
    resize(820, 420);
}

bool TFmORXWykazWalut::CzyBiezacyAktywny() const {
    if (Lista->PobierzPozycje() < 0) return false;
    const TMField* aktywny = Lista->Query.FieldByName(QStringLiteral("Aktywny"));
    return !aktywny->GetIsNull() && aktywny->GetAsInteger() != 0;
}

bool TFmORXWykazWalut::PobierzNazwyObrazkow(QString& first, QString& second, bool secondCall) {
    if (secondCall) return false;
    first = QStringLiteral("Waluta");
    second = CzyBiezacyAktywny() ? QString() : QStringLiteral("ElementUsuniety");
    return true;
}

void TFmORXWykazWalut::UstawKolumny(bool poOdswiezeniu) {
    if (!poOdswiezeniu) {
        setWindowTitle(Tekst("Caption", QStringLiteral("Waluty")));
        return;
    }
    QString tytul;
    if (Tryb == 0)
        tytul = Tekst("str", QStringLiteral("Waluty"));
    else if (Tryb == 1 || Tryb == 2)
        tytul = Tekst("str_00001", QStringLiteral("Wybierz walutę"));
    else
        tytul = Tekst("str_00002", QStringLiteral("Wybierz waluty"));
    setWindowTitle(tytul + Tekst("str_00003", QStringLiteral(" / znaleziono: ")) +
                   QString::number(Lista->PobierzLiczbe()));
}

bool TFmORXWykazWalut::CzyMaPrawoEdycji() const { return CzyPrawoEdycjiWalut(Lista->Wykazy); }

bool TFmORXWykazWalut::CzyMoznaDodac() { return TFmORXWykazZwykly::CzyMoznaDodac() && CzyMaPrawoEdycji(); }

bool TFmORXWykazWalut::CzyMoznaUsunac() {
    return TFmORXWykazZwykly::CzyMoznaUsunac() && CzyBiezacyAktywny() && CzyMaPrawoEdycji();
}

bool TFmORXWykazWalut::CzyMoznaPrzywrocic() {
    return TFmORXWykazZwykly::CzyMoznaPrzywrocic() && !CzyBiezacyAktywny() && CzyMaPrawoEdycji();
}

bool TFmORXWykazWalut::Usun() {
    if (!Zapytaj("str_00004", QStringLiteral("Czy na pewno usunąć tę walutę z listy aktywnych?"))) return false;
    return TFmORXWykazZwykly::Usun();
}

bool TFmORXWykazWalut::Przywroc() {
    if (!Zapytaj("str_00005", QStringLiteral("Czy na pewno przywrócić tę walutę?"))) return false;
    return TFmORXWykazZwykly::Przywroc();
}

TFmORXWykazWalut::~TFmORXWykazWalut() = default;

void TFmORXWykazWalut::UstawPasekStanu(TMStatusButtonBar* bar) {
    filtr_->UstawPasekStanu(bar, waluty_->FiltrAktywneDostepny);
    TFmORXWykazZwykly::UstawPasekStanu(bar);
}

bool TFmORXWykazWalut::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (TORXFiltrAktywnosciWykazu::CzyPrzyciskFiltru(button))
        return filtr_->Otworz(mayAct, waluty_->FiltrAktywneDostepny);
    return TFmORXWykazZwykly::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmORXWykazWalut::PoZmianieKontrolki(QWidget* control) {
    if (control == CbFiltrAktywne) filtr_->Pokaz(waluty_->FiltrAktywne, waluty_->FiltrAktywneDostepny);
    TFmORXWykazZwykly::PoZmianieKontrolki(control);
}

void TFmORXWykazWalut::ZapiszKontrolke(QWidget* control) {
    if (control == CbFiltrAktywne && waluty_->FiltrAktywneDostepny) filtr_->Zapisz(waluty_->FiltrAktywne);
    TFmORXWykazZwykly::ZapiszKontrolke(control);
}
