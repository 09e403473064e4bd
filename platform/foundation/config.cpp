// platform/foundation/config.cpp
#include "platform/foundation/config.h"

#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/number_tools.h"
#include "platform/foundation/text_tools.h"

#include <cmath>

// --- TMCfgParam --------------------------------------------------------------------------------------------------

TMConfig* TMCfgParam::GetConfig() const { return collection_ ? collection_->GetConfig() : nullptr; }

bool TMCfgParam::IsTheSameName(const QString& name) const {
    return QString::compare(name_, name, Qt::CaseInsensitive) == 0;
}

QString TMCfgParam::ValidateName(const QString& name) {
    QString out;
    for (QChar c : TxTools::NoPl(name)) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_')) {
            out += c;
        }
    }
    return out;
}

QString TMCfgParam::GetDropListText() const {
    QString out;
    for (const QString& text : dropList_) out += text + QStringLiteral("\r\n");
    return out;
}

void TMCfgParam::SetDropListText(const QString& text) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (normal.endsWith(QLatin1Char('\n'))) normal.chop(1);
    dropList_ = normal.isEmpty() && !text.contains(QLatin1Char('\n')) ? QStringList() : normal.split(QLatin1Char('\n'));
}

TMCfgParam::Decoded TMCfgParam::Decode(TMCfgValueKind kind) {
    Decoded out;
    if (OnDecode) OnDecode(*this, kind, out.text, out.integer, out.number, out.extended, out.dateTime);
    else DefaultDecode(kind, out.text, out.integer, out.number, out.extended, out.dateTime);
    return out;
}

void TMCfgParam::Encode(TMCfgValueKind kind, const Decoded& value) {
    if (OnEncode) OnEncode(*this, kind, value.text, value.integer, value.number, value.extended, value.dateTime);
    else DefaultEncode(kind, value.text, value.integer, value.number, value.extended, value.dateTime);
}

int TMCfgParam::GetAsInteger() { return Decode(cvkInteger).integer; }
QString TMCfgParam::GetAsString() { return Decode(cvkString).text; }
long double TMCfgParam::GetAsExtended() { return Decode(cvkExtended).extended; }
TDateTime TMCfgParam::GetAsDateTime() { return Decode(cvkDateTime).dateTime; }

void TMCfgParam::SetAsInteger(int value) {
    Decoded d;
    d.integer = value;
    Encode(cvkInteger, d);
}

void TMCfgParam::SetAsString(const QString& value) {
    Decoded d;
    d.text = value;
    Encode(cvkString, d);
}

void TMCfgParam::SetAsExtended(long double value) {
    Decoded d;
    d.extended = value;
    Encode(cvkExtended, d);
}

void TMCfgParam::SetAsDateTime(TDateTime value) {
    Decoded d;
    d.dateTime = value;
    Encode(cvkDateTime, d);
}

void TMCfgParam::DefaultDecode(TMCfgValueKind /*kind*/, QString& text, int& integer, double& number,
                               long double& extended, TDateTime& dateTime) const {
    const QString bare = value_.trimmed();
    text = value_;
    bool ok = false;
    integer = bare.toInt(&ok);
    if (!ok) integer = 0;
    extended = TxfTools::Value(bare, 0);
    number = static_cast<double>(extended);
    dateTime = kNoDate;
    if (!bare.isEmpty()) {
        try {
            dateTime = TdtTools::FromString(bare, TdtTools::kFormCompact);
        } catch (const EMException&) {
            dateTime = kNoDate;  // decoding never fails: a text that is no date reads as no date
        }
    }
}

void TMCfgParam::DefaultEncode(TMCfgValueKind kind, const QString& text, int integer, double number,
                               long double extended, TDateTime dateTime) {
    switch (kind) {
    case cvkString: value_ = text; break;
    case cvkInteger: value_ = QString::number(integer); break;
    case cvkDouble: value_ = TxfTools::ToDBField(number, 0, 10); break;
    case cvkExtended: value_ = TxfTools::ToDBField(extended, 0, 10); break;
    case cvkDateTime: value_ = TdtTools::ToString(dateTime, TdtTools::kFormCompact); break;
    }
}

// --- TMCfgParams -------------------------------------------------------------------------------------------------

TMCfgParam& TMCfgParams::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) {
        throw EMException(QStringLiteral("Indeks parametru %1 poza zakresem 0..%2").arg(index).arg(GetCount() - 1));
    }
    return *items_[static_cast<std::size_t>(index)];
}

TMCfgParam& TMCfgParams::Add() {
    items_.push_back(std::make_unique<TMCfgParam>());
    items_.back()->collection_ = this;
    return *items_.back();
}

// --- TMConfig ----------------------------------------------------------------------------------------------------

TMCfgParam* TMConfig::FindParam(const QString& name) const {
    for (int i = 0; i < params_.GetCount(); ++i) {
        TMCfgParam& item = params_.GetItem(i);
        if (item.IsTheSameName(name)) return &item;
    }
    return nullptr;
}

TMCfgParam& TMConfig::ParamByName(const QString& name) const {
    if (TMCfgParam* item = FindParam(name)) return *item;
    throw EMException(objectName().isEmpty()
                          ? QStringLiteral("Brak parametru \"%1\"").arg(name)
                          : QStringLiteral("Brak parametru \"%1\" w grupie \"%2\"").arg(name, objectName()));
}
