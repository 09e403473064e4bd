// platform/database/cloned_link.h
#pragma once

#include "platform/database/pg_link.h"

// A second connection to the session's database, lent to one worker run (WypozyczSklonowanyLink). The worker
// binds its queries to it with TKMQuery::SetLink; the link has its own transaction state and can be cancelled
// from another thread (CancelRunningQuery). Its application type is 32.
class TORXSklonowanyLink : public TORXPgLink {
public:
    static constexpr int ApplicationType = 32;

    using TORXPgLink::TORXPgLink;

    int GetTypAplikacji() const { return ApplicationType; }

private:
    friend class TORXBazaDanych;
    bool discardOnReturn_ = false;  // its connection was closed while it was lent
};
