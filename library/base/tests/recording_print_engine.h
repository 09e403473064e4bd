// library/base/tests/recording_print_engine.h
#pragma once

// A print engine and a mail module that record what a list hands them. Test fixtures only.

#include "library/base/printing/list_printing.h"
#include "platform/foundation/exception.h"

#include <QStringList>

#include <functional>
#include <memory>

// Prints as an engine does (columns, binding, then every row through the list's calls) and keeps what it got.
class RecordingEngine : public TORXSilnikWydruku {
public:
    QString DrukujTabele(TORXKontekst*, const TORXZadanieWydruku& zadanie,
                         const TORXWywolaniaWydruku& wywolania) override {
        if (failWith) throw EMException(failWith);
        if (whilePrinting) whilePrinting();
        ++runs;
        job = zadanie;
        emailFlagWhilePrinting = emailFlag;
        fields = std::make_unique<TORXListaDanychKolumnyTabeli>();
        columns = std::make_unique<TORXListaKolumnTabeli>();
        wywolania.DefiniujKolumnyWydruku(*fields, *columns, zadanie.Cel);
        if (wywolania.DefiniujKolumnyDodatkowe) wywolania.DefiniujKolumnyDodatkowe(*fields, *columns);
        // Every field the table reads is bound: the list's and the columns' own copies.
        for (int i = 0; i < fields->Liczba(); ++i) wywolania.PowiazPoleWydruku(*fields->Pobierz(i));
        for (int c = 0; c < columns->Liczba(); ++c)
            for (int f = 0; f < columns->PobierzKolumne(c)->LiczbaPol(); ++f)
                wywolania.PowiazPoleWydruku(*columns->PobierzKolumne(c)->Pole(f));
        rows.clear();
        for (int n = 0; n < zadanie.LiczbaWierszy; ++n) {
            wywolania.UstawWierszWydruku(n);
            QStringList row;
            for (int c = 0; c < columns->Liczba(); ++c) {
                TORXWartoscKolumny value;
                const TORXDaneKolumnyTabeli& field = *columns->PobierzKolumne(c)->Pole(0);
                wywolania.PobierzWartoscKolumny(field, value);
                row << (field.CzyCalkowita() ? QString::number(value.Calkowita) : value.Tekst);
            }
            rows << row.join(QLatin1Char('|'));
        }
        return zadanie.Cel == cwPdf || zadanie.Cel == cwArkuszEmail ? QStringLiteral("/tmp/") + zadanie.Klucz : QString();
    }
    void UstawEksportDoEmail(TORXKontekst*, bool on) override { emailFlag = on; }

    int runs = 0;
    TORXZadanieWydruku job;
    std::unique_ptr<TORXListaDanychKolumnyTabeli> fields;
    std::unique_ptr<TORXListaKolumnTabeli> columns;
    QStringList rows;
    bool emailFlag = false;
    bool emailFlagWhilePrinting = false;
    const char* failWith = nullptr;
    std::function<void()> whilePrinting;  // runs as the engine starts
};

class RecordingMail : public TORXPoczta {
public:
    void WyczyscWiadomosc() override { calls << "clear"; }
    void UstawKonfiguracje(bool) override { calls << "configure"; }
    void UstawRodzajDokumentu(const QString& t) override { calls << "kind " + t; }
    void UstawTemat(const QString& t) override { calls << "subject " + t; }
    void UstawTresc(const QString& t) override { calls << "body " + t; }
    void UstawOdbiorceKontrahenta(int id) override { calls << "recipient " + QString::number(id); }
    void DodajZalacznik(const QString& f) override { calls << "attach " + f; }
    void WyslijEmail() override { calls << "send"; }
    bool CzyWysylanieTrwa() const override { return false; }
    QStringList calls;
};
