// library/parameters/handlers/handler_binding.cpp
#include "library/parameters/handlers/handler_binding.h"

#include "library/parameters/catalogue/catalogue_handlers.h"
#include "platform/foundation/language_texts.h"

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
