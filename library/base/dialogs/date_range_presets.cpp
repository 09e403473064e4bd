// library/base/dialogs/date_range_presets.cpp
#include "library/base/dialogs/date_range_presets.h"

#include "library/base/settings_root.h"
#include "platform/foundation/convert_error.h"
#include "platform/foundation/date_tools.h"
#include "platform/system/registry.h"

#include <atomic>
#include <iterator>
#include <mutex>

namespace {

using Preset = TORXUstawieniaZakresuDat;

const QString kRegistryBase = OrxSettingsKey(QStringLiteral("Wykazy\\ZakresListyDokumentow\\"));

// The registry letter of each range type, by value. PlatneDoTerminu is stored as T and PlatneDoDnia as P (the
// reverse of their dialog keys); stored defaults depend on this pairing.
constexpr char kLetters[] = {'W', 'Y', 'D', 'O', 'A', 'Z', 'T', 'P'};

const QString kJakiZakres = QStringLiteral("JakiZakres");
const QString kIleOstatnichDni = QStringLiteral("IleOstatnichDni");
const QString kPrzyszloscTez = QStringLiteral("PrzyszloscTez");
const QString kDataPoczatkowa = QStringLiteral("DataPoczatkowa");
const QString kPoczatekZakresu = QStringLiteral("PoczatekZakresu");
const QString kKoniecZakresu = QStringLiteral("KoniecZakresu");
const QString kTerminPlatnosci = QStringLiteral("TerminPlatnosci");
const QString kDataPlatnosci = QStringLiteral("DataPlatnosci");

std::atomic<TDateTime> fixedToday{kNoDate};

TDateTime today() {
    const TDateTime fixed = fixedToday.load();
    return fixed != kNoDate ? fixed : Today();
}

std::mutex dialogMutex;
Preset::Dialog& dialogSlot() {
    static Preset::Dialog dialog;
    return dialog;
}

bool isPayment(std::int32_t type) { return type == Preset::PlatneDoTerminu || type == Preset::PlatneDoDnia; }

std::int32_t clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool hasString(const TMRegistry& registry, const QString& name) {
    const TRegDataType type = registry.GetDataType(name);
    return type == TRegDataType::rdString || type == TRegDataType::rdExpandString;
}

bool hasInteger(const TMRegistry& registry, const QString& name) {
    return registry.GetDataType(name) == TRegDataType::rdInteger;
}

}  // namespace

TORXUstawieniaZakresuDat::TORXUstawieniaZakresuDat(std::int32_t rodzaj) : Rodzaj(rodzaj) { UstawDomyslne(false); }

void TORXUstawieniaZakresuDat::Kopiuj(const TORXUstawieniaZakresuDat& other) {
    const std::int32_t rodzaj = Rodzaj;
    *this = other;
    Rodzaj = rodzaj;
}

void TORXUstawieniaZakresuDat::UstawDomyslne(bool zPlatnosciami) {
    const TDateTime day = today();
    if (Rodzaj != 0)
        JakiZakres = Wszystkie;
    else
        JakiZakres = zPlatnosciami ? PlatneDoTerminu : Dzisiaj;
    IleOstatnichDni = 7;
    PrzyszloscTez = true;
    DataPoczatkowa = day;
    PoczatekZakresu = day;
    KoniecZakresu = day;
    DataPlatnosci = day;
    TerminPlatnosci = 0;
    if (Rodzaj == 0)
        Popraw(zPlatnosciami);
}

void TORXUstawieniaZakresuDat::UstawZDat(TDateTime from, TDateTime to) {
    UstawDomyslne(false);
    if (IsEmptyDate(from)) {
        JakiZakres = Wszystkie;
    } else if (IsEmptyDate(to) || TdtTools::DateCompare(to, from) < 0) {
        JakiZakres = OdDaty;
        DataPoczatkowa = from;
        PrzyszloscTez = true;
    } else {
        JakiZakres = Zakres;
        PoczatekZakresu = from;
        KoniecZakresu = to;
    }
    Popraw(false);
}

void TORXUstawieniaZakresuDat::Popraw(bool zPlatnosciami) {
    if (static_cast<std::uint32_t>(JakiZakres) > static_cast<std::uint32_t>(PlatneDoDnia) ||
        (isPayment(JakiZakres) && !zPlatnosciami))
        JakiZakres = Wszystkie;
    IleOstatnichDni = clamp(IleOstatnichDni, 0, 9999);
    const TDateTime day = today();
    if (DataPoczatkowa > day)
        DataPoczatkowa = day;
    if (PoczatekZakresu > KoniecZakresu)
        PoczatekZakresu = KoniecZakresu;
    TerminPlatnosci = clamp(TerminPlatnosci, -999, 999);
}

void TORXUstawieniaZakresuDat::PobierzDaty(TDateTime& from, TDateTime& to, bool zPlatnosciami, bool& platnosc) {
    platnosc = false;
    if (Rodzaj == 0)
        Popraw(zPlatnosciami);
    const TDateTime day = today();
    const TDateTime openEnd = kNoDate;
    switch (JakiZakres) {
    case Wczorajszy:
        from = day - 1;
        to = PrzyszloscTez ? openEnd : day - 1;
        break;
    case Dzisiaj:
        from = day;
        to = PrzyszloscTez ? openEnd : day;
        break;
    case OstatnieDni:
        from = day - IleOstatnichDni;
        to = PrzyszloscTez ? openEnd : day;
        break;
    case OdDaty:
        from = DataPoczatkowa;
        to = PrzyszloscTez ? openEnd : day;
        break;
    case Zakres:
        from = PoczatekZakresu;
        to = KoniecZakresu;
        break;
    case PlatneDoTerminu:
        from = kNoDate;
        to = day + TerminPlatnosci;
        platnosc = true;
        break;
    case PlatneDoDnia:
        from = kNoDate;
        to = DataPlatnosci;
        platnosc = true;
        break;
    default:  // Wszystkie, and a type outside the table in a preset used as it stands
        from = kNoDate;
        to = kNoDate;
        break;
    }
}

void TORXUstawieniaZakresuDat::Opisz(QString& label, QString& text, bool colon, bool shortForm, bool zPlatnosciami) {
    Popraw(zPlatnosciami);
    TDateTime from = kNoDate;
    TDateTime to = kNoDate;
    bool platnosc = false;
    PobierzDaty(from, to, zPlatnosciami, platnosc);
    const auto shown = [](TDateTime d) { return TdtTools::ToString(d, TdtTools::kFormDate); };

    label = platnosc ? QStringLiteral("Płatne") : QStringLiteral("Data");
    if (colon)
        label += QLatin1Char(':');

    if (platnosc)
        text = QStringLiteral("do ") + shown(to);
    else if (from == 0 && to == 0)
        text = shortForm ? QStringLiteral("wszystko") : QStringLiteral("wszystkie dokumenty");
    else if (TdtTools::DateCompare(from, to) == 0)
        text = shown(from);
    else if (IsEmptyDate(to))
        text = QStringLiteral("od ") + shown(from);
    else if (shortForm)
        text = shown(from) + QStringLiteral(" - ") + shown(to);
    else
        text = QStringLiteral("od ") + shown(from) + QStringLiteral(" do ") + shown(to);
}

void TORXUstawieniaZakresuDat::ZapiszWRejestrze(const QString& key) const {
    const QString path = kRegistryBase + key.trimmed();
    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    if (!registry.OpenKey(path, true))
        throw ERegistryException(QStringLiteral("Nie można utworzyć klucza rejestru \"%1\"").arg(path));
    registry.WriteString(kJakiZakres, PobierzLitereZakresu(JakiZakres));
    registry.WriteInteger(kIleOstatnichDni, IleOstatnichDni);
    registry.WriteInteger(kPrzyszloscTez, PrzyszloscTez ? 1 : 0);
    registry.WriteString(kDataPoczatkowa, PobierzTekstDaty(DataPoczatkowa));
    registry.WriteString(kPoczatekZakresu, PobierzTekstDaty(PoczatekZakresu));
    registry.WriteString(kKoniecZakresu, PobierzTekstDaty(KoniecZakresu));
    registry.WriteInteger(kTerminPlatnosci, TerminPlatnosci);
    registry.WriteString(kDataPlatnosci, PobierzTekstDaty(DataPlatnosci));
    registry.CloseKey();
}

void TORXUstawieniaZakresuDat::WczytajZRejestru(const QString& key, bool zPlatnosciami) {
    UstawDomyslne(zPlatnosciami);
    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    try {
        if (!registry.OpenKeyReadOnly(kRegistryBase + key.trimmed()))
            return;
        if (hasString(registry, kJakiZakres))
            JakiZakres = PobierzZakresZLitery(registry.ReadString(kJakiZakres), zPlatnosciami);
        if (hasInteger(registry, kIleOstatnichDni))
            IleOstatnichDni = registry.ReadInteger(kIleOstatnichDni);
        if (hasInteger(registry, kPrzyszloscTez))
            PrzyszloscTez = registry.ReadInteger(kPrzyszloscTez) != 0;
        if (hasString(registry, kDataPoczatkowa))
            DataPoczatkowa = PobierzDateZTekstu(registry.ReadString(kDataPoczatkowa));
        if (hasString(registry, kPoczatekZakresu))
            PoczatekZakresu = PobierzDateZTekstu(registry.ReadString(kPoczatekZakresu));
        if (hasString(registry, kKoniecZakresu))
            KoniecZakresu = PobierzDateZTekstu(registry.ReadString(kKoniecZakresu));
        if (hasInteger(registry, kTerminPlatnosci))
            TerminPlatnosci = registry.ReadInteger(kTerminPlatnosci);
        if (hasString(registry, kDataPlatnosci))
            DataPlatnosci = PobierzDateZTekstu(registry.ReadString(kDataPlatnosci));
    } catch (...) {
        Popraw(zPlatnosciami);  // usable after the error
        throw;
    }
    Popraw(zPlatnosciami);
}

bool TORXUstawieniaZakresuDat::Wybierz(const QString& key, bool zPlatnosciami) {
    Dialog dialog;
    {
        std::lock_guard lock(dialogMutex);
        dialog = dialogSlot();
    }
    bool accepted = false;
    try {
        accepted = dialog && dialog(*this, key.trimmed(), zPlatnosciami);
    } catch (...) {
        Popraw(zPlatnosciami);
        throw;
    }
    Popraw(zPlatnosciami);
    return accepted;
}

void TORXUstawieniaZakresuDat::UstawOknoWyboru(Dialog dialog) {
    std::lock_guard lock(dialogMutex);
    dialogSlot() = std::move(dialog);
}

QString PobierzLitereZakresu(std::int32_t jakiZakres) {
    if (jakiZakres < 0 || jakiZakres >= static_cast<std::int32_t>(std::size(kLetters)))
        return QStringLiteral("W");
    return QString(QLatin1Char(kLetters[jakiZakres]));
}

std::int32_t PobierzZakresZLitery(const QString& text, bool zPlatnosciami) {
    const QString letter = text.trimmed().left(1).toUpper();
    if (letter.isEmpty())
        return Preset::Wszystkie;
    for (std::int32_t type = 0; type < static_cast<std::int32_t>(std::size(kLetters)); ++type) {
        if (letter[0] != QLatin1Char(kLetters[type]))
            continue;
        return isPayment(type) && !zPlatnosciami ? Preset::Wszystkie : type;
    }
    return Preset::Wszystkie;
}

QString PobierzTekstDaty(TDateTime date) { return TdtTools::ToString(date, TdtTools::kFormCompact).left(8); }

TDateTime PobierzDateZTekstu(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.size() < 8)
        return today();
    try {
        return TdtTools::Date(TdtTools::FromString(digits.left(8), TdtTools::kFormCompact));
    } catch (const EMConvertError&) {
        return today();
    }
}

PresetTodayOverride::PresetTodayOverride(TDateTime day) : previous_(fixedToday.exchange(TdtTools::Date(day))) {}

PresetTodayOverride::~PresetTodayOverride() { fixedToday.store(previous_); }
