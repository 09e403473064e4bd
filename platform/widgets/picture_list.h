// platform/widgets/picture_list.h
#pragma once

#include <QPixmap>
#include <QString>

#include <vector>

// Named pictures, kept in the order they were added: grids draw cell pictures by name, headers draw their
// section images by position. Names are compared without regard to letter case; adding a name that is already
// there replaces its picture in place.
class TMPicList {
public:
    TMPicList() = default;
    TMPicList(const TMPicList&) = delete;
    TMPicList& operator=(const TMPicList&) = delete;

    // Returns the picture's position.
    int Add(const QString& name, const QPixmap& picture);
    void Clear() { pictures_.clear(); }

    int GetCount() const { return static_cast<int>(pictures_.size()); }
    // -1 when no picture has the name.
    int IndexOf(const QString& name) const;
    // None when no picture has the name (or the name is empty after trimming).
    const QPixmap* FindPicture(const QString& name) const;
    // None for a position out of range.
    const QPixmap* GetPicture(int index) const;
    QString GetName(int index) const;

private:
    struct Entry {
        QString name;
        QPixmap picture;
    };
    std::vector<Entry> pictures_;
};
