// library/goods/unit.h
#pragma once

#include "library/base/modules/element_module.h"

#include <QString>

class TMField;
class TORXBazaDanych;
class TORXKontekst;

// The precision of a unit as one stored code (JM.Precyzja): 0..3 decimal places, -1 sold in halves, -2 sold in
// quarters. A consumer that asks only for decimal places gets 1 for halves and 2 for quarters, enough to show 0.5
// and 0.25.
enum : int { kPrecyzjaZwykla = 0, kPrecyzjaPolowki = 1, kPrecyzjaCwiartki = 2 };

// Decodes a stored code: decimal places and kind. False (whole units, or 3 places above 3) for NULL and codes
// that are none of the above.
bool OdczytajPrecyzje(const TMField& pole, int& miejsca, int& rodzaj);
// Encodes: kind 1 stores -1, kind 2 stores -2, any other the decimal places held within 0..3.
void ZapiszPrecyzje(TMField& pole, int miejsca, int rodzaj);
// The code that ZapiszPrecyzje stores.
int KodPrecyzji(int miejsca, int rodzaj);

// The JMId of the unit named `nazwa` (blanks around it ignored, letter case as the database compares it), passing
// over unit `pomijaneId` (-1 none); -1 when there is none.
int ZnajdzJednostke(TORXKontekst* wykazy, const QString& nazwa, int pomijaneId);
// The text registered with a unit change: 'kg'/3.
QString OpisZmianyJednostki(const QString& nazwa, int kod);
// Deletes a unit and registers the change (142). Refused with 2810, nothing deleted, while a goods item, active or
// not, uses it; weighed-code definitions that name it fall back to the default unit. Runs in the caller's
// transaction or one of its own.
void UsunJednostke(TORXBazaDanych& bazaDanych, int id);

// One unit of measure: its row of JM (JMId, Nazwa, Precyzja, CentrJMId). Saving keeps the name trimmed and unique
// (2837 empty, 2838 taken, also when another user saved it at the same moment) and the precision code valid, and
// registers the change (141 added, 143 changed). CentrJMId is the head office's and is never written here.
class TDmORXJednostka : public TDmORXElement {
public:
    // The table code under which unit changes are registered, and the change codes.
    static constexpr int kTabelaZmian = 10;
    static constexpr int kZmianaDodana = 141;
    static constexpr int kZmianaUsunieta = 142;
    static constexpr int kZmianaZmieniona = 143;

    TDmORXJednostka(QObject* owner, TORXKontekst* wykazy);

    QString GetNazwa() const;
    void SetNazwa(const QString& nazwa);
    // Decimal places (halves 1, quarters 2).
    int GetPrecyzja() const;
    // Replaces the decimal places and keeps the kind: a unit sold in halves or quarters keeps its code.
    void SetPrecyzja(int miejsca);
    // 0 plain, 1 halves, 2 quarters.
    int GetRodzajPrecyzji() const;
    // Replaces the kind and keeps the decimal places.
    void SetRodzajPrecyzji(int rodzaj);
    // -1 when NULL.
    int GetCentrJMId() const;

    // The unit form is a window of its own, plugged in above this library.
    std::unique_ptr<IORXFormularzElementu> UtworzFormularz() override { return nullptr; }
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("JMId"); }
    void PrzygotujWczytanie(int id) override;
    void PoOtwarciu(bool nowy, int id) override;
    int DodajRekord() override;
    void AktualizujRekord(int id) override;

private:
    // The precision code made valid and the name checked (2837, 2838), before anything is written.
    QString PrzygotujZapis(int pomijaneId);
    TMField& Pole(const char* nazwa) const;
};
