// platform/system/autostart.h
#pragma once

#include <QString>
#include <QStringList>

// What starts with the user's desktop session: one XDG autostart entry "<name>.desktop" in the user's autostart
// folder ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart). The exporters' entry is "ORX2DVL".
class TMAutostart {
public:
    explicit TMAutostart(QString name = QStringLiteral("ORX2DVL"));

    // The folder of the entries (the XDG one unless set).
    QString Folder;

    QString EntryPath() const;
    // The entry exists.
    bool IsRegistered() const;
    // Writes the entry that runs `command` (the program's full path and its items), replacing one that exists.
    // Raises EMException when the entry cannot be written, or when an item holds a control character (a line
    // break would add settings of its own to the entry).
    void Register(const QStringList& command) const;
    // Removes the entry when it exists. Raises EMException when it stays.
    void Unregister() const;

    // The text of the entry for `command`.
    QString EntryText(const QStringList& command) const;

    static QString DefaultFolder();

private:
    QString name_;
};
