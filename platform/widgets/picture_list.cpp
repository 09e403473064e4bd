// platform/widgets/picture_list.cpp
#include "platform/widgets/picture_list.h"

int TMPicList::Add(const QString& name, const QPixmap& picture) {
    const int existing = IndexOf(name);
    if (existing >= 0) {
        pictures_[static_cast<size_t>(existing)].picture = picture;
        return existing;
    }
    pictures_.push_back(Entry{name.trimmed(), picture});
    return GetCount() - 1;
}

int TMPicList::IndexOf(const QString& name) const {
    const QString wanted = name.trimmed();
    if (wanted.isEmpty()) return -1;
    for (size_t i = 0; i < pictures_.size(); ++i)
        if (pictures_[i].name.compare(wanted, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

const QPixmap* TMPicList::FindPicture(const QString& name) const { return GetPicture(IndexOf(name)); }

const QPixmap* TMPicList::GetPicture(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &pictures_[static_cast<size_t>(index)].picture;
}

QString TMPicList::GetName(int index) const {
    if (index < 0 || index >= GetCount()) return {};
    return pictures_[static_cast<size_t>(index)].name;
}
