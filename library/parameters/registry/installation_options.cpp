// library/parameters/registry/installation_options.cpp
#include "library/parameters/registry/system_module.h"

#include "library/base/settings_root.h"
#include "library/parameters/registry/value_helpers.h"
#include "platform/system/registry.h"

#include <QtGlobal>

#include <exception>

namespace {

const QString kKluczInstalacji = OrxSettingsKey(QStringLiteral("Instalacja"));
const QString kKluczStacjiPaliw = OrxSettingsKey(QStringLiteral("StanStacjiPaliw"));

}  // namespace

// Neither reader lets an error escape: the module is made whatever the machine's registry holds. A failure
// keeps what was read up to it.

void TDmORXWDWykazy::WczytajWeryfikacjePozycji() {
    WeryfikacjaPozycji = false;
    try {
        TMRegistry registry(TMRegistryRoot::HKEY_LOCAL_MACHINE);
        if (!registry.OpenKeyReadOnly(kKluczInstalacji)) return;
        const QString name = QStringLiteral("WeryfikacjaPozycji");
        if (registry.ValueExists(name) && registry.GetDataType(name) == TRegDataType::rdInteger) {
            WeryfikacjaPozycji = registry.ReadInteger(name) != 0;
        }
    } catch (const std::exception& e) {
        qWarning("Odczyt ustawienia WeryfikacjaPozycji: %s", e.what());
    }
}

void TDmORXWDWykazy::WczytajStanStacjiPaliw() {
    StacjaPaliwCmdLine.clear();
    StacjaPaliwFilePath.clear();
    StacjaPaliwBackupPath.clear();
    StacjaPaliwTablePath.clear();
    try {
        TMRegistry registry(TMRegistryRoot::HKEY_LOCAL_MACHINE);
        if (!registry.OpenKeyReadOnly(kKluczStacjiPaliw)) return;
        const std::pair<const char*, QString*> values[] = {
            {"CmdLine", &StacjaPaliwCmdLine},
            {"FilePath", &StacjaPaliwFilePath},
            {"BackupPath", &StacjaPaliwBackupPath},
            {"TablePath", &StacjaPaliwTablePath},
        };
        for (const auto& [name, field] : values) {
            const QString valueName = QLatin1String(name);
            // Only plain texts: an expandable text is not one of these options.
            if (registry.ValueExists(valueName) && registry.GetDataType(valueName) == TRegDataType::rdString) {
                *field = TrimBlanksAndControls(registry.ReadString(valueName));
            }
        }
    } catch (const std::exception& e) {
        qWarning("Odczyt ustawień stanu stacji paliw: %s", e.what());
    }
}
