// library/users/roles/role_list_window.cpp
#include "library/users/roles/role_list_window.h"

#include "library/base/forms/activity_filter.h"
#include "library/users/roles/role.h"
#include "library/users/roles/role_list.h"
#include "platform/database/connection.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/header.h"
#include "platform/widgets/status_button_bar.h"

#include <QComboBox>


namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_FOrxWyRo");

QString Tekst(const char* key, const QString& text) {
    return TMLgTools::GetString(kSekcja, QString::fromLatin1(key), 0, text);
}

bool Zapytaj(const char* key, const QString& text) {
    const QString klucz = QString::fromLatin1(key);
    return TxTools::MsgBox(TMLgTools::GetString(kSekcja, klucz, 0, text),
                           TMLgTools::GetString(kSekcja, klucz + QStringLiteral("_00001"), 0, QStringLiteral("Role")),
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void Odmow(const char* key, const QString& text, const QString& caption) {
    const QString klucz = QString::fromLatin1(key);
    TxTools::MsgBox(TMLgTools::GetString(kSekcja, klucz, 0, text),
                    TMLgTools::GetString(kSekcja, klucz + QStringLiteral("_00001"), 0, caption),
                    MB_OK | MB_ICONEXCLAMATION);
}

// Right 1 adds and deletes roles, right 294 restores them.
constexpr int kPrawoEdycjiRol = 1;
constexpr int kPrawoPrzywracaniaRol = 294;
// The built-in roles, kept for the older programs that know them by id.
constexpr int kOstatniaRolaStandardowa = 8;

}  // namespace

TFmORXWykazRol::TFmORXWykazRol(QWidget* owner, int tryb, TDmORXListaRol* lista)
    : TFmORXWykazZwykly(owner, lista, tryb), role_(lista) {
    setObjectName(QStringLiteral("FmORXWykazRol"));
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
        {"RolaId", "HeaderSectionsRolaIdTitle", "Id", 50, Qt::AlignRight, false},
        {"Nazwa", "HeaderSectionsNazwaTitle", "Nazwa", 300, Qt::AlignLeft, true},
        {"Domyslna", "HeaderSectionsDomyslnaTitle", "Domyślna", 70, Qt::AlignHCenter, true},
    };
    for (const Kolumna& k : kKolumny) {
        TMSection* s = Header->Sections().Add(QString::fromLatin1(k.name), Tekst(k.key, QString::fromUtf8(k.title)),
                                              k.width);
        s->SetTitleAlignment(Qt::AlignCenter);
        s->SetAlignment(k.alignment | Qt::AlignVCenter);
        s->SetActive(k.shown);
    }
    Header->FindSection(QStringLiteral("Domyslna"))->SetMinSize(65);

    filtr_ = std::make_unique<TORXFiltrAktywnosciWykazu>(
        *this, QStringLiteral("FiltrAktywni"), Tekst("LblFiltrCaption", QStringLiteral("Status:")),
        Tekst("CbFiltrAItems", QStringLiteral("aktywne\nusunięte\nwszystkie")).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    LblFiltrAktywni1 = filtr_->Klawisz;
    LblFiltrAktywni2 = filtr_->Etykieta;
    CbFiltrAktywni = filtr_->Wybor;

    setWindowTitle(Tekst("TFmORXWyDostosujCaption", QStringLiteral("Role")));
    resize(480, 400);
}

bool TFmORXWykazRol::Prawo(int prawo) const { return Lista->BazaDanych().GetUprawnienia().Contains(prawo); }

bool TFmORXWykazRol::PobierzNazwyObrazkow(QString& first, QString& second, bool secondCall) {
    if (secondCall) return false;
    first = QStringLiteral("Asortyment");
    second = role_->CzyRolaAktywna() ? QString() : QStringLiteral("ElementUsuniety");
    return true;
}

void TFmORXWykazRol::UstawKolumny(bool poOdswiezeniu) {
    if (!poOdswiezeniu) {
        setWindowTitle(Tekst("TFmORXWyDostosujCaption", QStringLiteral("Role")));
        return;
    }
    QString tytul;
    if (Tryb == 0)
        tytul = Tekst("TFmORXWyDostosujstr", QStringLiteral("Role"));
    else if (Tryb == 1 || Tryb == 2)
        tytul = Tekst("TFmORXWyDostosujstr_00001", QStringLiteral("Wybierz rolę"));
    else
        tytul = Tekst("TFmORXWyDostosujstr_00002", QStringLiteral("Wybierz role"));
    setWindowTitle(tytul + Tekst("TFmORXWyDostosujstr_00003", QStringLiteral(" / znaleziono: ")) +
                   QString::number(Lista->PobierzLiczbe()));
}

bool TFmORXWykazRol::CzyMoznaPokazacSzczegoly() {
    return !role_->CzyRoleNarzucaneZCentrali() && TFmORXWykazZwykly::CzyMoznaPokazacSzczegoly();
}

bool TFmORXWykazRol::CzyMoznaDodac() {
    return TFmORXWykazZwykly::CzyMoznaDodac() && role_->TypRoli != 1 && Prawo(kPrawoEdycjiRol) &&
           !role_->CzyRoleNarzucaneZCentrali();
}

bool TFmORXWykazRol::CzyMoznaUsunac() {
    return TFmORXWykazZwykly::CzyMoznaUsunac() && role_->CzyRolaAktywna() && Prawo(kPrawoEdycjiRol) &&
           !role_->CzyRoleNarzucaneZCentrali();
}

bool TFmORXWykazRol::CzyMoznaPrzywrocic() {
    return TFmORXWykazZwykly::CzyMoznaPrzywrocic() && !role_->CzyRolaAktywna() && Prawo(kPrawoPrzywracaniaRol) &&
           !role_->CzyRoleNarzucaneZCentrali();
}

bool TFmORXWykazRol::Usun() {
    if (Lista->PobierzId() <= kOstatniaRolaStandardowa) {
        Odmow("MWyUsunElemTxToolsMsgBox",
              QStringLiteral("Dla zgodności z poprzednimi wersjami programu roli o id niższym niż 9 nie można usunąć."),
              QStringLiteral("Nie można usunąć roli"));
        return false;
    }
    if (!Zapytaj("ElemifmrYesTxToolsMsgBox",
                 QStringLiteral("Czy na pewno chcesz usunąć tą rolę?\nUżytkownicy mający tą rolę będą mieli ustawioną "
                                "rolę domyślną.")))
        return false;
    return TFmORXWykazZwykly::Usun();
}

bool TFmORXWykazRol::Przywroc() {
    if (!Zapytaj("wrocifmrYesTxToolsMsgBox", QStringLiteral("Czy na pewno chcesz przywrócić tą rolę?"))) return false;
    QString nazwa;
    role_->PobierzNazweRoli(nazwa);
    if (ZnajdzRoleONazwie(Lista->Wykazy, nazwa, role_->TypRoli, true, Lista->PobierzId()) >= 1) {
        Odmow("MWyPrzywrocTxToolsMsgBox",
              QStringLiteral("Nie można przywrócić roli ponieważ jest już aktywna rola o takiej nazwie."),
              QStringLiteral("Rola już istnieje"));
        return false;
    }
    return TFmORXWykazZwykly::Przywroc();
}

TFmORXWykazRol::~TFmORXWykazRol() = default;

void TFmORXWykazRol::UstawPasekStanu(TMStatusButtonBar* bar) {
    filtr_->UstawPasekStanu(bar, role_->MoznaZmieniacFiltrAktywnosci);
    TFmORXWykazZwykly::UstawPasekStanu(bar);
}

bool TFmORXWykazRol::KliknietoPrzyciskPaska(TMStatusButton* button, bool keysFree, bool mayAct) {
    if (TORXFiltrAktywnosciWykazu::CzyPrzyciskFiltru(button))
        return filtr_->Otworz(mayAct, role_->MoznaZmieniacFiltrAktywnosci);
    return TFmORXWykazZwykly::KliknietoPrzyciskPaska(button, keysFree, mayAct);
}

void TFmORXWykazRol::PoZmianieKontrolki(QWidget* control) {
    if (control == CbFiltrAktywni) filtr_->Pokaz(role_->FiltrAktywnosci, role_->MoznaZmieniacFiltrAktywnosci);
    TFmORXWykazZwykly::PoZmianieKontrolki(control);
}

void TFmORXWykazRol::ZapiszKontrolke(QWidget* control) {
    if (control == CbFiltrAktywni && role_->MoznaZmieniacFiltrAktywnosci) filtr_->Zapisz(role_->FiltrAktywnosci);
    TFmORXWykazZwykly::ZapiszKontrolke(control);
}
