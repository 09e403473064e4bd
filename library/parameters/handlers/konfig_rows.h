// library/parameters/handlers/konfig_rows.h
#pragma once

#include "platform/database/connection.h"

#include <QString>

// Single rows of `Konfig` written by the session services: values and markers that programs running at the same
// time may write together, so a check followed by an insert would let both insert.

// Sets the value of the row, adding the row when there is none.
void WriteKonfigValue(TORXBazaDanych& connection, const QString& group, const QString& name, const QString& value);
// Adds the row unless the group already has one of that name (which then keeps its value).
void InsertKonfigRowIfMissing(TORXBazaDanych& connection, const QString& group, const QString& name,
                              const QString& value);
