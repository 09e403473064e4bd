// platform/foundation/data_set.cpp
#include "platform/foundation/data_set.h"

#include "platform/foundation/convert_error.h"
#include "platform/foundation/date_tools.h"
#include "platform/foundation/exception.h"
#include "platform/foundation/field_value.h"
#include "platform/foundation/number_tools.h"
#include "platform/foundation/text_tools.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <numeric>
#include <variant>

// The values of the rows and their conversions are a unit of their own.
using namespace TMFieldValues;

struct TMDataRow {
    // The members are in this order so that no padding lies between them: a large result has many rows.
    std::vector<TMValue> values;
    std::unique_ptr<std::vector<TMValue>> loaded;  // the loaded values, kept from the first change until commit
    std::unique_ptr<TMRowObject> object;
    TMBookmark id = kNoBookmark;
    // Where a kept deletion goes back to: before this row, else at this row number.
    TMBookmark followedBy = kNoBookmark;
    int deletedAt = 0;
    TMRowState state = TMRowState::rsUnmodified;
    bool marked = false;
};

namespace {

const char* KindName(TMUpdateKind kind) {
    switch (kind) {
    case TMUpdateKind::ukModify: return "modification";
    case TMUpdateKind::ukInsert: return "insertion";
    case TMUpdateKind::ukDelete: return "deletion";
    }
    return "change";
}

}  // namespace

// --- brackets and row reading ----------------------------------------------------------------------------------

// Holds notifications for the duration of an internal operation, so it reports one reset.
class TMCustomDataSet::NotifyBracket {
public:
    explicit NotifyBracket(TMCustomDataSet& dataSet) : dataSet_(dataSet) { dataSet_.BeginUpdate(); }
    ~NotifyBracket() { dataSet_.EndUpdate(); }
    NotifyBracket(const NotifyBracket&) = delete;
    NotifyBracket& operator=(const NotifyBracket&) = delete;

private:
    TMCustomDataSet& dataSet_;
};

// One change of the data set, as its listeners are told about it (see TMDataSetListener::DataSetChangeBegins).
class TMCustomDataSet::ChangeScope {
public:
    explicit ChangeScope(TMCustomDataSet& dataSet) : dataSet_(dataSet) { dataSet_.BeginChange(); }
    ~ChangeScope() { dataSet_.EndChange(); }
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    TMCustomDataSet& dataSet_;
};

// Makes the fields read (and write) one row without moving the position.
class TMCustomDataSet::ReadRowScope {
public:
    ReadRowScope(const TMCustomDataSet& dataSet, TMDataRow* row)
        : dataSet_(const_cast<TMCustomDataSet&>(dataSet)), previous_(dataSet_.readRow_) {
        dataSet_.readRow_ = row;
    }
    ~ReadRowScope() { dataSet_.readRow_ = previous_; }
    ReadRowScope(const ReadRowScope&) = delete;
    ReadRowScope& operator=(const ReadRowScope&) = delete;

private:
    TMCustomDataSet& dataSet_;
    TMDataRow* previous_;
};

namespace {

// Marks a data set busy while callbacks run over its rows, so they cannot add, remove or reorder rows under
// the walk.
class BusyFlag {
public:
    explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

// --- TMField ---------------------------------------------------------------------------------------------------

TMField::TMField(TMCustomDataSet& dataSet, QString name, TMFieldType type, bool declared)
    : dataSet_(&dataSet), name_(std::move(name)), type_(type), declared_(declared) {}

bool TMField::IsTheSameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void TMField::SetName(const QString& name) {
    TMCustomDataSet::ChangeScope change(*dataSet_);
    if (name.isEmpty()) throw EMException(QStringLiteral("A field needs a name"));
    const TMField* other = dataSet_->FindField(name);
    if (other && other != this) throw EMException(QStringLiteral("Field '%1' already exists").arg(name));
    name_ = name;
    dataSet_->AfterFieldChanged();
}

void TMField::SetType(TMFieldType type) {
    if (type == type_) return;
    TMCustomDataSet::ChangeScope change(*dataSet_);
    const TMFieldType from = type_;
    type_ = type;
    dataSet_->ConvertColumn(index_, from, type);
}

namespace {

const TMValue& CurrentValueOf(const TMDataRow* row, int index) {
    return row ? row->values[static_cast<size_t>(index)] : NullValue();
}

const TMValue& PreviousValueOf(const TMDataRow* row, int index) {
    if (!row || row->state == TMRowState::rsInserted) return NullValue();
    const auto& values = row->loaded ? *row->loaded : row->values;
    return values[static_cast<size_t>(index)];
}

// Runs a conversion and names the field in its error.
template <class F>
auto Converting(const TMField& field, F&& f) {
    try {
        return f();
    } catch (const EMConvertError& e) {
        throw EMConvertError(QStringLiteral("%1: %2").arg(field.GetName(), e.Message()));
    }
}

qint64 LargeIntOf(const TMField& field, const TMValue& value) {
    if (const auto* i = std::get_if<qint64>(&value)) return *i;
    return Converting(field, [&] {
        const TMValue v = ToFieldType(value, TMFieldType::ftLargeInt);
        return std::holds_alternative<qint64>(v) ? std::get<qint64>(v) : qint64(0);
    });
}

int IntegerOf(const TMField& field, const TMValue& value) {
    const qint64 v = LargeIntOf(field, value);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        return Converting(field, [&]() -> int { RaiseOutOfRange(QString::number(v)); });
    }
    return static_cast<int>(v);
}

long double ExtendedOf(const TMField& field, const TMValue& value) {
    if (const auto* d = std::get_if<TMDecimal>(&value)) return d->Value();
    return Converting(field, [&] {
        const TMValue v = ToFieldType(value, TMFieldType::ftExtended);
        return std::holds_alternative<TMDecimal>(v) ? std::get<TMDecimal>(v).Value() : 0.0L;
    });
}

QString StringOf(const TMField& field, const TMValue& value) {
    if (const auto* s = std::get_if<QString>(&value)) return *s;
    return Converting(field, [&] {
        const TMValue v = ToFieldType(value, TMFieldType::ftString);
        return std::holds_alternative<QString>(v) ? std::get<QString>(v) : QString();
    });
}

TDateTime DateTimeOf(const TMField& field, const TMValue& value) {
    return Converting(field, [&] {
        const TMValue v = ToFieldType(value, TMFieldType::ftDateTime);
        return std::holds_alternative<TMDateValue>(v) ? std::get<TMDateValue>(v).value : 0.0;
    });
}

bool BooleanOf(const TMField& field, const TMValue& value) {
    return Converting(field, [&] {
        const TMValue v = ToFieldType(value, TMFieldType::ftBoolean);
        return std::holds_alternative<bool>(v) ? std::get<bool>(v) : false;
    });
}

}  // namespace

bool TMField::GetIsNull() const {
    return std::holds_alternative<std::monostate>(CurrentValueOf(dataSet_->CurrentRow(), index_));
}
int TMField::GetAsInteger() const { return IntegerOf(*this, CurrentValueOf(dataSet_->CurrentRow(), index_)); }
qint64 TMField::GetAsLargeInt() const { return LargeIntOf(*this, CurrentValueOf(dataSet_->CurrentRow(), index_)); }
long double TMField::GetAsExtended() const { return ExtendedOf(*this, CurrentValueOf(dataSet_->CurrentRow(), index_)); }
QString TMField::GetAsString() const { return StringOf(*this, CurrentValueOf(dataSet_->CurrentRow(), index_)); }
TDateTime TMField::GetAsDateTime() const { return DateTimeOf(*this, CurrentValueOf(dataSet_->CurrentRow(), index_)); }
bool TMField::GetAsBoolean() const { return BooleanOf(*this, CurrentValueOf(dataSet_->CurrentRow(), index_)); }

bool TMField::GetWasNull() const {
    return std::holds_alternative<std::monostate>(PreviousValueOf(dataSet_->CurrentRow(), index_));
}
int TMField::GetPreviousInteger() const { return IntegerOf(*this, PreviousValueOf(dataSet_->CurrentRow(), index_)); }
qint64 TMField::GetPreviousLargeInt() const {
    return LargeIntOf(*this, PreviousValueOf(dataSet_->CurrentRow(), index_));
}
long double TMField::GetPreviousExtended() const {
    return ExtendedOf(*this, PreviousValueOf(dataSet_->CurrentRow(), index_));
}
QString TMField::GetPreviousString() const { return StringOf(*this, PreviousValueOf(dataSet_->CurrentRow(), index_)); }
TDateTime TMField::GetPreviousDateTime() const {
    return DateTimeOf(*this, PreviousValueOf(dataSet_->CurrentRow(), index_));
}
bool TMField::GetPreviousBoolean() const { return BooleanOf(*this, PreviousValueOf(dataSet_->CurrentRow(), index_)); }

namespace {

// Writes a value into the row; the row remembers its loaded values at its first change, and becomes unmodified
// again when every value is back to the loaded one.
bool StoreValue(TMDataRow& row, int index, TMValue value) {
    TMValue& slot = row.values[static_cast<size_t>(index)];
    if (SameValue(slot, value)) return false;
    if (row.state != TMRowState::rsInserted && !row.loaded) {
        row.loaded = std::make_unique<std::vector<TMValue>>(row.values);
    }
    if (row.state == TMRowState::rsUnmodified) row.state = TMRowState::rsModified;
    slot = std::move(value);
    if (row.state == TMRowState::rsModified && SameValues(row.values, *row.loaded)) {
        row.state = TMRowState::rsUnmodified;
        row.loaded.reset();
    }
    return true;
}

}  // namespace

void TMField::SetNull() {
    TMCustomDataSet::ChangeScope change(*dataSet_);
    TMDataRow& row = *dataSet_->RequireRow("write a field");
    if (StoreValue(row, index_, std::monostate{})) dataSet_->ValueStored(row);
}

void TMField::SetAsLargeInt(qint64 value) {
    TMCustomDataSet::ChangeScope change(*dataSet_);
    TMDataRow& row = *dataSet_->RequireRow("write a field");
    TMValue v = Converting(*this, [&] { return ToFieldType(value, type_); });
    if (StoreValue(row, index_, std::move(v))) dataSet_->ValueStored(row);
}

void TMField::SetAsExtended(long double value) {
    TMCustomDataSet::ChangeScope change(*dataSet_);
    TMDataRow& row = *dataSet_->RequireRow("write a field");
    TMValue v = Converting(*this, [&] { return ToFieldType(DecimalOf(value), type_); });
    if (StoreValue(row, index_, std::move(v))) dataSet_->ValueStored(row);
}

void TMField::SetAsString(const QString& text) {
    TMCustomDataSet::ChangeScope change(*dataSet_);
    TMDataRow& row = *dataSet_->RequireRow("write a field");
    TMValue v = Converting(*this, [&] { return ToFieldType(text, type_); });
    if (StoreValue(row, index_, std::move(v))) dataSet_->ValueStored(row);
}

void TMField::SetAsDateTime(TDateTime value) {
    TMCustomDataSet::ChangeScope change(*dataSet_);
    TMDataRow& row = *dataSet_->RequireRow("write a field");
    TMValue v = Converting(*this, [&] { return ToFieldType(TMDateValue{value}, type_); });
    if (StoreValue(row, index_, std::move(v))) dataSet_->ValueStored(row);
}

void TMField::SetAsBoolean(bool value) {
    TMCustomDataSet::ChangeScope change(*dataSet_);
    TMDataRow& row = *dataSet_->RequireRow("write a field");
    TMValue v = Converting(*this, [&] { return ToFieldType(value, type_); });
    if (StoreValue(row, index_, std::move(v))) dataSet_->ValueStored(row);
}

QString TMField::GetDisplayText() const {
    QString text = GetAsString();
    if (onGetText_) onGetText_(*this, text, true);
    return text;
}

QString TMField::ToIntegerSQL() const {
    return GetIsNull() ? QStringLiteral("null") : QString::number(GetAsLargeInt());
}

QString TMField::ToStringSQL(int maxLength) const {
    return GetIsNull() ? QStringLiteral("null")
                       : TxTools::ToDBField(GetAsString(), maxLength, dataSet_->GetSqlDialect());
}

QString TMField::ToExtendedSQL(int fewestDecimals, int mostDecimals) const {
    return GetIsNull() ? QStringLiteral("null") : TxfTools::ToDBField(GetAsExtended(), fewestDecimals, mostDecimals);
}

QString TMField::ToDateTimeSQL(int form) const {
    return GetIsNull() ? QStringLiteral("null")
                       : TdtTools::ToDBField(GetAsDateTime(), form, dataSet_->GetSqlDialect());
}

// --- TMFields --------------------------------------------------------------------------------------------------

TMField* TMFields::Add(const QString& name, TMFieldType type) {
    owner_.RequireNotApplying("add a field");
    TMCustomDataSet::ChangeScope change(owner_);
    if (name.isEmpty()) throw EMException(QStringLiteral("A field needs a name"));
    if (FindField(name)) throw EMException(QStringLiteral("Field '%1' already exists").arg(name));
    fields_.push_back(std::unique_ptr<TMField>(new TMField(owner_, name, type, true)));
    fields_.back()->index_ = GetCount() - 1;
    owner_.AfterFieldAdded();
    return fields_.back().get();
}

TMField* TMFields::GetField(int index) const {
    if (index < 0 || index >= GetCount()) {
        throw EMException(QStringLiteral("Field index %1 out of range (0..%2)").arg(index).arg(GetCount() - 1));
    }
    return fields_[static_cast<size_t>(index)].get();
}

TMField* TMFields::FindField(const QString& name) const {
    for (const auto& field : fields_) {
        if (field->IsTheSameName(name)) return field.get();
    }
    return nullptr;
}

TMField* TMFields::FieldByName(const QString& name) const {
    if (TMField* field = FindField(name)) return field;
    throw EMException(QStringLiteral("Field '%1' not found").arg(name));
}

void TMFields::Reindex() {
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = static_cast<int>(i);
}

// --- TMCustomDataSet: life ---------------------------------------------------------------------------------------

// Listeners are called on a copy of the list, so one may remove itself while it is told.
template <class F>
void TMCustomDataSet::ForEachListener(F&& f) {
    std::vector<TMDataSetListener*> listeners;
    {
        std::lock_guard lock(listenersMutex_);
        listeners = listeners_;
    }
    for (TMDataSetListener* listener : listeners) f(listener);
}

TMCustomDataSet::TMCustomDataSet() : fields_(*this) {}

TMCustomDataSet::~TMCustomDataSet() {
    ForEachListener([this](TMDataSetListener* l) { l->DataSetDestroyed(*this); });
    {
        std::lock_guard lock(listenersMutex_);
        listeners_.clear();
    }
    // The rows' objects go through OnDeleteData like on every other discard; an error of the handler cannot
    // leave a destructor, and the object is freed all the same.
    for (auto& row : rows_) {
        try {
            DiscardObject(*row);
        } catch (...) {
        }
    }
}

void TMCustomDataSet::RequireOpen(const char* operation) const {
    if (!open_) throw EMException(QStringLiteral("Cannot %1: the data set is not open").arg(QLatin1String(operation)));
}

void TMCustomDataSet::RequireNotApplying(const char* operation) const {
    if (applying_) {
        throw EMException(
            QStringLiteral("Cannot %1 while the data set walks its rows for a callback").arg(QLatin1String(operation)));
    }
}

TMDataRow* TMCustomDataSet::CurrentRow() const {
    if (readRow_) return readRow_;
    return position_ >= 0 ? rows_[static_cast<size_t>(position_)].get() : nullptr;
}

TMDataRow* TMCustomDataSet::RequireRow(const char* operation) const {
    TMDataRow* row = CurrentRow();
    if (!row) {
        throw EMException(QStringLiteral("Cannot %1: the data set has no current row").arg(QLatin1String(operation)));
    }
    return row;
}

int TMCustomDataSet::IndexOf(const TMDataRow* row) const {
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].get() == row) return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<TMDataRow> TMCustomDataSet::NewRow(TMRowState state) {
    auto row = std::make_unique<TMDataRow>();
    row->values.resize(static_cast<size_t>(GetFieldCount()));
    row->state = state;
    row->id = NewId();
    return row;
}

void TMCustomDataSet::DiscardObject(TMDataRow& row) {
    if (!row.object) return;
    const std::unique_ptr<TMRowObject> object = std::move(row.object);
    if (onDeleteData_) onDeleteData_(*this, object.get());
}

void TMCustomDataSet::DiscardAll(bool keepOpen) {
    ChangeScope change(*this);
    std::vector<std::unique_ptr<TMDataRow>> rows = std::move(rows_);
    rows_.clear();
    deleted_.clear();
    position_ = -1;
    eof_ = bof_ = true;
    if (!keepOpen) open_ = false;
    NotifyReset();
    std::exception_ptr failure;
    for (auto& row : rows) {
        try {
            DiscardObject(*row);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void TMCustomDataSet::MoveTo(int index, bool eof, bool bof) {
    position_ = index;
    eof_ = eof;
    bof_ = bof;
    NotifyPosition();
}

// --- opening ---------------------------------------------------------------------------------------------------

void TMCustomDataSet::Open() {
    if (open_) return;
    RequireNotApplying("open");
    NotifyBracket bracket(*this);
    try {
        DoOpen();
    } catch (...) {
        DiscardAll(false);
        throw;
    }
    open_ = true;
    if (openEmpty_ && !rows_.empty()) DiscardAll(true);
    if (rows_.empty()) MoveTo(-1, true, true);
    else MoveTo(0, false, true);
    NotifyReset();
}

void TMCustomDataSet::Close() {
    RequireNotApplying("close");
    if (!open_ && rows_.empty()) return;
    DiscardAll(false);
}

// A column of a result as it will stand in the data set: the field it keeps (none for a new one), its name and
// the type its values are read as.
struct TMCustomDataSet::ResultColumn {
    TMField* keep = nullptr;
    QString name;
    TMFieldType type;

    friend bool operator==(const ResultColumn& a, const ResultColumn& b) {
        return a.keep == b.keep && a.name == b.name && a.type == b.type;
    }
};

std::vector<TMCustomDataSet::ResultColumn> TMCustomDataSet::PlanColumns(
    const std::vector<std::pair<QString, TMFieldType>>& fields) const {
    // The new columns: the result's, keeping a field of the same name; a repeated name gets a suffix, as two
    // tables' id columns of a join do; then the fields added by code that the result lacks.
    std::vector<ResultColumn> columns;
    auto taken = [&](const QString& name) {
        return std::any_of(columns.begin(), columns.end(),
                           [&](const ResultColumn& c) { return TMField::IsTheSameName(c.name, name); });
    };
    for (const auto& [resultName, resultType] : fields) {
        QString name = resultName;
        for (int n = 1; taken(name); ++n) name = resultName + QStringLiteral("_%1").arg(n);
        ResultColumn column{FindField(name), name, resultType};
        if (column.keep && column.keep->declared_) {
            column.name = column.keep->GetName();
            if (column.keep->GetType() != TMFieldType::ftUnknown) column.type = column.keep->GetType();
        }
        columns.push_back(column);
    }
    for (const auto& field : fields_.fields_) {
        const bool used = std::any_of(columns.begin(), columns.end(),
                                      [&](const ResultColumn& c) { return c.keep == field.get(); });
        if (field->declared_ && !used) columns.push_back({field.get(), field->GetName(), field->GetType()});
    }
    return columns;
}

// --- result rows ------------------------------------------------------------------------------------------------

TMResultRows::TMResultRows(const TMCustomDataSet& target, std::vector<std::pair<QString, TMFieldType>> fields,
                           std::vector<TMCustomDataSet::ResultColumn> columns)
    : target_(&target), fields_(std::move(fields)), columns_(std::move(columns)) {}
TMResultRows::TMResultRows(TMResultRows&&) noexcept = default;
TMResultRows& TMResultRows::operator=(TMResultRows&&) noexcept = default;
TMResultRows::~TMResultRows() = default;

int TMResultRows::GetColumnCount() const { return static_cast<int>(columns_.size()); }

void TMResultRows::AddRow() {
    auto row = std::make_unique<TMDataRow>();
    row->values.resize(columns_.size());
    rows_.push_back(std::move(row));
}

TMDataRow& TMResultRows::LastRow(int column) {
    if (rows_.empty() || column < 0 || column >= GetColumnCount())
        throw EMException(QStringLiteral("No value %1 in a result row").arg(column));
    return *rows_.back();
}

void TMResultRows::SetText(int column, QString text) {
    TMValue& slot = LastRow(column).values[static_cast<size_t>(column)];
    const auto& target = columns_[static_cast<size_t>(column)];
    if (IsTextType(target.type)) {
        slot = std::move(text);
        return;
    }
    try {
        slot = ToFieldType(TMValue(std::move(text)), target.type);
    } catch (const EMConvertError& e) {
        throw EMConvertError(QStringLiteral("%1: %2").arg(target.name, e.Message()));
    }
}

void TMResultRows::SetUtf8(int column, const char* data, qsizetype size) {
    TMValue& slot = LastRow(column).values[static_cast<size_t>(column)];
    const TMFieldType type = columns_[static_cast<size_t>(column)].type;
    // The canonical forms, read straight from the bytes; anything else goes the way of its text.
    if (type == TMFieldType::ftLargeInt || type == TMFieldType::ftInteger) {
        qint64 value = 0;
        if (ReadPlainInteger(data, size, value) &&
            (type == TMFieldType::ftLargeInt ||
             (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()))) {
            slot = value;
            return;
        }
    } else if (type == TMFieldType::ftExtended) {
        qint64 digits = 0;
        qint8 scale = 0;
        if (TMDecimal::ReadPlainDigits(data, size, digits, scale)) {
            slot = TMDecimal::FromPlainDigits(digits, scale);
            return;
        }
    } else if (type == TMFieldType::ftBoolean && size == 1 && (data[0] == 't' || data[0] == 'f')) {
        slot = data[0] == 't';
        return;
    }
    SetText(column, QString::fromUtf8(data, size));
}

TMResultRows TMCustomDataSet::BeginContent(const std::vector<std::pair<QString, TMFieldType>>& fields) const {
    return TMResultRows(*this, fields, PlanColumns(fields));
}

void TMCustomDataSet::ReplaceContent(const std::vector<std::pair<QString, TMFieldType>>& fields,
                                     std::vector<TMRawRow> rows) {
    RequireNotApplying("open");
    TMResultRows result = BeginContent(fields);
    const size_t returned = fields.size();
    // Every value is read before anything changes.
    for (size_t r = 0; r < rows.size(); ++r) {
        TMRawRow& raw = rows[r];
        if (raw.size() != returned) {
            throw EMException(
                QStringLiteral("Result row %1 has %2 values for %3 columns").arg(r).arg(raw.size()).arg(returned));
        }
        result.AddRow();
        for (size_t c = 0; c < returned; ++c) {
            if (raw[c]) result.SetText(static_cast<int>(c), std::move(*raw[c]));
        }
        // A large result would otherwise be held twice, as texts and as values, until the last row is read.
        TMRawRow().swap(raw);
    }
    ReplaceContent(std::move(result));
}

void TMCustomDataSet::ReplaceContent(TMResultRows&& result) {
    RequireNotApplying("open");
    if (result.target_ != this) throw EMException(QStringLiteral("The rows were read for another data set"));
    // The fields a result's rows were read for must still be there, as they were.
    if (PlanColumns(result.fields_) != result.columns_)
        throw EMException(QStringLiteral("The fields changed while a result was read"));
    const std::vector<ResultColumn> columns = std::move(result.columns_);
    std::vector<std::unique_ptr<TMDataRow>> newRows = std::move(result.rows_);
    result.rows_.clear();
    NotifyBracket bracket(*this);
    std::exception_ptr failure;  // an error of OnDeleteData for an old row does not keep the new ones out
    try {
        DiscardAll(true);
    } catch (...) {
        failure = std::current_exception();
    }
    std::vector<std::unique_ptr<TMField>> old = std::move(fields_.fields_);
    fields_.fields_.clear();
    for (const ResultColumn& column : columns) {
        std::unique_ptr<TMField> field;
        if (column.keep) {
            auto it = std::find_if(old.begin(), old.end(), [&](const auto& f) { return f.get() == column.keep; });
            field = std::move(*it);
            old.erase(it);
            field->name_ = column.name;
            field->type_ = column.type;
        } else {
            field.reset(new TMField(*this, column.name, column.type, false));
        }
        fields_.fields_.push_back(std::move(field));
    }
    fields_.Reindex();
    for (auto& row : newRows) row->id = NewId();
    rows_ = std::move(newRows);
    open_ = true;
    if (rows_.empty()) MoveTo(-1, true, true);
    else MoveTo(0, false, true);
    NotifyReset();
    if (failure) std::rethrow_exception(failure);
}

// --- fields ----------------------------------------------------------------------------------------------------

void TMCustomDataSet::AfterFieldAdded() {
    auto grow = [](TMDataRow& row) {
        row.values.emplace_back();
        if (row.loaded) row.loaded->emplace_back();
    };
    for (auto& row : rows_) grow(*row);
    for (auto& row : deleted_) grow(*row);
    NotifyReset();
}

void TMCustomDataSet::AfterFieldChanged() { NotifyReset(); }

void TMCustomDataSet::ConvertColumn(int index, TMFieldType from, TMFieldType to) {
    auto convert = [&](TMValue& value) {
        try {
            value = ToFieldType(value, to);
        } catch (const EMException&) {
            value = std::monostate{};
        }
    };
    auto convertRow = [&](TMDataRow& row) {
        convert(row.values[static_cast<size_t>(index)]);
        if (row.loaded) convert((*row.loaded)[static_cast<size_t>(index)]);
    };
    for (auto& row : rows_) convertRow(*row);
    for (auto& row : deleted_) convertRow(*row);
    NotifyReset();
}

void TMCustomDataSet::ValueStored(TMDataRow& row) {
    const int index = (!readRow_ && position_ >= 0) ? position_ : IndexOf(&row);
    if (index >= 0) NotifyChanged(index);
}

// --- rows and position -----------------------------------------------------------------------------------------

void TMCustomDataSet::SetPosition(int n) {
    if (n < 0 || n >= GetCount()) return;
    MoveTo(n, false, false);
}

void TMCustomDataSet::First() {
    if (rows_.empty()) MoveTo(-1, true, true);
    else MoveTo(0, false, true);
}

void TMCustomDataSet::Last() {
    if (rows_.empty()) MoveTo(-1, true, true);
    else MoveTo(GetCount() - 1, true, false);
}

void TMCustomDataSet::Next() {
    if (position_ >= 0 && position_ < GetCount() - 1) MoveTo(position_ + 1, false, false);
    else eof_ = true;
}

void TMCustomDataSet::Prior() {
    if (position_ > 0) MoveTo(position_ - 1, false, false);
    else bof_ = true;
}

void TMCustomDataSet::InsertRowAt(int index) {
    RequireOpen("add a row");
    RequireNotApplying("add a row");
    ChangeScope change(*this);
    std::unique_ptr<TMDataRow> row = NewRow(TMRowState::rsInserted);
    NotifyInserting(index);
    rows_.insert(rows_.begin() + index, std::move(row));
    position_ = index;  // before telling anyone, so a listener sees the new row as current
    eof_ = bof_ = false;
    NotifyInserted(index);
    NotifyPosition();
}

void TMCustomDataSet::Append() { InsertRowAt(GetCount()); }

void TMCustomDataSet::Insert() { InsertRowAt(position_ >= 0 ? position_ : 0); }

void TMCustomDataSet::Delete() {
    RequireNotApplying("delete a row");
    ChangeScope change(*this);
    if (position_ < 0) throw EMException(QStringLiteral("Cannot delete: the data set has no current row"));
    const int index = position_;
    NotifyRemoving(index);
    std::unique_ptr<TMDataRow> row = std::move(rows_[static_cast<size_t>(index)]);
    rows_.erase(rows_.begin() + index);
    const int count = GetCount();
    if (count == 0) {
        position_ = -1;
        eof_ = bof_ = true;
    } else if (index < count) {
        position_ = index;
        eof_ = bof_ = false;
    } else {
        position_ = count - 1;
        eof_ = true;
        bof_ = false;
    }
    NotifyRemoved(index);
    NotifyPosition();

    row->marked = false;
    TMDataRow* discarded = row.get();
    if (cachedUpdates_ && row->state != TMRowState::rsInserted) {
        row->followedBy = index < count ? rows_[static_cast<size_t>(index)]->id : kNoBookmark;
        row->deletedAt = index;
        row->state = TMRowState::rsDeleted;
        deleted_.push_back(std::move(row));
    }
    DiscardObject(*discarded);  // `row` (when not kept) frees the row itself on the way out
}

void TMCustomDataSet::Clear() {
    RequireNotApplying("clear");
    DiscardAll(true);
}

void TMCustomDataSet::Exchange(int a, int b) {
    RequireNotApplying("exchange rows");
    ChangeScope change(*this);
    if (a < 0 || b < 0 || a >= GetCount() || b >= GetCount()) {
        throw EMException(QStringLiteral("Cannot exchange rows %1 and %2 of %3").arg(a).arg(b).arg(GetCount()));
    }
    if (a == b) return;
    std::swap(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]);
    NotifyChanged(a);
    NotifyChanged(b);
}

// --- brackets --------------------------------------------------------------------------------------------------

void TMCustomDataSet::BeginUpdate() {
    BeginChange();
    ++updateLevel_;
}

void TMCustomDataSet::EndUpdate() {
    if (updateLevel_ == 0) return;
    const ChangeScope change(*this);
    EndChange();  // the bracket's own change ends with the scope, after the reset was told
    if (--updateLevel_ > 0) return;
    if (resetPending_) NotifyReset();
    NotifyPosition();
}

void TMCustomDataSet::BeginScrollUpdate() {
    if (scrollLevel_++ == 0) {
        scrollStartRow_ = GetBookmark();
        scrollStartEof_ = eof_;
        scrollStartBof_ = bof_;
    }
}

void TMCustomDataSet::EndScrollUpdate() {
    if (scrollLevel_ == 0 || --scrollLevel_ > 0) return;
    if (scrollStartRow_ != kNoBookmark) {
        for (size_t i = 0; i < rows_.size(); ++i) {
            if (rows_[i]->id == scrollStartRow_) {
                position_ = static_cast<int>(i);
                eof_ = scrollStartEof_;
                bof_ = scrollStartBof_;
                break;
            }
        }
    }
    NotifyPosition();
}

// --- identity and marks ----------------------------------------------------------------------------------------

TMBookmark TMCustomDataSet::GetBookmark() const {
    return position_ >= 0 ? rows_[static_cast<size_t>(position_)]->id : kNoBookmark;
}

bool TMCustomDataSet::GotoBookmark(TMBookmark bookmark) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (bookmark != kNoBookmark && rows_[i]->id == bookmark) {
            MoveTo(static_cast<int>(i), false, false);
            return true;
        }
    }
    return false;
}

bool TMCustomDataSet::BookmarkValid(TMBookmark bookmark) const {
    return bookmark != kNoBookmark &&
           std::any_of(rows_.begin(), rows_.end(), [&](const auto& row) { return row->id == bookmark; });
}

void TMCustomDataSet::SetBookmark(bool marked) {
    if (position_ < 0) return;
    ChangeScope change(*this);
    TMDataRow& row = *rows_[static_cast<size_t>(position_)];
    if (row.marked == marked) return;
    row.marked = marked;
    NotifyChanged(position_);
}

bool TMCustomDataSet::IsBookmarked() const {
    return position_ >= 0 && rows_[static_cast<size_t>(position_)]->marked;
}

int TMCustomDataSet::GetBookmarkCount() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const auto& row) { return row->marked; }));
}

bool TMCustomDataSet::GotoFirstBookmark() {
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->marked) {
            MoveTo(static_cast<int>(i), false, false);
            return true;
        }
    }
    return false;
}

bool TMCustomDataSet::GotoNextBookmark() {
    for (size_t i = static_cast<size_t>(position_ + 1); i < rows_.size(); ++i) {
        if (rows_[i]->marked) {
            MoveTo(static_cast<int>(i), false, false);
            return true;
        }
    }
    return false;
}

std::vector<int> TMCustomDataSet::GetBookmarkPositions() const {
    std::vector<int> positions;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->marked) positions.push_back(static_cast<int>(i));
    }
    return positions;
}

void TMCustomDataSet::ClearBookmarks() {
    ChangeScope change(*this);
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->marked) {
            rows_[i]->marked = false;
            NotifyChanged(static_cast<int>(i));
        }
    }
}

// --- row objects -----------------------------------------------------------------------------------------------

void TMCustomDataSet::SetRowObject(std::unique_ptr<TMRowObject> object) {
    if (position_ < 0) throw EMException(QStringLiteral("Cannot store an object: the data set has no current row"));
    TMDataRow& row = *rows_[static_cast<size_t>(position_)];
    if (row.object.get() == object.get()) return;
    std::unique_ptr<TMRowObject> previous = std::move(row.object);
    row.object = std::move(object);
    if (previous && onDeleteData_) onDeleteData_(*this, previous.get());
}

TMRowObject* TMCustomDataSet::GetRowObject() const {
    return position_ >= 0 ? rows_[static_cast<size_t>(position_)]->object.get() : nullptr;
}

// --- sorting ---------------------------------------------------------------------------------------------------

void TMCustomDataSet::QuickSort() {
    RequireNotApplying("sort");
    ChangeScope change(*this);
    if (!onCacheCurrentValue_ || !onCompareCurrentValue_) {
        throw EMException(QStringLiteral("Sorting needs the cache and compare events"));
    }
    const int count = GetCount();
    if (count < 2) return;
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> buffer(order.size());
    {
        BusyFlag busy(applying_);
        // A merge sort: stable, and the cached key changes only when the left run moves on.
        auto sort = [&](auto& self, int* a, int n) -> void {
            if (n < 2) return;
            const int mid = n / 2;
            self(self, a, mid);
            self(self, a + mid, n - mid);
            int i = 0, j = mid, k = 0, cached = -1;
            while (i < mid && j < n) {
                if (cached != a[i]) {
                    ReadRowScope scope(*this, rows_[static_cast<size_t>(a[i])].get());
                    onCacheCurrentValue_(*this);
                    cached = a[i];
                }
                int result = 1;
                {
                    ReadRowScope scope(*this, rows_[static_cast<size_t>(a[j])].get());
                    onCompareCurrentValue_(*this, result);
                }
                buffer[static_cast<size_t>(k++)] = result == 0 ? a[j++] : a[i++];
            }
            while (i < mid) buffer[static_cast<size_t>(k++)] = a[i++];
            while (j < n) buffer[static_cast<size_t>(k++)] = a[j++];
            std::copy(buffer.begin(), buffer.begin() + n, a);
        };
        sort(sort, order.data(), count);
    }
    const TMBookmark current = GetBookmark();
    std::vector<std::unique_ptr<TMDataRow>> sorted;
    sorted.reserve(rows_.size());
    for (int index : order) sorted.push_back(std::move(rows_[static_cast<size_t>(index)]));
    rows_ = std::move(sorted);
    NotifyBracket bracket(*this);
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->id == current) position_ = static_cast<int>(i);
    }
    NotifyReset();
}

int TMCustomDataSet::QuickFind() {
    RequireNotApplying("search");
    if (!onCompareCurrentValue_) throw EMException(QStringLiteral("Searching needs the compare event"));
    const int count = GetCount();
    if (count == 0) return 1;
    auto compare = [&](int index) {
        BusyFlag busy(applying_);
        ReadRowScope scope(*this, rows_[static_cast<size_t>(index)].get());
        int result = 1;
        onCompareCurrentValue_(*this, result);
        return result;
    };
    int low = 0, high = count;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (compare(mid) == 0) low = mid + 1;
        else high = mid;
    }
    if (low < count) {
        const bool found = compare(low) == 1;
        MoveTo(low, false, false);
        return found ? 0 : 1;
    }
    MoveTo(count - 1, false, false);
    return 1;
}

// --- cached updates --------------------------------------------------------------------------------------------

void TMCustomDataSet::SetCachedUpdates(bool cached) {
    RequireNotApplying("switch cached updates");
    cachedUpdates_ = cached;
    if (!cached) deleted_.clear();
}

bool TMCustomDataSet::GetUpdatesPending() const {
    return !deleted_.empty() ||
           std::any_of(rows_.begin(), rows_.end(),
                       [](const auto& row) { return row->state != TMRowState::rsUnmodified; });
}

TMRowState TMCustomDataSet::GetRecordState() const {
    const TMDataRow* row = CurrentRow();
    return row ? row->state : TMRowState::rsUnmodified;
}

int TMCustomDataSet::ApplyUpdates(int kinds) {
    RequireNotApplying("apply updates");
    if (!onUpdateRecord_) {
        throw EMException(QStringLiteral("Cannot apply updates: no update-record handler is bound to the data set"));
    }
    struct Change {
        TMDataRow* row;
        TMUpdateKind kind;
    };
    std::vector<Change> changes;
    if (kinds & umDelete) {
        for (auto& row : deleted_) changes.push_back({row.get(), TMUpdateKind::ukDelete});
    }
    for (auto& row : rows_) {
        if (row->state == TMRowState::rsInserted && (kinds & umInsert)) {
            changes.push_back({row.get(), TMUpdateKind::ukInsert});
        }
        if (row->state == TMRowState::rsModified && (kinds & umModify)) {
            changes.push_back({row.get(), TMUpdateKind::ukModify});
        }
    }

    std::vector<TMDataRow*> accepted;
    {
        BusyFlag busy(applying_);
        for (const Change& change : changes) {
            ReadRowScope scope(*this, change.row);
            int action = uaSkip;
            onUpdateRecord_(*this, change.kind, action);
            if (action == uaApplied) accepted.push_back(change.row);
            else if (action == uaSkip) continue;
            else if (action == uaAbort) Abort();
            else {
                throw EMException(QStringLiteral("The %1 of a row was refused (update action %2)")
                                      .arg(QLatin1String(KindName(change.kind)))
                                      .arg(action));
            }
        }
    }

    for (TMDataRow* row : accepted) {
        if (row->state == TMRowState::rsDeleted) {
            deleted_.erase(
                std::find_if(deleted_.begin(), deleted_.end(), [&](const auto& r) { return r.get() == row; }));
        } else {
            row->state = TMRowState::rsUnmodified;
            row->loaded.reset();
        }
    }
    return static_cast<int>(accepted.size());
}

void TMCustomDataSet::CommitUpdates() {
    RequireNotApplying("commit updates");
    ChangeScope change(*this);
    deleted_.clear();
    for (auto& row : rows_) {
        row->state = TMRowState::rsUnmodified;
        row->loaded.reset();
    }
}

void TMCustomDataSet::CancelUpdates() {
    RequireNotApplying("cancel updates");
    NotifyBracket bracket(*this);
    const TMBookmark current = GetBookmark();
    const int oldPosition = position_;
    auto restore = [](TMDataRow& row) {
        if (row.loaded) row.values = std::move(*row.loaded);
        row.loaded.reset();
        row.state = TMRowState::rsUnmodified;
    };
    // Deletions go back in the reverse order they were made, each before the row that followed it.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        std::unique_ptr<TMDataRow> row = std::move(*it);
        restore(*row);
        int at = std::min(row->deletedAt, GetCount());
        if (row->followedBy == kNoBookmark) {
            at = GetCount();
        } else {
            for (size_t i = 0; i < rows_.size(); ++i) {
                if (rows_[i]->id == row->followedBy) at = static_cast<int>(i);
            }
        }
        rows_.insert(rows_.begin() + at, std::move(row));
    }
    deleted_.clear();
    std::vector<std::unique_ptr<TMDataRow>> dropped;
    for (auto it = rows_.begin(); it != rows_.end();) {
        if ((*it)->state == TMRowState::rsInserted) {
            dropped.push_back(std::move(*it));
            it = rows_.erase(it);
        } else {
            restore(**it);
            ++it;
        }
    }
    int position = -1;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->id == current) position = static_cast<int>(i);
    }
    if (position < 0 && !rows_.empty()) position = std::clamp(oldPosition, 0, GetCount() - 1);
    position_ = position;
    eof_ = bof_ = rows_.empty();
    NotifyReset();
    std::exception_ptr failure;
    for (auto& row : dropped) {
        try {
            DiscardObject(*row);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

// --- reading for grids -----------------------------------------------------------------------------------------

QString TMCustomDataSet::GetDisplayTextAt(int row, int fieldIndex) const {
    if (row < 0 || row >= GetCount() || fieldIndex < 0 || fieldIndex >= GetFieldCount()) return {};
    ReadRowScope scope(*this, rows_[static_cast<size_t>(row)].get());
    return fields_.GetField(fieldIndex)->GetDisplayText();
}

// --- notifications ---------------------------------------------------------------------------------------------

void TMCustomDataSet::AddListener(TMDataSetListener* listener) {
    std::lock_guard lock(listenersMutex_);
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void TMCustomDataSet::RemoveListener(TMDataSetListener* listener) {
    std::lock_guard lock(listenersMutex_);
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void TMCustomDataSet::BeginChange() {
    if (changeLevel_++ == 0) ForEachListener([this](TMDataSetListener* l) { l->DataSetChangeBegins(*this); });
}

void TMCustomDataSet::EndChange() {
    if (changeLevel_ > 0 && --changeLevel_ == 0)
        ForEachListener([this](TMDataSetListener* l) { l->DataSetChangeEnded(*this); });
}

void TMCustomDataSet::NotifyReset() {
    if (updateLevel_ > 0) {
        resetPending_ = true;
        return;
    }
    resetPending_ = false;
    ForEachListener([this](TMDataSetListener* l) { l->DataSetReset(*this); });
    reportedPosition_ = -2;  // a reset forgets the position; tell it again
    NotifyPosition();
}

void TMCustomDataSet::NotifyInserting(int row) {
    if (updateLevel_ == 0) ForEachListener([&](TMDataSetListener* l) { l->DataSetRowInserting(*this, row); });
}

void TMCustomDataSet::NotifyRemoving(int row) {
    if (updateLevel_ == 0) ForEachListener([&](TMDataSetListener* l) { l->DataSetRowRemoving(*this, row); });
}

void TMCustomDataSet::NotifyInserted(int row) {
    if (updateLevel_ > 0) resetPending_ = true;
    else ForEachListener([&](TMDataSetListener* l) { l->DataSetRowInserted(*this, row); });
}

void TMCustomDataSet::NotifyRemoved(int row) {
    if (updateLevel_ > 0) resetPending_ = true;
    else ForEachListener([&](TMDataSetListener* l) { l->DataSetRowRemoved(*this, row); });
}

void TMCustomDataSet::NotifyChanged(int row) {
    if (updateLevel_ > 0) resetPending_ = true;
    else ForEachListener([&](TMDataSetListener* l) { l->DataSetRowChanged(*this, row); });
}

void TMCustomDataSet::NotifyPosition() {
    if (updateLevel_ > 0 || scrollLevel_ > 0 || position_ == reportedPosition_) return;
    reportedPosition_ = position_;
    ForEachListener([this](TMDataSetListener* l) { l->DataSetPositionChanged(*this, position_); });
}
