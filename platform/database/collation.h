// platform/database/collation.h
#pragma once

// The character collation is a member of the goods buffer (TORXBuforTowarow::WartoscZnakuDoPorownania): the
// library's searches in sorted lists compare characters the way the database sorts them.
#include "platform/database/goods_buffer.h"
