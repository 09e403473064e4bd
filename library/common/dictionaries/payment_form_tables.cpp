// library/common/dictionaries/payment_form_tables.cpp
// Generated once from the dictionary tables; edit the rows here.
#include "library/common/dictionaries/dictionary_tables.h"

#include <iterator>

namespace OrxDictionaries {
namespace {

// The built-in payment forms, codes 0 to 4: the full text and the short name.
constexpr TPaymentForm kForms[] = {
    {0, {"FPTekstAsString", "gotówka"}, {"return_00101", "gotówka"}},
    {1, {"FPTekstAsString_00001", "przelew"}, {"return_00102", "przelew"}},
    {2, {"FPTekstAsString_00002", "czek potwierdzony"}, {"return_00103", "czek"}},
    {3, {"FPTekstAsString_00003", "karta płatnicza"}, {"return_00104", "karta"}},
    {4, {"FPTekstAsString_00004", "inna"}, {"return_00105", "inna"}},
};
static_assert(std::size(kForms) == 5);

}  // namespace

std::span<const TPaymentForm> BuiltInPaymentForms() { return kForms; }

}  // namespace OrxDictionaries
