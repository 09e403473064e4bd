// library/goods/goods_texts.cpp
#include "library/goods/goods_texts.h"

#include "platform/foundation/language_texts.h"

namespace {

const QString kSekcja = QStringLiteral("OrxWyDok_DOrxTow");

QString Tekst(const char* klucz, const QString& domyslny) {
    return TMLgTools::GetString(kSekcja, QString::fromLatin1(klucz), 0, domyslny);
}

}  // namespace

QString PodajNazweSkladowania(int skladowanie) {
    switch (skladowanie) {
        case 0: return Tekst("return", QStringLiteral("palety"));
        case 1: return Tekst("return_00001", QStringLiteral("mix"));
        case 2: return Tekst("return_00002", QStringLiteral("warstwy"));
        default: return QString();
    }
}

QString PodajNazweStatusuZam(int status, bool myslnik) {
    switch (status) {
        case 0: return myslnik ? QStringLiteral("-") : Tekst("NazwaStareturn", QStringLiteral("nie ustawiono"));
        case 1: return Tekst("NazwaStareturn_00001", QStringLiteral("rekomendowany"));
        case 2: return Tekst("NazwaStareturn_00002", QStringLiteral("obowiązkowy"));
        case 3: return Tekst("NazwaStareturn_00003", QStringLiteral("wyprzedaż"));
        default: return QString();
    }
}

QString PodajNazweNieTakUsun(int tryb) {
    switch (tryb) {
        case 0: return QStringLiteral("nie");
        case 1: return QStringLiteral("tak");
        case 2: return QStringLiteral("usunąć");
        default: return QString();
    }
}
