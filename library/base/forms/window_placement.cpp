// library/base/forms/window_placement.cpp
#include "library/base/forms/window_placement.h"

#include "library/base/settings_root.h"
#include "platform/foundation/integer_sets.h"
#include "platform/system/registry.h"

#include <algorithm>

namespace {

bool isInteger(const TMRegistry& registry, const QString& name) {
    return registry.GetDataType(name) == TRegDataType::rdInteger;
}

QString paramName(int i) { return QStringLiteral("Param%1").arg(i); }

// The window's edge at `wanted`, within [origin, origin + room - extent]; when the window is larger than the
// room its near edge stays on the screen.
int pullIn(int wanted, int extent, int origin, int room) {
    return std::max(origin, std::min(wanted, origin + room - extent));
}

}  // namespace

QString WindowPlacementKeyPath(const QString& key) { return OrxSettingsKey(key); }

TORXPolozenieOkna WczytajPolozenie(const QString& key, QSize size, bool sizeable, const QRect& screen,
                                   TMacListOfIntegers* params) {
    int width = size.width();
    int height = size.height();
    if (sizeable) {
        width = std::clamp(width, 0, screen.width());
        height = std::clamp(height, 0, screen.height());
    }
    TORXPolozenieOkna result;
    int left = pullIn(screen.x() + (screen.width() - width) / 2, width, screen.x(), screen.width());
    int top = pullIn(screen.y() + (screen.height() - height) / 2, height, screen.y(), screen.height());

    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    if (params) params->Clear();
    if (registry.OpenKeyReadOnly(WindowPlacementKeyPath(key))) {
        if (params) {
            for (int i = 1; registry.ValueExists(paramName(i)) && isInteger(registry, paramName(i)); ++i)
                params->Add(registry.ReadInteger(paramName(i)));
        }
        if (isInteger(registry, QStringLiteral("Maximized"))) {
            result.Found = registry.ReadInteger(QStringLiteral("Maximized")) != 0;
            result.Maximized = sizeable && result.Found;
        }
        if (isInteger(registry, QStringLiteral("Left")) && isInteger(registry, QStringLiteral("Top"))) {
            if (sizeable && isInteger(registry, QStringLiteral("Width")) &&
                isInteger(registry, QStringLiteral("Height"))) {
                width = std::clamp(registry.ReadInteger(QStringLiteral("Width")), 0, screen.width());
                height = std::clamp(registry.ReadInteger(QStringLiteral("Height")), 0, screen.height());
            }
            left = pullIn(registry.ReadInteger(QStringLiteral("Left")), width, screen.x(), screen.width());
            top = pullIn(registry.ReadInteger(QStringLiteral("Top")), height, screen.y(), screen.height());
            result.Found = true;
        }
        registry.CloseKey();
    }
    result.Geometry = QRect(left, top, width, height);
    return result;
}

void ZapiszPolozenie(const QString& key, const QRect& geometry, bool sizeable, bool maximized, bool normalState,
                     const TMacListOfIntegers* params) {
    TMRegistry registry(TMRegistryRoot::HKEY_CURRENT_USER);
    if (!registry.OpenKey(WindowPlacementKeyPath(key), true))
        throw ERegistryException(QStringLiteral("Nie można utworzyć klucza rejestru \"%1\"").arg(key));
    if (params) {
        for (int i = 1;; ++i) {
            registry.DeleteValue(paramName(i));
            if (i > params->GetCount()) break;
            registry.WriteInteger(paramName(i), params->GetValues(i - 1));
        }
    }
    registry.DeleteValue(QStringLiteral("Maximized"));
    if (sizeable) registry.WriteInteger(QStringLiteral("Maximized"), maximized ? 1 : 0);
    if (normalState) {
        registry.WriteInteger(QStringLiteral("Left"), geometry.x());
        registry.WriteInteger(QStringLiteral("Top"), geometry.y());
        registry.DeleteValue(QStringLiteral("Width"));
        registry.DeleteValue(QStringLiteral("Height"));
        if (sizeable) {
            registry.WriteInteger(QStringLiteral("Width"), geometry.width());
            registry.WriteInteger(QStringLiteral("Height"), geometry.height());
        }
    }
    registry.CloseKey();
}
