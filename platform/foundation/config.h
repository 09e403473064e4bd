// platform/foundation/config.h
#pragma once

#include "platform/foundation/date_time.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TMConfig;
class TMCfgParams;

// How the parameter editor edits an item.
enum TMEditStyle {
    mesText = 1,      // a plain text field
    mesDrop = 2,      // a choice from the drop list; the stored value is the chosen position
    mesUpDown = 3,    // a number with up and down buttons
    mesButton = 4,    // a field with a button that opens a picker or a dialog
    mesCalendar = 5,  // a date picker
};

// The kind of value that typed access asks for, passed to the decode and encode events.
enum TMCfgValueKind { cvkString = 0, cvkInteger = 1, cvkDouble = 2, cvkExtended = 3, cvkDateTime = 4 };

// One configuration item (a system parameter): a name, the stored value text and what the parameter editor
// needs to show and edit it. The stored text is the value as it lives in the database; typed access goes
// through the item's decode and encode events, or the default conversion when none is bound.
class TMCfgParam {
public:
    // The events. The sender is always the item. Handlers are plain functions: a data module binds its members
    // with lambdas.
    // Gives `text` shown for the value; `display` set: for the list of the grid (may carry unit words), clear:
    // the text the in-place editor starts from.
    using TGetTextEvent = std::function<void(TMCfgParam& sender, QString& text, bool display)>;
    // The user entered `text`, or chose the drop-list entry at `index` (negative when none); stores or refuses.
    using TSetTextEvent = std::function<void(TMCfgParam& sender, const QString& text, int index)>;
    // The field's button; for up-down items `button` 0 is the up arrow, anything else the down arrow.
    using TBtnClickEvent = std::function<void(TMCfgParam& sender, unsigned char button)>;
    // Fills, from the stored value, the output that `kind` asks for (a handler may fill all of them).
    using TDecodeEvent = std::function<void(TMCfgParam& sender, TMCfgValueKind kind, QString& text, int& integer,
                                            double& number, long double& extended, TDateTime& dateTime)>;
    // Stores the new value; the argument that `kind` names counts (the others are empty).
    using TEncodeEvent = std::function<void(TMCfgParam& sender, TMCfgValueKind kind, const QString& text,
                                            int integer, double number, long double extended, TDateTime dateTime)>;
    // Rebuilds the drop list before it opens.
    using TPrepareDropListEvent = std::function<void(TMCfgParam& sender)>;
    // Sets `date`, the day the calendar opens on.
    using TPrepareCalendarEvent = std::function<void(TMCfgParam& sender, TDateTime& date)>;
    // Stores the day chosen in the calendar.
    using TSetDateTimeEvent = std::function<void(TMCfgParam& sender, TDateTime date)>;

    TMCfgParam() = default;
    TMCfgParam(const TMCfgParam&) = delete;
    TMCfgParam& operator=(const TMCfgParam&) = delete;

    // The collection and group the item belongs to (none for an item made on its own).
    TMCfgParams* GetCollection() const { return collection_; }
    TMConfig* GetConfig() const;

    const QString& GetName() const { return name_; }
    void SetName(const QString& name) { name_ = name; }
    // Whether `name` is this item's name, regardless of letter case.
    bool IsTheSameName(const QString& name) const;
    // `name` made fit to name an item: Polish letters without diacritics, then only letters, digits and "_".
    static QString ValidateName(const QString& name);

    // The stored text. SetValue stores it exactly as given, without decoding or checking.
    const QString& GetValue() const { return value_; }
    void SetValue(const QString& value) { value_ = value; }

    const QString& GetTitle() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    TMEditStyle GetEditStyle() const { return editStyle_; }
    void SetEditStyle(TMEditStyle style) { editStyle_ = style; }
    // Whether the user may type into the field (else only choose or click).
    bool GetAllowEdit() const { return allowEdit_; }
    void SetAllowEdit(bool allow) { allowEdit_ = allow; }

    // The texts of the drop list, in order.
    const QStringList& GetDropList() const { return dropList_; }
    QStringList& DropList() { return dropList_; }
    void SetDropList(const QStringList& texts) { dropList_ = texts; }
    // The whole text of the drop list: each list text followed by a line break.
    QString GetDropListText() const;
    // Replaces the list by the lines of `text` (CR LF or LF); a last line break adds no empty text, and the
    // empty text gives the empty list.
    void SetDropListText(const QString& text);

    // The most characters that may be typed; 0 means no limit.
    int GetEditLimit() const { return editLimit_; }
    void SetEditLimit(int limit) { editLimit_ = limit; }
    // The rows the opened list shows; 0 leaves it to the editor.
    int GetDropDownRows() const { return dropDownRows_; }
    void SetDropDownRows(int rows) { dropDownRows_ = rows; }
    // Above 0 when the value is imposed on this database from elsewhere and may not be changed here.
    int GetImposed() const { return imposed_; }
    void SetImposed(int marker) { imposed_ = marker; }

    TGetTextEvent OnGetText;
    TSetTextEvent OnSetText;
    TBtnClickEvent OnBtnClick;
    TEncodeEvent OnEncode;
    TDecodeEvent OnDecode;
    TPrepareDropListEvent OnPrepareDropList;
    TPrepareCalendarEvent OnPrepareCalendar;
    TSetDateTimeEvent OnSetDateTime;

    // Typed access through OnDecode / OnEncode when bound, else DefaultDecode / DefaultEncode.
    int GetAsInteger();
    QString GetAsString();
    long double GetAsExtended();
    TDateTime GetAsDateTime();
    void SetAsInteger(int value);
    void SetAsString(const QString& value);
    void SetAsExtended(long double value);
    void SetAsDateTime(TDateTime value);

    // The default conversion, which handlers also call. Decoding fills every output from the stored text: the
    // text as it is; the trimmed text as a decimal integer, 0 when it is none; the number (point or comma),
    // 0 when it is none; the date-time of the 14-digit yyyymmddhhnnss or 8-digit yyyymmdd text, 0 when it is
    // none. It never raises.
    void DefaultDecode(TMCfgValueKind kind, QString& text, int& integer, double& number, long double& extended,
                       TDateTime& dateTime) const;
    // Encoding stores the argument `kind` names: a text as it is, an integer in decimal, a number with a point
    // and at most 10 decimals, a date-time as 14 digits yyyymmddhhnnss.
    void DefaultEncode(TMCfgValueKind kind, const QString& text, int integer, double number, long double extended,
                       TDateTime dateTime);

private:
    friend class TMCfgParams;

    struct Decoded {
        QString text;
        int integer = 0;
        double number = 0;
        long double extended = 0;
        TDateTime dateTime = 0;
    };
    Decoded Decode(TMCfgValueKind kind);
    void Encode(TMCfgValueKind kind, const Decoded& value);

    TMCfgParams* collection_ = nullptr;
    QString name_;
    QString value_;
    QString title_;
    TMEditStyle editStyle_ = mesText;
    bool allowEdit_ = true;
    QStringList dropList_;
    int editLimit_ = 0;
    int dropDownRows_ = 0;
    int imposed_ = 0;
};

// The items of a group, in order. The collection owns them; a reference stays valid until Clear.
class TMCfgParams {
public:
    explicit TMCfgParams(TMConfig* config = nullptr) : config_(config) {}
    TMCfgParams(const TMCfgParams&) = delete;
    TMCfgParams& operator=(const TMCfgParams&) = delete;

    int GetCount() const { return static_cast<int>(items_.size()); }
    // The item at `index` (0 .. count - 1); raises EMException for any other index.
    TMCfgParam& GetItem(int index) const;
    TMCfgParam& operator[](int index) const { return GetItem(index); }
    // Appends a new empty item and gives it.
    TMCfgParam& Add();
    void Clear() { items_.clear(); }
    TMConfig* GetConfig() const { return config_; }

private:
    TMConfig* config_;
    std::vector<std::unique_ptr<TMCfgParam>> items_;
};

// A configuration group: its items in order, found by name regardless of letter case. Made with an owner (a
// QObject that frees it) or with none.
class TMConfig : public QObject {
public:
    explicit TMConfig(QObject* owner = nullptr) : QObject(owner), params_(this) {}

    TMCfgParams& GetParams() { return params_; }
    const TMCfgParams& GetParams() const { return params_; }
    TMCfgParams& Params() { return params_; }

    // The first item named `name`, or none.
    TMCfgParam* FindParam(const QString& name) const;
    // The first item named `name`; raises EMException naming the parameter and the group when there is none.
    TMCfgParam& ParamByName(const QString& name) const;

private:
    TMCfgParams params_;
};
