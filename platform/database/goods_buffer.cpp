// platform/database/goods_buffer.cpp
#include "platform/database/goods_buffer.h"

#include "platform/database/connection.h"
#include "platform/database/db_error.h"
#include "platform/foundation/field_value.h"
#include "platform/foundation/integer_sets.h"
#include "platform/foundation/number_tools.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Rows fetched by one statement: small enough that a load never holds the whole table as text at once.
constexpr int kFetchPage = 5000;
// Rows put in under one hold of the lock: readers wait at most for this many.
constexpr int kApplyBatch = 500;
// How far back a load looks when the server does not show this role the other sessions' transactions.
constexpr const char* kBlindMargin = "10 minutes";

// Numbers are kept as integers of ten-thousandths: the database's numbers have four decimals, so they stay exact.
constexpr long double kNumberScale = 10000.0L;

enum class Kind { Integer, Number, Date, Text };

struct Column {
    const char* name;
    Kind kind;
    const char* sql;  // the expression that selects it; the goods row is "T"
};

// The columns held for each goods item, in the order they are selected. TowId comes first.
constexpr Column kColumns[] = {
    {"TowId", Kind::Integer, "T.TowId"},
    {"JMId", Kind::Integer, "T.JMId"},
    {"AsId", Kind::Integer, "T.AsId"},
    {"KatId", Kind::Integer, "T.KatId"},
    {"Producent", Kind::Integer, "T.Producent"},
    {"ArtId", Kind::Integer, "T.ArtId"},
    {"KrajIdPochodzenia", Kind::Integer, "T.KrajIdPochodzenia"},
    {"OpakId", Kind::Integer, "(select P.OpakId from Powiazanie P where P.TowId = T.TowId)"},
    {"TypTowaru", Kind::Integer, "T.TypTowaru"},
    {"SledzPartii", Kind::Integer, "T.SledzPartii"},
    {"Aktywny", Kind::Integer, "T.Aktywny"},
    {"Stawka", Kind::Integer, "T.Stawka"},
    {"BlokZmian", Kind::Integer, "T.BlokZmian"},
    {"BlokDostawcow", Kind::Integer, "T.BlokDostawcow"},
    {"BlokCenSp", Kind::Integer, "T.BlokCenSp"},
    {"BlokCenyZak", Kind::Integer, "T.BlokCenyZak"},
    {"OpcjaMarzy", Kind::Integer, "T.OpcjaMarzy"},
    {"OpcjaRabatu", Kind::Integer, "T.OpcjaRabatu"},
    {"OpcjaNarzutu", Kind::Integer, "T.OpcjaNarzutu"},
    {"CenaOtwarta", Kind::Integer, "T.CenaOtwarta"},
    {"PoziomCen", Kind::Integer, "T.PoziomCen"},
    {"PrefPLU", Kind::Integer, "T.PrefPLU"},
    {"StatusZam", Kind::Integer, "T.StatusZam"},
    {"UkrycNaKasie", Kind::Integer, "T.UkrycNaKasie"},
    {"WysylacNaSklepInternetowy", Kind::Integer, "T.WysylacNaSklepInternetowy"},
    {"Akcyzowy", Kind::Integer, "T.Akcyzowy"},
    {"NrDrukarki", Kind::Integer, "T.NrDrukarki"},
    {"ObslugaPartii", Kind::Integer, "T.ObslugaPartii"},
    {"Przeznaczenie", Kind::Integer, "T.Przeznaczenie"},
    {"KodGlownyCentralny", Kind::Integer, "T.KodGlownyCentralny"},
    {"TermWazn", Kind::Integer, "T.TermWazn"},
    {"Waga", Kind::Integer, "T.Waga"},
    {"Szerokosc", Kind::Integer, "T.Szerokosc"},
    {"Wysokosc", Kind::Integer, "T.Wysokosc"},
    {"Glebokosc", Kind::Integer, "T.Glebokosc"},
    {"NowoscPrzez", Kind::Integer, "T.NowoscPrzez"},
    {"IleKodowDodatkowych", Kind::Integer, "(select count(*) from KodDod K where K.TowId = T.TowId)"},
    {"CenaEw", Kind::Number, "T.CenaEw"},
    {"CenaDet", Kind::Number, "T.CenaDet"},
    {"CenaHurt", Kind::Number, "T.CenaHurt"},
    {"CenaNoc", Kind::Number, "T.CenaNoc"},
    {"CenaDod", Kind::Number, "T.CenaDod"},
    {"MinCenaSp", Kind::Number, "T.MinCenaSp"},
    {"Marza", Kind::Number, "T.Marza"},
    {"HurtRabat", Kind::Number, "T.HurtRabat"},
    {"NocNarzut", Kind::Number, "T.NocNarzut"},
    {"IleWCalosci", Kind::Number, "T.IleWCalosci"},
    {"IleWZgrzewce", Kind::Number, "T.IleWZgrzewce"},
    {"IleWOpak", Kind::Number, "(select P.IleWOpak from Powiazanie P where P.TowId = T.TowId)"},
    // The stock of the current warehouses: "%1" becomes the warehouse condition.
    {"Ilosc", Kind::Number, "(select sum(I.StanMag) from Istw I where I.TowId = T.TowId%1)"},
    {"IloscZBlokada", Kind::Number,
     "(select sum(I.StanMag + greatest(0, I.BlokadaMag)) from Istw I where I.TowId = T.TowId%1)"},
    {"Zmiana", Kind::Date, "T.Zmiana"},
    {"ZmianaIstotna", Kind::Date, "T.ZmianaIstotna"},
    {"ZmianaTylkoCen", Kind::Date, "T.ZmianaTylkoCen"},
    {"NowoscOd", Kind::Date, "T.NowoscOd"},
    {"Kod", Kind::Text, "T.Kod"},
    {"Nazwa", Kind::Text, "T.Nazwa"},
    {"CKU", Kind::Text, "T.CKU"},
    {"Skrot", Kind::Text, "T.Skrot"},
    {"Indeks1", Kind::Text, "T.Indeks1"},
    {"Indeks2", Kind::Text, "T.Indeks2"},
    {"KodCN", Kind::Text, "T.KodCN"},
    {"GrupaGTU", Kind::Text, "T.GrupaGTU"},
    {"Opis1", Kind::Text, "T.Opis1"},
    {"Opis2", Kind::Text, "T.Opis2"},
    {"Opis3", Kind::Text, "T.Opis3"},
    {"Opis4", Kind::Text, "T.Opis4"},
    {"SubsysKoduGlownego", Kind::Text, "T.SubsysKoduGlownego"},
    {"KodZgrzewki", Kind::Text, "T.KodZgrzewki"},
    {"Rezerwa1", Kind::Text, "T.Rezerwa1"},
    {"Rezerwa2", Kind::Text, "T.Rezerwa2"},
    {"Notatka2", Kind::Text, "(select N.Tekst from Notatki N where N.TowId = T.TowId and N.Kolejnosc = 2)"},
    {"Notatka4", Kind::Text, "(select N.Tekst from Notatki N where N.TowId = T.TowId and N.Kolejnosc = 4)"},
    {"Notatka135", Kind::Text, "(select N.Tekst from Notatki N where N.TowId = T.TowId and N.Kolejnosc = 135)"},
    {"Notatka138", Kind::Text, "(select N.Tekst from Notatki N where N.TowId = T.TowId and N.Kolejnosc = 138)"},
    {"Notatka140", Kind::Text, "(select N.Tekst from Notatki N where N.TowId = T.TowId and N.Kolejnosc = 140)"},
    {"Notatka143", Kind::Text, "(select N.Tekst from Notatki N where N.TowId = T.TowId and N.Kolejnosc = 143)"},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

constexpr int countOf(Kind kind) {
    int n = 0;
    for (const Column& c : kColumns)
        if (c.kind == kind) ++n;
    return n;
}
constexpr int kIntegers = countOf(Kind::Integer);
constexpr int kWide = countOf(Kind::Number) + countOf(Kind::Date);  // numbers and dates share 64-bit slots
constexpr int kTexts = countOf(Kind::Text);

// Where each column's value sits in an item: its slot among the values of its storage.
struct Slots {
    int of[kColumnCount];
};
constexpr Slots kSlots = [] {
    Slots s{};
    int integers = 0, wide = 0, texts = 0;
    for (int i = 0; i < kColumnCount; ++i) {
        switch (kColumns[i].kind) {
        case Kind::Integer: s.of[i] = integers++; break;
        case Kind::Number:
        case Kind::Date: s.of[i] = wide++; break;
        case Kind::Text: s.of[i] = texts++; break;
        }
    }
    return s;
}();

constexpr int columnIndex(const char* name) {
    for (int i = 0; i < kColumnCount; ++i) {
        const char* a = kColumns[i].name;
        const char* b = name;
        while (*a && *a == *b) ++a, ++b;
        if (*a == *b) return i;
    }
    return -1;
}
constexpr int kTowId = columnIndex("TowId");
constexpr int kAsId = columnIndex("AsId");
constexpr int kKatId = columnIndex("KatId");
constexpr int kJMId = columnIndex("JMId");
constexpr int kProducent = columnIndex("Producent");
constexpr int kArtId = columnIndex("ArtId");
constexpr int kAktywny = columnIndex("Aktywny");
constexpr int kTypTowaru = columnIndex("TypTowaru");
constexpr int kWysylacNaSI = columnIndex("WysylacNaSklepInternetowy");
constexpr int kIleKodowDodatkowych = columnIndex("IleKodowDodatkowych");
constexpr int kIlosc = columnIndex("Ilosc");
constexpr int kIloscZBlokada = columnIndex("IloscZBlokada");
constexpr int kZmiana = columnIndex("Zmiana");
constexpr int kNowoscOd = columnIndex("NowoscOd");
constexpr int kNowoscPrzez = columnIndex("NowoscPrzez");
constexpr int kKod = columnIndex("Kod");
constexpr int kRezerwa2 = columnIndex("Rezerwa2");
static_assert(kTowId == 0 && kRezerwa2 >= 0 && kNowoscOd >= 0 && kIloscZBlokada >= 0);

// Columns that are not stored as they are but worked out when read.
enum Derived {
    kAsortyment = kColumnCount,
    kKategoria,
    kJM,
    kPrecyzja,
    kNazwaProducenta,
    kArtNazwa,
    kCzyNowosc,
    kUbytki,
    kDodRabatNaKasach,
    kMinRabatZReki,
    kMaxRabatZReki,
    kComputedBase  // columns installed by library code follow, in the order they were installed
};

QString lowerName(const QString& name) { return name.toLower(); }

const QHash<QString, int>& namedColumns() {
    static const QHash<QString, int> names = [] {
        QHash<QString, int> n;
        for (int i = 0; i < kColumnCount; ++i) n.insert(lowerName(QString::fromLatin1(kColumns[i].name)), i);
        const std::pair<const char*, int> extra[] = {
            {"Asortyment", kAsortyment},
            {"Kategoria", kKategoria},
            {"JM", kJM},
            {"Precyzja", kPrecyzja},
            {"NazwaProducenta", kNazwaProducenta},
            {"ArtNazwa", kArtNazwa},
            {"CzyNowosc", kCzyNowosc},
            {"Ubytki", kUbytki},
            {"DodRabatNaKasach", kDodRabatNaKasach},
            {"RabatKasowy", kDodRabatNaKasach},
            {"MinRabatZReki", kMinRabatZReki},
            {"MaxRabatZReki", kMaxRabatZReki},
            {"StareCeny", columnIndex("Notatka2")},
            {"StaraCenaZak", columnIndex("Notatka4")},
            {"PodlegaMPP", columnIndex("Notatka140")},
            {"TowarZTarmik", columnIndex("Notatka143")},
        };
        for (const auto& [name, column] : extra) n.insert(lowerName(QString::fromLatin1(name)), column);
        return n;
    }();
    return names;
}

// The columns library code installs, and the weighed-code test; set at start-up, read by every buffer.
struct Installed {
    std::mutex mutex;
    std::vector<std::pair<QString, TORXBuforTowarow::TORXPoleWyliczane>> computed;
    TORXBuforTowarow::TORXTestKoduWazonego weighed;
};
Installed& installed() {
    static Installed i;
    return i;
}

[[noreturn]] void raise(const QString& text) { throw EORXDBError(ORXDBErrorCode::NoGoodsItem, text); }

// A number of the server ("12.5000", "-3") as ten-thousandths; the database's numbers have four decimals.
std::optional<qint64> parseNumber(const QString& text) {
    qint64 digits = 0;
    qint8 scale = 0;
    if (TMFieldValues::TMDecimal::ReadPlainDigits(text, digits, scale) && scale <= 4)
        return digits * static_cast<qint64>(TMFieldValues::kPowersOfTen[4 - scale]);
    // Anything else (more decimals, a sum's long fraction): through its value, rounded.
    const long double value = TxfTools::Value(text, std::numeric_limits<long double>::quiet_NaN());
    if (std::isnan(value)) return std::nullopt;
    return std::llround(value * kNumberScale);
}

// A date of the server ("2024-03-05 14:30:00.25") as a day count.
std::optional<TDateTime> parseDate(const QString& text) {
    try {
        const TMFieldValues::TMValue value = TMFieldValues::ToFieldType(text, TMFieldType::ftDateTime);
        if (const auto* date = std::get_if<TMFieldValues::TMDateValue>(&value)) return date->value;
    } catch (const EMException&) {
    }
    return std::nullopt;
}

// The k-th ";"-separated word of a packed text, trimmed, read as a number; 0 when it is none.
long double packedFraction(const QString& packed, int k) {
    const QStringList words = packed.trimmed().split(u';');
    return k < words.size() ? TxfTools::Value(words[k].trimmed(), 0) : 0;
}

// A discount of the packed texts: 0 ... 0.9999, four decimals.
long double clampedDiscount(long double value) {
    value = std::round(value * 10000.0L) / 10000.0L;
    return std::clamp(value, 0.0L, 0.9999L);
}

QString intArray(const std::vector<int>& ids) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(ids.size()));
    for (int id : ids) texts << QString::number(id);
    return u'{' + texts.join(u',') + u'}';
}

}  // namespace

// --- the items ---------------------------------------------------------------------------------------------------

struct TORXBuforTowarow::Item {
    qint32 integers[kIntegers];
    qint64 wide[kWide];
    QString texts[kTexts];
    quint64 nulls[(kColumnCount + 63) / 64] = {};
    quint64 ticket = 0;  // which fetch this copy came from: an older fetch never overwrites a newer one

    bool isNull(int column) const { return (nulls[column / 64] >> (column % 64)) & 1U; }
    void setNull(int column, bool null) {
        const quint64 bit = quint64{1} << (column % 64);
        nulls[column / 64] = null ? nulls[column / 64] | bit : nulls[column / 64] & ~bit;
    }
    int integer(int column) const { return isNull(column) ? 0 : integers[kSlots.of[column]]; }
    long double number(int column) const {
        return isNull(column) ? 0 : static_cast<long double>(wide[kSlots.of[column]]) / kNumberScale;
    }
    TDateTime date(int column) const { return isNull(column) ? 0 : std::bit_cast<double>(wide[kSlots.of[column]]); }
    const QString& text(int column) const { return texts[kSlots.of[column]]; }
    int towId() const { return integers[kSlots.of[kTowId]]; }
};

// The names the goods rows refer to, each table read whole when its marker moves.
struct TORXBuforTowarow::Dictionaries {
    QHash<int, QString> asortymenty;
    QHash<int, QString> kategorie;
    QHash<int, std::pair<QString, int>> jednostki;  // name and precision
    QHash<int, QString> producenci;
    QHash<int, QString> artykuly;
    QString markers[5];
};

struct TORXBuforTowarow::Fetched {
    quint64 ticket = 0;
    std::vector<std::unique_ptr<Item>> items;
};

namespace {
std::atomic<quint64> gTickets{0};

// Turns the text values of one result row into an item.
std::unique_ptr<TORXBuforTowarow::Item> makeItem(const TMRawRow& row, quint64 ticket) {
    auto item = std::make_unique<TORXBuforTowarow::Item>();
    item->ticket = ticket;
    for (int i = 0; i < kColumnCount; ++i) {
        const std::optional<QString>& value = row[static_cast<std::size_t>(i)];
        const int slot = kSlots.of[i];
        bool null = !value.has_value();
        switch (kColumns[i].kind) {
        case Kind::Integer: {
            bool ok = false;
            item->integers[slot] = null ? 0 : value->toInt(&ok);
            null = null || !ok;
            break;
        }
        case Kind::Number: {
            const std::optional<qint64> n = null ? std::nullopt : parseNumber(*value);
            item->wide[slot] = n.value_or(0);
            null = !n;
            break;
        }
        case Kind::Date: {
            const std::optional<TDateTime> d = null ? std::nullopt : parseDate(*value);
            item->wide[slot] = std::bit_cast<qint64>(d.value_or(0.0));
            null = !d;
            break;
        }
        case Kind::Text:
            if (!null) item->texts[slot] = *value;
            break;
        }
        item->setNull(i, null);
    }
    return item;
}
}  // namespace

// --- the index ---------------------------------------------------------------------------------------------------

bool TORXBufTowIdxTowId::Contains(int towId, int& position) const {
    const auto found = positions_.find(towId);
    position = found == positions_.end() ? notFound_ : found->second;
    return found != positions_.end();
}

// --- construction ------------------------------------------------------------------------------------------------

TORXBuforTowarow::TORXBuforTowarow(TORXBazaDanych& db) : db_(db), names_(std::make_unique<Dictionaries>()) {}

TORXBuforTowarow::~TORXBuforTowarow() = default;

void TORXBuforTowarow::UstawPoleWyliczane(const QString& name, TORXPoleWyliczane compute) {
    Installed& i = installed();
    std::lock_guard guard(i.mutex);
    for (auto& [existing, fn] : i.computed)
        if (existing.compare(name, Qt::CaseInsensitive) == 0) {
            fn = std::move(compute);
            return;
        }
    i.computed.emplace_back(name, std::move(compute));
}

void TORXBuforTowarow::UstawTestKoduWazonego(TORXTestKoduWazonego test) {
    Installed& i = installed();
    std::lock_guard guard(i.mutex);
    i.weighed = std::move(test);
}

bool TORXBuforTowarow::GetCzyWczytany() const { return loaded_; }

int TORXBuforTowarow::IleJestTowarow() const { return count_; }

// --- fetching ----------------------------------------------------------------------------------------------------

QString TORXBuforTowarow::StockCondition() const {
    std::lock_guard guard(lock_);
    return stockCondition_;
}

TORXBuforTowarow::Fetched TORXBuforTowarow::Fetch(const QString& condition,
                                                  const std::vector<std::optional<QString>>& params, int afterId,
                                                  int limit) {
    static const QString selectList = [] {
        QStringList list;
        for (const Column& c : kColumns) list << QString::fromLatin1(c.sql);
        return list.join(QStringLiteral(",\r\n       "));
    }();
    const QString stock = StockCondition();
    QString sql = QStringLiteral("/* Bufor towarow */\r\nselect ") + QString(selectList).replace(QStringLiteral("%1"), stock) +
                  QStringLiteral("\r\nfrom Towar T\r\nwhere T.TowId > %1").arg(afterId);
    if (!condition.isEmpty()) sql += QStringLiteral("\r\n  and (") + condition + u')';
    sql += QStringLiteral("\r\norder by T.TowId");
    if (limit > 0) sql += QStringLiteral("\r\nlimit %1").arg(limit);

    Fetched fetched;
    fetched.ticket = ++gTickets;
    const TORXResult result = db_.Execute(sql, params);
    fetched.items.reserve(result.rows.size());
    for (const TMRawRow& row : result.rows) fetched.items.push_back(makeItem(row, fetched.ticket));
    return fetched;
}

// The oldest moment a row not yet seen may carry as its stamp: the server's time, or the start of the oldest
// transaction still open in another session when that is earlier (its rows become visible only when it
// commits), one second back for the stamp's rounding.
QString TORXBuforTowarow::TakeWatermark() {
    const TORXResult result = db_.Execute(QStringLiteral(
        "select (least(getdate(), (select min(xact_start)::timestamp from pg_stat_activity\r\n"
        "                          where datname = current_database() and pid <> pg_backend_pid()\r\n"
        "                            and xact_start is not null)) - interval '1 second')::text,\r\n"
        "       (getdate() - interval '%1')::text,\r\n"
        "       pg_has_role(current_user, 'pg_read_all_stats', 'member')\r\n"
        "       or (select rolsuper from pg_roles where rolname = current_user)")
                                                 .arg(QLatin1String(kBlindMargin)));
    const TMRawRow& row = result.rows.at(0);
    const bool seesOthers = row.at(2).value_or(QString()) == QStringLiteral("t");
    if (seesOthers) return row.at(0).value_or(QString());
    if (!blindLogged_.exchange(true))
        db_.LogujKomunikat(QStringLiteral("Bufor towarów: rola %1 nie widzi transakcji innych sesji "
                                          "(pg_read_all_stats); zmiany są odczytywane z zapasem %2")
                               .arg(db_.GetNazwaUzytkownika(), QLatin1String(kBlindMargin)));
    return row.at(1).value_or(QString());
}

void TORXBuforTowarow::RefreshDictionaries(bool force) {
    static const char* const kMarkers =
        "select (select count(*) || ':' || coalesce(sum(hashtext(AsId || ':' || coalesce(Nazwa, ''))), 0) from Asort),\r\n"
        "       (select count(*) || ':' || coalesce(sum(hashtext(KatId || ':' || coalesce(Nazwa, ''))), 0) from Kategoria),\r\n"
        "       (select count(*) || ':' || coalesce(sum(hashtext(JMId || ':' || coalesce(Nazwa, '') || ':' || Precyzja)), 0) from JM),\r\n"
        "       (select count(*) || ':' || coalesce(sum(hashtext(KontrId || ':' || coalesce(Nazwa, ''))), 0) from Kontrahent),\r\n"
        "       (select count(*) || ':' || coalesce(sum(hashtext(ArtId || ':' || coalesce(ArtNazwa, ''))), 0) from Artykul)";
    const TORXResult markers = db_.Execute(QString::fromLatin1(kMarkers));
    const TMRawRow& now = markers.rows.at(0);

    auto fresh = std::make_unique<Dictionaries>();
    {
        std::lock_guard guard(lock_);
        *fresh = *names_;
    }
    bool changed = false;
    const auto moved = [&](int k) {
        const QString marker = now.at(static_cast<std::size_t>(k)).value_or(QString());
        if (!force && marker == fresh->markers[k]) return false;
        fresh->markers[k] = marker;
        changed = true;
        return true;
    };
    const auto readNames = [&](const char* sql, QHash<int, QString>& into) {
        into.clear();
        for (const TMRawRow& row : db_.Execute(QString::fromLatin1(sql)).rows)
            into.insert(row.at(0).value_or(QString()).toInt(), row.at(1).value_or(QString()));
    };
    if (moved(0)) readNames("select AsId, Nazwa from Asort", fresh->asortymenty);
    if (moved(1)) readNames("select KatId, Nazwa from Kategoria", fresh->kategorie);
    if (moved(2)) {
        fresh->jednostki.clear();
        for (const TMRawRow& row : db_.Execute(QStringLiteral("select JMId, Nazwa, Precyzja from JM")).rows)
            fresh->jednostki.insert(row.at(0).value_or(QString()).toInt(),
                                    {row.at(1).value_or(QString()), row.at(2).value_or(QString()).toInt()});
    }
    if (moved(3))
        readNames("select KontrId, Nazwa from Kontrahent\r\n"
                  "where KontrId in (select Producent from Towar where Producent is not null)",
                  fresh->producenci);
    if (moved(4)) readNames("select ArtId, ArtNazwa from Artykul", fresh->artykuly);
    if (!changed) return;
    std::lock_guard guard(lock_);
    names_ = std::move(fresh);
}

// --- loading -----------------------------------------------------------------------------------------------------

void TORXBuforTowarow::Apply(Fetched& rows, const std::vector<int>& gone, const TORXPostepWczytywania& progress,
                             void* data, int fromPosition, int toPosition) {
    const std::size_t total = rows.items.size() + gone.size();
    std::size_t done = 0;
    bool unknownProducer = false;
    for (std::size_t start = 0; start < rows.items.size(); start += kApplyBatch) {
        const std::size_t end = std::min(rows.items.size(), start + kApplyBatch);
        {
            std::lock_guard guard(lock_);
            for (std::size_t i = start; i < end; ++i) {
                std::unique_ptr<Item>& item = rows.items[i];
                const int id = item->towId();
                if (!item->isNull(kProducent) && !names_->producenci.contains(item->integer(kProducent)))
                    unknownProducer = true;
                const auto found = positions_.find(id);
                if (found == positions_.end()) {
                    positions_.emplace(id, static_cast<int>(items_.size()));
                    items_.push_back(std::move(item));
                } else if (items_[static_cast<std::size_t>(found->second)]->ticket <= item->ticket) {
                    items_[static_cast<std::size_t>(found->second)] = std::move(item);
                }
            }
            count_ = static_cast<int>(items_.size());
        }
        done = end;
        if (progress)
            progress(data, fromPosition + static_cast<int>((toPosition - fromPosition) * done / std::max<std::size_t>(total, 1)),
                     QStringLiteral("Wczytywanie towarów: %1 z %2").arg(done).arg(total));
    }
    if (!gone.empty()) {
        std::lock_guard guard(lock_);
        for (int id : gone) Remove(id);
        count_ = static_cast<int>(items_.size());
    }
    if (unknownProducer) {
        // A producer chosen since the names were read: the next load reads the producers again.
        std::lock_guard guard(lock_);
        names_->markers[3].clear();
    }
}

void TORXBuforTowarow::Remove(int towId) {
    const auto found = positions_.find(towId);
    if (found == positions_.end()) return;
    const std::size_t at = static_cast<std::size_t>(found->second);
    positions_.erase(found);
    if (at + 1 != items_.size()) {
        items_[at] = std::move(items_.back());
        positions_[items_[at]->towId()] = static_cast<int>(at);
    }
    items_.pop_back();
}

void TORXBuforTowarow::WczytajZmiany(const TORXPostepWczytywania& progress, void* data) {
    std::unique_lock loading(loading_, std::try_to_lock);
    if (!loading.owns_lock()) {
        // Another thread is loading and may be waiting for the connection, which this thread's open transaction
        // holds: waiting here would never end. That load brings in what the other sessions committed.
        if (db_.GetCzyWTransakcji()) return;
        loading.lock();
    }
    // What a transaction still open shows may yet be rolled back: read again by the next load.
    const bool inTransaction = db_.GetCzyWTransakcji();
    if (progress) progress(data, 0, QStringLiteral("Sprawdzanie zmian towarów"));
    if (loaded_ && !loadedInTransaction_) {
        LoadChanges(progress, data, inTransaction);
    } else {
        LoadAll(progress, data);
        loadedInTransaction_ = inTransaction;
    }
    if (progress) progress(data, 100, QStringLiteral("Bufor towarów jest aktualny"));
}

void TORXBuforTowarow::EnsureLoaded() {
    if (loaded_) return;
    std::lock_guard loading(loading_);
    if (!loaded_) LoadAll({}, nullptr);
}

void TORXBuforTowarow::LoadAll(const TORXPostepWczytywania& progress, void* data) {
    const QString watermark = TakeWatermark();
    RefreshDictionaries(true);
    const TORXResult counted = db_.Execute(QStringLiteral("select count(*) from Towar"));
    const long long total = std::max(1LL, counted.Scalar().toLongLong());
    std::vector<int> seen;
    int after = 0;
    long long read = 0;
    for (;;) {
        Fetched page = Fetch({}, {}, after, kFetchPage);
        if (page.items.empty()) break;
        after = page.items.back()->towId();
        for (const auto& item : page.items) seen.push_back(item->towId());
        const int from = static_cast<int>(std::min(99LL, 5 + 90 * read / total));
        read += static_cast<long long>(page.items.size());
        const int to = static_cast<int>(std::min(99LL, 5 + 90 * read / total));
        if (progress) progress(data, from, QStringLiteral("Pobrano towarów: %1").arg(read));
        Apply(page, {}, progress, data, from, to);
    }
    // Goods held from before (a reload of one item, an earlier stopped load) that the database no longer has.
    std::sort(seen.begin(), seen.end());
    std::vector<int> gone;
    {
        std::lock_guard guard(lock_);
        for (const auto& item : items_)
            if (!std::binary_search(seen.begin(), seen.end(), item->towId())) gone.push_back(item->towId());
        for (int id : gone) Remove(id);
        count_ = static_cast<int>(items_.size());
        tentative_.clear();
    }
    highestId_ = seen.empty() ? 0 : seen.back();
    watermark_ = watermark;
    loaded_ = true;
}

void TORXBuforTowarow::LoadChanges(const TORXPostepWczytywania& progress, void* data, bool inTransaction) {
    const QString watermark = TakeWatermark();
    RefreshDictionaries(false);
    std::vector<int> tentative;
    {
        std::lock_guard guard(lock_);
        tentative = tentative_;
    }
    // One index look-up per kind of change (an "or" of them would have the server read every goods row).
    const QString condition = QStringLiteral(
        "T.TowId in (select C.TowId from Towar C where C.Zmiana >= $1::timestamp\r\n"
        "            union all select C.TowId from Towar C where C.TowId > $2::integer\r\n"
        "            union all select unnest($3::integer[])\r\n"
        "            union all select I.TowId from Istw I where I.Zmiana >= $1::timestamp)");
    const std::vector<std::optional<QString>> params{watermark_, QString::number(highestId_), intArray(tentative)};

    Fetched changed;
    int after = 0;
    for (;;) {
        Fetched page = Fetch(condition, params, after, kFetchPage);
        if (page.items.empty()) break;
        after = page.items.back()->towId();
        changed.ticket = page.ticket;
        for (auto& item : page.items) changed.items.push_back(std::move(item));
        if (progress) progress(data, 10, QStringLiteral("Pobrano zmienionych towarów: %1").arg(changed.items.size()));
        if (static_cast<int>(changed.items.size()) % kFetchPage != 0) break;
    }
    // Tentative goods the database does not give back were rolled back.
    std::vector<int> gone;
    for (int id : tentative)
        if (std::none_of(changed.items.begin(), changed.items.end(),
                         [id](const auto& item) { return item->towId() == id; }))
            gone.push_back(id);
    int highest = highestId_;
    for (const auto& item : changed.items) highest = std::max(highest, item->towId());
    std::vector<int> changedIds;
    if (inTransaction)
        for (const auto& item : changed.items) changedIds.push_back(item->towId());
    Apply(changed, gone, progress, data, 20, 80);

    // Rows inserted without a stamp below the highest id, and rows deleted outright, show in the count and in
    // the sum of the ids; only then are the ids compared one by one.
    const TORXResult counted =
        db_.Execute(QStringLiteral("select count(*), coalesce(sum(TowId::bigint), 0) from Towar"));
    long long heldCount = 0;
    long long heldSum = 0;
    {
        std::lock_guard guard(lock_);
        heldCount = static_cast<long long>(items_.size());
        for (const auto& item : items_) heldSum += item->towId();
    }
    const TMRawRow& totals = counted.rows.at(0);
    if (totals.at(0).value_or(QString()).toLongLong() != heldCount ||
        totals.at(1).value_or(QString()).toLongLong() != heldSum) {
        if (progress) progress(data, 85, QStringLiteral("Uzgadnianie listy towarów"));
        std::vector<int> ids;
        for (const TMRawRow& row : db_.Execute(QStringLiteral("select TowId from Towar order by TowId")).rows)
            ids.push_back(row.at(0).value_or(QString()).toInt());
        std::vector<int> missing;
        std::vector<int> extra;
        {
            std::lock_guard guard(lock_);
            for (int id : ids)
                if (!positions_.count(id)) missing.push_back(id);
            for (const auto& item : items_)
                if (!std::binary_search(ids.begin(), ids.end(), item->towId())) extra.push_back(item->towId());
        }
        Fetched found;
        if (!missing.empty())
            found = Fetch(QStringLiteral("T.TowId = any($1::integer[])"), {intArray(missing)}, 0, 0);
        for (const auto& item : found.items) highest = std::max(highest, item->towId());
        Apply(found, extra, progress, data, 85, 99);
    }
    {
        std::lock_guard guard(lock_);
        for (int id : tentative) std::erase(tentative_, id);
        for (int id : changedIds)
            if (std::find(tentative_.begin(), tentative_.end(), id) == tentative_.end()) tentative_.push_back(id);
    }
    highestId_ = highest;
    watermark_ = watermark;
}

void TORXBuforTowarow::WczytajTowar(int towId, TDateTime zmiana) {
    if (zmiana != 0) {
        std::lock_guard guard(lock_);
        const auto found = positions_.find(towId);
        if (found != positions_.end()) {
            const Item& held = *items_[static_cast<std::size_t>(found->second)];
            if (!held.isNull(kZmiana) && std::abs(held.date(kZmiana) - zmiana) < 1.5 / 86400000.0) return;
        }
    }
    const bool inTransaction = db_.GetCzyWTransakcji();
    Fetched fetched = Fetch(QStringLiteral("T.TowId = $1::integer"), {QString::number(towId)}, 0, 0);
    std::vector<int> gone;
    if (fetched.items.empty()) gone.push_back(towId);
    Apply(fetched, gone, {}, nullptr, 0, 0);
    if (!inTransaction) return;
    std::lock_guard guard(lock_);
    if (std::find(tentative_.begin(), tentative_.end(), towId) == tentative_.end()) tentative_.push_back(towId);
}

// --- stock -------------------------------------------------------------------------------------------------------

void TORXBuforTowarow::UpdateEffectiveWarehouses() {
    std::vector<int>& effective = effectiveWarehouses_;
    effective.clear();
    if (!chosenWarehouses_.empty() && limited_) {
        for (int id : chosenWarehouses_)
            if (std::binary_search(allowedWarehouses_.begin(), allowedWarehouses_.end(), id)) effective.push_back(id);
        if (effective.empty()) effective = allowedWarehouses_;
    } else if (!chosenWarehouses_.empty()) {
        effective = chosenWarehouses_;
    } else if (limited_) {
        effective = allowedWarehouses_;
    }
    allWarehouses_ = chosenWarehouses_.empty() && !limited_;
    // Fetches of other threads (single reloads) read the condition while this one may change it.
    std::lock_guard guard(lock_);
    stockCondition_ = allWarehouses_ ? QString()
                                     : QStringLiteral(" and I.MagId = any('%1'::integer[])").arg(intArray(effective));
}

int TORXBuforTowarow::SpiszStanyDlaMagazynow(TMacSetOfIntegers& warehouses, bool effective) {
    std::lock_guard loading(loading_);
    warehouses.Clear();
    if (!effective) {
        for (int id : chosenWarehouses_) warehouses.Add(id);
        return warehouses.GetCount();
    }
    UpdateEffectiveWarehouses();
    if (allWarehouses_) {
        for (const TMRawRow& row : db_.Execute(QStringLiteral("select MagId from Magazyn")).rows)
            warehouses.Add(row.at(0).value_or(QString()).toInt());
    } else {
        for (int id : effectiveWarehouses_) warehouses.Add(id);
    }
    return warehouses.GetCount();
}

void TORXBuforTowarow::ZmienStanyDlaMagazynow(const TMacSetOfIntegers& chosen, const TMacSetOfIntegers* allowed) {
    std::lock_guard loading(loading_);
    chosenWarehouses_ = chosen.Values();
    limited_ = allowed != nullptr;
    allowedWarehouses_ = allowed ? allowed->Values() : std::vector<int>{};
    UpdateEffectiveWarehouses();
    if (count_ == 0) return;

    const QString sql = QStringLiteral(
                            "select I.TowId, sum(I.StanMag), sum(I.StanMag + greatest(0, I.BlokadaMag))\r\n"
                            "from Istw I\r\nwhere true%1\r\ngroup by I.TowId")
                            .arg(StockCondition());
    const TORXResult stock = db_.Execute(sql);
    std::lock_guard guard(lock_);
    for (auto& item : items_) {
        item->setNull(kIlosc, true);
        item->setNull(kIloscZBlokada, true);
        item->wide[kSlots.of[kIlosc]] = 0;
        item->wide[kSlots.of[kIloscZBlokada]] = 0;
    }
    for (const TMRawRow& row : stock.rows) {
        const auto found = positions_.find(row.at(0).value_or(QString()).toInt());
        if (found == positions_.end()) continue;
        Item& item = *items_[static_cast<std::size_t>(found->second)];
        const int columns[] = {kIlosc, kIloscZBlokada};
        for (int k = 0; k < 2; ++k) {
            const std::optional<qint64> value =
                row.at(static_cast<std::size_t>(k + 1)) ? parseNumber(*row.at(static_cast<std::size_t>(k + 1)))
                                                        : std::nullopt;
            item.wide[kSlots.of[columns[k]]] = value.value_or(0);
            item.setNull(columns[k], !value);
        }
    }
}

// --- summaries ---------------------------------------------------------------------------------------------------

void TORXBuforTowarow::WypelnijIlosciKodow(const int* asIds, int* ileGlownych, int* ileDodatkowych,
                                           int* ileOpakowan, int* ileUslug, int* ileWazonych, int n,
                                           int* ileWysylanychNaSI) {
    int* const counts[] = {ileGlownych, ileDodatkowych, ileOpakowan, ileUslug, ileWazonych, ileWysylanychNaSI};
    for (int* c : counts)
        if (c) std::fill(c, c + n, 0);
    if (n <= 0) return;
    EnsureLoaded();
    TORXTestKoduWazonego weighed;
    {
        std::lock_guard guard(installed().mutex);
        weighed = installed().weighed;
    }
    const auto add = [n](int* into, int at, int value) {
        if (into && at < n) into[at] += value;
    };
    std::lock_guard guard(lock_);
    for (const auto& item : items_) {
        if (item->isNull(kAsId) || item->integer(kAktywny) == 0) continue;
        const int* at = std::lower_bound(asIds, asIds + n, item->integer(kAsId));
        if (at == asIds + n || *at != item->integer(kAsId)) continue;
        const int k = static_cast<int>(at - asIds);
        add(ileGlownych, k, 1);
        add(ileDodatkowych, k, item->integer(kIleKodowDodatkowych));
        add(ileOpakowan, k, item->integer(kTypTowaru) == 1 ? 1 : 0);
        add(ileUslug, k, item->integer(kTypTowaru) == 2 ? 1 : 0);
        add(ileWazonych, k, weighed && weighed(item->text(kKod)) ? 1 : 0);
        add(ileWysylanychNaSI, k, item->integer(kWysylacNaSI) != 0 ? 1 : 0);
    }
}

void TORXBuforTowarow::SpiszSlownikTowId2KatId(TMacIntegerIndex& index) {
    index.Clear();
    EnsureLoaded();
    std::vector<std::pair<int, int>> pairs;
    {
        std::lock_guard guard(lock_);
        pairs.reserve(items_.size());
        for (const auto& item : items_)
            pairs.emplace_back(item->towId(), item->isNull(kKatId) ? -1 : item->integer(kKatId));
    }
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [towId, katId] : pairs) index.Add(towId, katId);
}

void TORXBuforTowarow::SpiszTowary(TMacSetOfIntegers& towIds) {
    towIds.Clear();
    EnsureLoaded();
    std::vector<int> ids;
    {
        std::lock_guard guard(lock_);
        ids.reserve(items_.size());
        for (const auto& item : items_) ids.push_back(item->towId());
    }
    std::sort(ids.begin(), ids.end());
    for (int id : ids) towIds.Add(id);
}

// --- holding and reading -----------------------------------------------------------------------------------------

void TORXBuforTowarow::ZablokujNaTowarze(int towId) {
    lock_.lock();
    owner_ = std::this_thread::get_id();
    holds_.push_back(towId);
}

void TORXBuforTowarow::Odblokuj() {
    if (owner_.load() != std::this_thread::get_id() || holds_.empty()) return;
    holds_.pop_back();
    if (holds_.empty()) owner_ = std::thread::id{};
    lock_.unlock();
}

bool TORXBuforTowarow::GetCzyJestBiezacy() const {
    return owner_.load() == std::this_thread::get_id() && !holds_.empty() && positions_.count(holds_.back());
}

const TORXBuforTowarow::Item& TORXBuforTowarow::Current() const {
    if (owner_.load() != std::this_thread::get_id() || holds_.empty())
        raise(QStringLiteral("Bufor towarów nie jest zablokowany na żadnym towarze"));
    const auto found = positions_.find(holds_.back());
    if (found == positions_.end())
        raise(QStringLiteral("W buforze towarów nie ma towaru o identyfikatorze %1").arg(holds_.back()));
    return *items_[static_cast<std::size_t>(found->second)];
}

TORXPoleTowaru TORXBuforTowarow::FieldByName(const QString& name) const {
    const QString key = lowerName(name);
    const auto found = namedColumns().find(key);
    if (found != namedColumns().end()) return TORXPoleTowaru(*this, found.value());
    Installed& i = installed();
    std::lock_guard guard(i.mutex);
    for (std::size_t k = 0; k < i.computed.size(); ++k)
        if (i.computed[k].first.compare(name, Qt::CaseInsensitive) == 0)
            return TORXPoleTowaru(*this, kComputedBase + static_cast<int>(k));
    raise(QStringLiteral("Bufor towarów nie ma pola %1").arg(name));
}

bool TORXBuforTowarow::GetCzyNowosc() const {
    const Item& item = Current();
    if (item.isNull(kNowoscOd) || item.isNull(kNowoscPrzez)) return false;
    const double from = std::floor(item.date(kNowoscOd));
    const double today = std::floor(Today());
    return from <= today && today < from + item.integer(kNowoscPrzez);
}

// --- the field of the current item -------------------------------------------------------------------------------

struct TORXBuforTowarow::Value {
    bool null = true;
    Kind kind = Kind::Text;
    long double number = 0;  // integers, numbers and dates
    QString text;
};

TORXBuforTowarow::Value TORXBuforTowarow::Read(int column) const {
    const Item& item = Current();
    Value v;
    if (column < kColumnCount) {
        v.kind = kColumns[column].kind;
        v.null = item.isNull(column);
        switch (v.kind) {
        case Kind::Integer: v.number = item.integer(column); break;
        case Kind::Number: v.number = item.number(column); break;
        case Kind::Date: v.number = item.date(column); break;
        case Kind::Text: v.text = item.text(column); break;
        }
        return v;
    }
    const auto nameOf = [&](const QHash<int, QString>& names, int key) {
        v.kind = Kind::Text;
        if (item.isNull(key)) return;
        const auto found = names.find(item.integer(key));
        if (found == names.end()) return;
        v.null = false;
        v.text = found.value();
    };
    const auto number = [&](long double value) {
        v.kind = Kind::Number;
        v.null = false;
        v.number = value;
    };
    switch (column) {
    case kAsortyment: nameOf(names_->asortymenty, kAsId); return v;
    case kKategoria: nameOf(names_->kategorie, kKatId); return v;
    case kNazwaProducenta: nameOf(names_->producenci, kProducent); return v;
    case kArtNazwa: nameOf(names_->artykuly, kArtId); return v;
    case kJM:
    case kPrecyzja: {
        const auto found = item.isNull(kJMId) ? names_->jednostki.end() : names_->jednostki.find(item.integer(kJMId));
        if (found == names_->jednostki.end()) {
            v.kind = column == kJM ? Kind::Text : Kind::Integer;
            return v;
        }
        if (column == kJM) {
            v.null = false;
            v.text = found.value().first;
        } else {
            v.kind = Kind::Integer;
            v.null = false;
            v.number = found.value().second;
        }
        return v;
    }
    case kCzyNowosc:
        number(GetCzyNowosc() ? 1 : 0);
        v.kind = Kind::Integer;
        return v;
    case kUbytki: number(clampedDiscount(packedFraction(item.text(kRezerwa2), 0))); return v;
    case kDodRabatNaKasach: number(clampedDiscount(packedFraction(item.text(kRezerwa2), 1))); return v;
    case kMinRabatZReki: number(clampedDiscount(packedFraction(item.text(kRezerwa2), 2))); return v;
    case kMaxRabatZReki: number(clampedDiscount(packedFraction(item.text(kRezerwa2), 3))); return v;
    default: break;
    }
    TORXPoleWyliczane compute;
    {
        Installed& i = installed();
        std::lock_guard guard(i.mutex);
        const std::size_t k = static_cast<std::size_t>(column - kComputedBase);
        if (k < i.computed.size()) compute = i.computed[k].second;
    }
    if (!compute) raise(QStringLiteral("Bufor towarów nie ma pola o numerze %1").arg(column));
    number(compute(*this));
    return v;
}

bool TORXPoleTowaru::GetIsNull() const { return buffer_.Read(column_).null; }

int TORXPoleTowaru::GetAsInteger() const {
    const TORXBuforTowarow::Value v = buffer_.Read(column_);
    if (v.kind == Kind::Text) {
        bool ok = false;
        const int n = v.text.trimmed().toInt(&ok);
        return ok ? n : 0;
    }
    return static_cast<int>(std::llround(v.number));
}

long double TORXPoleTowaru::GetAsExtended() const {
    const TORXBuforTowarow::Value v = buffer_.Read(column_);
    return v.kind == Kind::Text ? TxfTools::Value(v.text, 0) : v.number;
}

QString TORXPoleTowaru::GetAsString() const {
    const TORXBuforTowarow::Value v = buffer_.Read(column_);
    if (v.null) return {};
    switch (v.kind) {
    case Kind::Text: return v.text;
    case Kind::Integer: return QString::number(static_cast<long long>(v.number));
    case Kind::Number: return QString::number(static_cast<double>(v.number), 'f', 4);
    case Kind::Date:
        return QDateTimeFromDateTime(static_cast<double>(v.number)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return {};
}

TDateTime TORXPoleTowaru::GetAsDateTime() const {
    const TORXBuforTowarow::Value v = buffer_.Read(column_);
    return v.kind == Kind::Text ? 0 : static_cast<double>(v.number);
}
