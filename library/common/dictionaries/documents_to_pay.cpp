// library/common/dictionaries/documents_to_pay.cpp
#include "library/common/dictionaries/documents_to_pay.h"

#include <algorithm>

TORXDaneDokDoZaplaty* TORXListaDokDoZaplaty::Add(std::unique_ptr<TORXDaneDokDoZaplaty> record)
{
    if (!record)
        return nullptr;
    owned_.push_back(std::move(record));
    return owned_.back().get();
}

bool TORXListaDokDoZaplaty::Owns(const TORXDaneDokDoZaplaty* record) const
{
    return record != nullptr && std::any_of(owned_.begin(), owned_.end(),
                                            [record](const auto& owned) { return owned.get() == record; });
}

bool TORXListaDokDoZaplaty::AddToSecond(TORXDaneDokDoZaplaty* record)
{
    if (!Owns(record))
        return false;
    second_.push_back(record);
    return true;
}

bool TORXListaDokDoZaplaty::AddToThird(TORXDaneDokDoZaplaty* record)
{
    if (!Owns(record))
        return false;
    third_.push_back(record);
    return true;
}

void TORXListaDokDoZaplaty::Wyczysc()
{
    // The referring queues first, so that none of them points at a freed record.
    second_.clear();
    third_.clear();
    owned_.clear();
}
