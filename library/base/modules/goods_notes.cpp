// library/base/modules/goods_notes.cpp
#include "library/base/modules/goods_notes.h"

#include "platform/database/connection.h"
#include "platform/database/transaction_scope.h"
#include "platform/foundation/code_page.h"

namespace {

constexpr int kChangeNotes = 206;
constexpr int kTableGoods = 9;

const QString kSlotCondition =
    QStringLiteral("TowId = $1\nand   (Kolejnosc in (0, 22, 31, 32) or Kolejnosc between 34 and 129)");

}  // namespace

TORXNotatkiTowaru::TORXNotatkiTowaru(TORXBazaDanych& db, std::function<int()> towId)
    : db_(db), towId_(std::move(towId)) {}

const std::vector<int>& TORXNotatkiTowaru::Sloty() {
    static const std::vector<int> sloty = [] {
        std::vector<int> s{0, 22, 31, 32};
        for (int slot = 34; slot <= 129; ++slot) s.push_back(slot);
        return s;
    }();
    return sloty;
}

QString TORXNotatkiTowaru::GetNotatki() {
    const int id = PobierzId();
    if (wczytane_ || id == -1) return tekst_;
    const TORXResult rows = db_.Execute(
        QStringLiteral("select Tekst from Notatki\nwhere ") + kSlotCondition + QStringLiteral("\norder by Kolejnosc"),
        {QString::number(id)});
    QString text;
    for (const auto& row : rows.rows)
        if (row[0]) text += *row[0];
    tekst_ = text;
    wczytane_ = true;
    return tekst_;
}

void TORXNotatkiTowaru::SetNotatki(const QString& tekst) {
    // Held as the 8-bit text it is stored as, so that a slot's 255 characters are 255 bytes of the code page.
    tekst_ = FromCp1250(ToCp1250(tekst.left(MaksymalnaDlugosc)));
    wczytane_ = true;
}

void TORXNotatkiTowaru::ZapiszDoSlotow(TORXBazaDanych& db, int towId, const QString& tekst) {
    const QString id = QString::number(towId);
    db.ExecSQL(QStringLiteral("delete from Notatki\nwhere ") + kSlotCondition, {id});
    const std::vector<int>& sloty = Sloty();
    const qsizetype pieces = std::min<qsizetype>((tekst.size() + DlugoscSlotu - 1) / DlugoscSlotu,
                                                 static_cast<qsizetype>(sloty.size()));
    for (qsizetype i = 0; i < pieces; ++i) {
        db.ExecSQL(QStringLiteral("insert into Notatki (TowId, Kolejnosc, Tekst, KoniecLinii)\nvalues ($1, $2, $3, 0)"),
                   {id, QString::number(sloty[static_cast<std::size_t>(i)]), tekst.mid(i * DlugoscSlotu, DlugoscSlotu)});
    }
}

void TORXNotatkiTowaru::ZapiszNotatki() {
    const int id = PobierzId();
    if (id == -1) return;
    TORXZakresTransakcji transakcja(db_);
    db_.RejestrujZmiane(kChangeNotes, QString(), kTableGoods, id, -1, QString());
    if (wczytane_) ZapiszDoSlotow(db_, id, tekst_);
    transakcja.Zatwierdz();
}
