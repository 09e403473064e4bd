// library/contractors/excise/excise_group.h
#pragma once

#include "library/base/modules/element_module.h"
#include "platform/foundation/date_time.h"

#include <QString>

#include <memory>

class TMDataSet;
class TMField;

// One excise group: its row of GrupaAkcyzowa (code, name, excise unit, additional unit with its factor, formula
// options, CN prefixes, the head office's id of an imposed group) and its dated rate periods of TabelaAkcyzowa.
//
// The periods are kept in a data set of their own (OdDaty, StawkaAkc, ProcCenyMax, MinStawkaAkc; one row per
// day in ascending order), made and read on first request and forgotten by every reload. The edit form changes
// it in memory; the next save writes it back, periods before the group row. A save that never asked for the
// periods leaves TabelaAkcyzowa as it is.
//
// Saving refuses an empty code (2947) or name (2949), a code (2948) or name (2950) another group has, and, at a
// shop of a network whose database mode is not 6, a change of a group the head office imposed (2951). Groups are
// not replicated: copying is refused by the base (2032). Excise writes register no change for other programs.
class TDmORXGrupaAkcyzowa : public TDmORXElement {
public:
    TDmORXGrupaAkcyzowa(QObject* owner, TORXKontekst* wykazy);
    ~TDmORXGrupaAkcyzowa() override;

    // Texts as stored; the setters store them trimmed.
    QString GetKod() const;
    void SetKod(const QString& kod);
    QString GetNazwa() const;
    void SetNazwa(const QString& nazwa);
    QString GetAkcJM() const;
    void SetAkcJM(const QString& jm);
    QString GetDodJM() const;
    void SetDodJM(const QString& jm);
    // Additional units in one excise unit: 1 when NULL, else the stored value (4 decimals, clamped to
    // 0..1e11-0.0001). The setter stores it with 4 decimals; beyond the range it raises 2006 and stores nothing.
    long double GetIleDodJMWAkcJM() const;
    void SetIleDodJMWAkcJM(long double ile);
    // The normalised CN prefix list ("2203;2204"); NULL reads empty. The setter normalises what it is given.
    QString GetPrefiksyCN() const;
    void SetPrefiksyCN(const QString& prefiksy);
    // The formula kind 0..2 and the additional parameter 0..3, both kept in OpcjeWzoru; each setter keeps the
    // other half as it was.
    int GetWzor() const;
    void SetWzor(int wzor);
    int GetDodParametr() const;
    void SetDodParametr(int parametr);
    // The group was imposed by the head office (CentrGrAkcId is set).
    bool CzyZCentrali() const;
    // The rate periods, read on first request (none for a new group) with each date cut to its day.
    TMDataSet& GetTabelaAkcyzowa();
    // Whether the periods have been asked for since the last load.
    bool CzyWczytanoTabele() const { return tabela_ != nullptr; }

    std::unique_ptr<IORXFormularzElementu> UtworzFormularz() override;
    void PobierzNazwePolaId(QString& name) override { name = QStringLiteral("GrAkcId"); }
    void PrzygotujWczytanie(int id) override;
    void ZamknijPowiazane() override;
    void PoOtwarciu(bool nowy, int id) override;
    int DodajRekord() override;
    void AktualizujRekord(int id) override;

private:
    void SprawdzWymagane() const;
    // Raises `kod` when another group (any but `pomijaneId`, -1 none) has this value in `kolumna`.
    void SprawdzUnikalnosc(const QString& kolumna, const QString& wartosc, int pomijaneId, int kod) const;
    // The values of the row's columns as bound to the insert and the update, in the insert's column order.
    std::vector<std::optional<QString>> WartosciKolumn() const;
    void UstawOpcje(int wzor, int parametr);

    std::unique_ptr<TMDataSet> tabela_;
};

// Deletes the group and its periods. Refuses with 2952 while a goods item's excise component or a document
// line uses it (checked before anything else), and with 2951 for a group the head office imposed (at a shop of a
// network, database mode not 6). Runs in the caller's transaction, or in one of its own that it rolls back on a
// failure.
void UsunGrupeAkcyzowa(TORXKontekst* wykazy, int grAkcId);

// Fills `tabela` with the periods of group `grAkcId` (its fields made as needed), ascending by date; with
// `tylkoDzien` each date is cut to its day and of two periods of one day the one read first stays. The number of
// periods; 0 for an id below 0.
int WczytajTabeleAkcyzowa(TMDataSet& tabela, TORXKontekst* wykazy, int grAkcId, bool tylkoDzien);

// Makes the stored periods of group `grAkcId` those of `tabela`: a stored period whose date is no day of
// `tabela` is deleted, a day without a stored period of exactly that date is inserted, and a stored period
// whose rates differ is updated. Stored dates are matched as the server holds them, to the fraction of a second.
// Runs in the caller's transaction, or in one of its own.
void ZapiszTabeleAkcyzowa(TMDataSet& tabela, TORXKontekst* wykazy, int grAkcId);

// The place of a period of day `dzien` in `tabela`: the first row whose day is that day or later (`rowny` tells
// whether it is that day), or the row count when every row is earlier.
int ZnajdzMiejsceOkresu(TMDataSet& tabela, TDateTime dzien, bool& rowny);

// A new period of day `dzien` at row `miejsce` (appended at the row count); it becomes current, its rates NULL.
void WstawOkres(TMDataSet& tabela, int miejsce, TDateTime dzien);

// Exactly one of the two is NULL, or their values differ at 4 decimals.
bool CzyRozneWartosciPol(const TMField& a, const TMField& b);

// The three-character options: "0", the formula kind ("1" for 0 and any other, "2" for 1, "3" for 2) and the
// additional parameter ("N" for 0 and any other, "A" for 1, "P" for 2, "K" for 3).
QString ZakodujOpcjeWzoru(int wzor, int parametr);
// Reads the options (trimmed): true when they have the three-character form starting with "0". Another
// second character reads kind 0, another third character (either letter case counts) parameter 0; a text not of
// that form reads 0 and 0.
bool OdkodujOpcjeWzoru(const QString& opcje, int& wzor, int& parametr);

// The CN code as digits only, blanks around it and every other character dropped.
QString NormalizujKodCN(const QString& kod);
// The CN prefix list as digit groups joined by single ";": blanks, commas, points, colons and slashes separate
// prefixes, every other character is dropped, and no ";" stands at either end.
QString NormalizujPrefiksyCN(const QString& prefiksy);
// The length of the longest prefix of the list that the CN code contains, anywhere in it (not only at its
// start); 0 when none does, or when the list or the code is empty.
int DopasujPrefiksCN(const QString& prefiksy, const QString& kodCN);
