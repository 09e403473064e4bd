// platform/foundation/data_set.h
#pragma once

#include "platform/foundation/date_time.h"
#include "platform/foundation/query_link.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class TMCustomDataSet;
class TMFields;
class TMResultRows;
struct TMDataRow;

// Base of an object that a row owns (an element module, a row's cached details). The row frees it when its data
// is discarded: deleted, cleared, closed, reopened or destroyed with the data set, after handing it to
// OnDeleteData.
class TMRowObject {
public:
    virtual ~TMRowObject() = default;
};

// What a change of a row is, as the update-record event sees it.
enum class TMUpdateKind { ukModify = 0, ukInsert = 1, ukDelete = 2 };

// The answer of the update-record event for one row (the `action` it sets):
constexpr int uaApplied = 0;  // the handler wrote the change itself; the row's change is accepted
constexpr int uaAbort = 1;    // stop: nothing of this ApplyUpdates is accepted, the silent abort goes on
constexpr int uaSkip = 2;     // leave this change unapplied; it stays pending (the value the handler starts with)
constexpr int uaFail = 3;     // stop: nothing of this ApplyUpdates is accepted, EMException goes on
// Any other answer counts as uaFail.

// Which kinds of change ApplyUpdates hands to the event: one bit per TMUpdateKind.
constexpr int umModify = 1 << static_cast<int>(TMUpdateKind::ukModify);
constexpr int umInsert = 1 << static_cast<int>(TMUpdateKind::ukInsert);
constexpr int umDelete = 1 << static_cast<int>(TMUpdateKind::ukDelete);
constexpr int umAll = umModify | umInsert | umDelete;

// The state of a row since it was loaded (or since the changes were last committed).
enum class TMRowState { rsUnmodified, rsInserted, rsModified, rsDeleted };

// A row's identity: stays with the row when rows are sorted, inserted or deleted around it; never reused within
// one data set. 0 is no row.
using TMBookmark = quint64;
constexpr TMBookmark kNoBookmark = 0;

// Told about every change of a data set, in the thread that made the change. While an update bracket is open
// the changes are gathered and reported as one reset when the outermost bracket ends. A row insertion and
// removal are told twice, just before and just after, so a table model can announce them in order. Listeners
// must not raise.
class TMDataSetListener {
public:
    virtual ~TMDataSetListener() = default;
    virtual void DataSetReset(TMCustomDataSet& dataSet) {}                  // rows and/or fields replaced
    virtual void DataSetRowInserting(TMCustomDataSet& dataSet, int row) {}
    virtual void DataSetRowInserted(TMCustomDataSet& dataSet, int row) {}
    virtual void DataSetRowRemoving(TMCustomDataSet& dataSet, int row) {}
    virtual void DataSetRowRemoved(TMCustomDataSet& dataSet, int row) {}
    virtual void DataSetRowChanged(TMCustomDataSet& dataSet, int row) {}    // a value or the mark of the row
    virtual void DataSetPositionChanged(TMCustomDataSet& dataSet, int row) {}
    virtual void DataSetDestroyed(TMCustomDataSet& dataSet) {}
    // Just before the data set starts changing its rows, fields, values or marks, and when the outermost such
    // change (an update bracket counts as one) has ended: a listener that reads the data set from another
    // thread stops reading at the first and may read again after the second.
    virtual void DataSetChangeBegins(TMCustomDataSet& dataSet) {}
    virtual void DataSetChangeEnded(TMCustomDataSet& dataSet) {}
};

// One column of a data set. Reads and writes go to the data set's current row. A NULL reads as 0, false, day 0
// or the empty text; GetIsNull tells it apart. Reading with no current row reads NULL; writing raises.
// Values convert between types the way the system's code expects: a number written as text is read back as the
// number, an extended read as an integer is rounded half away from zero; a text that does not read as the
// field's type raises EMConvertError.
class TMField {
public:
    TMField(const TMField&) = delete;
    TMField& operator=(const TMField&) = delete;

    const QString& GetName() const { return name_; }
    void SetName(const QString& name);  // raises when another field has the name
    TMFieldType GetType() const { return type_; }
    void SetType(TMFieldType type);  // existing values are converted through their text; those that don't read are NULL
    int GetIndex() const { return index_; }
    TMCustomDataSet& GetDataSet() const { return *dataSet_; }

    // Field names are compared without regard to letter case ("TowId" names the column towid).
    bool IsTheSameName(const QString& name) const { return IsTheSameName(name_, name); }
    static bool IsTheSameName(const QString& a, const QString& b);

    bool GetIsNull() const;
    void SetNull();

    int GetAsInteger() const;  // raises when the value is beyond the int range
    qint64 GetAsLargeInt() const;
    long double GetAsExtended() const;
    QString GetAsString() const;  // numbers with a point; dates as dd.mm.yyyy, with " hh:nn:ss" when not midnight
    TDateTime GetAsDateTime() const;
    bool GetAsBoolean() const;

    void SetAsInteger(int value) { SetAsLargeInt(value); }
    void SetAsLargeInt(qint64 value);
    void SetAsExtended(long double value);  // raises for infinity and NaN
    void SetAsString(const QString& text);  // the empty text makes a non-text field NULL
    void SetAsDateTime(TDateTime value);
    void SetAsBoolean(bool value);

    // The text a grid shows: GetAsString, unless the text event changes it.
    using TextEvent = std::function<void(const TMField& field, QString& text, bool displayText)>;
    void SetOnGetText(TextEvent handler) { onGetText_ = std::move(handler); }
    QString GetDisplayText() const;

    // The value as loaded (before the pending changes of the row). A row appended since has no loaded value:
    // it reads NULL.
    bool GetWasNull() const;
    int GetPreviousInteger() const;
    qint64 GetPreviousLargeInt() const;
    long double GetPreviousExtended() const;
    QString GetPreviousString() const;
    TDateTime GetPreviousDateTime() const;
    bool GetPreviousBoolean() const;

    // The value as an SQL literal for the data set's dialect; "null" for a NULL field.
    QString ToIntegerSQL() const;
    QString ToStringSQL(int maxLength = -1) const;  // quoted; a maxLength of 0 or more cuts the text first
    QString ToExtendedSQL(int fewestDecimals, int mostDecimals) const;
    QString ToDateTimeSQL(int form) const;  // form 9 the day, 10 the date and time

private:
    friend class TMFields;
    friend class TMCustomDataSet;
    TMField(TMCustomDataSet& dataSet, QString name, TMFieldType type, bool declared);

    TMCustomDataSet* dataSet_;
    QString name_;
    TMFieldType type_;
    int index_ = 0;
    bool declared_;  // added by code, so it outlives the columns of an opened query
    TextEvent onGetText_;
};

// The fields of a data set, in column order. The data set owns them; a TMField* stays valid until the field is
// dropped (a column that a reopened query no longer returns).
class TMFields {
public:
    TMFields(const TMFields&) = delete;
    TMFields& operator=(const TMFields&) = delete;

    // Adds a field; every row gets NULL in it. Raises for an empty name or a name already used.
    TMField* Add(const QString& name, TMFieldType type);
    int GetCount() const { return static_cast<int>(fields_.size()); }
    TMField* GetField(int index) const;  // raises for an index out of range
    TMField* operator[](int index) const { return GetField(index); }
    TMField* FindField(const QString& name) const;    // none when no field has the name
    TMField* FieldByName(const QString& name) const;  // raises EMException naming the field

private:
    friend class TMCustomDataSet;
    friend class TMField;
    explicit TMFields(TMCustomDataSet& owner) : owner_(owner) {}
    void Reindex();

    TMCustomDataSet& owner_;
    std::vector<std::unique_ptr<TMField>> fields_;
};

// Rows of typed values in memory, a current position, and what grids and list modules build on: brackets that
// hold notifications, row identities (bookmarks) and row marks, one owned object per row, sorting by callbacks,
// and cached updates with their undo.
//
// Positions count from 0; -1 is no row. Eof and Bof follow the usual walk:
//     ds.First(); while (!ds.Eof()) { ...; ds.Next(); }
// First sets Bof, Last sets Eof, Next on the last row and Prior on the first set Eof and Bof without moving.
//
// Row states are always kept: an appended row is inserted, an edited loaded row modified (and unmodified again
// when its values return to the loaded ones). With cached updates on, a deleted loaded row is kept out of sight
// for ApplyUpdates and can be brought back by CancelUpdates; with them off a deletion is final.
//
// Not thread-safe: one thread at a time works with a data set. Listeners are told in that thread.
class TMCustomDataSet {
public:
    TMCustomDataSet();
    virtual ~TMCustomDataSet();
    TMCustomDataSet(const TMCustomDataSet&) = delete;
    TMCustomDataSet& operator=(const TMCustomDataSet&) = delete;

    // --- opening ---------------------------------------------------------------------------------------------
    void Open();  // nothing when already open
    void Close();  // discards every row (and its object); the fields stay
    bool IsOpen() const { return open_; }
    // With open-empty on, Open gives the fields and no rows. It stays on until switched off.
    void SetOpenEmpty(bool openEmpty) { openEmpty_ = openEmpty; }
    bool GetOpenEmpty() const { return openEmpty_; }
    // Every row is in memory once the data set is open.
    void FetchAll() {}

    // --- fields ----------------------------------------------------------------------------------------------
    TMFields& Fields() { return fields_; }
    const TMFields& Fields() const { return fields_; }
    int GetFieldCount() const { return fields_.GetCount(); }
    TMField* FieldByName(const QString& name) const { return fields_.FieldByName(name); }
    TMField* FindField(const QString& name) const { return fields_.FindField(name); }

    // --- rows and position -----------------------------------------------------------------------------------
    int GetCount() const { return static_cast<int>(rows_.size()); }
    bool IsEmpty() const { return rows_.empty(); }
    int GetPosition() const { return position_; }
    // Moves to row n; an n out of range leaves the position as it was.
    void SetPosition(int n);
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }

    // A new row, every value NULL, at the end (Append) or before the current row (Insert); it becomes current.
    void Append();
    void Insert();
    // Deletes the current row; the row that followed it becomes current (the new last row when it was the last,
    // with Eof set). Raises when there is no current row.
    void Delete();
    // Discards every row; the data set stays open. Pending changes are forgotten.
    void Clear();
    // Swaps two rows; the position stays at its row number.
    void Exchange(int a, int b);

    // --- brackets --------------------------------------------------------------------------------------------
    // Update bracket: changes are reported once, as a reset, when the outermost EndUpdate runs.
    void BeginUpdate();
    void EndUpdate();
    // Scroll-update bracket: for walks over the rows that no grid should follow. Position changes are not
    // reported, and the outermost EndScrollUpdate goes back to the row that was current at the outermost
    // BeginScrollUpdate (when that row still exists).
    void BeginScrollUpdate();
    void EndScrollUpdate();

    // --- row identity ----------------------------------------------------------------------------------------
    TMBookmark GetBookmark() const;  // of the current row; kNoBookmark when none
    bool GotoBookmark(TMBookmark bookmark);  // false (and no move) when the row is gone
    bool BookmarkValid(TMBookmark bookmark) const;

    // --- row marks (the rows a user marked in a grid) --------------------------------------------------------
    void SetBookmark(bool marked);  // marks or unmarks the current row
    bool IsBookmarked() const;
    int GetBookmarkCount() const;
    bool GotoFirstBookmark();  // the first marked row in row order; false when none is marked
    bool GotoNextBookmark();   // the next marked row after the current one; false (and no move) when none
    std::vector<int> GetBookmarkPositions() const;
    void ClearBookmarks();

    // --- the object of a row ---------------------------------------------------------------------------------
    // The current row takes the object; an object it held before is discarded. Raises when there is no row.
    void SetRowObject(std::unique_ptr<TMRowObject> object);
    TMRowObject* GetRowObject() const;  // none when the row holds no object or there is no row
    template <class T>
    T* GetRowObjectAs() const { return dynamic_cast<T*>(GetRowObject()); }
    // Called with a row's object just before the row frees it (only for rows that hold one).
    using DeleteDataEvent = std::function<void(TMCustomDataSet& dataSet, TMRowObject* object)>;
    void SetOnDeleteData(DeleteDataEvent handler) { onDeleteData_ = std::move(handler); }

    // --- sorting and sorted search ---------------------------------------------------------------------------
    // The cache event remembers the key of the current row; the compare event compares the current row with the
    // remembered key and answers 0 (the row sorts before it), 1 (equal) or 2 (after).
    using CacheValueEvent = std::function<void(TMCustomDataSet& dataSet)>;
    using CompareValueEvent = std::function<void(TMCustomDataSet& dataSet, int& result)>;
    void SetOnCacheCurrentValue(CacheValueEvent handler) { onCacheCurrentValue_ = std::move(handler); }
    void SetOnCompareCurrentValue(CompareValueEvent handler) { onCompareCurrentValue_ = std::move(handler); }
    // Sorts the rows by the two events; rows that compare equal keep their order. The current row stays current.
    void QuickSort();
    // Binary search of sorted rows for the key the caller has remembered (the cache event is not called).
    // 0: found, the first equal row is current. 1: not found, the first row after the key is current (the last
    // row when every row sorts before it; no row when the data set is empty).
    int QuickFind();

    // --- cached updates --------------------------------------------------------------------------------------
    void SetCachedUpdates(bool cached);  // switching off forgets the kept deletions
    bool GetCachedUpdates() const { return cachedUpdates_; }
    bool GetUpdatesPending() const;  // an inserted, modified or (kept) deleted row
    TMRowState GetRecordState() const;  // of the current row; unmodified when there is none
    bool GetIsRecordInserted() const { return GetRecordState() == TMRowState::rsInserted; }
    bool GetIsRecordModified() const { return GetRecordState() == TMRowState::rsModified; }

    // Called by ApplyUpdates for each changed row, with that row's values readable through the fields (the
    // current and the previous ones; a deleted row is readable although it is no longer among the rows).
    using UpdateRecordEvent = std::function<void(TMCustomDataSet& dataSet, TMUpdateKind kind, int& action)>;
    void SetOnUpdateRecord(UpdateRecordEvent handler) { onUpdateRecord_ = std::move(handler); }
    // Hands each change of the given kinds (umModify | umInsert | umDelete) to the update-record event:
    // deletions first, in the order they were made, then inserted and modified rows in row order. The changes
    // the event accepted are committed when every row has been handed over; a skipped change stays pending.
    // When the event aborts, fails or raises, nothing is committed (the caller rolls back its transaction and
    // every change is still pending). Returns the number of changes accepted. Raises when no event is bound:
    // there is no generic writer, the owner of the data set knows its SQL.
    int ApplyUpdates(int kinds = umAll);
    // Accepts every pending change as it stands: rows become unmodified, the current values become the loaded
    // ones and the kept deletions are dropped.
    void CommitUpdates();
    // Undoes every pending change: loaded values come back, inserted rows go, deleted rows return to where they
    // were.
    void CancelUpdates();

    // --- SQL literals of the fields --------------------------------------------------------------------------
    void SetSqlDialect(TMSqlDialect dialect) { dialect_ = dialect; }
    TMSqlDialect GetSqlDialect() const { return dialect_; }

    // --- reading a row without moving (for grids) ------------------------------------------------------------
    // The display text of a value of row `row`; the empty text for a row or field out of range.
    QString GetDisplayTextAt(int row, int fieldIndex) const;

    // --- listeners -------------------------------------------------------------------------------------------
    void AddListener(TMDataSetListener* listener);
    void RemoveListener(TMDataSetListener* listener);

protected:
    // Fills the rows when Open runs on a closed data set. The base gives no rows.
    virtual void DoOpen() {}
    // Replaces fields and rows with a result given as canonical texts (query_link.h). Fields of the same name
    // are kept (so a TMField* stays valid across a reopen); fields added by code that the result does not
    // have stay after the result's columns and read NULL; other fields go. Every row is read before anything
    // changes, so a text that does not read leaves the data set as it was.
    void ReplaceContent(const std::vector<std::pair<QString, TMFieldType>>& fields, std::vector<TMRawRow> rows);
    // The same, in two steps for a result read a row at a time: BeginContent gives the rows to fill, and
    // ReplaceContent(rows) puts them in place. Raises when the fields were changed in between.
    TMResultRows BeginContent(const std::vector<std::pair<QString, TMFieldType>>& fields) const;
    void ReplaceContent(TMResultRows&& rows);

private:
    friend class TMField;
    friend class TMFields;
    friend class TMResultRows;
    struct ResultColumn;
    std::vector<ResultColumn> PlanColumns(const std::vector<std::pair<QString, TMFieldType>>& fields) const;
    class NotifyBracket;
    class ReadRowScope;
    class ChangeScope;

    TMDataRow* CurrentRow() const;
    TMDataRow* RequireRow(const char* operation) const;
    void RequireOpen(const char* operation) const;
    void RequireNotApplying(const char* operation) const;
    int IndexOf(const TMDataRow* row) const;
    TMBookmark NewId() { return ++lastId_; }
    std::unique_ptr<TMDataRow> NewRow(TMRowState state);
    void InsertRowAt(int index);
    void DiscardAll(bool keepOpen);
    void DiscardObject(TMDataRow& row);
    void MoveTo(int index, bool eof, bool bof);
    void AfterFieldAdded();
    void AfterFieldChanged();
    void ConvertColumn(int index, TMFieldType from, TMFieldType to);
    void ValueStored(TMDataRow& row);

    void NotifyReset();
    void NotifyInserting(int row);
    void NotifyInserted(int row);
    void NotifyRemoving(int row);
    void NotifyRemoved(int row);
    void NotifyChanged(int row);
    void NotifyPosition();
    void BeginChange();
    void EndChange();
    template <class F>
    void ForEachListener(F&& f);

    TMFields fields_;
    std::vector<std::unique_ptr<TMDataRow>> rows_;
    std::vector<std::unique_ptr<TMDataRow>> deleted_;  // kept deletions, in the order they were made
    int position_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    bool open_ = false;
    bool openEmpty_ = false;
    bool cachedUpdates_ = false;
    bool applying_ = false;
    TMSqlDialect dialect_ = TMSqlDialect::PostgreSQL;
    TMBookmark lastId_ = 0;
    TMDataRow* readRow_ = nullptr;  // a row read without moving (grids, sorting, ApplyUpdates)

    int updateLevel_ = 0;
    int changeLevel_ = 0;
    bool resetPending_ = false;
    int scrollLevel_ = 0;
    TMBookmark scrollStartRow_ = kNoBookmark;
    bool scrollStartEof_ = true;
    bool scrollStartBof_ = true;
    int reportedPosition_ = -1;

    DeleteDataEvent onDeleteData_;
    CacheValueEvent onCacheCurrentValue_;
    CompareValueEvent onCompareCurrentValue_;
    UpdateRecordEvent onUpdateRecord_;

    std::mutex listenersMutex_;
    std::vector<TMDataSetListener*> listeners_;
};

// The rows of a result being read, for TMDataSet::SetResult: each value is read as the type of the field it will
// be in as it arrives (raising EMConvertError, naming the field, when it does not read). Nothing of the data set
// changes until SetResult.
class TMResultRows {
public:
    TMResultRows(TMResultRows&&) noexcept;
    TMResultRows& operator=(TMResultRows&&) noexcept;
    ~TMResultRows();

    int GetColumnCount() const;
    int GetRowCount() const { return static_cast<int>(rows_.size()); }
    // A new last row; every value NULL until set.
    void AddRow();
    // A value of the last row, from its canonical text (query_link.h).
    void SetText(int column, QString text);
    // The same from the text's UTF-8 bytes; integers, numbers and booleans in their canonical form are read
    // without making a QString of them.
    void SetUtf8(int column, const char* data, qsizetype size);

private:
    friend class TMCustomDataSet;
    TMResultRows(const TMCustomDataSet& target, std::vector<std::pair<QString, TMFieldType>> fields,
                 std::vector<TMCustomDataSet::ResultColumn> columns);
    TMDataRow& LastRow(int column);

    const TMCustomDataSet* target_;
    std::vector<std::pair<QString, TMFieldType>> fields_;  // as the result gave them
    std::vector<TMCustomDataSet::ResultColumn> columns_;
    std::vector<std::unique_ptr<TMDataRow>> rows_;
};

// The in-memory data set: fields added by code (TMFields::Add, TMField::SetName, TMField::SetType), rows by
// Append, or a whole result from the database layer.
class TMDataSet : public TMCustomDataSet {
public:
    TMDataSet() = default;

    // Replaces fields and rows with the result of a query (canonical texts of query_link.h); the data set is
    // open afterwards, on the first row, or on no row when there is none. Raises (changing nothing) when a row
    // has another number of values than there are fields, or a value does not read as its field's type.
    void SetResult(const std::vector<std::pair<QString, TMFieldType>>& fields, std::vector<TMRawRow> rows) {
        ReplaceContent(fields, std::move(rows));
    }
    // The same for a database layer that reads a large result a row at a time: the values go straight into
    // the rows, without a text of each held in between.
    TMResultRows BeginResult(const std::vector<std::pair<QString, TMFieldType>>& fields) const {
        return BeginContent(fields);
    }
    void SetResult(TMResultRows&& rows) { ReplaceContent(std::move(rows)); }
};
