// library/contractors/lists/parameter_pickers.h
#pragma once

// Gives the system data module's parameter pickers the contractor lists (head offices, production contractors,
// loyalty customers), each set to the list kind its handler asks for. A program calls it once at start-up.
void RejestrujListyKontrahentowDlaParametrow();
