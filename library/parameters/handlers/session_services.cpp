// library/parameters/handlers/session_services.cpp
#include "library/parameters/handlers/session_services.h"

#include "library/base/dialogs/progress_window.h"
#include "library/base/errors/wd_error.h"
#include "library/common/helpers/number_helpers.h"
#include "library/common/helpers/vat_rate_helpers.h"
#include "library/parameters/handlers/konfig_rows.h"
#include "library/parameters/registry/system_module.h"
#include "library/parameters/registry/value_helpers.h"
#include "platform/database/connection.h"
#include "platform/database/goods_buffer.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/code_page.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/query.h"
#include "platform/foundation/text_tools.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>

#include <cstring>
#include <optional>

namespace {

// The parameters these services read.
constexpr int kDomyslnyMagazyn = 28;
constexpr int kDomyslnyMagazynDocelowyMM = 29;
constexpr int kPrzydzialUzytkownikowDoMagazynow = 58;
constexpr int kNrSklepu = 389;
constexpr int kURLMirvado = 475;
constexpr int kImportZJakiegoInwentaryzatora = 580;

constexpr int kToNieJestCentrala = 2862;
constexpr int kToNieJestSklep = 2863;
constexpr int kBrakDostepuDoPlikow = 2929;

// The VAT rate change document and its line kind that carries the rates and prices before the change.
constexpr int kTypDokZmianyStawekVAT = 100;
constexpr int kTypPozycjiZmianyStawek = 4;

bool ZnakDozwolony(unsigned char b) {
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')) return true;
    if (b != 0 && std::strchr("!#$%&()*+,-./:<=>?@[]^_{|}", b) != nullptr) return true;
    static constexpr unsigned char kPolskie[] = {0x8C, 0x8F, 0x9C, 0x9F, 0xA3, 0xA5, 0xAF, 0xB3, 0xB9,
                                                 0xBF, 0xC6, 0xCA, 0xD1, 0xD3, 0xE6, 0xEA, 0xF1, 0xF3};
    for (unsigned char letter : kPolskie) {
        if (b == letter) return true;
    }
    return false;
}

int WartoscHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

QString LiniaPolecen() {
    if (QCoreApplication::instance() != nullptr) return QCoreApplication::arguments().join(QLatin1Char(' '));
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLocal8Bit(file.readAll().replace('\0', ' '));
}

}  // namespace

QString MaskujZnakiSpecjalne(const QString& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : ToCp1250(text)) {
        const auto b = static_cast<unsigned char>(c);
        if (ZnakDozwolony(b)) {
            out += c;
        } else {
            out += '\\';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return FromCp1250(out);
}

QString OdmaskujZnakiSpecjalne(const QString& text) {
    const QByteArray bytes = ToCp1250(text);
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\\' && i + 2 < bytes.size()) {
            const int high = WartoscHex(bytes[i + 1]);
            const int low = WartoscHex(bytes[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += bytes[i];
    }
    return FromCp1250(out);
}

bool WczytajKonfiguracjeShoper(TDmORXWDWykazy& context) {
    const TORXResult rows = context.BazaDanych->Execute(
        QStringLiteral("select ParNazwa, ParWartosc from Konfig where ParGrupa = $1 and ParNazwa in ($2, $3, $4)"),
        {QStringLiteral("ShoperKonfiguracja"), QStringLiteral("Login"), QStringLiteral("Haslo"),
         QStringLiteral("AdresWWWSklepu")});
    bool login = false, password = false, address = false;
    for (const TMRawRow& row : rows.rows) {
        const QString name = row[0].value_or(QString());
        const bool filled = !TrimBlanksAndControls(row[1].value_or(QString())).isEmpty();
        if (name.compare(QLatin1String("Login"), Qt::CaseInsensitive) == 0) login = filled;
        else if (name.compare(QLatin1String("Haslo"), Qt::CaseInsensitive) == 0) password = filled;
        else if (name.compare(QLatin1String("AdresWWWSklepu"), Qt::CaseInsensitive) == 0) address = filled;
    }
    return login && password && address;
}

// --- network role --------------------------------------------------------------------------------------------

void TDmORXWDWykazy::UstawRoleSieci(bool centrala, int liczbaSklepow, bool zdalneZarzadzanieCenami,
                                    bool kontrolaCentralna) {
    RolaCentraliSieci = centrala;
    LiczbaSklepowSieci = liczbaSklepow;
    ZdalneZarzadzanieCenamiNaKasach = zdalneZarzadzanieCenami;
    kontrolaCentralnaWlaczona_ = kontrolaCentralna;
}

bool TDmORXWDWykazy::CzyCentralaSieci(int& liczbaSklepow, bool naciskaj) {
    liczbaSklepow = LiczbaSklepowSieci;
    if (RolaCentraliSieci) return true;
    if (naciskaj) throw EORXWDError(kToNieJestCentrala);
    return false;
}

bool TDmORXWDWykazy::PobierzNrSklepu(int& nrSklepu, int& liczbaSklepow, bool naciskaj) {
    liczbaSklepow = LiczbaSklepowSieci;
    nrSklepu = std::max(0, std::min(PobierzParametr(kNrSklepu, true)->GetAsInteger(), liczbaSklepow));
    if (nrSklepu > 0) return true;
    if (naciskaj) throw EORXWDError(kToNieJestSklep);
    return false;
}

bool TDmORXWDWykazy::CzyCentralaZMirvado() {
    int shops = 0;
    return CzyCentralaSieci(shops, false);
}

bool TDmORXWDWykazy::CzyMirvadoSkonfigurowane() {
    return CzyCentralaZMirvado() && !TrimBlanksAndControls(PobierzParametr(kURLMirvado, true)->GetAsString()).isEmpty();
}

int TDmORXWDWykazy::PobierzSklepMagazynu(int magId, int& nrSklepu) {
    nrSklepu = -1;
    if (magId < 0) return -1;
    const TORXResult rows =
        BazaDanych->Execute(QStringLiteral("select SklepId, NrSklepu from Sklep where MagId = $1"),
                            {QString::number(magId)});
    if (rows.rows.empty()) return -1;
    const TMRawRow& row = rows.rows.front();
    if (row[1]) nrSklepu = row[1]->toInt();
    return row[0] ? row[0]->toInt() : -1;
}

// --- warehouses and shops of the user ----------------------------------------------------------------------------

bool TDmORXWDWykazy::CzyPrzydzialMagazynow() {
    return PobierzParametr(kPrzydzialUzytkownikowDoMagazynow, true)->GetAsInteger() != 0 &&
           MagazynyUzytkownika.GetCount() > 0;
}

bool TDmORXWDWykazy::CzyMagazynDostepny(int magId) {
    return !CzyPrzydzialMagazynow() || MagazynyUzytkownika.Contains(magId);
}

int TDmORXWDWykazy::PobierzDomyslnyMagazyn(bool docelowyMM) {
    const int number = docelowyMM ? kDomyslnyMagazynDocelowyMM : kDomyslnyMagazyn;
    const int fallback = PobierzParametr(number, true)->GetAsInteger();
    if (!CzyPrzydzialMagazynow() || MagazynyUzytkownika.Contains(fallback)) return fallback;
    return MagazynyUzytkownika.GetValues(0);
}

bool TDmORXWDWykazy::PobierzDostepneMagazyny(TMacSetOfIntegers* magazyny) {
    TMacSetOfIntegers all(100);
    for (const TMRawRow& row : BazaDanych->Execute(QStringLiteral("select MagId from Magazyn")).rows) {
        if (row[0]) all.Add(row[0]->toInt());
    }
    if (magazyny != nullptr) magazyny->CopySet(all);
    if (!CzyPrzydzialMagazynow()) return false;
    if (magazyny != nullptr) {
        magazyny->Clear();
        for (const int magId : MagazynyUzytkownika.Values()) {
            if (all.Contains(magId)) magazyny->Add(magId);
        }
    }
    return true;
}

bool TDmORXWDWykazy::PobierzSklepyOpiekuna(TMacSetOfIntegers* sklepy) {
    if (sklepy != nullptr) sklepy->Clear();
    if (!OgraniczenieDoSklepowOpiekuna) return false;
    if (sklepy != nullptr) {
        for (const int shop : SklepyOpiekuna.Values()) sklepy->Add(shop);
    }
    return true;
}

// --- configuration queries -----------------------------------------------------------------------------------

bool TDmORXWDWykazy::CzyNowyWykazDokumentow() const {
    const int type = BazaDanych->GetTypAplikacji();
    if (type != 3 && type != 5 && type != 37) return false;
    return TxTools::ContainsStr(LiniaPolecen(), QStringLiteral("-NowyWykazDokumentow"), true);
}

bool TDmORXWDWykazy::CzyRozliczaniePartii() const { return CzyUpgradeWykryty && CzyUpgradeWykryty(117); }

bool TDmORXWDWykazy::CzyImportZTarmik() {
    return PobierzParametr(kImportZJakiegoInwentaryzatora, true)->GetAsInteger() != 2;
}

bool TDmORXWDWykazy::CzyLumeoOnline() {
    const QString sql = QStringLiteral("/* Odczyt parametrow konfiguracji */\n"
                                       "select top 1 ParWartosc from Konfig where ParGrupa = %1 and ParNazwa = %2")
                            .arg(TxTools::ToDBField(QStringLiteral("Lumo")),
                                 TxTools::ToDBField(QStringLiteral("LumeoOnline")));
    const TORXResult rows = BazaDanych->Execute(BazaDanych->ZamienTopNaLimit(sql));
    if (rows.rows.empty()) return false;
    bool ok = false;
    const int value = TrimBlanksAndControls(rows.Scalar()).toInt(&ok);
    return ok && value == 1;
}

int TDmORXWDWykazy::PobierzIdKontrahentaMakro() {
    if (IdKontrahentaMakro == -2) {
        const TORXWyszukiwanieKontrahenta find = PobierzWyszukiwanieKontrahentaMakro();
        IdKontrahentaMakro = find ? find(*this) : -1;
        if (IdKontrahentaMakro < 0) IdKontrahentaMakro = -1;
    }
    return IdKontrahentaMakro;
}

int TDmORXWDWykazy::PobierzRodzajZasobuKonfiguracji() const {
    return BazaDanych->GetTypAplikacji() == 5 ? 1068 : 1067;
}

// --- goods buffer and VAT change look-ups ------------------------------------------------------------------------

void TDmORXWDWykazy::OdswiezBuforTowarow(bool zOknem) {
    // The load reports to the progress window when there is one; a stop asked for there ends it silently.
    const TORXPostepWczytywania postep = [](void* data, int pozycja, const QString& tekst) {
        auto* okno = static_cast<TFmORXProgress*>(data);
        if (okno == nullptr) return;
        okno->UstawTekst2(tekst);
        okno->UstawPozycje(pozycja);
        if (okno->CzyPrzerwac()) Abort();
    };
    if (!zOknem) {
        BuforTowarow->WczytajZmiany(postep, nullptr);
        return;
    }
    const bool wczytano = UruchomZPostepem(this, true, nullptr, [this, &postep](TFmORXProgress& okno) {
        okno.UstawTekst1(QStringLiteral("Odświeżanie bufora towarów"));
        BuforTowarow->WczytajZmiany(postep, &okno);
    });
    if (!wczytano) Abort();
}

namespace {

// The lines of the VAT change document of `day` (of one goods item when one is given); `columns` are the
// selected columns.
QString ZapytanieZmianyStawek(const TORXBazaDanych& connection, const QString& columns, std::optional<int> towId,
                              TDateTime day) {
    QStringList lines{QStringLiteral("select ") + columns, QStringLiteral("from PozDok PD, Dok D"),
                      QStringLiteral("where PD.DokId = D.DokId")};
    if (towId) lines << QStringLiteral("and   PD.TowId = ") + QString::number(*towId);
    lines << QStringLiteral("and   PD.TypPoz = ") + QString::number(kTypPozycjiZmianyStawek)
          << QStringLiteral("and   D.Data = ") +
                 TdtTools::ToDBField(day, TdtTools::kFormSqlDay, connection.GetDialekt())
          << QStringLiteral("and   D.Aktywny <> 0")
          << QStringLiteral("and   D.TypDok = ") + QString::number(kTypDokZmianyStawekVAT)
          << QStringLiteral("order by D.Data asc, D.KolejnyWDniu asc");
    return lines.join(QLatin1Char('\n'));
}

// Closes the query on every way out.
struct ZamknijZapytanie {
    TKMQuery& query;
    ~ZamknijZapytanie() { query.Close(); }
};

}  // namespace

bool TDmORXWDWykazy::PobierzDanePrzedZmianaStawek(int towId, int magId, long double* cenaDet, long double* cenaZak,
                                                  qint16* stawka, TDateTime dataDokumentu) {
    TDateTime day = ParametrDataZmianyStawekVAT->GetAsDateTime();
    if (IsEmptyDate(day)) return false;
    if (!IsEmptyDate(dataDokumentu) && TdtTools::DateCompare(dataDokumentu, day) >= 0) return false;
    day = TdtTools::Date(day);

    if (!ZapytanieZmianyVAT) ZapytanieZmianyVAT = std::make_unique<TKMQuery>();
    TKMQuery& query = *ZapytanieZmianyVAT;
    BazaDanych->PowiazQuery(query);
    query.SetForwardOnly(true);
    query.GetSQL() = ZapytanieZmianyStawek(
        *BazaDanych, QStringLiteral("D.MagId, PD.Stawka, PD.CenaPoRab as CenaZak, PD.CenaDet"), towId, day);
    ZamknijZapytanie closer{query};
    query.Open();
    bool found = false;
    for (query.First(); !query.Eof(); query.Next()) {
        const bool ownWarehouse = query.FieldByName(QStringLiteral("MagId"))->GetAsInteger() == magId;
        if (found && magId >= 0 && !ownWarehouse) continue;
        if (stawka != nullptr) *stawka = PobierzStawkeVat(*query.FieldByName(QStringLiteral("Stawka")));
        if (cenaZak != nullptr) *cenaZak = PobierzCeneZPola(*query.FieldByName(QStringLiteral("CenaZak")));
        if (cenaDet != nullptr) *cenaDet = PobierzCeneZPola(*query.FieldByName(QStringLiteral("CenaDet")));
        found = true;
        if (magId < 0 || ownWarehouse) break;
    }
    return found;
}

int TDmORXWDWykazy::PobierzStawkiPrzedZmianaStawek(TMacIntegerIndex& stawki, int magId, TDateTime dataDokumentu) {
    stawki.Clear();
    TDateTime day = ParametrDataZmianyStawekVAT->GetAsDateTime();
    if (IsEmptyDate(day)) return 0;
    if (!IsEmptyDate(dataDokumentu) && TdtTools::DateCompare(dataDokumentu, day) >= 0) return 0;
    day = TdtTools::Date(day);

    if (!ZapytanieZmianyVAT) ZapytanieZmianyVAT = std::make_unique<TKMQuery>();
    TKMQuery& query = *ZapytanieZmianyVAT;
    BazaDanych->PowiazQuery(query);
    query.SetForwardOnly(true);
    query.GetSQL() =
        ZapytanieZmianyStawek(*BazaDanych, QStringLiteral("D.MagId, PD.TowId, PD.Stawka"), std::nullopt, day);
    ZamknijZapytanie closer{query};
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        const int towId = query.FieldByName(QStringLiteral("TowId"))->GetAsInteger();
        const bool known = stawki.Contains(towId);
        if (!known || magId < 0 || query.FieldByName(QStringLiteral("MagId"))->GetAsInteger() == magId) {
            stawki.Add(towId, PobierzStawkeVat(*query.FieldByName(QStringLiteral("Stawka"))));
        }
    }
    return stawki.GetCount();
}

// --- local files lock ----------------------------------------------------------------------------------------------

bool TDmORXWDWykazy::ZablokujPlikiLokalne(bool naciskaj, const QString& operacja) {
    if (!BlokadaEDI) return true;
    if (BlokadaEDI->tryLock(naciskaj ? 10000 : 1000)) return true;
    if (naciskaj) throw EORXWDError(kBrakDostepuDoPlikow, operacja);
    return false;
}

void TDmORXWDWykazy::ZwolnijPlikiLokalne() {
    if (BlokadaEDI) BlokadaEDI->unlock();
}

void TDmORXWDWykazy::ZamknijBlokadePlikowLokalnych() { BlokadaEDI.reset(); }

// --- reload steps --------------------------------------------------------------------------------------------------

void TDmORXWDWykazy::UstawPoziomyCenKostfil() {
    // The marker says the three price levels were set: it is written in the same transaction as they are, and
    // a level without its row gets one, so the marker never stands for work that was not done. Two programs
    // doing this at once write the same values and one marker.
    const QString group = QStringLiteral("Kostfil");
    const QString marker = QStringLiteral("UstawionoPoziomyCen");
    bool done = false;
    {
        TORXZakresTransakcji transakcja(*BazaDanych);
        const QString find = QStringLiteral("SELECT top 1 * FROM Konfig WHERE ParGrupa = $1 and ParNazwa = $2");
        const TORXResult present = BazaDanych->Execute(BazaDanych->ZamienTopNaLimit(find), {group, marker});
        if (present.rows.empty()) {
            // 2: the warehouse price, in all three lists.
            for (const char* level : {"PoziomCenNaMWZak", "PoziomCenNaRecepturze", "PoziomCenNaStracie"}) {
                WriteKonfigValue(*BazaDanych, QStringLiteral("Inne"), QLatin1String(level), QStringLiteral("2"));
            }
            InsertKonfigRowIfMissing(*BazaDanych, group, marker, QStringLiteral("1"));
            transakcja.Zatwierdz();
            done = true;
        }
    }
    if (done) WczytajGrupeParametrow(*CfgInne, QStringLiteral("Inne"));
}

void TDmORXWDWykazy::OdswiezKonfiguracjeShoper() { ShoperSkonfigurowany = WczytajKonfiguracjeShoper(*this); }
