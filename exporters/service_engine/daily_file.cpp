// exporters/service_engine/daily_file.cpp
#include "exporters/service_engine/daily_file.h"

#include "exporters/service_engine/ftp_transfer.h"
#include "exporters/service_engine/text_helpers.h"
#include "platform/database/connection.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/system/exe_version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <vector>

namespace {

const QString kInfoHeader = QStringLiteral("INFO_N|NAZWA_PLIKU|KOD_SKLEPU|DATA_DANYCH|DATA_GENER_S|DATA_GENER_Z|WERSJA|"
                                           "KOD_ZRODLA|IL_TOW|IL_ZAK|IL_SPR|IL_MAG|IL_BIZ|OS_NAME|SCIEZKA_EXP|DANE_EXP|");
const QString kTowHeader = QStringLiteral("TOW_N|ID_TOW|EAN|PLU|NAZWA|KOD_JM|ST_VAT|NR_GR|NAZWA_GR|PKWIU|");
const QString kSprHeader = QStringLiteral("SPR_N|ID_TOW|EAN|ILOSC_S|CENA_S|WART_S_CZ|WART_S_CS|ILOSC_PAR|");
const QString kZakHeader = QStringLiteral("ZAK_N|NIP|ID_TOW|EAN|ILOSC_Z|CENA_Z|WART_Z_CZ|");
const QString kMagHeader = QStringLiteral("MAG_N|ID_TOW|EAN|ILOSC_M|WART_M_CZ|");
const QString kBizHeader = QStringLiteral("BIZ_N|WART_Z_CZ|WART_S_CZ|WART_S_CS|ILOSC_PAR|ILOSC_SRPLU|WART_SRPAR|");

const QString kNoNip = QStringLiteral("9999999999");
constexpr int kStockDaysBack = 7;
constexpr int kPkwiuLength = 20;

// The BIZ statements as the log names them.
const char* const kBizStepNames[kDailyFileBizSteps] = {
    "zakupy", "zwroty zakupów", "sprzedaż", "zwroty sprzedaży", "paragony-dokumenty", "pozycje paragonów-dokumentów",
    "paragony kas", "pozycje paragonów kas"};

// A text field as the file carries it.
QString Field(QString text) {
    ReplacePipes(text);
    return text;
}

QString Int(qint64 value) { return QString::number(value); }

// "%4d-%02d-%02d" of a day.
QString DayField(TDateTime value) {
    const QDate d = SplitDateTime(value).date();
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4)
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// "%4d-%02d-%02d:%02d:%02d:%02d" of a moment.
QString MomentField(TDateTime value) {
    const TDateTimeParts p = SplitDateTime(value);
    return DayField(value) + QStringLiteral(":%1:%2:%3")
                                 .arg(p.hour(), 2, 10, QLatin1Char('0'))
                                 .arg(p.minute(), 2, 10, QLatin1Char('0'))
                                 .arg(p.second(), 2, 10, QLatin1Char('0'));
}

}  // namespace

// --- free functions -----------------------------------------------------------------------------------------

void ReplacePipes(QString& text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : text) {
        if (c == QLatin1Char('|'))
            c = QLatin1Char('/');
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
}

void NormalizeNip(QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c == QLatin1Char('o') || c == QLatin1Char('O'))
            digits += QLatin1Char('0');
    }
    text = digits.left(10);
}

int KodJednostki(const QString& unitName) {
    const QString name = unitName.toLower();
    struct Unit {
        QStringList parts;
        int code;
    };
    static const Unit kUnits[] = {
        {{QStringLiteral("szt"), QStringLiteral("but"), QStringLiteral("kart"), QStringLiteral("pal"),
          QStringLiteral("op"), QStringLiteral("kpl"), QStringLiteral("dsp")},
         1},
        {{QStringLiteral("kg")}, 2},
        {{QStringLiteral("mb")}, 3},
        {{QStringLiteral("m2")}, 4},
        {{QStringLiteral("m3")}, 5},
        {{QStringLiteral("lt")}, 6},
    };
    for (const Unit& unit : kUnits)
        for (const QString& part : unit.parts)
            if (name.contains(part))
                return unit.code;
    return 1;
}

QString EanOfCode(const QString& code) {
    QString ean = code;
    ean.remove(QLatin1Char('?'));
    return ean.rightJustified(14, QLatin1Char('0'));
}

int VatCode(int rate) { return rate / 100 < 0 ? 0 : rate / 100; }

QString FormatFixed(long double value, int decimals) {
    // The C library writes numbers in the thread's locale; the file wants the C locale's point whatever the user
    // chose, so this thread borrows the C locale for the one call.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = uselocale(cLocale);
    char buffer[128];
    int length = std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
    QString text;
    if (length >= 0 && length < static_cast<int>(sizeof buffer)) {
        text = QString::fromLatin1(buffer, length);
    } else if (length > 0) {
        std::vector<char> big(static_cast<size_t>(length) + 1);
        std::snprintf(big.data(), big.size(), "%.*Lf", decimals, value);
        text = QString::fromLatin1(big.data(), length);
    }
    uselocale(previous);
    return text;
}

// --- the writer -----------------------------------------------------------------------------------------------

TDailyFileWriter::TDailyFileWriter(TORXBazaDanych& db, TDailyFileLog log) : db_(db), log_(std::move(log)) {
    for (TKMQuery* query : {&purchases_, &sales_, &goods_, &goodsOfDay_, &stock_, &plu_})
        db_.PowiazQuery(*query);
}

TDailyFileWriter::~TDailyFileWriter() { CloseFile(false); }

TDailyFileQueries& TDailyFileWriter::Queries() {
    if (queries_)
        return *queries_;
    if (!storeQueries_ || storeQueries_->GetMagId() != settings_.MagId)
        storeQueries_ = std::make_unique<TStoreDailyFileQueries>(settings_.MagId);
    return *storeQueries_;
}

void TDailyFileWriter::Log(const QString& line) const {
    if (log_)
        log_(line);
}

void TDailyFileWriter::Alert(const QString& text) const {
    if (alert_)
        alert_(text, QStringLiteral("UWAGA"));
    else
        Log(text);
}

void TDailyFileWriter::Report(int position, const QString& text) const {
    if (progress_)
        progress_(position, text);
}

QString TDailyFileWriter::DayText() const { return FormatDateMask(day_, QStringLiteral("dd.mm.rrrr")); }

bool TDailyFileWriter::AnyDayTotalConsent() const {
    for (int flag = zgDzWartZakwCenZak; flag <= zgSrWartPar; ++flag)
        if (Consent(flag))
            return true;
    return false;
}

QByteArray TDailyFileWriter::Encode(const QString& line, bool convert) const {
    QByteArray bytes = ToCp1250(line);
    if (convert)
        ConvertCodePage(bytes, settings_.KodStronyZrodla, settings_.KodStronyCelu);
    return bytes;
}

void TDailyFileWriter::Add(const QString& line, bool convert) { outputLines_.append(Encode(line, convert)); }

void TDailyFileWriter::Run(TKMQuery& query, const QString& sql, const QString& name) {
    step_ = name;
    query.Close();
    query.GetSQL() = sql;
    query.Open();
    query.First();
}

void TDailyFileWriter::CloseFile(bool remove) {
    if (!file_)
        return;
    try {
        file_->Close();
    } catch (const std::exception&) {
        // Closing what could not be written fails again; the file goes anyway when it is to be removed.
    }
    file_.reset();
    if (remove && !buildPath_.isEmpty())
        QFile::remove(buildPath_);
}

void TDailyFileWriter::DiscardExportFile() { CloseFile(true); }

TDailyFileResult TDailyFileWriter::Build(TDateTime day, TDateTime today, const TDailyFileSettings& settings) {
    if (!OpenExportFile(day, settings))
        return {};
    if (!BuildExportFile(today))
        return {};
    return {true, filePath_};
}

bool TDailyFileWriter::OpenExportFile(TDateTime day, const TDailyFileSettings& settings) {
    CloseFile(false);
    settings_ = settings;
    day_ = TdtTools::Date(day);
    filePath_.clear();
    buildPath_.clear();

    if (settings_.KodSklepu.isEmpty() || !IsValidChainCode(settings_.KodSklepu)) {
        // The code is part of the file name: a path in it would write outside the export folder.
        Log(QStringLiteral("Nieprawidłowy kod sieci „%1”: kod nie może zawierać separatora ścieżki, „..” ani znaków "
                           "* ? [ ]. Plik za dzień %2 nie został utworzony.")
                .arg(EscapeForLog(settings_.KodSklepu, 80), DayText()));
        return false;
    }

    QString dir = settings_.EksportDir;
    if (!dir.isEmpty() && dir.endsWith(QLatin1Char('/')) && dir.size() > 1)
        dir.chop(1);
    // An empty folder would put the file at the root of the file system.
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        Alert(QStringLiteral("Nie znaleziono katalogu ") + EscapeForLog(dir, 1000));
        return false;
    }

    generationStart_ = clock_ ? clock_() : Now();
    const QDate d = SplitDateTime(day_).date();
    const TDateTimeParts t = SplitDateTime(generationStart_);
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    QString name = QStringLiteral("PSHD_%1_HD0001_%2%3%4_%5%6%7")
                       .arg(settings_.KodSklepu, Int(d.year()), two(d.month()), two(d.day()), two(t.hour()),
                            two(t.minute()), two(t.second()));
    if (settings_.MagId >= 0)
        name += QStringLiteral("_Mag%1").arg(settings_.MagId);
    name += QLatin1String(".DAT");
    // The file system's limit of a name (NAME_MAX), which a long chain code can pass.
    constexpr int kMaxNameBytes = 255;
    if (QFile::encodeName(name + QLatin1String(kBuildSuffix)).size() > kMaxNameBytes) {
        Log(QStringLiteral("Nazwa pliku za dzień %1 byłaby za długa dla systemu plików (%2 bajtów, najwyżej %3): "
                           "kod sieci „%4” jest za długi. Plik nie został utworzony.")
                .arg(DayText())
                .arg(QFile::encodeName(name + QLatin1String(kBuildSuffix)).size())
                .arg(kMaxNameBytes)
                .arg(EscapeForLog(settings_.KodSklepu, 80)));
        return false;
    }
    filePath_ = (dir == QLatin1String("/") ? dir : dir + QLatin1Char('/')) + name;
    buildPath_ = filePath_ + QLatin1String(kBuildSuffix);

    try {
        file_ = std::make_unique<TMFile>();
        file_->SetPath(buildPath_);
        file_->SetReadOnly(false);
        file_->Open();
        file_->SetPointer(0);
        file_->SetEof();
    } catch (const std::exception&) {
        file_.reset();
        const QString text = QStringLiteral("Błąd otwarcia pliku ") + EscapeForLog(filePath_, 1000) +
                             QStringLiteral("\nByć może plik jest używany przez inną aplikację.");
        Log(text);
        if (alert_)
            alert_(text, QStringLiteral("UWAGA"));
        return false;
    }
    return true;
}

bool TDailyFileWriter::BuildExportFile(TDateTime today) {
    today_ = TdtTools::Date(today);
    outputLines_.clear();
    counts_ = {};
    exportedGoods_.Clear();
    stockQueried_ = false;
    generationEnd_ = 0;
    const QString shop = EscapeForLog(settings_.NazwaSklepu);  // for the log

    try {
        step_ = QStringLiteral("otwarcie pliku");
        if (!file_)
            throw EMException(QStringLiteral("plik nie jest otwarty"));
        Report(-1, QStringLiteral("Zbieranie informacji o sprzedaży"));
        QuerySales();
        Report(10, QStringLiteral("Zbieranie informacji o zakupach"));
        QueryPurchases();
        Report(20, QStringLiteral("Zbieranie informacji o towarach"));
        QueryGoods();
        Report(30, QStringLiteral("Zbieranie informacji o stanach magazynowych"));
        QueryStock();
        Report(40, QStringLiteral("Sekcja TOW"));
        CollectExportedGoods();
        Report(50, QString());
        WriteTowSection();
        Report(60, QStringLiteral("Sekcja SPR"));
        WriteSprSection();
        Report(70, QStringLiteral("Sekcja ZAK"));
        WriteZakSection();
        Report(80, QStringLiteral("Sekcja MAG_N"));
        WriteMagSection();
        Report(90, QStringLiteral("Sekcja BIZ"));
        WriteBizSection();
        WriteInfoSection();
        step_ = QStringLiteral("zapis pliku");
        for (const QByteArray& line : outputLines_)
            file_->WriteLine(line);
        file_->Close();
        file_.reset();
        step_ = QStringLiteral("nadanie plikowi jego nazwy");
        if (std::rename(QFile::encodeName(buildPath_).constData(), QFile::encodeName(filePath_).constData()) != 0)
            throw EMException(QString::fromLocal8Bit(std::strerror(errno)));
    } catch (const std::exception& error) {
        Log(QStringLiteral("Błąd (%1): %2").arg(step_, EscapeForLog(QString::fromUtf8(error.what()), 1000)));
        Log(shop.isEmpty()
                ? QStringLiteral("Wygenerowanie pliku za dzień %1 nie powiodło się").arg(DayText())
                : QStringLiteral("Wygenerowanie pliku ze sklepu %1 za dzień %2 nie powiodło się").arg(shop, DayText()));
        // A part of a day must never pass for the day: the incomplete file goes.
        CloseFile(true);
        return false;
    }
    Report(100, QString());
    Log(shop.isEmpty() ? QStringLiteral("Wygenerowano plik raportu za dzień %1").arg(DayText())
                       : QStringLiteral("Wygenerowano plik raportu ze sklepu %1 za dzień %2").arg(shop, DayText()));
    return true;
}

// --- queries --------------------------------------------------------------------------------------------------

void TDailyFileWriter::QuerySales() {
    Run(sales_, Queries().Sales(db_.Sql(), day_), QStringLiteral("zapytanie o sprzedaż dnia"));
}

void TDailyFileWriter::QueryPurchases() {
    Run(purchases_, Queries().Purchases(db_.Sql(), day_), QStringLiteral("zapytanie o zakupy dnia"));
}

void TDailyFileWriter::QueryGoods() {
    Run(goods_, Queries().Goods(db_.Sql()), QStringLiteral("zapytanie o towary"));
}

void TDailyFileWriter::QueryStock() {
    stock_.Close();
    stockQueried_ = false;
    // Stock is what the store holds now: for a day long past it would describe another day.
    if (today_ - day_ > kStockDaysBack)
        return;
    Run(stock_, Queries().Stock(db_.Sql()), QStringLiteral("zapytanie o stany magazynowe"));
    stockQueried_ = true;
}

void TDailyFileWriter::CollectExportedGoods() {
    exportedGoods_.Clear();
    Run(goodsOfDay_, Queries().GoodsOfDay(db_.Sql(), day_), QStringLiteral("zapytanie o towary dnia"));
    const TMField* towId = goodsOfDay_.FieldByName(QStringLiteral("TowId"));
    for (goodsOfDay_.First(); !goodsOfDay_.Eof(); goodsOfDay_.Next())
        exportedGoods_.Add(towId->GetAsInteger());
    // A row per document line of the day: a large day's rows are freed at once for the sections that follow.
    goodsOfDay_.Close();

    counts_.Mag = 0;
    if (!stockQueried_ || !Consent(zgIlwMag))
        return;
    step_ = QStringLiteral("towary na stanie");
    const TMField* stockTowId = stock_.FieldByName(QStringLiteral("TowId"));
    const TMField* stanMag = stock_.FieldByName(QStringLiteral("StanMag"));
    for (stock_.First(); !stock_.Eof(); stock_.Next()) {
        if (stanMag->GetAsExtended() > 0) {
            exportedGoods_.Add(stockTowId->GetAsInteger());
            ++counts_.Mag;
        }
    }
}

QHash<int, QString> TDailyFileWriter::LookupPrefixPlus() {
    QHash<int, QString> prefixes;
    // No goods described, no PLU asked for.
    if (exportedGoods_.GetCount() == 0)
        return prefixes;
    const QString previous = step_;
    Run(plu_, Queries().Plu(db_.Sql()), QStringLiteral("zapytanie o PLU towarów"));
    step_ = previous;
    prefixes.reserve(plu_.GetCount());
    const TMField* towId = plu_.FieldByName(QStringLiteral("TowId"));
    const TMField* prefPlu = plu_.FieldByName(QStringLiteral("PrefPLU"));
    for (plu_.First(); !plu_.Eof(); plu_.Next()) {
        const int id = towId->GetAsInteger();
        if (!exportedGoods_.Contains(id))
            continue;
        // "0" is no prefix, as is NULL; an item without a first code is left out and reads empty.
        QString plu = prefPlu->GetAsString();
        if (!plu.isEmpty() && plu != QLatin1String("0"))
            prefixes.insert(id, std::move(plu));
    }
    plu_.Close();
    return prefixes;
}

// --- sections -------------------------------------------------------------------------------------------------

void TDailyFileWriter::WriteTowSection() {
    step_ = QStringLiteral("sekcja TOW");
    Add(kTowHeader);
    const TMField* towId = goods_.FieldByName(QStringLiteral("TowId"));
    const TMField* kod = goods_.FieldByName(QStringLiteral("Kod"));
    const TMField* nazwa = goods_.FieldByName(QStringLiteral("NazwaTow"));
    const TMField* jm = goods_.FieldByName(QStringLiteral("NazwaJM"));
    const TMField* stawka = goods_.FieldByName(QStringLiteral("Stawka"));
    const TMField* asId = goods_.FieldByName(QStringLiteral("AsId"));
    const TMField* nazwaAs = goods_.FieldByName(QStringLiteral("NazwaAs"));
    const TMField* indeks2 = goods_.FieldByName(QStringLiteral("Indeks2"));
    const QHash<int, QString> prefixes = LookupPrefixPlus();
    for (goods_.First(); !goods_.Eof(); goods_.Next()) {
        const int id = towId->GetAsInteger();
        if (!exportedGoods_.Contains(id))
            continue;
        const QString line = QStringLiteral("TOW|%1|%2|%3|%4|%5|%6|%7|%8|%9|")
                                 .arg(Int(id), Field(EanOfCode(kod->GetAsString())), Field(prefixes.value(id)),
                                      Field(nazwa->GetAsString()), Int(KodJednostki(jm->GetAsString())),
                                      Int(VatCode(stawka->GetAsInteger())), Int(asId->GetAsInteger()),
                                      Field(nazwaAs->GetAsString()), Field(indeks2->GetAsString().left(kPkwiuLength)));
        Add(line, true);
    }
    counts_.Tow = exportedGoods_.GetCount();
}

void TDailyFileWriter::WriteSprSection() {
    step_ = QStringLiteral("sekcja SPR");
    Add(kSprHeader);
    counts_.Spr = 0;
    const TMField* towId = sales_.FieldByName(QStringLiteral("TowId"));
    const TMField* kod = sales_.FieldByName(QStringLiteral("Kod"));
    const TMField* ilosc = sales_.FieldByName(QStringLiteral("Ilosc"));
    const TMField* cenaDet = sales_.FieldByName(QStringLiteral("CenaDet"));
    const TMField* cenaPoRab = sales_.FieldByName(QStringLiteral("CenaPoRab"));
    const TMField* stawka = sales_.FieldByName(QStringLiteral("Stawka"));
    const TMField* cenaMag = sales_.FieldByName(QStringLiteral("CenaMag"));
    const TMField* typDok = sales_.FieldByName(QStringLiteral("TypDok"));

    struct Group {
        int towId = 0;
        QString ean;
        long double quantity = 0, price = 0, valueAtCost = 0, valueAtSale = 0, fraction = 0;
        int lines = 0;
    } group;
    const auto flush = [&] {
        Add(QStringLiteral("SPR|%1|%2|%3|%4|%5|%6|%7|")
                .arg(Int(group.towId), Field(group.ean), FormatFixed(group.quantity, 3), FormatFixed(group.price, 2),
                     FormatFixed(group.valueAtCost, 2), FormatFixed(group.valueAtSale, 2), Int(group.lines)));
        ++counts_.Spr;
    };

    bool open = false;
    for (sales_.First(); !sales_.Eof(); sales_.Next()) {
        const int id = towId->GetAsInteger();
        if (open && id != group.towId) {
            flush();
            open = false;
        }
        if (!open) {
            group = Group{};
            group.towId = id;
            group.ean = EanOfCode(kod->GetAsString());
            group.fraction = stawka->GetAsInteger() * 0.0001L;
            if (group.fraction < 0)
                group.fraction = 0;
            group.price = Consent(zgCenySp) ? cenaDet->GetAsExtended() * (1 + group.fraction) : 0;
            open = true;
        }
        long double quantity = ilosc->GetAsExtended();
        if (typDok->GetAsInteger() == 8)
            quantity = -quantity;
        group.quantity += quantity;
        if (Consent(zgDzWartSprzwCenSprz))
            group.valueAtSale += cenaPoRab->GetAsExtended() * (1 + group.fraction) * quantity;
        if (Consent(zgDzWartSprzwCenZak))
            group.valueAtCost += cenaMag->GetAsExtended() * quantity;
        ++group.lines;
    }
    if (open)
        flush();
}

void TDailyFileWriter::WriteZakSection() {
    step_ = QStringLiteral("sekcja ZAK");
    Add(kZakHeader);
    counts_.Zak = 0;
    const TMField* towId = purchases_.FieldByName(QStringLiteral("TowId"));
    const TMField* kod = purchases_.FieldByName(QStringLiteral("Kod"));
    const TMField* nip = purchases_.FieldByName(QStringLiteral("NIP"));
    const TMField* ilosc = purchases_.FieldByName(QStringLiteral("Ilosc"));
    const TMField* cenaPoRab = purchases_.FieldByName(QStringLiteral("CenaPoRab"));
    const TMField* wartosc = purchases_.FieldByName(QStringLiteral("Wartosc"));
    const TMField* typDok = purchases_.FieldByName(QStringLiteral("TypDok"));

    // One line per goods item and normalised tax number, also when two spellings of one number do not sort
    // side by side; lines follow the first row of each.
    struct Group {
        int towId = 0;
        QString nip, ean;
        long double quantity = 0, price = 0, value = 0;
    };
    std::vector<Group> groups;
    QHash<QPair<int, QString>, size_t> index;
    for (purchases_.First(); !purchases_.Eof(); purchases_.Next()) {
        const int id = towId->GetAsInteger();
        QString number = nip->GetAsString();
        NormalizeNip(number);
        const auto key = qMakePair(id, number);
        auto found = index.constFind(key);
        if (found == index.constEnd()) {
            found = index.insert(key, groups.size());
            groups.push_back({id, number, EanOfCode(kod->GetAsString())});
        }
        Group& group = groups[*found];
        long double quantity = ilosc->GetAsExtended();
        if (typDok->GetAsInteger() == 4)
            quantity = -quantity;
        group.quantity += quantity;
        group.price = cenaPoRab->GetAsExtended();
        group.value += wartosc->GetAsExtended();
    }
    for (const Group& group : groups) {
        Add(QStringLiteral("ZAK|%1|%2|%3|%4|%5|%6|")
                .arg(Consent(zgNIPKontrPar) ? group.nip : kNoNip, Int(group.towId), Field(group.ean),
                     FormatFixed(group.quantity, 3), FormatFixed(group.price, 2), FormatFixed(group.value, 2)));
        ++counts_.Zak;
    }
}

void TDailyFileWriter::WriteMagSection() {
    step_ = QStringLiteral("sekcja MAG");
    Add(kMagHeader);
    if (!Consent(zgIlwMag) && !Consent(zgWartwMag))
        return;
    if (!stockQueried_)
        return;
    const TMField* towId = stock_.FieldByName(QStringLiteral("TowId"));
    const TMField* kod = stock_.FieldByName(QStringLiteral("Kod"));
    const TMField* cenaEw = stock_.FieldByName(QStringLiteral("CenaEw"));
    const TMField* stanMag = stock_.FieldByName(QStringLiteral("StanMag"));
    for (stock_.First(); !stock_.Eof(); stock_.Next()) {
        const long double stock = stanMag->GetAsExtended();
        if (stock <= 0)
            continue;
        Add(QStringLiteral("MAG|%1|%2|%3|%4|")
                .arg(Int(towId->GetAsInteger()), Field(EanOfCode(kod->GetAsString())),
                     FormatFixed(Consent(zgIlwMag) ? stock : 0, 3),
                     FormatFixed(Consent(zgWartwMag) ? stock * cenaEw->GetAsExtended() : 0, 2)));
    }
}

void TDailyFileWriter::WriteBizSection() {
    step_ = QStringLiteral("sekcja BIZ");
    TKMQuery query;
    db_.PowiazQuery(query);
    const auto statements = Queries().Biz(db_.Sql(), day_);
    const auto run = [&](int step) {
        Run(query, statements[step], QStringLiteral("zapytanie sekcji BIZ „%1”").arg(QString::fromUtf8(kBizStepNames[step])));
    };
    const auto value = [&](const char* column) -> long double {
        return query.IsEmpty() ? 0 : query.FieldByName(QString::fromLatin1(column))->GetAsExtended();
    };

    run(bizPurchases);
    long double purchases = value("Netto");
    run(bizPurchaseReturns);
    purchases -= value("Netto");
    run(bizSales);
    long double gross = value("BruttoDet");
    long double atCost = value("NettoMag");
    run(bizSalesReturns);
    gross -= value("BruttoDet");
    atCost -= value("NettoMag");
    run(bizReceiptDocuments);
    long double receipts = value("Ile");
    run(bizReceiptDocumentLines);
    long double receiptLines = value("Ile");
    run(bizReceipts);
    receipts += value("Ile");
    run(bizReceiptLines);
    receiptLines += value("Ile");
    step_ = QStringLiteral("sekcja BIZ");

    long double averageLines = receiptLines;
    long double averageReceipt = 0;
    if (receipts > 0) {
        averageLines = receiptLines / receipts;
        averageReceipt = gross / receipts;
    }
    Add(kBizHeader);
    if (!AnyDayTotalConsent())
        return;
    Add(QStringLiteral("BIZ|%1|%2|%3|%4|%5|%6|")
            .arg(FormatFixed(Consent(zgDzWartZakwCenZak) ? purchases : 0, 3),
                 FormatFixed(Consent(zgDzWartSprzwCenZak) ? atCost : 0, 3),
                 FormatFixed(Consent(zgDzWartSprzwCenSprz) ? gross : 0, 3),
                 Int(Consent(zgDzLPar) ? static_cast<qint64>(receipts) : 0),
                 FormatFixed(Consent(zgSrLPLUnaPar) ? averageLines : 0, 0),
                 FormatFixed(Consent(zgSrWartPar) ? averageReceipt : 0, 3)));
}

void TDailyFileWriter::WriteInfoSection() {
    step_ = QStringLiteral("sekcja INFO");
    QString osName;
    if (!GetOsName(osName))
        osName.clear();
    generationEnd_ = clock_ ? clock_() : Now();

    const QFileInfo info(filePath_);
    QString fileName = info.fileName();
    const int dat = fileName.indexOf(QLatin1String(".DAT"));
    if (dat >= 0)
        fileName.remove(dat, 4);
    QString dir = info.path();
    if (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);

    counts_.Tow = exportedGoods_.GetCount();
    counts_.Biz = AnyDayTotalConsent() ? 1 : 0;
    QString consents;
    for (int flag : settings_.Zgody)
        consents += Int(flag);
    const QString version = settings_.Wersja.isEmpty() ? TMExeVersion::GetFileVersion() : settings_.Wersja;

    const QString line = QStringLiteral("INFO|%1|%2|%3|%4|%5|%6|ORX|")
                             .arg(Field(fileName), Field(settings_.KodSklepu), DayField(day_),
                                  MomentField(generationStart_), MomentField(generationEnd_), Field(version)) +
                         QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|")
                             .arg(Int(counts_.Tow), Int(counts_.Zak), Int(counts_.Spr), Int(counts_.Mag),
                                  Int(counts_.Biz), Field(osName), Field(dir), consents);
    file_->WriteLine(Encode(kInfoHeader, false));
    file_->WriteLine(Encode(line, true));
}
