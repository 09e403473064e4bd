// platform/database/collation.h
#pragma once

#include <QChar>

// The goods buffer of the database layer. Only its character collation lives here so far: the library's
// searches in sorted lists compare characters the way the database sorts them.
class TORXBuforTowarow {
public:
    // The collation value of a character: two characters have the same value exactly when the database's sort
    // treats them as the same letter, and a lower value sorts before a higher one.
    //
    // The databases sort text columns (citext) with ICU's Polish collation ("pl"); citext compares the lower
    // case forms, so letter case never matters. The values are the primary classes of that collation:
    //  - the Polish letters follow their base letters as letters of their own: a < ą < b < c < ć < d < e < ę ...
    //    ł < m < n < ń < o < ó < p ... s < ś < t ... z < ź < ż;
    //  - other accented letters are their base letter (é = e, ü = u, š = s, ç = c, ř = r);
    //  - blanks (also the no-break space), punctuation and symbols each are a class of their own and sort
    //    before the digits, the digits before the letters; nothing printable is ignored;
    //  - control and format characters (the soft hyphen among them) and combining marks, which the collation
    //    ignores, have value 0, the value of "no character" (QChar(0)); the tab and line-break controls are
    //    blanks of their own, sorted before the blank.
    // Characters outside code page 1250 take the value of the letter they decompose to when they are a letter
    // with accents; any other character matches only itself (in either case), with a value above all others.
    //
    // A few characters of code page 1250 stand for two letters in the collation ("ß" is "ss", "…" is "...",
    // "™" is "tm"); as single characters they get the place the collation gives them alone.
    static int WartoscZnakuDoPorownania(QChar c);
};
