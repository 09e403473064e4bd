// library/common/helpers/vat_rate_helpers.cpp
#include "library/common/helpers/vat_rate_helpers.h"

#include "platform/foundation/data_set.h"

#include <algorithm>

qint16 OgraniczStawkeVat(int rate) {
    return static_cast<qint16>(std::clamp(rate, -1, 10000));
}

qint16 PobierzStawkeVat(const TMField& field) {
    if (field.GetIsNull()) return 0;
    // A stored rate far outside the range must not overflow on the way to an int.
    const long double value = field.GetAsExtended();
    if (value < -1) return -1;
    if (value > 10000) return 10000;
    return OgraniczStawkeVat(field.GetAsInteger());
}

long double NettoNaBrutto(int rate, long double x) {
    const int held = OgraniczStawkeVat(rate);
    return held > 0 ? x * (1 + held / 10000.0L) : x;
}

long double BruttoNaNetto(int rate, long double x) {
    const int held = OgraniczStawkeVat(rate);
    return held > 0 ? x / (1 + held / 10000.0L) : x;
}
