// library/parameters/handlers/handler_binding.cpp
#include "library/parameters/handlers/handler_binding.h"

#include "library/parameters/catalogue/catalogue_handlers.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/language_texts.h"
#include "platform/foundation/message_box.h"

#include <QDate>

QString TekstObslugiParametrow(int key, const char* polish) {
    return TMLgTools::GetString(QStringLiteral("OrxWyDok_DOrxWDWy"),
                                QStringLiteral("TDmORXWDWykazy%1").arg(key, 5, 10, QLatin1Char('0')), 0,
                                QString::fromUtf8(polish));
}

QString TekstObslugiParametrow(const char* key, const char* polish) {
    return TMLgTools::GetString(QStringLiteral("OrxWyDok_DOrxWDWy"), QLatin1String(key), 0, QString::fromUtf8(polish));
}

int LiczbaZTekstu(const QString& text, int fallback) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

bool WLiscie(const TMCfgParam& item, int index) {
    return index >= 0 && index < static_cast<int>(item.GetDropList().size());
}

void Uwaga(const QString& text) { TxTools::MsgBox(text, TekstObslugiParametrow(21, "UWAGA!"), MB_ICONEXCLAMATION); }

int PokazKawalki(std::initializer_list<Kawalek> pieces, const char* titleKey, const char* title, int style) {
    QString text;
    for (const Kawalek& piece : pieces) {
        text += QLatin1String(piece.start) + TekstObslugiParametrow(piece.key, piece.text) + QLatin1String(piece.end);
    }
    return TxTools::MsgBox(text, TekstObslugiParametrow(titleKey, title), style);
}

void Normalizuj(TMCfgParam& item) { item.SetAsInteger(item.GetAsInteger()); }

void WypelnijLiczba(int n, QString& text, int& integer, double& number, long double& extended,
                    TDateTime& dateTime) {
    integer = n;
    text = QString::number(n);
    number = n;
    extended = n;
    dateTime = n;
}

QString SlowoLiczby(int n, const QString& one, const QString& few, const QString& many) {
    if (n == 1) return one;
    if (n >= 2 && n <= 4) return few;
    return many;
}

void DekodujNazweRoli(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer, double& number,
                      long double& extended, TDateTime& dateTime, const char* prefix) {
    sender.DefaultDecode(kind, text, integer, number, extended, dateTime);
    if (kind != cvkString) return;
    text = text.trimmed();
    if (!text.isEmpty()) return;
    static const char* const kNames[] = {"KASJER", "NADZÓR", "MENADŻER", "SERWIS"};
    for (int role = 1; role <= 4; ++role) {
        if (sender.IsTheSameName(QLatin1String(prefix) + QString::number(role))) {
            text = TekstObslugiParametrow(16 + role, kNames[role - 1]);
        }
    }
}

void RoleEdytowaneGdzieIndziej(int key, const char* where) {
    TxTools::MsgBox(TekstObslugiParametrow(key, "Ustawienia nazw ról dokonuje się teraz w:") + QLatin1Char('\n') +
                        TekstObslugiParametrow(key + 100, where),
                    TekstObslugiParametrow(11, "Przeniesienie konfiguracji"), MB_ICONINFORMATION);
}

TDateTime DataOdKtorej(const TMCfgParam& item) {
    const QString stored = item.GetValue().trimmed();
    TDateTime date = kNoDate;
    if (stored.size() >= 8) {
        try {
            date = TdtTools::Date(TdtTools::FromString(stored.left(8), TdtTools::kFormCompact));
        } catch (const EMException&) {
            date = kNoDate;
        }
    }
    if (IsEmptyDate(date)) date = DateTimeFromQDate(QDate(2006, 1, 2));
    return date;
}

QString DataZDniemTygodnia(TDateTime date) {
    return TdtTools::ToString(date, TdtTools::kFormDate) + QLatin1Char(' ') + TdtTools::ToDayOfWeekNamePl(date);
}

QString DzienDoZapisu(TDateTime date) {
    return TdtTools::ToString(TdtTools::Date(date), TdtTools::kFormCompact).trimmed().left(8);
}

void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, QString&, bool)) {
    registry.BindGetText(id, MetodaModulu(module, handler));
}

void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, const QString&, int)) {
    registry.BindSetText(id, MetodaModulu(module, handler));
}

void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, unsigned char)) {
    registry.BindBtnClick(id, MetodaModulu(module, handler));
}

void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, TMCfgValueKind, QString&, int&, double&,
                                                  long double&, TDateTime&)) {
    registry.BindDecode(id, MetodaModulu(module, handler));
}

void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, TMCfgValueKind, const QString&, int, double,
                                                  long double, TDateTime)) {
    registry.BindEncode(id, MetodaModulu(module, handler));
}

void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&)) {
    registry.BindPrepareDropList(id, MetodaModulu(module, handler));
}

void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, TDateTime&)) {
    registry.BindPrepareCalendar(id, MetodaModulu(module, handler));
}

void PowiazMetode(TCfgHandlerRegistry& registry, TCfgHandlerId id, TDmORXWDWykazy* module,
                  void (TDmORXWDWykazy::*handler)(TMCfgParam&, TDateTime)) {
    registry.BindSetDateTime(id, MetodaModulu(module, handler));
}
