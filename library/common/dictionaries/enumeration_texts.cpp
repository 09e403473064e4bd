// library/common/dictionaries/enumeration_texts.cpp
#include "library/common/dictionaries/enumeration_texts.h"

#include "library/common/dictionaries/dictionary_tables.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/text_tools.h"

#include <QStringList>

using namespace OrxDictionaries;

namespace {

QString TextOf(TEnumeration which, int kod) { return LocalisedText(CodedText(which, kod)); }

constexpr int kReferenceDateForm = TdtTools::kFormCompact;  // yyyymmdd or yyyymmddhhnnss

}  // namespace

QString PobierzTekstRodzajuFakturyZakupu(int kod) { return TextOf(TEnumeration::SupplierInvoiceKind, kod); }
bool CzyNabycieZagraniczne(int kod) { return kod >= 3 && kod <= 5; }
bool CzyNabycieKrajowe(int kod) { return !CzyNabycieZagraniczne(kod); }
QString PobierzTekstRodzajuZakupu(int kod) { return TextOf(TEnumeration::PurchaseKind, kod); }
QString PobierzTekstRodzajuRozliczenia(int kod) { return TextOf(TEnumeration::SettlementKind, kod); }
bool CzyRozliczeniowy(int kod) { return kod != 0 && kod != 2; }
QString PobierzTekstPoziomuCen(int kod) { return TextOf(TEnumeration::PriceLevelText, kod); }
QString PobierzNazwePoziomuCen(int kod) { return TextOf(TEnumeration::PriceLevelName, kod); }
QString PobierzTekstRodzajuSprzedazy(int kod) { return TextOf(TEnumeration::SalesKind, kod); }
bool CzySprzedazZagraniczna(int kod) { return kod == 2 || kod == 3 || kod == 5; }
bool CzySprzedazKrajowa(int kod) { return !CzySprzedazZagraniczna(kod); }
bool CzyZwyklaSprzedazVat(int kod) { return kod < 2 || kod > 5; }
QString PobierzTekstRodzajuFakturyOdbiorcy(int kod) { return TextOf(TEnumeration::CustomerInvoiceKind, kod); }
QString PobierzTekstPrzeznaczenia(int kod) { return TextOf(TEnumeration::Purpose, kod); }

QString PobierzTekstRodzajuDokPrzychodowego(int kod, bool krotki)
{
    return TextOf(krotki ? TEnumeration::IncomeDocumentShort : TEnumeration::IncomeDocumentLong, kod);
}

QString PobierzTekstStatusuReklamacji(int kod) { return TextOf(TEnumeration::ComplaintStatus, kod); }
QString PobierzTekstStatusuZamowienia(int kod) { return TextOf(TEnumeration::OrderStatus, kod); }
QString PobierzTekstStatusuPlanuProdukcji(int kod) { return TextOf(TEnumeration::ProductionPlanStatus, kod); }
QString PobierzTekstStatusuGotowosci(int kod) { return TextOf(TEnumeration::PreparationStatus, kod); }

QString PobierzTekstOperacjiKasowej(int kod, bool krotki)
{
    return TextOf(krotki ? TEnumeration::CashOperationShort : TEnumeration::CashOperationLong, kod);
}

QString PobierzTekstRodzajuPrzelewu(int kod) { return TextOf(TEnumeration::TransferKind, kod); }
QString PobierzTekstStanuOtwarcia(int kod) { return TextOf(TEnumeration::OpenState, kod); }
QString PobierzTekstZakresu(int kod) { return TextOf(TEnumeration::Scope, kod); }

bool RozbierzOdwolanieDoDokumentu(const QString& odwolanie, int& dokId, TDateTime& data, QString& tekst)
{
    dokId = -1;
    data = 0;
    tekst.clear();
    QStringList fields;
    const int count = TxTools::ParseLineFields(odwolanie, fields, QLatin1Char(';'));
    if (count >= 1) {
        bool ok = false;
        const int id = fields[0].trimmed().toInt(&ok, 10);
        dokId = ok ? id : -1;
    }
    if (count >= 2) {
        try {
            data = TdtTools::Date(TdtTools::FromString(fields[1].trimmed(), kReferenceDateForm));
        } catch (const EMException&) {
            data = 0;  // an unreadable date is no date; the reference is then incomplete
        }
    }
    if (count >= 3)
        tekst = fields[2].trimmed();
    return dokId >= 0 && data >= 0.1 && !tekst.isEmpty();
}

QString PobierzTrzeciePoleTekstu(const QString& tekst)
{
    if (tekst.isEmpty())
        return QString();
    QString rest = tekst.trimmed();
    const qsizetype first = rest.indexOf(QLatin1Char(';'));
    if (first < 0)
        return QString();
    rest = rest.mid(first + 1);
    const qsizetype second = rest.indexOf(QLatin1Char(';'));
    if (second >= 0)
        rest = rest.mid(second + 1);
    const qsizetype third = rest.indexOf(QLatin1Char(';'));
    return third >= 0 ? rest.left(third) : QString();
}

int PobierzRodzajCenyMagazynowej(bool rozliczaniePartii, int cenaFifoWCenieMag)
{
    if (rozliczaniePartii)
        return 2;
    return cenaFifoWCenieMag != 0 ? 1 : 0;
}

QString PobierzNazweCenMagazynowychWgRodzaju(int rodzaj, const QString& domyslna)
{
    if (rodzaj == 1 || rodzaj == 2 || domyslna.isEmpty())
        return TextOf(TEnumeration::WarehousePriceName, rodzaj);
    return domyslna;
}
