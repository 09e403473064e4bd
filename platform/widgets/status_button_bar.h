// platform/widgets/status_button_bar.h
#pragma once

#include <QKeyCombination>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QKeyEvent;
class TMStatusButtonBar;

// A key as shortcuts compare it: Enter of the keypad is Enter, Backtab is Shift+Tab, and the keypad counts only
// for the keys that the keypad has apart from the main keyboard (digits, + - * / and the decimal key), so the
// keypad "+" and the main "+" are different shortcuts while a keypad arrow is an arrow.
QKeyCombination NormalizedKey(QKeyCombination key);
QKeyCombination KeyOfEvent(const QKeyEvent& event);
// The text a bar shows for a key: "F2", "Esc", "Enter", "Ins", "Del", "Ctrl+Ins", "Shift+F2", "Num +".
QString ShortCutToText(QKeyCombination key);

// One button of a status-button bar: a name (its object name; names compare without regard to letter case), a
// text, a shortcut and the text shown for it. The bar lays the visible buttons out in its order. A hidden
// button still acts through its shortcut; a disabled one does not act at all.
class TMStatusButton : public QToolButton {
    Q_OBJECT
public:
    TMStatusButton(TMStatusButtonBar* bar, const QString& name, const QString& text, QKeyCombination shortCut);

    TMStatusButtonBar* GetBar() const { return bar_; }
    QString GetName() const { return objectName(); }
    bool HasName(const QString& name) const { return IsTheSameName(GetName(), name); }
    bool IsTheSameName(const QString& name) const { return HasName(name); }
    static bool IsTheSameName(const QString& a, const QString& b);

    QString GetText() const { return text_; }
    void SetText(const QString& text);
    QKeyCombination GetShortCut() const { return shortCut_; }
    // Qt::Key_unknown (the default combination) is no shortcut.
    void SetShortCut(QKeyCombination shortCut);
    bool HasShortCut() const { return shortCut_.key() != Qt::Key(0) && shortCut_.key() != Qt::Key_unknown; }
    // The key text the bar shows in front of the text; the empty text shows the shortcut's own text.
    QString GetShortCutText() const { return shortCutText_; }
    void SetShortCutText(const QString& text);
    // The key text as shown: the shortcut text when set, else the shortcut's own text.
    QString GetShownShortCutText() const;

    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool GetVisible() const { return visible_; }
    void SetVisible(bool visible);

    // Acts as a click: the bar's click event with this button. Nothing (false) for a disabled button. Errors of
    // the event go to the caller. Returns the event's handled flag.
    bool DoClick();

private:
    friend class TMStatusButtonBar;
    void UpdateCaption();

    TMStatusButtonBar* bar_;
    QString text_;
    QKeyCombination shortCut_;
    QString shortCutText_;
    bool enabled_ = true;
    bool visible_ = true;
};

// A strip of named buttons at the bottom of a window. A click on a button, its shortcut (offered by the form's
// key dispatcher) and DoClick all raise OnButtonClick with the button; the handler sets handled when it acted,
// and an unhandled key goes on to the focused control.
class TMStatusButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit TMStatusButtonBar(QWidget* parent = nullptr);
    ~TMStatusButtonBar() override;

    using ButtonClickEvent = std::function<void(TMStatusButtonBar& sender, TMStatusButton& button, bool& handled)>;
    ButtonClickEvent OnButtonClick;

    // Adds a button at the end (visible and enabled). Raises EMException for an empty name or a name already
    // used.
    TMStatusButton* AddButton(const QString& name, const QString& text,
                              QKeyCombination shortCut = QKeyCombination(Qt::Key_unknown), bool visible = true);
    // Removes and frees the button.
    void DeleteButton(TMStatusButton* button);

    int GetButtonCount() const { return static_cast<int>(buttons_.size()); }
    TMStatusButton* GetButton(int index) const;  // none for an index out of range
    // The button of the name, or none.
    TMStatusButton* FindButton(const QString& name) const;
    // The button of the name; raises EMException naming it when there is none.
    TMStatusButton* ButtonByName(const QString& name) const;

    // Changes of the buttons between the two are laid out once, at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // Offers a key to the enabled buttons that carry it, in bar order, until one handles it. True when one did.
    // A help key that no button took shows the bar's keys (ShowKeyHelp) and counts as handled. Errors of the
    // click event go to the caller.
    bool HandleShortCut(QKeyCombination key);

    // The key that shows the bar's keys: F1 unless set; Qt::Key_unknown turns the help off.
    QKeyCombination GetHelpKey() const { return helpKey_; }
    void SetHelpKey(QKeyCombination key) { helpKey_ = NormalizedKey(key); }
    // Shows every button of the bar with its key, hidden ones included, in a small modal window.
    void ShowKeyHelp();

    // Raises the click event for the button; the handled flag. Errors go to the caller.
    bool FireButtonClick(TMStatusButton& button);

private:
    friend class TMStatusButton;
    void ButtonChanged();
    void Relayout();

    QHBoxLayout* layout_;
    std::vector<TMStatusButton*> buttons_;  // children of the bar, in bar order
    int updateLevel_ = 0;
    bool relayoutPending_ = false;
    QKeyCombination helpKey_{Qt::Key_F1};
};
