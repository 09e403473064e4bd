// library/parameters/registry/system_module.h
#pragma once

#include "library/base/modules/context.h"
#include "library/base/forms/element_icon.h"
#include "platform/database/connection.h"
#include "library/base/modules/root_module.h"
#include "library/common/helpers/head_office_control.h"
#include "library/parameters/catalogue/parameter_catalogue.h"
#include "library/parameters/registry/driver_library.h"
#include "library/parameters/registry/owned_object.h"
#include "library/parameters/registry/shared_services.h"
#include "platform/foundation/config.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/integer_sets.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;
class TCfgHandlerRegistry;
class TKMQuery;
class QColor;
class QLabel;
class QPixmap;
class TMPicList;
class TORXFormyPlatnosci;
class TORXBazaDanych;
class TORXBuforTowarow;

// The system data module: the context of one database session. A program makes one right after it has
// connected, calls WczytajParametry at once, and hands it to every data module and window of the library.
// Through it they reach the connection, the system parameters (by number, PobierzParametr), the session's shared
// buffers and services, and a few session caches.
//
//     auto context = TDmORXWDBase::Create<TDmORXWDWykazy>(nullptr, nullptr, &db, nullptr);
//     context->UstawRoleSieci(false, 0, false, false);
//     context->WczytajParametry();
//
// The module is made, reloaded and freed on one thread. Its parameter cache is filled whole by the constructor,
// so parameter reads from other threads never write anything. It makes no widget and no picture: a service
// without a display may make it.
class TDmORXWDWykazy : public TDmORXWDBase, public TORXKontekst, public TORXKontekstObrazkow {
public:
    // `drivers` (borrowed, may be none): the loaded driver libraries. `connection`: the connected session,
    // required. `goodsBuffer` (borrowed, may be none): a goods buffer to share; none makes one of its own.
    TDmORXWDWykazy(QObject* owner, const TORXListaSterownikow* drivers, TORXBazaDanych* connection,
                   TORXBuforTowarow* goodsBuffer);
    ~TDmORXWDWykazy() override;

    // --- the context ----------------------------------------------------------------------------------------
    TORXBazaDanych* GetBazaDanych() const override { return BazaDanych; }

    // --- pictures ---------------------------------------------------------------------------------------------
    // The folder of the pictures of one kind of element, when the database names one and it exists (then put
    // into `directory` when given).
    bool PobierzKatalogZdjec(TORXTypZdjec kind, QString* directory);
    // Loads `fileName` (blanks around it ignored) from `directory`, or from the kind's folder when that is empty,
    // into `picture`. True only when the picture was loaded. Only a plain name inside the folder is opened: a name
    // with "/", "\\" or ".." counts as a missing file. With `raiseErrors` a missing file or a file that is no
    // picture raises EMException; without, both give false.
    bool WczytajZdjecie(TORXTypZdjec kind, const QString& fileName, const QString& directory, bool raiseErrors,
                        QPixmap* picture);
    // Fills `image` with the element icon drawn from this module's pictures.
    void RysujIkoneElementu(QLabel& image, const QString& first, const QColor& background, const QString& second);
    // The named element pictures, drawn on first use (never by the constructor: a service has no display).
    TMPicList* GetPicListElementy() const override;

    // --- parameters by number ---------------------------------------------------------------------------------
    // The parameter item of number 0..761. With must-exist set it never gives none: a number without an entry
    // raises EORXWDError 2008; a number whose name its group does not hold raises the group's by-name error.
    // With must-exist clear both give none. A cache hit costs one bounds test and one array read.
    TMCfgParam* PobierzParametr(int numer, bool musiIstniec) override;
    // The same without the cache.
    TMCfgParam* ZnajdzParametr(int numer, bool musiIstniec) const;
    // The cache: one entry per number, filled by the constructor; none where no item was found.
    const std::array<TMCfgParam*, kLastParameterNumber + 1>& PobierzPamiecParametrow() const { return pamiec_; }

    // --- loading from Konfig ----------------------------------------------------------------------------------
    // The reload: session caches, head-office control, device parameters, dynamic groups, the services' own
    // settings, the sixteen groups, then the one-time price-level step and the Shoper state. Failures pass on;
    // what was loaded before the failure stays.
    void WczytajParametry();
    // Loads `group` from the rows of `Konfig` group `konfigGroup`, matching items by name; rows without an item
    // are ignored, items without a row keep their value; an imposed row locks its item for good.
    void WczytajGrupeParametrow(TMConfig& group, const QString& konfigGroup);
    // Appends the parameters the device driver libraries declare to CfgUrzadzenia.
    void UzupelnijParametryUrzadzen();
    // Append the missing items of the four groups built at run time.
    void UzupelnijParametryReplKth();
    void UzupelnijParametryReplTow();
    void UzupelnijParametryReplDok();
    void UzupelnijParametryArtPola();

    // The handler bodies behind the catalogue's handler names, bound to this module; the catalogue groups take
    // their events from here. After binding more handlers, call PowiazProceduryZGrupami.
    TCfgHandlerRegistry& PobierzProcedury() { return *procedury_; }
    void PowiazProceduryZGrupami();
    // The set-text handlers of the contractor and goods replication rules; empty: the plain list store.
    TMCfgParam::TSetTextEvent ProceduraReplKthSetText;
    TMCfgParam::TSetTextEvent ProceduraReplTowSetText;

    // --- handlers shared by many parameter items ------------------------------------------------------------
    // Up-down counters: the arrow adds or takes 1 from the stored number (0 when none); a typed number (the
    // current value when the text is none) is written; both then normalise, so the item's decoder clamps.
    void CfgParamsUpDownBtnClick(TMCfgParam& sender, unsigned char button);
    void CfgParamsUpDownSetText(TMCfgParam& sender, const QString& text, int index);
    // Plain integers: digits in both modes; an empty text is 0.
    void CfgParamsIntGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgParamsIntSetText(TMCfgParam& sender, const QString& text, int index);
    // Amounts with 2 decimals, never negative; " zł" and thousands grouping in the grid's list.
    void CfgParamsKwotaGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgParamsKwotaSetText(TMCfgParam& sender, const QString& text, int index);
    void CfgParamsKwotaDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer, double& number,
                              long double& extended, TDateTime& dateTime);
    // Day counts within 0..9999, with the day word in the grid's list.
    void CfgParamsIleDniDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
                               double& number, long double& extended, TDateTime& dateTime);
    void CfgParamsIleDniEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text, int integer,
                               double number, long double extended, TDateTime dateTime);
    void CfgParamsIleDniGetText(TMCfgParam& sender, QString& text, bool display);
    // Numbers within 1..999.
    void CfgZakres_1_999_Decode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
                                double& number, long double& extended, TDateTime& dateTime);
    // A contractor reference: the contractor's name, "?" when there is no such contractor.
    void CfgParamsKthGetText(TMCfgParam& sender, QString& text, bool display);
    // The cash discount percentages (0..99.99 %, as a contractor's discount) and the price-change tolerances
    // (0..100 %), stored as fractions; the arrows move by one percentage point and clamp.
    void CfgParamsRabatKthDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer, double& number,
                                 long double& extended, TDateTime& dateTime);
    void CfgParamsRabatKthGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgParamsRabatKthSetText(TMCfgParam& sender, const QString& text, int index);
    void CfgParamsRabatKthBtnClick(TMCfgParam& sender, unsigned char button);
    void CfgParamsMarginesZmianDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
                                      double& number, long double& extended, TDateTime& dateTime);
    void CfgParamsMarginesZmianGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgParamsMarginesZmianSetText(TMCfgParam& sender, const QString& text, int index);
    void CfgParamsMarginesZmianBtnClick(TMCfgParam& sender, unsigned char button);
    // Code lengths (1..20) with the character word; the pair refuses a minimum above the maximum.
    void CfgParamsKodKreskowyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
                                    double& number, long double& extended, TDateTime& dateTime);
    void CfgParamsIleZnakowGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgParamsMinKodKreskowyEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text, int integer,
                                       double number, long double extended, TDateTime dateTime);
    void CfgParamsMaxKodKreskowyEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text, int integer,
                                       double number, long double extended, TDateTime dateTime);
    // Own codes: the prefix within 200..209, the first number within 1..9999999.
    void CfgParamsPrefixKoduWlasnegoDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
                                           double& number, long double& extended, TDateTime& dateTime);
    void CfgParamsPierwszyKodWlasnyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
                                          double& number, long double& extended, TDateTime& dateTime);
    void CfgParamsPierwszyKodWlasnySetText(TMCfgParam& sender, const QString& text, int index);

    // --- handlers of the lists and goods parameters ---------------------------------------------------------
    void CfgWykazyParamsDomyslnyMagazynGetText(TMCfgParam& sender, QString& text, bool);
    void CfgWykazyParamsDomyslnyAsortymentGetText(TMCfgParam& sender, QString& text, bool);
    void CfgWykazyParamsDomyslnaJMGetText(TMCfgParam& sender, QString& text, bool);
    void CfgWykazyParamsDomyslnyAsortymentBtnClick(TMCfgParam& sender, unsigned char);
    void CfgWykazyParamsDomyslnaJMBtnClick(TMCfgParam& sender, unsigned char);
    void CfgWykazyParamsDomyslnyMagazynBtnClick(TMCfgParam& sender, unsigned char);
    void CfgWykazyParamsDomyslnyMagZmOIdDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsJMWazoneGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgWykazyParamsJMWazoneBtnClick(TMCfgParam& sender, unsigned char);
    void CfgWykazyParamsDomyslnaStawkaGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgWykazyParamsDomyslnaStawkaSetText(TMCfgParam& sender, const QString& text, int);
    void CfgWykazyParamsDomyslnaStawkaPrepareDropList(TMCfgParam& sender);
    void CfgWykazyParamsOffsetPLUDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsOffsetPLUGetText(TMCfgParam& sender, QString& text, bool);
    void CfgWykazyParamsOffsetPLUSetText(TMCfgParam& sender, const QString& text, int);
    void CfgWykazyParamsOffsetPLUBtnClick(TMCfgParam& sender, unsigned char button);
    void CfgWykazyParamsGKTPrefixKoduWlasnegoDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsPierwszyKodWazonyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsOstatniKodWazonyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsPierwszyKodWazonySetText(TMCfgParam& sender, const QString& text, int);
    void CfgWykazyParamsOstatniKodWazonySetText(TMCfgParam& sender, const QString& text, int index);
    void CfgWykazyParamsDniHistoriiDostawDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsDniHistoriiDostawEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
        int integer, double number, long double extended, TDateTime dateTime);
    void CfgWykazyParamsRolaUzytkownikaDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsRolaUzytkownika1SetText(TMCfgParam& , const QString& , int);
    void CfgWykazyParamsArtykulySetText(TMCfgParam& sender, const QString& text, int index);
    void CfgWykazyParamsArtykulyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsStratyMiesaWgSprzedazyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsStratyMiesaWgSprzedazySetText(TMCfgParam& sender, const QString& text, int index);
    void CfgWykazyParamsOkresObslugiHZCDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsOkresObslugiHZCEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
        int integer, double number, long double extended, TDateTime dateTime);
    void CfgWykazyParamsOkresObslugiHZCGetText(TMCfgParam& sender, QString& text, bool);
    void CfgWykazyParamsOkresObslugiHZCSetText(TMCfgParam& sender, const QString& text, int);
    void CfgWykazyParamsOkresObslugiHZCBtnClick(TMCfgParam& sender, unsigned char button);
    void CfgWykazyParamsPoIluMinutachInfoOBrakuPolaczeniazKKGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgWykazyParamsDomyslnieDniNowosciTowaruDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsDomyslnieDniNowosciTowaruEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
        int integer, double number, long double extended, TDateTime dateTime);
    void CfgWykazyParamsDomyslnieDniNowosciTowaruGetText(TMCfgParam& sender, QString& text, bool);
    void CfgWykazyParamsDomyslnieDniNowosciTowaruSetText(TMCfgParam& sender, const QString& text, int);
    void CfgWykazyParamsDomyslnieDniNowosciTowaruBtnClick(TMCfgParam& sender, unsigned char button);
    void CfgWykazyParamsMaxIloscWOpakZbKoduDodDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsMaxIloscWOpakZbKoduDodEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
        int integer, double number, long double extended, TDateTime dateTime);
    void CfgWykazyParamsMaxIloscWOpakZbKoduDodGetText(TMCfgParam& sender, QString& text, bool);
    void CfgWykazyParamsMaxIloscWOpakZbKoduDodSetText(TMCfgParam& sender, const QString& text, int);
    void CfgWykazyParamsMaxIloscWOpakZbKoduDodBtnClick(TMCfgParam& sender, unsigned char button);

    // --- handlers of the head office's impositions on its shops ---------------------------------------------
    void CfgCentralaParamsNarzucacUzytkownikowNaSklepySetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsNarzucacRoleUzytkownikowSetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsNarzucacRoleKasjerowSetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsNarzucacPasekNarzedziowySetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsNarzucacProwizjeIOdsetkiSetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsNarzucacBankiIKontaBankoweSetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsReplikacjaPosPaymentFormSetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsReplikacjaStalychTekstowDokumentowSetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsNarzucacWzorceGrupowegoGenRecepturSetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsReplikacjaWzorcowRecepturSetText(TMCfgParam& sender, const QString& , int index);

    // --- handlers of the head office's replication rules ----------------------------------------------------
    // Asks whether goods links that may leave head-office copies of shop documents short are meant; true on Yes.
    bool PotwierdzPowiazaniaTowarow();
    void CfgReplKthParamsSetText(TMCfgParam& sender, const QString& , int index);
    void CfgReplTowParamsSetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsBlokadaReplikacjiKthSetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsNarzucacCeneZKartyTowaruSetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsCenyZakDlaSklepowFranszyzowychSetText(TMCfgParam& sender, const QString& , int index);
    void CfgCentralaParamsDokumentySklepoweDoMagazynowSetText(TMCfgParam& sender, const QString& text, int index);
    void CfgCentralaParamsRozliczeniaSiecioweSetText(TMCfgParam& sender, const QString& text, int index);
    void CfgCentralaParamsPowiazaniaTowWRepluSetText(TMCfgParam& sender, const QString& text, int index);
    void CfgCentralaParamsReplikacjaAsortymentowNaSklepySetText(TMCfgParam& sender, const QString& , int index);

    // --- handlers of the sales and purchase parameters -------------------------------------------------------
    void CfgZakupyParamsZakupyPodatekVatRRDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgZakupyParamsZakupyPodatekVatRRGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgZakupyParamsZakupyPodatekVatRRSetText(TMCfgParam& sender, const QString& text, int);
    void CfgZakupyParamsZakupyPodatekVatRRBtnClick(TMCfgParam& sender, unsigned char button);
    void CfgZakupyParamsZakupyWarunkiPlatnosciZPlatnikaSetText(TMCfgParam& sender, const QString& , int index);
    void CfgZakupyParamsZakupyFPlatPrzelewOd15kSetText(TMCfgParam& sender, const QString& , int index);
    void CfgSprzedazParamsSprzedazWarunkiPlatnosciZPlatnikaSetText(TMCfgParam& sender, const QString& , int index);
    void CfgSprzedazParamsSprzedazFPlatPrzelewOd15kSetText(TMCfgParam& sender, const QString& , int index);
    void CfgSprzedazParamsZwParTylkoInfoDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgSprzedazParamsZwParTylkoInfoSetText(TMCfgParam& sender, const QString& , int index);
    void CfgSprzedazParamsZbijanieSpDetOdDatyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgSprzedazParamsZbijanieSpDetOdDatyGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgSprzedazParamsZbijanieSpDetOdDatyPrepareCalendar(TMCfgParam& sender, TDateTime& date);
    void CfgSprzedazParamsZbijanieSpDetOdDatySetDateTime(TMCfgParam& sender, TDateTime date);
    void CfgSprzedazParamsZbijanieSpDetDoMagazynuBtnClick(TMCfgParam& sender, unsigned char);
    void CfgSprzedazParamsSprzedazRolaKasjeraDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgSprzedazParamsSprzedazRolaKasjera1SetText(TMCfgParam& , const QString& , int);
    void CfgSprzedazParamsSprzedazRozliczacMinutDecode(TMCfgParam& sender, TMCfgValueKind , QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgSprzedazParamsSprzedazCzasNaReklamacjeDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgSprzedazParamsSprzedazIleDniTermPlatnNaWydrFaktDecode(TMCfgParam& sender, TMCfgValueKind kind,
        QString& text, int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgSprzedazParamsSprzedazIleDniTermPlatnNaWydrFaktGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgSprzedazParamsSprzedazOstrzegacPonizejMarzySetText(TMCfgParam& sender, const QString& text, int);
    void CfgSprzedazParamsSprzedazOstrzegacPonizejMarzyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgSprzedazParamsSprzedazOstrzegacPonizejMarzyGetText(TMCfgParam& sender, QString& text, bool);
    void CfgSprzedazParamsSprzedazOstrzegacPonizejMarzyBtnClick(TMCfgParam& sender, unsigned char button);
    void CfgSprzedazParamsOrxEDIAktualizacjaCenSpCentNaModPZMPSetText(TMCfgParam& sender, const QString& text,
        int index);

    // --- handlers of the device and company parameters -------------------------------------------------------
    void CfgVeduVaziParamsVeduVaziSiecNaKarcieDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgVeduVaziParamsVeduVaziSiecNaKarcieEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
        int integer, double number, long double extended, TDateTime dateTime);
    void CfgVeduVaziParamsVeduVaziSiecNaKarcieBtnClick(TMCfgParam& sender, unsigned char button);
    void CfgVeduVaziParamsVeduVaziDodFPlatDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgUrzadzeniaParamsZSKTylkoSprawdzarkiSetText(TMCfgParam& sender, const QString& , int index);
    void CfgZSKZakresOd1Decode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer, double& number,
        long double& extended, TDateTime& dateTime);
    void CfgZSKZakresOd1Encode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text, int integer,
        double number, long double extended, TDateTime dateTime);
    void CfgZSKZakresOd1GetText(TMCfgParam& sender, QString& text, bool);
    void CfgZSKZakresOd1SetText(TMCfgParam& sender, const QString& text, int);
    void CfgZSKZakresOd1BtnClick(TMCfgParam& sender, unsigned char button);
    void CfgFirmaParamsNrSklepuDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgFirmaParamsNrSklepuGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgFirmaParamsNaliczaniePktLojWCentraliDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgFirmaParamsNaliczaniePktLojWCentraliSetText(TMCfgParam& sender, const QString& , int index);
    void CfgFirmaParamsCentralaDlaBrinmoDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgFirmaParamsCentralaDlaBrinmoBtnClick(TMCfgParam& sender, unsigned char);
    void CfgFirmaParamsCentralaSieciDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgFirmaParamsCentralaSieciBtnClick(TMCfgParam& sender, unsigned char);
    void CfgFirmaParamsWojewodztwoGetText(TMCfgParam& sender, QString& text, bool);
    void CfgFirmaParamsWojewodztwoSetText(TMCfgParam& sender, const QString& text, int);
    void CfgFirmaParamsWojewodztwoPrepareDropList(TMCfgParam& sender);
    void CfgFirmaParamsKrajGetText(TMCfgParam& sender, QString& text, bool);
    void CfgFirmaParamsKrajBtnClick(TMCfgParam& sender, unsigned char);
    void CfgFirmaParamsDataUrodzeniaGetText(TMCfgParam& sender, QString& text, bool);
    void CfgFirmaParamsDataUrodzeniaSetText(TMCfgParam& sender, const QString& text, int index);
    void CfgFirmaParamsDataUrodzeniaPrepareCalendar(TMCfgParam& sender, TDateTime& date);
    void CfgFirmaParamsBankSetText(TMCfgParam& , const QString& , int);
    void CfgFirmaParamsKontoSetText(TMCfgParam& sender, const QString& text, int index);

    // --- handlers of the closed period and the day closing -----------------------------------------------------
    void CfgKsiegowoscParamsKoniecOkresuZamknietegoGetText(TMCfgParam& sender, QString& text, bool);
    void CfgKsiegowoscParamsKoniecOkresuZamknietegoSetText(TMCfgParam& sender, const QString& text, int);
    void CfgInneParamsGodzinaZamknieciaDniaDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsGodzinaZamknieciaDniaEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
        int integer, double number, long double extended, TDateTime dateTime);
    void CfgInneParamsUslugaZamkDniaOpoznienieRozliczaniaDecode(TMCfgParam& sender, TMCfgValueKind kind,
        QString& text, int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgPartieParamsUslugaZamkDniaOpoznienieRozliczaniaGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgInneParamsOkresZamknietyNieDoRuszeniaDecode(TMCfgParam& sender, TMCfgValueKind , QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsOkresZamknietyNieDoRuszeniaGetText(TMCfgParam& sender, QString& text, bool);
    void CfgInneParamsOkresZamknietyNieDoRuszeniaPrepareCalendar(TMCfgParam& sender, TDateTime& date);
    void CfgPartieParamsOkresZamknietyNieDoRuszeniaSetText(TMCfgParam& sender, const QString& text, int);
    void CfgInneParamsOkresZamknietyNieDoRuszeniaSetDateTime(TMCfgParam& sender, TDateTime date);
    // From when the shops' cash reports read receipts and withdrawals as shift openings and closings: unset reads
    // 2050-01-01; a past day may not go before the newest initial values of the cash report.
    void CfgInneParamsDataKPKWSklepRapKasowyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsDataKPKWSklepRapKasowyGetText(TMCfgParam& sender, QString& text, bool);
    void CfgInneParamsDataKPKWSklepRapKasowyPrepareCalendar(TMCfgParam& sender, TDateTime& date);
    void CfgInneParamsDataKPKWSklepRapKasowySetDateTime(TMCfgParam& sender, TDateTime date);

    // --- handlers of the stock price, cash report and document parameters ------------------------------------
    // Entry 6 of the stocktaking price levels: named after the source of stock prices.
    QString NazwaPoziomuCenMagazynowych(const QString& given);
    void CfgInneParamsPoziomCenNaRemanenciePrepareDropList(TMCfgParam& sender);
    void CfgInneParamsPoziomCenNaRemanencieDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsCenaFifoWCenieMagDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsCenaFifoWCenieMagSetText(TMCfgParam& sender, const QString& , int index);
    void CfgInneParamsPozCenFifoWRapDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsPozCenFifoWRapSetText(TMCfgParam& sender, const QString& , int index);
    void CfgVeduVaziParamsRegulyRabatoweDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgVeduVaziParamsRegulyRabatoweSetText(TMCfgParam& sender, const QString& , int index);
    void CfgInneParamsSposobLiczeniaRaportuKasowegoDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsSposobLiczeniaRapKasowegoSetText(TMCfgParam& sender, const QString& , int index);
    void CfgInneParamsDataZmianyStawekVATDecode(TMCfgParam& sender, TMCfgValueKind , QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsDataZmianyStawekVATBtnClick(TMCfgParam& sender, unsigned char);
    // The summaries in selling prices on the document editors: the enabling document groups, and their window.
    void CfgInneParamsPodsumowanieSprzedazyNaMPMWZakGetText(TMCfgParam& sender, QString& text, bool);
    void CfgInneParamsPodsumowanieSprzedazyNaMPMWZakBtnClick(TMCfgParam& sender, unsigned char);
    // Through the documents' slot; raise EMException naming the subsystem when it is empty.
    void OpisPodsumowanWCenachSp(QString& text);
    bool KonfigurujPodsumowaniaWCenachSp();
    void CfgInneParamsTekstyDodatkoweDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsTekstyDodatkoweSetText(TMCfgParam& sender, const QString& , int index);
    void CfgInneParamsRozlDokDomyslnaMetodaZaplatyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsRozlDokDomyslnaMetodaZaplatyGetText(TMCfgParam& sender, QString& text, bool);
    void CfgInneParamsRozlDokDomyslnaMetodaZaplatyPrepareDropList(TMCfgParam& sender);

    // --- handlers of the other and production parameters -----------------------------------------------------
    // The colour dialog of the highlight colour: changes the colour and gives true when the user confirms. Empty:
    // the platform's colour dialog.
    std::function<bool(QColor& colour)> CdKolory;
    void CfgInneParamsJMSumowanaBtnClick(TMCfgParam& sender, unsigned char);
    void CfgProdukcjaParamsProdukcjaKontrahentDrugiEtapDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgProdukcjaParamsProdukcjaKontrahentDrugiEtapBtnClick(TMCfgParam& sender, unsigned char);
    void CfgProdukcjaParamsProdukcjaMagazynDrugiEtapDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgProdukcjaParamsProdukcjaMagazynDrugiEtapGetText(TMCfgParam& sender, QString& text, bool);
    void CfgProdukcjaParamsProdukcjaMagazynDrugiEtapBtnClick(TMCfgParam& sender, unsigned char);
    void CfgInneParamsMetodaImportuZKolektoraTypEDIPrepareDropList(TMCfgParam& sender);
    void CfgInneParamsImportZKolektoraTypEDIGetText(TMCfgParam& sender, QString& text, bool);
    void CfgInneParamsImportZKolektoraTypEDISetText(TMCfgParam& sender, const QString& text, int);
    void CfgInneParamsMaxRozmiarZdjeciaReklamacjiDecode(TMCfgParam& sender, TMCfgValueKind , QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsMaxRozmiarZdjeciaReklamacjiEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
        int integer, double number, long double extended, TDateTime dateTime);
    void CfgInneParamsMaxRozmiarZdjeciaReklamacjiGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgInneParamsIleDniRaportySzybkieDecode(TMCfgParam& sender, TMCfgValueKind , QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsURLSodrelGetText(TMCfgParam& sender, QString& text, bool);
    void CfgInneParamsURLSodrelSetText(TMCfgParam& sender, const QString& text, int);
    void CfgInneParamsDomyslnaDataWaznosciKartyKontrDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsDomyslnaDataWaznosciKartyKontrGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgInneParamsDomyslnaDataWaznosciKartyKontrPrepareCalendar(TMCfgParam& sender, TDateTime& date);
    void CfgInneParamsDomyslnaDataWaznosciKartyKontrSetDateTime(TMCfgParam& sender, TDateTime date);
    void CfgInneParamsWyrNaDokZamTowarowZDodatnimStanMinGetText(TMCfgParam& sender, QString& text, bool);
    void CfgInneParamsWyroznNaDokZamTowarowZDodatnimStanMinDecode(TMCfgParam& sender, TMCfgValueKind kind,
        QString& text, int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsWyroznianieNaDokZamTowarowZDodatnimStanMinBtnClick(TMCfgParam& sender, unsigned char);
    void CfgInneParamsJPKSeparatorSekcjiBNrDokDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgInneParamsJPKSeparatorSekcjiBNrDokEncode(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
        int integer, double number, long double extended, TDateTime dateTime);

    // --- handlers of the head-office dates, intervals and counts --------------------------------------------
    // The interval text made hh:mm:ss (00:15:00 for anything unreadable or out of range), with its seconds and
    // its time of day.
    static QString NormalizujOdstepCzasu(const QString& text, int& sekundy, TDateTime& czas);
    void CfgCentralaParamsDokReplikZamNaCentrZamOdDatyDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgCentralaParamsDokReplikZamNaCentrZamOdDatyGetText(TMCfgParam& sender, QString& text, bool);
    void CfgCentralaParamsDokReplikZamNaCentrZamOdDatyPrepareCalendar(TMCfgParam& sender, TDateTime& date);
    void CfgCentralaParamsDokReplikZamNaCentrZamOdDatySetDateTime(TMCfgParam& sender, TDateTime date);
    void CfgCentralaParamsReplikacjaOdDatySetText(TMCfgParam& sender, const QString& text, int);
    void CfgCentralaParamsReplikacjaOdDatyPrepareCalendar(TMCfgParam& sender, TDateTime& date);
    void CfgCentralaParamsReplikacjaOdDatyGetText(TMCfgParam& sender, QString& text, bool);
    void CfgCentralaParamsJOrxReplKlientOdstepPolaczenDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgCentralaParamsJOrxReplKlientOdstepPolaczenSetText(TMCfgParam& sender, const QString& text, int);
    void CfgCentralaParamsReplikacjaHistoriiKursowGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgCentralaParamsIleSklepowWidoczneNaCentrDokBtnClick(TMCfgParam& sender, unsigned char button);
    void CfgCentralaParamsIleSklepowWidoczneNaCentrDokDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgCentralaParamsIleSklepowWidoczneNaCentrDokGetText(TMCfgParam& sender, QString& text, bool);
    void CfgCentralaParamsSalveroZamRapSprzedIloscDniDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text,
        int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsWymuszanieZmianyHaslaUzytkownikowDecode(TMCfgParam& sender, TMCfgValueKind kind,
        QString& text, int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsWymuszanieZmianyHaslaUzytkownikowGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgWykazyParamsPoIluMinutachInfoOBrakuPolaczeniazKKDecode(TMCfgParam& sender, TMCfgValueKind kind,
        QString& text, int& integer, double& number, long double& extended, TDateTime& dateTime);
    void CfgCentralaParamsNarzucacSklepomCzasAlarmuReplikacjiGetText(TMCfgParam& sender, QString& text, bool display);
    void CfgCentralaParamsPrefixCKUDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgWykazyParamsDomyslnyIdDecode(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
        double& number, long double& extended, TDateTime& dateTime);
    void CfgCentralaParamsReplikacjaStalychKlientowPodBtnClick(TMCfgParam& sender, unsigned char);
    void CfgCentralaParamsURLMirvadoSetText(TMCfgParam& sender, const QString& text, int);
    void CfgCentralaParamsURLMirvadoGetText(TMCfgParam& sender, QString& text, bool);
    void CfgCentralaParamsSetText(TMCfgParam& sender, const QString& text, int index);

    // --- shared services made on first use -------------------------------------------------------------------
    // The service of that kind, made through its factory on first use (then its settings are read once); the
    // same object afterwards. Raises EMException when no subsystem provides the service.
    TORXObiektModulu& PobierzUsluge(TORXUslugaWspolna service);
    // Whether the service has been made.
    bool CzyJestUsluga(TORXUslugaWspolna service) const;
    template <class T> T& PobierzDrukarke() { return Usluga<T>(TORXUslugaWspolna::Drukarka); }
    template <class T> T& PobierzInwentaryzator() { return Usluga<T>(TORXUslugaWspolna::Inwentaryzator); }
    template <class T> T& PobierzNumeryDokumentow() { return Usluga<T>(TORXUslugaWspolna::NumeryDokumentow); }
    template <class T> T& PobierzUstawieniaTypowDokEDI() { return Usluga<T>(TORXUslugaWspolna::UstawieniaEDIOrxeon); }
    template <class T> T& PobierzUstawieniaTypowDokOrxEDI() {
        return Usluga<T>(TORXUslugaWspolna::UstawieniaEDIOrxEDI);
    }
    template <class T> T& PobierzDaneLogistyczne() { return Usluga<T>(TORXUslugaWspolna::DaneLogistyczne); }
    template <class T> T& PobierzDaneWojewodztw() { return Usluga<T>(TORXUslugaWspolna::DaneWojewodztw); }
    template <class T> T& PobierzSchowek() { return Usluga<T>(TORXUslugaWspolna::Schowek); }
    // The per-warehouse stock buffers, made by the constructor when a subsystem provides them; else none.
    template <class T> T* PobierzBuforyStanowMag() const {
        return uslugi_[static_cast<std::size_t>(TORXUslugaWspolna::BuforyStanowMag)].Pobierz<T>();
    }

    // The picker list, made through its slot on first use and refreshed then; raises EMException naming the
    // subsystem when no slot is filled. For a name a failed refresh is ignored (the list stays, maybe empty).
    TDmORXListaElementow& ListaDoNazwy(TORXListaWyboru list, int rodzaj = 0);
    // For a choice a failed refresh frees the list and passes on, so that the next click tries again.
    TDmORXListaElementow& ListaDoWyboru(TORXListaWyboru list, int rodzaj = 0);

    // The last batch of cash-server orders: identifiers, one text per identifier, and its caption.
    TMacSetOfIntegers& PobierzWybraneId();
    QStringList& PobierzWybraneTeksty();
    // Replaces the batch by the first n pairs (n = the smaller count) and gives n; with none or nothing to copy
    // gives 0 and keeps the previous batch and caption.
    int SkopiujOstatnieZlecenia(const TMacSetOfIntegers* ids, const QStringList* texts, const QString& caption);
    // The time of the last reload; when the clock went back since, the current time (kept from then on).
    TDateTime PobierzCzasWczytaniaParametrow();

    // --- installation options from the machine's registry ---------------------------------------------------
    void WczytajWeryfikacjePozycji();
    void WczytajStanStacjiPaliw();

    // --- network role and installation settings -------------------------------------------------------------
    // The four installation settings; the owner gives them before the first reload. Until then the module is a
    // single store with no network.
    void UstawRoleSieci(bool centrala, int liczbaSklepow, bool zdalneZarzadzanieCenami, bool kontrolaCentralna);
    bool CzyKontrolaCentralna() const { return kontrolaCentralnaWlaczona_; }
    // Sets the number of shops in every case; true at a head office; else 2862 when insisting, false otherwise.
    bool CzyCentralaSieci(int& liczbaSklepow, bool naciskaj);
    // Parameter 389 held within 0..the number of shops; true when above 0; else 2863 when insisting.
    bool PobierzNrSklepu(int& nrSklepu, int& liczbaSklepow, bool naciskaj);
    bool CzyCentralaZMirvado();
    bool CzyMirvadoSkonfigurowane();
    // The shop of a warehouse (its SklepId, with its number in `nrSklepu`); -1 for both when none.
    int PobierzSklepMagazynu(int magId, int& nrSklepu);

    // --- warehouses and shops of the user ---------------------------------------------------------------------
    bool CzyMagazynDostepny(int magId);
    int PobierzDomyslnyMagazyn(bool docelowyMM);
    // True when the user is restricted to assigned warehouses (the set then holds those that exist); false with
    // every warehouse in the set otherwise.
    bool PobierzDostepneMagazyny(TMacSetOfIntegers* magazyny);
    bool PobierzSklepyOpiekuna(TMacSetOfIntegers* sklepy);

    // --- configuration queries ------------------------------------------------------------------------------
    bool CzyNowyWykazDokumentow() const;
    bool CzyRozliczaniePartii() const;
    bool CzyImportZTarmik();
    bool CzyLumeoOnline();
    int PobierzIdKontrahentaMakro();
    int PobierzRodzajZasobuKonfiguracji() const;
    // Whether the assortments may have changed since `stamp`; renews the stamp.
    bool CzyZmienionoAsortymenty(TDateTime& stamp);

    // --- goods buffer and VAT change look-ups -----------------------------------------------------------------
    void OdswiezBuforTowarow(bool zOknem);
    // The VAT rate, purchase and retail price of a goods item from the VAT change document of the change day
    // (parameter 598), for a document dated before that day. False when there is nothing to take.
    bool PobierzDanePrzedZmianaStawek(int towId, int magId, long double* cenaDet, long double* cenaZak,
                                      qint16* stawka, TDateTime dataDokumentu);
    // The rates of every goods item of that document into `stawki` (goods id -> rate); the number of goods.
    int PobierzStawkiPrzedZmianaStawek(TMacIntegerIndex& stawki, int magId, TDateTime dataDokumentu);

    // --- local files lock -------------------------------------------------------------------------------------
    bool ZablokujPlikiLokalne(bool naciskaj, const QString& operacja);
    void ZwolnijPlikiLokalne();
    void ZamknijBlokadePlikowLokalnych();

    // --- reload steps -----------------------------------------------------------------------------------------
    // Once per database, when parameter 568 reads 1: the three price levels of "Inne" set to the warehouse price
    // and the marker row written, in one transaction; then CfgInne reloaded.
    void UstawPoziomyCenKostfil();
    void OdswiezKonfiguracjeShoper();
    void OdswiezStanShoper() { OdswiezKonfiguracjeShoper(); }

    // --- the configuration groups -----------------------------------------------------------------------------
    TMConfig* CfgWykazy = nullptr;
    TMConfig* CfgZakupy = nullptr;
    TMConfig* CfgSprzedaz = nullptr;
    TMConfig* CfgFirma = nullptr;
    TMConfig* CfgInne = nullptr;
    TMConfig* CfgKsiegowosc = nullptr;
    TMConfig* CfgCentrala = nullptr;
    TMConfig* CfgVeduVazi = nullptr;
    TMConfig* CfgUrzadzenia = nullptr;
    TMConfig* CfgReplKth = nullptr;
    TMConfig* CfgReplTow = nullptr;
    TMConfig* CfgArtPola = nullptr;
    TMConfig* CfgPartie = nullptr;
    TMConfig* CfgReplDok = nullptr;
    TMConfig* CfgProdukcja = nullptr;
    TMConfig* CfgNaprStanCenMag = nullptr;

    // --- fields -----------------------------------------------------------------------------------------------
    // The register list calls it to import a receipt: the module, 1 and an out result (negative: failed).
    std::function<void(TDmORXWDWykazy& context, int mode, int* result)> ZdarzenieImportuParagonu;
    const TORXListaSterownikow* const ListaSterownikow;
    TORXBazaDanych* const BazaDanych;
    TORXBuforTowarow* BuforTowarow = nullptr;
    bool BuforTowarowPozyczony = false;
    // Attached by a program that prints shelf labels (none here); freed with the module.
    TORXObiektModulu KodyKreskowe;
    TORXObiektModulu Etykiety;
    // Made by the parameter handlers on first use and kept.
    TORXObiektModulu ListaJednostek;
    TORXObiektModulu ListaAsortymentow;
    TORXObiektModulu ListaMagazynow;
    TORXObiektModulu FormyPlatnosci;
    TORXObiektModulu ListaKontrahentowProdukcji;
    TORXObiektModulu ListaKontrahentowCentrali;
    TORXObiektModulu ListaKontrahentowStalych;
    TORXObiektModulu ListaKrajow;
    TORXObiektModulu Kontrahent;
    // Pending head-office actions: set by the head-office parameter handlers once the user confirmed a change
    // that is due at the next save of the parameters; a set flag also stands for that confirmation.
    bool WyslijKontrahentowNaSklepy = false;
    bool WyslijTowaryCentralneNaSklepy = false;
    bool WyslijTowaryCentralneNaSklepyFranszyzowe = false;
    bool WyslijStaleTekstyDokumentow = false;
    bool NarzucUzytkownikowNaSklepy = false;
    bool NarzucPasekNarzedziowy = false;
    bool NarzucRoleNaSklepy = false;
    bool NarzucFormyPlatnosciPos = false;
    bool NarzucProwizjeIOdsetki = false;
    bool NarzucBankiIKontaBankowe = false;
    // The number of CfgUrzadzenia items before any driver parameters were appended.
    int LiczbaParametrowUrzadzen = 0;
    QString WybranyOpis;
    // Installation settings of the shop network.
    bool RolaCentraliSieci = false;
    int LiczbaSklepowSieci = 0;
    bool ZdalneZarzadzanieCenamiNaKasach = false;
    // Document line verification (machine registry).
    bool WeryfikacjaPozycji = false;
    std::unique_ptr<TORXKontrolaCentralna> KontrolaCentralna;
    TDateTime CzasWczytaniaParametrow = 0;
    // Fuel-station options (machine registry); nothing in this system reads them.
    QString StacjaPaliwCmdLine;
    QString StacjaPaliwFilePath;
    QString StacjaPaliwBackupPath;
    QString StacjaPaliwTablePath;
    // The cross-instance lock on local files; none unless a program creates it.
    std::unique_ptr<QLockFile> BlokadaEDI;
    TMCfgParam* ParametrDataZmianyStawekVAT = nullptr;
    std::unique_ptr<TKMQuery> ZapytanieZmianyVAT;
    TDateTime DataOstatniegoBilansuOtwarcia = 0;
    bool DataOstatniegoBilansuOtwarciaWczytana = false;
    bool ShoperSkonfigurowany = false;
    int IdKontrahentaMakro = -2;

    // What the users subsystem sets after the login: the user's warehouses and the shops in their care, in
    // order, and whether the user is restricted to those shops.
    TMacListOfIntegers MagazynyUzytkownika;
    TMacListOfIntegers SklepyOpiekuna;
    bool OgraniczenieDoSklepowOpiekuna = false;
    // Whether the database went through upgrade n; none known: false.
    std::function<bool(int upgrade)> CzyUpgradeWykryty;
    // The local clock (the current date and time); a test may replace it.
    std::function<TDateTime()> ZegarLokalny;

private:
    template <class T>
    T& Usluga(TORXUslugaWspolna service) {
        T* object = PobierzUsluge(service).Pobierz<T>();
        if (object == nullptr) BrakUslugi(service);
        return *object;
    }
    [[noreturn]] static void BrakUslugi(TORXUslugaWspolna service);

    TMConfig* NowaGrupa(const char* name);
    TMConfig* GrupaKatalogu(TCatalogueGroupId id) const;
    void PowiazProceduryParametrow();
    void PowiazProceduryWspolne();
    void PowiazProceduryWykazow();
    void PowiazProceduryCentrali();
    void PowiazProceduryNarzucania();
    void PowiazProceduryReplikacji();
    void PowiazProceduryHandlowe();
    void PowiazProceduryUrzadzenIFirmy();
    void PowiazProceduryZamknieciaOkresu();
    void PowiazProceduryCenIDokumentow();
    void PowiazProceduryInnych();
    // A record chosen in the picker list, opened on the item's record, with a no-choice button captioned `none`:
    // the chosen id, -1 for the no-choice button, nothing when the window was cancelled. The second stores it.
    std::optional<int> WyborZBrakiem(TMCfgParam& sender, TORXListaWyboru list, int rodzaj, const QString& none);
    void ZapiszWyborZBrakiem(TMCfgParam& sender, TORXListaWyboru list, int rodzaj, const QString& none);
    // Whether batch accounting or Kostfil FIFO prices are on (FIFO price levels are then off).
    bool CzyPartieLubKostfil();
    // The payment forms for the texts of the default payment method, loaded on first use.
    TORXFormyPlatnosci* SlownikFormPlatnosci();
    // The day of the latest opening balance over all warehouses, read once per module (0 when none).
    TDateTime PobierzDateOstatniegoBO();
    // The lowest day the period closed without effect on reports may have: 2000-01-01, or the day before the
    // latest opening balance when that is later.
    TDateTime DolnaGranicaOkresuZamknietego();
    // The day of the newest active initial values of the cash report (the shops' copies at a head office); 0
    // when there are none. A database error passes on.
    TDateTime PobierzDateWartosciPoczatkowychRapKas();
    // Whether this is a shop of a network (its number above 0).
    bool CzySklepWSieci();
    // The payer-terms item refused off while its transfer lock `lock` is on, and the lock refused on while its
    // payer terms `terms` are off; each stores the corrected choice.
    void WarunkiZPlatnika(TMCfgParam& sender, int index, int lock);
    void BlokadaPrzelewu(TMCfgParam& sender, int index, int terms);
    // Whether this database is the head office of a network.
    bool CzyCentrala();
    // The stored mode of contractor field `field` (its replication rule item); 0 when it has none.
    int TrybPolaKontrahenta(int field);
    // The message that extra copies of shop documents and network settlements exclude each other.
    void KonfliktKopiiIRozliczen(bool zKopii);
    // The integer value of parameter `numer`.
    int WartoscParametru(int numer);
    // The user and cashier role impositions, alike but for their texts and the other role parameter.
    void NarzucanieRol(TMCfgParam& sender, int index, bool kasjerzy);
    // The name of the record the item holds in the picker list ("?" when the list has no such record); the
    // picker list positioned on it for a choice.
    void NazwaRekorduZListy(TORXListaWyboru list, TMCfgParam& sender, QString& text);
    bool WyborRekorduZListy(TORXListaWyboru list, TMCfgParam& sender);
    // Whether this is a shop of a network whose head office imposes the meat-loss rule.
    bool CentralaNarzucaStraty();
    void WypelnijPamiecParametrow();
    TORXObiektModulu& Obiekt(TORXUslugaWspolna service) { return uslugi_[static_cast<std::size_t>(service)]; }
    TORXObiektModulu& PoleListy(TORXListaWyboru list);
    TDmORXListaElementow& ListaWyboru(TORXListaWyboru list, int rodzaj, bool dlaWyboru);
    TDateTime Teraz() const;
    bool CzyPrzydzialMagazynow();
    void PrzekazJezykBibliotekom();

    std::unique_ptr<TCfgHandlerRegistry> procedury_;
    mutable std::unique_ptr<TMPicList> picListElementy_;
    // The picker lists whose refresh failed while a name was shown.
    std::array<bool, kLiczbaListWyboru> listaNieWczytana_{};
    std::unique_ptr<TORXBuforTowarow> wlasnyBuforTowarow_;
    std::array<TORXObiektModulu, kLiczbaUslugWspolnych> uslugi_;
    std::unique_ptr<TMacSetOfIntegers> wybraneId_;
    std::unique_ptr<QStringList> wybraneTeksty_;
    std::array<TMCfgParam*, kLastParameterNumber + 1> pamiec_{};
    bool kontrolaCentralnaWlaczona_ = false;
    // The contractor whose name CfgParamsKthGetText showed last: its id (-1: none loaded) and name ("?" when
    // the id named no contractor).
    int kontrahentId_ = -1;
    QString kontrahentNazwa_;
};
