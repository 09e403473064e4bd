// platform/foundation/language_texts.h
#pragma once

#include <QString>

// The texts the user sees, by section and key. Every caller passes the Polish text as the default; a language
// file may override any of them. Without a file (or for a key the file lacks) the default is the text.
//
// Language file: UTF-8 text, INI-like.
//   ; a comment (also "#")
//   [OrxWyDok_UOrxKonw_001]
//   TORXKonwNazwaKodreturn=WINDOWS-1250
// Sections and keys are compared without regard to letter case; blanks around them are dropped, the value is
// taken as it stands after the "=". In a value "\n" stands for a line break (a drop list's whole text is one
// value, one list text per line), "\t" for a tab and "\\" for a backslash. A later entry of the same key wins.
//
// Reads may come from any thread; loading a file replaces the whole set at once.
class TMLgTools {
public:
    // The text of `key` in `section`, or `defaultText` when the language has none. `language` is the number
    // the callers pass (always 0, the current language): the loaded file serves every number.
    static QString GetString(const QString& section, const QString& key, int language, const QString& defaultText);
    // The same, into `out`; true when the language file had the text, false when `out` got the default.
    static bool GetString(const QString& section, const QString& key, int language, QString& out,
                          const QString& defaultText);
    // The same for the current language.
    static bool GetString(const QString& section, const QString& key, QString& out, const QString& defaultText);

    // Replaces the language texts by those of the file. An empty path drops them, so the defaults serve.
    // A file that cannot be read raises EMException naming the path; the texts loaded before stay.
    static void LoadLanguageFile(const QString& path);
};
