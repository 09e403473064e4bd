// library/parameters/registry/parameter_access.cpp
#include "library/parameters/registry/system_module.h"

#include "library/base/errors/wd_error.h"
#include "library/parameters/registry/value_helpers.h"
#include "platform/foundation/language_texts.h"

namespace {

constexpr int kNieZnalezionoParametru = 2008;

// The one number whose name a language may change.
constexpr int kNumerZNazwaZJezyka = 148;

}  // namespace

TMCfgParam* TDmORXWDWykazy::PobierzParametr(int numer, bool musiIstniec) {
    if (numer >= kFirstParameterNumber && numer <= kLastParameterNumber) {
        if (TMCfgParam* item = pamiec_[static_cast<std::size_t>(numer)]) return item;
    }
    // A miss is looked up every time (and never stored): the cache is written by the constructor alone.
    return ZnajdzParametr(numer, musiIstniec);
}

TMCfgParam* TDmORXWDWykazy::ZnajdzParametr(int numer, bool musiIstniec) const {
    TMConfig* group = nullptr;
    QString name;
    if (const TParameterNumber* entry = FindParameterNumber(numer)) {
        group = GrupaKatalogu(entry->group);
        name = QLatin1String(entry->name);
        if (numer == kNumerZNazwaZJezyka) {
            name = TMLgTools::GetString(QStringLiteral("OrxWyDok_DOrxWDWy"),
                                        QStringLiteral("TDmORXWDParametrparNm_00006"), 0, name);
        }
    }
    const bool named = group != nullptr && !TrimBlanksAndControls(name).isEmpty();
    if (musiIstniec) {
        if (!named) throw EORXWDError(kNieZnalezionoParametru);
        return &group->ParamByName(name);
    }
    return named ? group->FindParam(name) : nullptr;
}

void TDmORXWDWykazy::WypelnijPamiecParametrow() {
    for (int numer = kFirstParameterNumber; numer <= kLastParameterNumber; ++numer) {
        pamiec_[static_cast<std::size_t>(numer)] = ZnajdzParametr(numer, false);
    }
}
