// library/goods/weighed_code_list.h
#pragma once

#include "library/base/modules/list_module.h"
#include "platform/foundation/date_time.h"

#include <QMap>
#include <QString>

class TDmORXWDWykazy;

// The barcode settings of the system parameters (group Wykazy), as every code check uses them: each under its
// parameter's name, already held within what the checks accept.
struct TORXUstawieniaKodow {
    int MinKodKreskowy = 1;
    int MaxKodKreskowy = 13;
    bool LiteryWKodzieKreskowym = false;
    bool KodyZaczynajaceSieOdZera = false;
    int JakTworzycKodWlasny = 0;  // 0 sequential number, 1 EAN-8, 2 EAN-13
    bool WykorzystanieZwolnionychKodow = true;
    int PrefixKoduWlasnego = 200;
    int PierwszyKodWlasny = 1001;
    bool SprawdzacSumeKoduEAN = true;
    bool SprawdzacSumeKoduUPCA = false;
    bool AutomatyczneWazone = false;
    int TworzycWlasneWazone = 0;  // 0 off, 1 ask, 2 without asking
    int KodyKrotkieDoWazonych = 0;
    int MinKodKrotkiDoWazonego = 1;
    int MaxKodKrotkiDoWazonego = 999;
    int GKTJakTworzycKodWlasny = 0;
    int GKTPrefixKoduWlasnego = 200;
    int GKTPierwszyKodWlasny = 1001;
    int PierwszyKodWazony = 1;
    int OstatniKodWazony = 9999999;
};

// The weighed-code definitions (KodWazony rows with an allowed prefix) as a list module, and the barcode service
// object: whatever validates, completes, recognises or allocates a code makes one, refreshes it so that every
// definition is a row, and asks it. It keeps a copy of the barcode settings, read again only after the system
// parameters were reloaded, and the names of all units as they were when it was made.
class TDmORXListaKodowWazonych : public TDmORXListaElementow {
public:
    // Create it with TDmORXWDBase::Create.
    TDmORXListaKodowWazonych(QObject* owner, bool bezCachedUpdates, TDmORXWDWykazy* wykazy);

    // The settings as last read.
    const TORXUstawieniaKodow& Ustawienia() const { return ustawienia_; }
    // Reads the settings again when the parameters were reloaded since they were last read.
    void WczytajUstawieniaKodow();
    // The unit names by id, with the default unit's name under -1; empty when there is no unit.
    const QMap<int, QString>& NazwyJednostek() const { return nazwyJednostek_; }
    // Whether 13-digit codes beginning with 28 carry a price; fixed for the module's life.
    bool KodyOd28ZCena() const { return kodyOd28ZCena_; }

    // The picture of the current row's definition.
    QString PobierzFormatBiezacego();
    // The unit of codes with this prefix: the first definition's unit while it exists, else the default unit.
    int PobierzJednostkeKoduWazonego(int prefix);

    void ZdefiniujPolaFiltrowane(int& rodzaj, TORXPolaFiltrowane* polaTekstowe,
                                 TORXPolaFiltrowane* polaLiczbowe) override;
    // Accepts KWId, Prefix, Nazwa, WartoscWKodzie and PrecyzjaWKodzie in any letter case and writes back that form.
    bool CzyMoznaSortowacWg(QString& pole) override;
    // The definitions window is plugged in above this library.
    std::unique_ptr<IORXOknoWykazu> UtworzOknoWykazu(int) override { return nullptr; }
    void PrzygotujSQL() override;
    void PobierzRodzajListy(QString& rodzaj) override { rodzaj = QStringLiteral("FormatKoduWazonego"); }
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("KWId"); }
    // The current row's picture.
    void PobierzNazweBiezacego(QString& name) override;
    // The definition's values through its clamping getters, DodKontrola packed anew.
    void WypelnijWiersz(TDmORXElement* element) override;
    TORXModul<TDmORXElement> UtworzElement(TDmORXElement* wzor) override;
    void UsunElement(int id) override;
    // Definitions have no deleted state.
    void PrzywrocElement(int) override {}

    // The list statement as PrzygotujSQL writes it.
    QString ZbudujSQL();

private:
    TDateTime Teraz() const;
    void WczytajNazwyJednostek();
    QString TekstKolumny(const TMField& pole, const QString& nazwa) const;

    TDmORXWDWykazy* wykazy_;
    TORXUstawieniaKodow ustawienia_;
    TDateTime czasUstawien_ = 0;
    QMap<int, QString> nazwyJednostek_;
    bool kodyOd28ZCena_ = false;
};
