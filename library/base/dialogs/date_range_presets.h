// library/base/dialogs/date_range_presets.h
#pragma once

#include "platform/foundation/date_time.h"

#include <QString>

#include <cstdint>
#include <functional>

// The date-range preset of a list filtered by a date: which documents the user wants to see, in terms that stay
// meaningful from day to day (today's, the last n days', those payable up to today), turned into the bounds of
// a query, a caption text and the user's stored default per list.
//
// A plain value record: owners embed it and copy it with Kopiuj. "Today" is the workstation's local date at
// midnight, taken anew at every call. A bound of 0 is no bound.
class TORXUstawieniaZakresuDat {
public:
    // The range types (JakiZakres), as the dialog's buttons name them. 6 and 7 are the payment presets: their
    // bounds apply to the payment due date, and they are valid only where the caller offers payments.
    static constexpr std::int32_t Wszystkie = 0;
    static constexpr std::int32_t Wczorajszy = 1;
    static constexpr std::int32_t Dzisiaj = 2;
    static constexpr std::int32_t OstatnieDni = 3;
    static constexpr std::int32_t OdDaty = 4;
    static constexpr std::int32_t Zakres = 5;
    static constexpr std::int32_t PlatneDoTerminu = 6;
    static constexpr std::int32_t PlatneDoDnia = 7;

    // Which date of the list the preset is for: 0 the main date (the only kind that is normalised and defaults to
    // Dzisiaj), 1 and 2 further dates (default Wszystkie). Never copied by Kopiuj.
    std::int32_t Rodzaj;
    std::int32_t JakiZakres = Wszystkie;
    std::int32_t IleOstatnichDni = 7;    // 0..9999, the n of OstatnieDni
    bool PrzyszloscTez = true;           // types 1 to 4 have no upper bound
    TDateTime DataPoczatkowa = kNoDate;  // start of OdDaty; never later than today
    TDateTime PoczatekZakresu = kNoDate; // start of Zakres; never later than its end
    TDateTime KoniecZakresu = kNoDate;
    std::int32_t TerminPlatnosci = 0;    // -999..999 days added to today by PlatneDoTerminu
    TDateTime DataPlatnosci = kNoDate;   // the date of PlatneDoDnia

    explicit TORXUstawieniaZakresuDat(std::int32_t rodzaj);

    // Every field of the other preset except Rodzaj.
    void Kopiuj(const TORXUstawieniaZakresuDat& other);
    // The defaults: Dzisiaj for kind 0 (PlatneDoTerminu with payments), Wszystkie for the others; 7 days, future
    // included, every date today, term 0.
    void UstawDomyslne(bool zPlatnosciami);
    // From two fixed dates: no from gives Wszystkie, a to on an earlier day than from (or none) gives OdDaty from
    // `from` with the future included, anything else Zakres from..to.
    void UstawZDat(TDateTime from, TDateTime to);
    // Brings every field into its valid range.
    void Popraw(bool zPlatnosciami);

    // The user's default for the list `key`, from HKEY_CURRENT_USER
    // "SOFTWARE\KALDOR\ORXWin\Wykazy\ZakresListyDokumentow\" + key (trimmed). Missing values and values of another
    // type keep their defaults; the result is always brought into range. A registry error while reading passes
    // to the caller after the preset has been brought into range.
    void WczytajZRejestru(const QString& key, bool zPlatnosciami);
    // Stores the preset (not Rodzaj) as the user's default for `key`. Registry errors pass to the caller.
    void ZapiszWRejestrze(const QString& key) const;
    // Lets the user edit the preset in the date range dialog; true when the user accepted. The preset is brought
    // into range either way. Without a registered dialog nothing is shown and the answer is false.
    bool Wybierz(const QString& key, bool zPlatnosciami);

    // The bounds for a query (0: none) and whether they apply to the payment due date. A kind-0 preset is brought
    // into range first; the others are used as they stand (a range type outside the table counts as Wszystkie).
    void PobierzDaty(TDateTime& from, TDateTime& to, bool zPlatnosciami, bool& platnosc);
    // The texts of a list's caption: the label ("Data" or "Płatne", with ":" when `colon`) and the range ("od
    // 05.03.2024 do 09.03.2024", or "05.03.2024 - 09.03.2024" when `shortForm`). Brings the preset into range.
    void Opisz(QString& label, QString& text, bool colon, bool shortForm, bool zPlatnosciami);

    // The date range dialog, which lives with the forms: it runs on the preset and, when the user accepts, has
    // copied the edited values into it with Kopiuj; it returns whether the user accepted. The dialog's unit
    // registers it at start-up.
    using Dialog = std::function<bool(TORXUstawieniaZakresuDat& preset, const QString& key, bool zPlatnosciami)>;
    static void UstawOknoWyboru(Dialog dialog);
};

// The registry letter of a range type (W Y D O A Z T P); "W" for a value outside 0..7.
QString PobierzLitereZakresu(std::int32_t jakiZakres);
// The range type of a stored letter: the first character after leading blanks, in either case; an unknown or
// missing letter gives Wszystkie, as do T and P without payments.
std::int32_t PobierzZakresZLitery(const QString& text, bool zPlatnosciami);
// The date as 8 digits, yyyymmdd.
QString PobierzTekstDaty(TDateTime date);
// The date of a stored text: its first 8 digits (other characters dropped) as yyyymmdd; today when there are
// fewer than 8 digits or they are no date.
TDateTime PobierzDateZTekstu(const QString& text);

// Where the presets take "today" from. A test fixes the day for the life of the object; otherwise it is the
// local clock's date.
class PresetTodayOverride {
public:
    explicit PresetTodayOverride(TDateTime day);
    ~PresetTodayOverride();
    PresetTodayOverride(const PresetTodayOverride&) = delete;
    PresetTodayOverride& operator=(const PresetTodayOverride&) = delete;

private:
    TDateTime previous_;
};
