// library/base/search/header_layout.h
#pragma once

#include <QString>

#include <vector>

class TMHeader;
class TMacSetOfIntegers;

// One column of a grid's header as the stored layout sees it. The header widget maps its sections to these and
// back: the name is the section's name (also the name of the data field the column shows), the place in the
// list is the section's place in the header.
struct HeaderSection {
    QString name;
    QString title;
    int size = 0;         // the design width, not the drawn one
    bool active = true;   // visible
    int source = -1;      // the section's place in the header it was taken from (-1: none)
};
using HeaderSections = std::vector<HeaderSection>;

int ActiveSectionCount(const HeaderSections& header);

// The user's column layout of a grid, per user in the registry under HKEY_CURRENT_USER
// "SOFTWARE\KALDOR\ORXWin\" + key (list windows use "Wykazy\" + their key name): one subkey per column, named as
// the column, with its place ("Index"), width ("Size") and visibility ("Active", 1 or 0), all integers; on the
// key itself the sort column ("Sort", a text) and direction ("Order", 1 ascending, 0 descending).

// Applies the stored layout: widths and visibility, then the order (columns without a stored place follow the
// stored ones in their header order; equal places keep the header order). Returns the stored sort column and
// direction; sortField is "" and ascending true when no sort is stored, when either value has another type, or
// when the stored name is no column of the header (so no stored text ever reaches a query as a column name).
// With ensureVisible, a header whose columns are all hidden shows its first column. Values of another type and
// missing keys are ignored, as is a negative width.
void WczytajUkladKolumn(HeaderSections& header, const QString& key, QString& sortField, bool ensureVisible,
                        bool& ascending);

// Stores the layout and the sort. The visibility of the columns whose header index is in keptVisibility is not
// written (an older value stays). A sort field of blanks removes "Sort" and "Order". Registry errors pass to the
// caller; what was written before stays. Columns with a name that cannot name a key (empty, or with "\" or a
// control character) are neither stored nor read.
void ZapiszUkladKolumn(const HeaderSections& header, const QString& key, const QString& sortField,
                       const TMacSetOfIntegers* keptVisibility, bool ascending);

// The same for a grid's header control: its sections keep their identity (title, pictures, alignment, every
// setting the layout does not store) and only take the stored order, widths and visibility. The header's grids
// follow once, after the whole layout was applied.
void WczytajUkladKolumn(TMHeader* header, const QString& key, QString& sortField, bool ensureVisible,
                        bool& ascending);
void ZapiszUkladKolumn(const TMHeader* header, const QString& key, const QString& sortField,
                       const TMacSetOfIntegers* keptVisibility, bool ascending);

// The header's sections as the stored layout sees them, in header order, each with its place as source.
HeaderSections SekcjeNaglowka(const TMHeader& header);
