// library/stock/parameter_pickers.h
#pragma once

// Gives the system data module's parameter handlers the warehouse list (default warehouses and the like) and
// the latest opening balance. A program calls it once at start-up, before the parameter window opens.
void RejestrujListeMagazynowDlaParametrow();
