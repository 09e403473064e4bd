// platform/widgets/filter_panel.h
#pragma once

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QToolButton;

// The in-place editor of a filter button (a window can tell that a filter is being edited by its class).
class TMFilterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMFilterEdit(QWidget* parent) : QLineEdit(parent) {}
    std::function<void(int key)> OnKey;  // Enter and Esc; the panel acts on them

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// What one filter button shows, and the two numbers its owner keeps on it.
struct TMFilterButton {
    QString Caption;
    QString Text;
    QString Hint;
    QString ShortCutText;
    QString Picture;
    bool Closable = true;
    bool Editable = false;
    int MinTextSpace = 0;
    int Tag = -1;
    int Tag2 = -1;
};

// A strip of filter buttons that wrap into rows: each shows "caption: text", optionally a close mark, and, when
// editable, opens an in-place editor on a click. The owner hears clicks, close marks and the editor's four
// notifications: 0 opened (the text to start from may be replaced), 1 text typed, 2 text accepted, 3 closed
// without accepting.
class TMAdvFilterPanel : public QWidget {
    Q_OBJECT
public:
    explicit TMAdvFilterPanel(QWidget* parent = nullptr);

    std::function<void(int index)> OnFilterButtonClick;
    std::function<void(int index)> OnFilterButtonClose;
    std::function<void(int index, int notification, QString& text)> OnFilterButtonEdit;
    // The button to edit next after a key in the editor of button `index`; -1 none.
    std::function<int(int index, int key)> OnGetNextFilterEditOnKey;

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TMFilterButton& Button(int index) { return buttons_.at(static_cast<std::size_t>(index)).data; }
    int AddButton();
    void DeleteButton(int index);
    // Shows the button's data (after the owner changed it).
    void UpdateButton(int index);
    QToolButton* ButtonWidget(int index) const;
    QToolButton* CloseWidget(int index) const;

    // Opens the button's editor (notification 0 first); closes it without notifying.
    void StartEdit(int index);
    void CancelEdit(int index, int flag);
    int EditedButton() const { return edited_; }
    TMFilterEdit* Editor() const { return editor_; }

    // The height the buttons need in at most `maxRows` rows (0: as many as they take), at least `minRows`.
    int NeedsHeightForFilterButtons(int minRows, int maxRows) const;
    int ButtonSpacing() const { return 4; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Item {
        TMFilterButton data;
        QToolButton* button;
        QToolButton* close;
    };
    void arrange();
    void finishEdit(int notification);
    int rowsNeeded() const;

    std::vector<Item> buttons_;
    TMFilterEdit* editor_;
    int edited_ = -1;
};
