// platform/widgets/header.cpp
#include "platform/widgets/header.h"

#include "platform/foundation/exception.h"
#include "platform/widgets/error_window.h"
#include "platform/widgets/picture_list.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kEdgeGrip = 3;  // pixels either side of a title's right edge that start a resize
constexpr int kImageGap = 2;

}  // namespace

// ---- TMSection ----

TMHeader& TMSection::GetHeader() const { return owner_->GetHeader(); }

bool TMSection::IsTheSameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

void TMSection::SetName(const QString& name) {
    if (name_ == name) return;
    if (!name.trimmed().isEmpty())
        if (TMSection* other = owner_->Find(name); other != nullptr && other != this)
            throw EMException(QStringLiteral("Nagłówek ma już kolumnę o nazwie \"%1\"").arg(name));
    name_ = name;
    Changed(false);
}

void TMSection::SetTitle(const QString& title) {
    if (title_ == title) return;
    title_ = title;
    Changed(false);
}

void TMSection::SetSize(int size) {
    size = std::max(size, std::max(minSize_, 0));
    if (maxSize_ > 0) size = std::min(size, maxSize_);
    if (size_ == size) return;
    size_ = size;
    Changed(true);
}

void TMSection::SetMinSize(int size) {
    minSize_ = std::max(size, 0);
    SetSize(size_);
}

void TMSection::SetMaxSize(int size) {
    maxSize_ = std::max(size, 0);
    SetSize(size_);
}

void TMSection::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    Changed(true);
}

int TMSection::GetIndex() const { return owner_->IndexOf(this); }

void TMSection::SetIndex(int index) { owner_->Move(this, index); }

int TMSection::GetActiveIndex() const {
    if (!active_) return -1;
    int k = 0;
    for (const auto& section : owner_->sections_) {
        if (section.get() == this) return k;
        if (section->active_) ++k;
    }
    return -1;
}

void TMSection::SetAlignment(Qt::Alignment alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    Changed(false);
}

void TMSection::SetTitleAlignment(Qt::Alignment alignment) {
    if (titleAlignment_ == alignment) return;
    titleAlignment_ = alignment;
    Changed(false);
}

void TMSection::SetAllowClick(bool allow) { allowClick_ = allow; }

void TMSection::SetImageIndex(int index) {
    if (imageIndex_ == index) return;
    imageIndex_ = index;
    Changed(false);
}

void TMSection::SetImageIndex2(int index) {
    if (imageIndex2_ == index) return;
    imageIndex2_ = index;
    Changed(false);
}

void TMSection::Changed(bool layout) { owner_->header_.SectionsChanged(layout); }

// ---- TMSections ----

TMSection* TMSections::Add(const QString& name, const QString& title, int size) {
    if (!name.trimmed().isEmpty() && Find(name) != nullptr)
        throw EMException(QStringLiteral("Nagłówek ma już kolumnę o nazwie \"%1\"").arg(name));
    sections_.push_back(std::unique_ptr<TMSection>(new TMSection(*this, name)));
    TMSection* section = sections_.back().get();
    section->title_ = title;
    section->size_ = std::max(size, 0);
    header_.SectionsChanged(true);
    return section;
}

void TMSections::Delete(int index) {
    if (index < 0 || index >= GetCount()) return;
    TMSection* section = sections_[static_cast<size_t>(index)].get();
    if (header_.pressed_ == section) header_.pressed_ = nullptr;
    if (header_.resizing_ == section) header_.resizing_ = nullptr;
    sections_.erase(sections_.begin() + index);
    header_.SectionsChanged(true);
}

void TMSections::Clear() {
    header_.pressed_ = nullptr;
    header_.resizing_ = nullptr;
    sections_.clear();
    header_.SectionsChanged(true);
}

TMSection* TMSections::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return sections_[static_cast<size_t>(index)].get();
}

TMSection* TMSections::Find(const QString& name) const {
    if (name.trimmed().isEmpty()) return nullptr;
    for (const auto& section : sections_)
        if (section->HasName(name)) return section.get();
    return nullptr;
}

int TMSections::IndexOf(const TMSection* section) const {
    for (size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i].get() == section) return static_cast<int>(i);
    return -1;
}

void TMSections::BeginUpdate() { ++header_.updateLevel_; }

void TMSections::EndUpdate() {
    if (header_.updateLevel_ == 0) return;
    if (--header_.updateLevel_ == 0 && header_.layoutPending_) header_.SectionsChanged(true);
}

void TMSections::Move(TMSection* section, int index) {
    const int from = IndexOf(section);
    if (from < 0) return;
    index = std::clamp(index, 0, GetCount() - 1);
    if (index == from) return;
    std::unique_ptr<TMSection> moved = std::move(sections_[static_cast<size_t>(from)]);
    sections_.erase(sections_.begin() + from);
    sections_.insert(sections_.begin() + index, std::move(moved));
    header_.SectionsChanged(true);
}

// ---- TMHeader ----

TMHeader::TMHeader(QWidget* parent) : QWidget(parent), sections_(new TMSections(*this)) {
    setObjectName(QStringLiteral("Header"));
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TMHeader::~TMHeader() = default;

int TMHeader::GetActiveCount() const {
    int count = 0;
    for (const auto& section : sections_->sections_)
        if (section->active_) ++count;
    return count;
}

TMSection* TMHeader::GetActiveSection(int k) const {
    if (k < 0) return nullptr;
    for (const auto& section : sections_->sections_)
        if (section->active_ && k-- == 0) return section.get();
    return nullptr;
}

void TMHeader::SetOffset(int offset) {
    offset = std::clamp(offset, 0, std::max(0, GetTotalWidth() - width()));
    if (offset_ == offset) return;
    offset_ = offset;
    update();
    emit offsetChanged(offset_);
}

int TMHeader::GetFirstVisible() const {
    const int count = GetActiveCount();
    for (int k = 0; k < count; ++k)
        if (LeftOf(k) + GetSectionWidth(GetActiveSection(k)) > offset_) return k;
    return count > 0 ? count - 1 : -1;
}

void TMHeader::SetFirstVisible(int k) {
    if (k < 0 || k >= GetActiveCount()) return;
    SetOffset(LeftOf(k));
}

int TMHeader::LeftOf(int activeIndex) const {
    int left = 0;
    for (int k = 0; k < activeIndex; ++k) left += GetActiveSection(k)->size_;
    return left;
}

int TMHeader::GetSectionLeft(const TMSection* section) const {
    if (section == nullptr) return 0;
    return LeftOf(section->GetActiveIndex()) - offset_;
}

int TMHeader::GetSectionWidth(const TMSection* section) const {
    if (section == nullptr || !section->active_) return 0;
    if (stretchLast_ && section->GetActiveIndex() == GetActiveCount() - 1)
        return std::max(section->size_, width() - (LeftOf(section->GetActiveIndex()) - offset_));
    return section->size_;
}

int TMHeader::GetTotalWidth() const { return LeftOf(GetActiveCount()); }

void TMHeader::SetImages(TMPicList* images) {
    images_ = images;
    update();
}

void TMHeader::SetStretchLast(bool stretch) {
    if (stretchLast_ == stretch) return;
    stretchLast_ = stretch;
    SectionsChanged(true);
}

TMSection* TMHeader::SectionAt(const QPoint& point) const {
    const int count = GetActiveCount();
    for (int k = 0; k < count; ++k) {
        TMSection* section = GetActiveSection(k);
        const int left = GetSectionLeft(section);
        if (point.x() >= left && point.x() < left + GetSectionWidth(section)) return section;
    }
    return nullptr;
}

TMSection* TMHeader::EdgeAt(const QPoint& point) const {
    const int count = GetActiveCount();
    for (int k = 0; k < count; ++k) {
        TMSection* section = GetActiveSection(k);
        const int right = GetSectionLeft(section) + section->size_;
        if (std::abs(point.x() - right) <= kEdgeGrip) return section;
    }
    return nullptr;
}

// The header takes the width its grid gets; the sections scroll within it.
QSize TMHeader::sizeHint() const { return QSize(100, 20); }

void TMHeader::SectionsChanged(bool layout) {
    if (updateLevel_ > 0) {
        layoutPending_ = layoutPending_ || layout;
        if (!layout) update();
        return;
    }
    layoutPending_ = false;
    update();
    if (layout) {
        // A narrower layout may leave the scroll position beyond its end.
        SetOffset(offset_);
        updateGeometry();
        emit layoutChanged();
    }
}

void TMHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SetOffset(offset_);
    if (stretchLast_) emit layoutChanged();
}

void TMHeader::paintEvent(QPaintEvent*) {
    std::exception_ptr error;
    QPainter painter(this);
    const int count = GetActiveCount();
    for (int k = 0; k < count; ++k) {
        TMSection* section = GetActiveSection(k);
        const QRect rect(GetSectionLeft(section), 0, GetSectionWidth(section), height());
        if (rect.right() < 0 || rect.left() > width()) continue;
        bool defaultDraw = true;
        if (OnDrawSection) {
            try {
                OnDrawSection(*this, painter, *section, rect, defaultDraw);
            } catch (...) {
                if (!error) error = std::current_exception();
            }
        }
        if (!defaultDraw) continue;

        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect;
        option.section = k;
        option.orientation = Qt::Horizontal;
        option.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);

        QRect content = rect.adjusted(3, 1, -3, -1);
        if (images_ != nullptr) {
            if (const QPixmap* image = images_->GetPicture(section->imageIndex_)) {
                painter.drawPixmap(content.left(), content.top() + (content.height() - image->height()) / 2, *image);
                content.setLeft(content.left() + image->width() + kImageGap);
            }
            if (const QPixmap* image = images_->GetPicture(section->imageIndex2_)) {
                painter.drawPixmap(content.right() - image->width() + 1,
                                   content.top() + (content.height() - image->height()) / 2, *image);
                content.setRight(content.right() - image->width() - kImageGap);
            }
        }
        painter.setPen(palette().color(QPalette::ButtonText));
        const QString title = painter.fontMetrics().elidedText(section->title_, Qt::ElideRight, content.width());
        painter.drawText(content, static_cast<int>(section->titleAlignment_ | Qt::AlignVCenter), title);
    }
    if (error) ShowExceptionLater(error);
}

void TMHeader::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    dragged_ = false;
    pressed_ = nullptr;
    resizing_ = nullptr;
    if (event->button() == Qt::LeftButton) {
        if (TMSection* edge = EdgeAt(point)) {
            resizing_ = edge;
            resizeStartX_ = point.x();
            resizeStartSize_ = edge->size_;
            return;
        }
    }
    pressed_ = SectionAt(point);
    if (focusControl_ != nullptr && focusControl_->isEnabled()) focusControl_->setFocus(Qt::MouseFocusReason);
}

void TMHeader::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (resizing_ != nullptr) {
        dragged_ = true;
        resizing_->SetSize(resizeStartSize_ + point.x() - resizeStartX_);
        return;
    }
    setCursor(EdgeAt(point) != nullptr ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void TMHeader::mouseReleaseEvent(QMouseEvent* event) {
    RunGuarded([&] {
        if (resizing_ != nullptr) {
            TMSection* section = resizing_;
            resizing_ = nullptr;
            if (dragged_ && OnSectionResize) OnSectionResize(*this, *section);
            return;
        }
        TMSection* pressed = pressed_;
        pressed_ = nullptr;
        if (pressed == nullptr || pressed != SectionAt(event->position().toPoint())) return;
        if (pressed->allowClick_ && OnSectionClick) OnSectionClick(*this, *pressed, event->button());
    });
}
