// platform/widgets/header.h
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TMHeader;
class TMPicList;
class TMSections;

// One column of a header: a name (the name of the data field the column shows; names compare without regard to
// letter case), a title, a size in pixels, whether it is shown (active), its place among the sections (index),
// the alignment of its texts, whether a click on its title counts, and two image positions in the header's
// image list (-1: none): the first drawn before the title, the second after it.
class TMSection {
public:
    TMSection(const TMSection&) = delete;
    TMSection& operator=(const TMSection&) = delete;

    TMHeader& GetHeader() const;

    const QString& GetName() const { return name_; }
    void SetName(const QString& name);
    bool HasName(const QString& name) const { return IsTheSameName(name_, name); }
    bool IsTheSameName(const QString& name) const { return HasName(name); }
    static bool IsTheSameName(const QString& a, const QString& b);

    const QString& GetTitle() const { return title_; }
    void SetTitle(const QString& title);

    int GetSize() const { return size_; }
    void SetSize(int size);  // kept within the minimum and maximum size
    int GetMinSize() const { return minSize_; }
    void SetMinSize(int size);
    int GetMaxSize() const { return maxSize_; }  // 0: no limit
    void SetMaxSize(int size);

    bool GetActive() const { return active_; }
    void SetActive(bool active);

    int GetIndex() const;
    void SetIndex(int index);  // moves the section; an index out of range is taken as the nearest end
    // The place among the shown sections (the grid column), -1 for a hidden section.
    int GetActiveIndex() const;

    Qt::Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment);
    Qt::Alignment GetTitleAlignment() const { return titleAlignment_; }
    void SetTitleAlignment(Qt::Alignment alignment);

    bool GetAllowClick() const { return allowClick_; }
    void SetAllowClick(bool allow);

    int GetImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int GetImageIndex2() const { return imageIndex2_; }
    void SetImageIndex2(int index);

private:
    friend class TMSections;
    friend class TMHeader;
    TMSection(TMSections& owner, const QString& name) : owner_(&owner), name_(name) {}
    void Changed(bool layout);

    TMSections* owner_;
    QString name_;
    QString title_;
    int size_ = 64;
    int minSize_ = 0;
    int maxSize_ = 0;
    bool active_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    Qt::Alignment titleAlignment_ = Qt::AlignLeft;
    bool allowClick_ = true;
    int imageIndex_ = -1;
    int imageIndex2_ = -1;
};

// The sections of a header, in column order. The collection owns them; a TMSection* stays valid until the
// section is deleted.
class TMSections {
public:
    TMSections(const TMSections&) = delete;
    TMSections& operator=(const TMSections&) = delete;

    // Adds a section at the end. Raises EMException for a name another section has (empty names may repeat).
    TMSection* Add(const QString& name, const QString& title = {}, int size = 64);
    void Delete(int index);
    void Clear();

    int GetCount() const { return static_cast<int>(sections_.size()); }
    TMSection* GetItem(int index) const;  // none for an index out of range
    TMSection* operator[](int index) const { return GetItem(index); }
    // The section of the name, or none.
    TMSection* Find(const QString& name) const;
    int IndexOf(const TMSection* section) const;

    // Changes between the two reach the grids once, at the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    TMHeader& GetHeader() const { return header_; }

private:
    friend class TMHeader;
    friend class TMSection;
    explicit TMSections(TMHeader& header) : header_(header) {}
    void Move(TMSection* section, int index);

    TMHeader& header_;
    std::vector<std::unique_ptr<TMSection>> sections_;
};

// The column titles above one or more grids. The shown (active) sections, in index order, are the grids'
// columns; the header holds the horizontal scroll position that its grids follow. A left click on a clickable
// section's title raises OnSectionClick (also other buttons, which handlers tell apart); dragging a title's
// right edge resizes the section.
class TMHeader : public QWidget {
    Q_OBJECT
public:
    explicit TMHeader(QWidget* parent = nullptr);
    ~TMHeader() override;

    TMSections& Sections() { return *sections_; }
    const TMSections& Sections() const { return *sections_; }
    TMSection* FindSection(const QString& name) const { return sections_->Find(name); }

    int GetActiveCount() const;
    // The k-th shown section (k from 0), or none.
    TMSection* GetActiveSection(int k) const;

    // The horizontal scroll position in pixels.
    int GetOffset() const { return offset_; }
    void SetOffset(int offset);
    // The first shown section (its active index) whose right edge lies inside the visible area.
    int GetFirstVisible() const;
    // Scrolls so that the k-th shown section is the first visible one.
    void SetFirstVisible(int k);
    // Where a shown section starts in the visible area (its left edge minus the scroll position), and how wide
    // it is drawn (its size; the last one stretched to the header's width when StretchLast is on).
    int GetSectionLeft(const TMSection* section) const;
    int GetSectionWidth(const TMSection* section) const;
    // The width of all shown sections.
    int GetTotalWidth() const;

    void SetImages(TMPicList* images);
    TMPicList* GetImages() const { return images_; }
    bool GetStretchLast() const { return stretchLast_; }
    void SetStretchLast(bool stretch);
    // The control that takes the focus when a title is clicked.
    void SetFocusControl(QWidget* control) { focusControl_ = control; }
    QWidget* GetFocusControl() const { return focusControl_; }

    using SectionClickEvent = std::function<void(TMHeader& sender, TMSection& section, Qt::MouseButton button)>;
    using SectionEvent = std::function<void(TMHeader& sender, TMSection& section)>;
    // Draws a section itself; leave defaultDraw set to have the header draw it.
    using DrawSectionEvent =
        std::function<void(TMHeader& sender, QPainter& painter, TMSection& section, const QRect& rect,
                           bool& defaultDraw)>;
    SectionClickEvent OnSectionClick;
    SectionEvent OnSectionResize;
    DrawSectionEvent OnDrawSection;

    // The section under a point of the header, or none.
    TMSection* SectionAt(const QPoint& point) const;

    QSize sizeHint() const override;

signals:
    // Sections added, removed, moved, resized, shown or hidden.
    void layoutChanged();
    void offsetChanged(int offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TMSections;
    friend class TMSection;
    void SectionsChanged(bool layout);
    int LeftOf(int activeIndex) const;  // without the scroll position
    TMSection* EdgeAt(const QPoint& point) const;

    std::unique_ptr<TMSections> sections_;
    int offset_ = 0;
    TMPicList* images_ = nullptr;
    bool stretchLast_ = false;
    QPointer<QWidget> focusControl_;
    int updateLevel_ = 0;
    bool layoutPending_ = false;

    TMSection* pressed_ = nullptr;
    TMSection* resizing_ = nullptr;
    int resizeStartX_ = 0;
    int resizeStartSize_ = 0;
    bool dragged_ = false;
};
