// platform/widgets/grids.h
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class TMHeader;
class TMPicList;
class TMSection;

// Edit styles of a cell, as OnGetEditStyle answers them. Where they overlap, the values are those of the
// configuration items' edit styles (TMEditStyle).
inline constexpr int gesNone = 0;      // text; typed into when the grid edits
inline constexpr int gesDrop = 2;      // a choice from the list that OnGetPickList gives
inline constexpr int gesUpDown = 3;    // a number with up and down buttons: OnButtonClick, true for down
inline constexpr int gesCheckBox = 7;  // a check box: OnGetCheckState, OnButtonClick with the new state

// Whether and when a grid opens its cell editor.
enum TMGridMode {
    mgmStatic = 0,      // never: the grid only shows
    mgmEdit = 1,        // on a typed character or a double click
    mgmPreferEdit = 2,  // at once, whenever an editable cell becomes current while the grid holds the focus
};

// Moves of the current cell, as OnNavigation reports them and DoNavigation carries them out.
enum TMNavigationKind {
    mnkRowUp = 0,
    mnkRowDown = 1,
    mnkPageUp = 2,
    mnkPageDown = 3,
    mnkAppend = 4,  // Down on the last row: asks for a new row; only an editing data grid appends one
    mnkFirstRow = 5,
    mnkLastRow = 6,
    mnkColLeft = 7,
    mnkColRight = 8,
    mnkFirstCol = 9,
    mnkLastCol = 10,
};

// The check box of a cell: whether the cell has one, whether it is ticked, whether the user may switch it.
struct TMCheckState {
    bool Shown = true;
    bool Checked = false;
    bool CanChange = true;
};

// Up to two pictures of a cell, by name in the grid's picture list, drawn in this order before the text; an
// empty size draws the picture at its own size.
struct TMCellGraphics {
    QString Name1;
    QSize Size1;
    QString Name2;
    QSize Size2;
};

struct TMCellClick {
    Qt::MouseButton Button = Qt::LeftButton;
    Qt::KeyboardModifiers Modifiers;
    bool DoubleClick = false;
    QPoint Position;  // in the grid's own coordinates
};

// The grid that asks its owner for everything it shows: the columns are the shown sections of its header (one
// column filling the grid when it has none), the cells' texts, colours, fonts, pictures, check boxes and edit
// styles come from events, and the grid keeps only the current cell, the top row and its cell editor. Events are
// raised from the user's actions and from painting; errors that a handler raises during a user's action are
// shown at once (the grid stays as it was), errors of painting once, after the paint. Calls made by code pass
// errors to the caller.
class TMCustomGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TMCustomGrid(QWidget* parent = nullptr);
    ~TMCustomGrid() override;

    // ---- events -------------------------------------------------------------------------------------------
    using TextEvent = std::function<void(TMCustomGrid& sender, int col, int row, QString& text)>;
    using AcceptTextEvent = std::function<void(TMCustomGrid& sender, int col, int row, const QString& text)>;
    using EditLimitEvent = std::function<void(TMCustomGrid& sender, int col, int row, int& limit)>;
    using EditStyleEvent = std::function<void(TMCustomGrid& sender, int col, int row, int& style, bool& allowEdit)>;
    using PickListEvent = std::function<void(TMCustomGrid& sender, int col, int row, QStringList& items)>;
    using CheckStateEvent = std::function<void(TMCustomGrid& sender, int col, int row, TMCheckState& state)>;
    using ButtonClickEvent = std::function<void(TMCustomGrid& sender, int col, int row, bool state)>;
    using ColorsEvent = std::function<void(TMCustomGrid& sender, int col, int row, bool selected, QColor& font,
                                           QColor& background)>;
    using FontEvent = std::function<void(TMCustomGrid& sender, int col, int row, QFont& font)>;
    using GraphicNamesEvent = std::function<void(TMCustomGrid& sender, int col, int row, TMCellGraphics& graphics)>;
    using FirstColTabEvent = std::function<void(TMCustomGrid& sender, int row, int& indent)>;
    using NavigationEvent = std::function<void(TMCustomGrid& sender, int kind, bool& handled)>;
    using KeyDownEvent = std::function<void(TMCustomGrid& sender, int& key, Qt::KeyboardModifiers shift)>;
    using KeyPressEvent = std::function<void(TMCustomGrid& sender, QChar& key)>;
    using CanProcessKeyDownEvent =
        std::function<void(TMCustomGrid& sender, int key, Qt::KeyboardModifiers shift, bool& canProcess)>;
    using SelectCellEvent = std::function<void(TMCustomGrid& sender, int col, int row, bool& canSelect)>;
    using CellClickEvent = std::function<void(TMCustomGrid& sender, int col, int row, const TMCellClick& click)>;
    using NotifyEvent = std::function<void(TMCustomGrid& sender)>;

    TextEvent OnGetText;              // the text shown; arrives holding the grid's own text
    TextEvent OnGetEditText;          // the text the cell editor starts with; arrives holding the shown text
    AcceptTextEvent OnAcceptText;     // the user changed a cell's text and left it; raise to refuse
    EditLimitEvent OnGetEditLimit;    // most characters the editor takes (0: no limit)
    EditStyleEvent OnGetEditStyle;    // gesNone, gesDrop, gesUpDown or gesCheckBox; allowEdit: typing allowed
    PickListEvent OnGetPickList;      // the texts of a gesDrop cell
    CheckStateEvent OnGetCheckState;  // the check box of a gesCheckBox cell
    ButtonClickEvent OnButtonClick;   // a check box switched (its new state) or an up-down button (true: down)
    ColorsEvent OnGetColors;
    FontEvent OnChangeFont;
    GraphicNamesEvent OnGetGraphicNames;
    FirstColTabEvent OnGetFirstColTab;  // indent of the first column's content in pixels
    NavigationEvent OnNavigation;       // handled stops the grid's own move (DoNavigation carries it out)
    KeyDownEvent OnKeyDown;             // key set to 0 consumes it
    KeyPressEvent OnKeyPress;           // a character (control characters included); a null character consumes it
    CanProcessKeyDownEvent OnCanProcessKeyDown;  // false keeps the grid from acting on the key itself
    SelectCellEvent OnSelectCell;                // before the current cell changes; false refuses the move
    CellClickEvent OnCellClick;                  // a mouse click (also double) on a cell, -1 outside the cells
    NotifyEvent OnTopLeftChanged;                // the grid scrolled
    NotifyEvent OnExit;                          // the focus left the grid for another control of the window

    // ---- layout -------------------------------------------------------------------------------------------
    void SetHeader(TMHeader* header);
    TMHeader* GetHeader() const { return header_; }
    void SetPicList(TMPicList* pictures);
    TMPicList* GetPicList() const { return picList_; }

    TMGridMode GetMode() const { return mode_; }
    void SetMode(TMGridMode mode);
    bool GetReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // The whole current row is drawn selected (instead of the current cell).
    bool GetRowSelect() const { return rowSelect_; }
    void SetRowSelect(bool rowSelect);
    void SetScrollBars(bool shown);
    // Cells take the colour of the parent control instead of the window-background colour of a list.
    bool GetParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);
    int GetDefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int height);
    // The text alignment of a grid without a header.
    Qt::Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment);

    // ---- rows and cells -----------------------------------------------------------------------------------
    int GetRowCount() const { return DataRowCount(); }
    int GetColCount() const;
    // The column's header section (none without a header).
    TMSection* GetColumnSection(int col) const;
    int GetRow() const { return row_; }
    // Moves the current cell as code asks: the cell editor is accepted first, OnSelectCell is not asked.
    void SetRow(int row);
    int GetCol() const { return col_; }
    void SetCol(int col);
    int GetTopRow() const { return topRow_; }
    void SetTopRow(int row);
    // Rows that fit the grid whole (at least 1).
    int GetVisibleRows() const;
    // 1 while the grid holds the focus (the current row drawn in the strong selection colours), 0 otherwise.
    int GetDrawState() const;

    // What the grid shows in a cell (the events asked now).
    QString GetCellText(int col, int row);
    // Where a cell is, in the coordinates of the grid's viewport; empty for a cell out of view.
    QRect CellRect(int col, int row) const;
    // Where a cell's check box is (viewport coordinates); empty when the cell has none.
    QRect CheckBoxRect(int col, int row);
    // The cell under a point of the viewport: false when there is none.
    bool CellAt(const QPoint& point, int& col, int& row) const;

    void InvalidateCell(int col, int row);
    void InvalidateRow(int row);
    void InvalidateCol(int col);
    void InvalidateGrid();
    // Repaints and scroll-range changes between the two happen once, at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // ---- navigation ---------------------------------------------------------------------------------------
    // The grid's own move; true when the current cell moved. Modifiers extend or keep the marks of a grid that
    // marks rows.
    bool DoNavigation(int kind, Qt::KeyboardModifiers modifiers = {});

    // ---- the cell editor ----------------------------------------------------------------------------------
    bool GetEditing() const { return editor_ != nullptr; }
    // The editor's own list is dropped down: keys belong to it.
    bool GetExtendedEdition() const;
    // Opens the editor on the current cell when it may be edited; true when it is open.
    bool ShowEditor();
    // Accepts the typed text (OnAcceptText, only when it changed) and closes the editor. When the acceptance
    // raises, the editor stays open and the error goes to the caller.
    void HideEditorNoMove();
    // Closes the editor and drops what was typed.
    void DiscardEditor();
    // The text in the open editor (empty when closed).
    QString GetEditorText() const;
    QWidget* GetEditor() const { return editor_; }

protected:
    // ---- what derived grids supply ------------------------------------------------------------------------
    virtual int DataRowCount() const = 0;
    virtual int DefaultColCount() const { return 1; }
    virtual QString DefaultCellText(int col, int row) { return {}; }
    virtual QString DefaultEditText(int col, int row) { return GetCellText(col, row); }
    virtual void DefaultAcceptText(int col, int row, const QString& text) {}
    virtual bool RowMarked(int row) const { return false; }
    virtual void PreparePaint() {}
    // The current row moved by the grid (by the user or SetRow).
    virtual void CurrentRowMoved(int row) {}
    // A move by the user or by DoNavigation ended on the row (click: by the mouse): marks follow it.
    virtual void MarkAfterMove(int row, Qt::KeyboardModifiers modifiers, bool click) {}
    // Space with Ctrl on the current row.
    virtual bool ToggleMark() { return false; }
    // Down on the last row.
    virtual bool Append() { return false; }
    virtual bool DrawsGridLines() const { return true; }
    virtual bool DrawsSelection() const { return true; }
    // Rows are drawn selected by their marks instead of by the current row.
    virtual bool MarksRows() const { return false; }

    // Follows a row that the data moved to (no events).
    void FollowRow(int row);
    // The row count or the data changed: keeps the current cell and the scroll position in range.
    void RowsChanged();

    // Accepts the editor's text when it changed; raises when the acceptance fails (the editor stays open).
    void AcceptEditor();
    void CloseEditor();
    // What the open editor holds now counts as not typed.
    void ResetEditStart(const QString& text) { editStart_ = text; }
    bool CanEditCell(int col, int row);
    int CellEditStyle(int col, int row, bool* allowEdit = nullptr);
    void OpenEditor(const QString* typed);

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

    int editCol_ = -1;
    int editRow_ = -1;

private:
    bool MoveTo(int col, int row, Qt::KeyboardModifiers modifiers, bool byUser, bool click);
    void EnsureRowVisible(int row);
    void UpdateScrollBars();
    void UpdateEditorGeometry();
    void FocusChanged(QWidget* old, QWidget* now);
    bool HoldsFocus() const;
    int ColumnLeft(int col) const;
    int ColumnWidth(int col) const;
    Qt::Alignment ColumnAlignment(int col) const;
    QRect UpDownRect(int col, int row) const;
    int FirstColIndent(int row);
    void PaintCell(QPainter& painter, int col, int row, const QRect& rect);
    QColor CellBackground() const;
    void ToggleCheckBox(int col, int row);
    void Repaint();

    TMHeader* header_ = nullptr;
    TMPicList* picList_ = nullptr;
    TMGridMode mode_ = mgmStatic;
    bool readOnly_ = false;
    bool rowSelect_ = false;
    bool parentColor_ = false;
    int rowHeight_ = 18;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    int row_ = 0;
    int col_ = 0;
    int topRow_ = 0;
    int hOffset_ = 0;  // horizontal scroll of a grid without a header
    int updateLevel_ = 0;
    bool paintErrorShown_ = false;

    QWidget* editor_ = nullptr;
    QString editStart_;
    bool accepting_ = false;
    bool focusInside_ = false;

protected:
    int defaultEditStyle_ = gesNone;
    int defaultEditLimit_ = 0;
};

// A grid whose owner gives the row count and answers every cell through the events.
class TMTextGrid : public TMCustomGrid {
    Q_OBJECT
public:
    explicit TMTextGrid(QWidget* parent = nullptr);

    void SetRowCount(int count);

protected:
    int DataRowCount() const override { return rowCount_; }

private:
    int rowCount_ = 0;
};
