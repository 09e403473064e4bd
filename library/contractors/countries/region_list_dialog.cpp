// library/contractors/countries/region_list_dialog.cpp
#include "library/contractors/countries/region_list_dialog.h"

#include <memory>

const TORXOpisListyTekstow& TFmORXKonfiguracjaListyWojewodztw::OpisListyWojewodztw() {
    static const TORXOpisListyTekstow opis{
        .Sekcja = QStringLiteral("OrxWyDok_FOrxKLW_001"),
        .NazwaOkna = QStringLiteral("FmORXKonfiguracjaListyWojewodztw"),
        .NazwaSiatki = QStringLiteral("GrWojew"),
        .KluczOkna = QStringLiteral("Formularze\\ListaWojew"),
        .Tytul = QStringLiteral("Konfiguracja listy województw"),
        .TytulKolumny = QStringLiteral("Województwo"),
        .Przyciski = {{QStringLiteral("Zapisz"), QStringLiteral("Zapisz"), QKeyCombination(Qt::Key_F2), true},
                      {QStringLiteral("Anuluj"), QStringLiteral("Anuluj"), QKeyCombination(Qt::Key_Escape), true},
                      {QStringLiteral("Usun"), QStringLiteral("Usuń"), QKeyCombination(Qt::Key_Delete), true}},
        .NazwaPrzyciskuZapisu = QStringLiteral("Zapisz"),
        .PytanieUsuniecia = QStringLiteral("Czy na pewno usunąć "),
        .TytulZmian = QStringLiteral("Uwaga zmiany"),
        .ZmianaWMiejscu = true,
        .ZamykanieJakAnuluj = true,
    };
    return opis;
}

TFmORXKonfiguracjaListyWojewodztw::TFmORXKonfiguracjaListyWojewodztw(QWidget* owner, const QStringList& nazwy,
                                                                     bool edycja, TORXSprawdzenieUsuniecia sprawdzenie)
    : TFmORXKonfiguracjaListyTekstow(owner, nazwy, edycja, std::move(sprawdzenie), OpisListyWojewodztw()) {}

bool PokazKonfiguracjeListyWojewodztw(QStringList& nazwy, bool edycja, const TORXSprawdzenieUsuniecia& sprawdzenie) {
    const auto dialog = std::make_unique<TFmORXKonfiguracjaListyWojewodztw>(nullptr, nazwy, edycja, sprawdzenie);
    return PokazKonfiguracjeListy(*dialog, nazwy);
}
