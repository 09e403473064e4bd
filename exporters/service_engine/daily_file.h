// exporters/service_engine/daily_file.h
#pragma once

#include "exporters/service_engine/configuration.h"
#include "exporters/service_engine/daily_file_queries.h"
#include "platform/foundation/date_time.h"
#include "platform/foundation/integer_sets.h"
#include "platform/foundation/query.h"
#include "platform/foundation/text_file.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TORXBazaDanych;

// The daily data file of one store (or one warehouse, or one shop of a head office) for one day, as the central
// system DVL reads it: six sections (INFO, TOW, SPR, ZAK, MAG, BIZ) of pipe-separated lines ended by CR LF, the
// INFO and TOW data lines in UTF-8 and the rest in code page 1250, numbers with a point whatever the locale.
//
// The service's worker, Kolvan's window and Morvan each own one writer per connection and drive it with their own
// settings: which folder, which chain code and consents, which warehouse, which data (a store's own documents or
// a shop's copies, TDailyFileQueries). A build either writes the whole file or fails and leaves no file: a failed
// query or section fails the build, so the day is never recorded as exported without its data.

// Where a writer's messages go. Every line of the log is one call.
using TDailyFileLog = std::function<void(const QString& line)>;
// A message the user of a window must see ("UWAGA" boxes); a service has no desktop and gives none, and the text
// then goes to the log.
using TDailyFileAlert = std::function<void(const QString& text, const QString& caption)>;
// The progress of a build for a progress window: the bar's position (-1: unchanged) and the second caption line
// (a null text: unchanged).
using TDailyFileProgress = std::function<void(int position, const QString& text)>;
// The local date and time.
using TDailyFileClock = std::function<TDateTime()>;

// What one file is made of, chosen by the driver for the store being exported.
struct TDailyFileSettings {
    QString EksportDir;      // the export folder; one trailing "/" is ignored
    QString KodSklepu;       // the store's chain code for DVL: part of the file name and KOD_SKLEPU
    TZgody Zgody{};          // the store's ten consent flags, 0 or 1
    int MagId = -1;          // per-store mode: the warehouse exported ("_Mag<id>" ends the file name, and the
                             // store's queries take only its documents, stock and registers); -1 none
    int KodStronyZrodla = 0; // the code-page pair of ConvertCodePage for the INFO and TOW data lines
    int KodStronyCelu = 8;
    QString Wersja;          // WERSJA: the program's file version
    QString NazwaSklepu;     // a head office's shop name: the build's log lines then name the shop
};

// A file being built carries this after its own name until it is complete: a build that dies half-way never
// leaves a file that passes for the day.
inline constexpr char kBuildSuffix[] = ".tmp";

// The counts written into INFO.
struct TDailyFileCounts {
    int Tow = 0;  // IL_TOW: goods described
    int Zak = 0;  // IL_ZAK: ZAK data lines
    int Spr = 0;  // IL_SPR: SPR data lines
    int Mag = 0;  // IL_MAG: goods in stock joining TOW (only with the stock quantity consent)
    int Biz = 0;  // IL_BIZ: 1 when any day-total consent is given
};

// The outcome of Build.
struct TDailyFileResult {
    bool Ok = false;
    QString Path;  // the file written; empty when none was
};

class TDailyFileWriter {
public:
    // Runs its statements on `db`, which must outlive the writer. Without SetQueries the writer reads the
    // store's own data (of the settings' warehouse in per-store mode).
    TDailyFileWriter(TORXBazaDanych& db, TDailyFileLog log);
    ~TDailyFileWriter();
    TDailyFileWriter(const TDailyFileWriter&) = delete;
    TDailyFileWriter& operator=(const TDailyFileWriter&) = delete;

    void SetQueries(std::unique_ptr<TDailyFileQueries> queries) { queries_ = std::move(queries); }
    void SetAlert(TDailyFileAlert alert) { alert_ = std::move(alert); }
    void SetProgress(TDailyFileProgress progress) { progress_ = std::move(progress); }
    void SetClock(TDailyFileClock clock) { clock_ = std::move(clock); }

    // Opens the file of `day` (created, or emptied when it exists) and builds it. `today` is the date the driver's
    // cycle started: stock is reported only for days at most 7 days before it.
    TDailyFileResult Build(TDateTime day, TDateTime today, const TDailyFileSettings& settings);

    // The two steps of Build, for a driver that checks something between them. OpenExportFile names the file and
    // creates it under its temporary name (the name and kBuildSuffix); false (nothing created) when the chain code
    // cannot be part of a file name, the folder is missing or the file cannot be opened.
    bool OpenExportFile(TDateTime day, const TDailyFileSettings& settings);
    // Runs the queries, builds the sections and writes the file opened last, which then takes its own name. False
    // when anything failed: the failure is logged naming the query or section, and the incomplete file is removed.
    bool BuildExportFile(TDateTime today);
    // Closes the file opened last without building it and removes it.
    void DiscardExportFile();

    // The state of the last build.
    TDateTime GetDataDay() const { return day_; }
    TDateTime GetGenerationStart() const { return generationStart_; }
    TDateTime GetGenerationEnd() const { return generationEnd_; }
    const QString& GetFilePath() const { return filePath_; }
    // The section lines after INFO, as written (without their CR LF).
    const QList<QByteArray>& GetOutputLines() const { return outputLines_; }
    const TDailyFileCounts& GetCounts() const { return counts_; }
    const TMacSetOfIntegers& GetExportedGoods() const { return exportedGoods_; }

private:
    // The steps of BuildExportFile, in the order it runs them: each raises when its statement or its section
    // fails. The section writers read the queries, so they run only after all of them.
    void QuerySales();
    void QueryPurchases();
    void QueryGoods();
    void QueryStock();  // not run for a day more than 7 days before today
    void CollectExportedGoods();
    void WriteTowSection();
    void WriteSprSection();
    void WriteZakSection();
    void WriteMagSection();
    void WriteBizSection();
    void WriteInfoSection();  // straight into the file, before the other sections' lines
    // The PLU prefix of each goods item described that has one (empty prefixes are left out).
    QHash<int, QString> LookupPrefixPlus();

    bool Consent(int flag) const { return settings_.Zgody[flag] != 0; }
    bool AnyDayTotalConsent() const;
    TDailyFileQueries& Queries();
    // Closes, replaces the text of and opens the query, naming it when it fails.
    void Run(TKMQuery& query, const QString& sql, const QString& name);
    // The line's bytes: code page 1250, and converted by the code-page pair when `convert`.
    QByteArray Encode(const QString& line, bool convert) const;
    void Report(int position, const QString& text) const;
    void Log(const QString& line) const;
    void Alert(const QString& text) const;
    QString DayText() const;
    void Add(const QString& line, bool convert = false);
    void CloseFile(bool remove);

    TORXBazaDanych& db_;
    TDailyFileLog log_;
    TDailyFileAlert alert_;
    TDailyFileProgress progress_;
    TDailyFileClock clock_;
    std::unique_ptr<TDailyFileQueries> queries_;
    std::unique_ptr<TStoreDailyFileQueries> storeQueries_;  // the default, scoped by the settings' warehouse

    TDailyFileSettings settings_;
    TDateTime day_ = 0;
    TDateTime today_ = 0;
    TDateTime generationStart_ = 0;
    TDateTime generationEnd_ = 0;
    QString filePath_;
    QString buildPath_;  // the file while it is built
    std::unique_ptr<TMFile> file_;
    QList<QByteArray> outputLines_;
    TDailyFileCounts counts_;
    TMacSetOfIntegers exportedGoods_{100};
    bool stockQueried_ = false;
    QString step_;  // what the build is doing, for the log when it fails

    TKMQuery purchases_;
    TKMQuery sales_;
    TKMQuery goods_;
    TKMQuery goodsOfDay_;
    TKMQuery stock_;
    TKMQuery plu_;
};

// The form of a text field in the file: every "|" becomes "/" and every line break a blank, so that no field can
// split its line.
void ReplacePipes(QString& text);
// A supplier's tax number: its digits, each "o" or "O" read as "0", everything else dropped, cut to 10.
void NormalizeNip(QString& text);
// The unit code of a unit name: 1 pieces (and by default), 2 kilograms, 3 metres, 4 square metres, 5 cubic
// metres, 6 litres.
int KodJednostki(const QString& unitName);
// The EAN of a goods code: without "?", padded with "0" in front to 14 characters (longer codes stay whole).
QString EanOfCode(const QString& code);
// The VAT code of a stored rate (hundredths of a percent): the whole percent, 0 for a negative rate.
int VatCode(int rate);
// A number with a fixed count of decimals and a point, as C's "%.<n>Lf" writes it in the C locale.
QString FormatFixed(long double value, int decimals);
